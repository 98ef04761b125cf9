#include "platform/DisplayLines.h"

#include <QTextLine>

#include <algorithm>
#include <climits>
#include <future>
#include <thread>

LineBreaker::LineBreaker(const QFont &font, const QTextOption &option, qreal lineWidth)
    : font_(font)
    , option_(option)
    , metrics_(font)
    , lineWidth_(lineWidth > 0 ? lineWidth : qreal(INT_MAX))
    // Room for the last glyph overhanging its advance.
    , fitLimit_(lineWidth_ - metrics_.maxWidth())
{
    layout_.setFont(font);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(false);
    advance_.fill(-1.0f);
}

namespace {

// A copy of `font` with data of its own. A font caches its engine in data that
// copies share, and a thread that finds an engine of another thread's there
// replaces it, so copies for other threads must not share.
QFont unsharedCopy(const QFont &font)
{
    QFont copy = font;
    copy.setKerning(!font.kerning()); // any change makes the copy detach
    copy.setKerning(font.kerning());
    copy.setResolveMask(font.resolveMask());
    return copy;
}

} // namespace

std::vector<DisplayLine> LineBreaker::split(const QString &text)
{
    const int size = int(text.size());
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<DisplayLine> lines;
    if (size < parallelText || threads == 1) {
        splitRange(text, 0, size, lines);
        return lines;
    }

    // Equal shares of the text, each ending after a line break; the first is
    // measured here, the others by threads with breakers of their own.
    std::vector<int> cut{0};
    for (int k = 1; k < threads; ++k) {
        const int from = std::max(cut.back(), int(qint64(size) * k / threads));
        const int breakAt = int(text.indexOf(QChar::ParagraphSeparator, from));
        cut.push_back(breakAt < 0 ? size : breakAt + 1);
    }
    cut.push_back(size);
    std::vector<std::future<std::vector<DisplayLine>>> shares;
    for (int k = 1; k < threads; ++k) {
        shares.push_back(std::async(std::launch::async,
                                    [&text, from = cut[k], to = cut[k + 1], font = unsharedCopy(font_),
                                     option = option_, width = lineWidth_, always = alwaysLayOut_] {
                                        LineBreaker breaker(font, option, width);
                                        breaker.setAlwaysLayOut(always);
                                        std::vector<DisplayLine> out;
                                        breaker.splitRange(text, from, to, out);
                                        return out;
                                    }));
    }
    splitRange(text, cut[0], cut[1], lines);
    for (auto &share : shares) {
        const std::vector<DisplayLine> more = share.get();
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

void LineBreaker::splitRange(const QString &text, int from, int to, std::vector<DisplayLine> &out)
{
    const int size = int(text.size());
    // A paragraph starting at the text's end is the empty one after a final
    // line break: it is not a line.
    for (int start = from; start < to;) {
        int end = int(text.indexOf(QChar::ParagraphSeparator, start));
        if (end < 0)
            end = size;
        if (plainlyFits(QStringView(text).mid(start, end - start)))
            out.push_back({start, end - start});
        else if (end - start > longParagraph && !alwaysLayOut_)
            layOutInWindows(text, start, end, out);
        else
            layOut(text, start, end, out);
        start = end + 1;
    }
}

// True when the paragraph cannot need a second line: it has only characters
// that never break a line by themselves, and even with every pair of them
// kerned apart by a pixel it is narrower than the line. Laying text out is
// costly; most lines people type are far shorter than the box.
bool LineBreaker::plainlyFits(QStringView paragraph)
{
    if (alwaysLayOut_)
        return false;
    qreal width = 0;
    for (QChar c : paragraph) {
        const char16_t u = c.unicode();
        if (u >= cachedChars || u < 0x20 || (u >= 0x7F && u < 0xA0))
            return false;
        float &a = advance_[u];
        if (a < 0)
            a = float(metrics_.horizontalAdvance(c));
        width += a + 1;
        if (width > fitLimit_)
            return false;
    }
    return true;
}

void LineBreaker::layOut(const QString &text, int start, int end, std::vector<DisplayLine> &out)
{
    if (start == end) {
        out.push_back({start, 0});
        return;
    }
    layout_.setText(text.mid(start, end - start));
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(lineWidth_);
        addLine(text, start + line.textStart(), line.textLength(), out);
    }
    layout_.endLayout();
}

// Qt's layout looks for the end of the current word before it breaks a line,
// so a long run without a break opportunity costs time quadratic in its
// length: minutes for a million letters. Here each line is found by laying out
// only a window of text from the line's start, wide enough that the line ends
// well inside it; the line is then the one the whole paragraph would give.
void LineBreaker::layOutInWindows(const QString &text, int start, int end,
                                  std::vector<DisplayLine> &out)
{
    constexpr int margin = 64; // characters after the line that its break may look at
    int window = 256;
    int pos = start;
    while (end - pos > window) {
        layout_.setText(text.mid(pos, window));
        layout_.beginLayout();
        QTextLine line = layout_.createLine();
        line.setLineWidth(lineWidth_);
        const int length = line.textLength();
        layout_.endLayout();
        if (length == 0 || length + margin > window) {
            window *= 2; // a wide line: look further
            continue;
        }
        addLine(text, pos, length, out);
        pos += length;
    }
    layOut(text, pos, end, out);
}

void LineBreaker::addLine(const QString &text, int start, int length, std::vector<DisplayLine> &out)
{
    // A forced line break ends its line; it is not part of the line's text.
    if (length > 0 && text.at(start + length - 1) == QChar::LineSeparator)
        --length;
    out.push_back({start, length});
}
