#include "platform/DisplayLines.h"

#include <QTextLine>

#include <climits>

LineBreaker::LineBreaker(const QFont &font, const QTextOption &option, qreal lineWidth)
    : metrics_(font)
    , lineWidth_(lineWidth > 0 ? lineWidth : qreal(INT_MAX))
    // Room for the last glyph overhanging its advance.
    , fitLimit_(lineWidth_ - metrics_.maxWidth())
{
    layout_.setFont(font);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(false);
    advance_.fill(-1.0f);
}

std::vector<DisplayLine> LineBreaker::split(const QString &text)
{
    std::vector<DisplayLine> lines;
    const int size = int(text.size());
    int start = 0;
    for (;;) {
        int end = int(text.indexOf(QChar::ParagraphSeparator, start));
        if (end < 0)
            end = size;
        if (end == size && start == end)
            break; // the empty paragraph after a final line break
        if (plainlyFits(QStringView(text).mid(start, end - start)))
            lines.push_back({start, end - start});
        else if (end - start > longParagraph && !alwaysLayOut_)
            layOutInWindows(text, start, end, lines);
        else
            layOut(text, start, end, lines);
        if (end == size)
            break;
        start = end + 1;
    }
    return lines;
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
