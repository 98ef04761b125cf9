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
        int length = line.textLength();
        // A forced line break ends its line; it is not part of the line's text.
        if (length > 0 && text.at(start + line.textStart() + length - 1) == QChar::LineSeparator)
            --length;
        out.push_back({start + line.textStart(), length});
    }
    layout_.endLayout();
}
