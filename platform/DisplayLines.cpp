#include "platform/DisplayLines.h"

#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLine>

#include <algorithm>
#include <climits>
#include <cmath>
#include <future>
#include <limits>
#include <system_error>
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
    probe_.setFont(font);
    probe_.setCacheEnabled(false);
    advance_.fill(-1.0f);
    overhang_.fill(-1.0f);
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
    int started = 1;
    try {
        for (; started < threads; ++started) {
            shares.push_back(std::async(std::launch::async, [&text, from = cut[started], to = cut[started + 1],
                                                             font = unsharedCopy(font_), option = option_,
                                                             width = lineWidth_, always = alwaysLayOut_] {
                LineBreaker breaker(font, option, width);
                breaker.setAlwaysLayOut(always);
                std::vector<DisplayLine> out;
                breaker.splitRange(text, from, to, out);
                return out;
            }));
        }
    } catch (const std::system_error &) {
        // No thread to be had: the shares not started are measured here.
    }
    splitRange(text, cut[0], cut[1], lines);
    for (auto &share : shares) {
        const std::vector<DisplayLine> more = share.get();
        lines.insert(lines.end(), more.begin(), more.end());
    }
    splitRange(text, cut[std::size_t(started)], size, lines);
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
        const QStringView paragraph = QStringView(text).mid(start, end - start);
        if (alwaysLayOut_)
            layOut(text, start, end, out);
        else if (plainlyFits(paragraph))
            out.push_back({start, end - start});
        else if (!breakByAdvances(paragraph, start, out)) {
            if (end - start > longParagraph)
                layOutInWindows(text, start, end, out);
            else
                layOut(text, start, end, out);
        }
        start = end + 1;
    }
}

// True when the paragraph cannot need a second line: it has only characters
// that never break a line by themselves, and even with every pair of them
// kerned apart by a pixel it is narrower than the line. Laying text out is
// costly; most lines people type are far shorter than the box.
bool LineBreaker::plainlyFits(QStringView paragraph)
{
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

namespace {

// The script of a paragraph that is shaped as one run of one font's glyphs, one
// per character: printable characters below U+0500, no blank but U+0020, no
// combining mark, and letters of one script among Latin, Greek and Cyrillic;
// Common for a paragraph without letters, and -1 for any other paragraph.
int simpleScript(QStringView paragraph)
{
    int script = QChar::Script_Common;
    for (QChar c : paragraph) {
        const char16_t u = c.unicode();
        if (u >= 0x0500 || u < 0x20 || (u >= 0x7F && u <= 0xA0) || u == 0xAD || c.isMark())
            return -1;
        const int s = c.script();
        if (s == QChar::Script_Common)
            continue;
        if (s != QChar::Script_Latin && s != QChar::Script_Greek && s != QChar::Script_Cyrillic)
            return -1;
        if (script != QChar::Script_Common && s != script)
            return -1;
        script = s;
    }
    return script;
}

// A letter of the script that puts a probed pair in the paragraph's context.
QChar contextLetter(int script)
{
    switch (script) {
    case QChar::Script_Latin: return u'x';
    case QChar::Script_Greek: return u'\u03b1';
    case QChar::Script_Cyrillic: return u'\u0436';
    default: return u'0';
    }
}

} // namespace

float LineBreaker::advanceBefore(int script, char16_t c, char16_t next)
{
    const quint64 key = quint64(script) << 32 | quint64(c) << 16 | next;
    const auto found = pairAdvance_.find(key);
    if (found != pairAdvance_.end())
        return found->second;
    QString probe(contextLetter(script));
    probe += QChar(c);
    if (next)
        probe += QChar(next);
    probe_.setText(probe);
    probe_.beginLayout();
    QTextLine line = probe_.createLine();
    line.setLineWidth(qreal(INT_MAX));
    probe_.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : line.glyphRuns())
        glyphs += run.glyphIndexes().size();
    const float advance = glyphs == probe.size() ? float(line.cursorToX(2) - line.cursorToX(1))
                                                 : std::numeric_limits<float>::quiet_NaN();
    pairAdvance_.emplace(key, advance);
    return advance;
}

// How far the character's glyph reaches past its advance, 0 or more.
float LineBreaker::overhang(char16_t c)
{
    float &o = overhang_[c];
    if (o < 0)
        o = float(std::max(-metrics_.rightBearing(QChar(c)), 0.0));
    return o;
}

// Breaks a paragraph of simple text into lines from the advances of its
// characters, each measured before the next, the way the layout breaks it:
// words end at blanks and where Qt's rules allow a line break; a line takes
// words while they fit, counting the last glyph's overhang; blanks after a
// line's last word stay on that line; a word too wide for a line of its own is
// broken anywhere. Only decisions that hold with a pixel to spare on either
// side are taken here; the others, and words too wide, are left to the layout
// (returns false).
bool LineBreaker::breakByAdvances(QStringView paragraph, int start, std::vector<DisplayLine> &out)
{
    constexpr qreal spare = 1.0;
    constexpr qsizetype longest = 1000; // the layout splits long runs of text
    if (paragraph.size() > longest || option_.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere
        || option_.flags() != QTextOption::Flags())
        return false;
    const int script = simpleScript(paragraph);
    if (script < 0)
        return false;
    const int n = int(paragraph.size());
    auto advanceAt = [&](int i) {
        return advanceBefore(script, paragraph[i].unicode(), i + 1 < n ? paragraph[i + 1].unicode() : 0);
    };
    const std::size_t before = out.size();
    auto giveUp = [&] {
        out.resize(before);
        return false;
    };
    if (overhang(u' ') > 0)
        return giveUp();
    // Where Qt allows a line to end besides after blanks, e.g. after a hyphen.
    std::vector<bool> breakBefore(std::size_t(n) + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary())
        breakBefore[std::size_t(at)] = true;

    int pos = 0;
    while (pos < n) {
        const int lineStart = pos;
        qreal width = 0;  // of the words taken and the blanks between them
        qreal blanks = 0; // after the last word taken
        bool hasWord = false;
        while (pos < n) {
            if (paragraph[pos] == u' ') {
                while (pos < n && paragraph[pos] == u' ')
                    blanks += advanceAt(pos++);
                if (std::abs(blanks - lineWidth_) <= spare)
                    return giveUp();
                if (blanks > lineWidth_)
                    break; // blanks wider than the line end it
                continue;
            }
            const int wordStart = pos;
            qreal word = 0;
            do
                word += advanceAt(pos++);
            while (pos < n && paragraph[pos] != u' ' && !breakBefore[std::size_t(pos)]);
            if (std::isnan(word))
                return giveUp(); // characters joined into one glyph
            const qreal extended = width + blanks + word;
            if (extended + overhang(paragraph[pos - 1].unicode()) <= lineWidth_ - spare) {
                width = extended;
                blanks = 0;
                hasWord = true;
            } else if (hasWord && extended > lineWidth_ + spare) {
                // The word starts the next line. The line ends in the glyph
                // before it; should that overhang the edge, Qt breaks the line
                // anywhere instead.
                if (width + overhang(paragraph[wordStart - 1].unicode()) > lineWidth_ - spare)
                    return giveUp();
                pos = wordStart;
                break;
            } else {
                return giveUp(); // too close to call, or a word wider than a line
            }
        }
        out.push_back({start + lineStart, pos - lineStart});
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
