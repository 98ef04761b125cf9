#include "platform/DisplayLines.h"

#include <QTextLine>

#include <climits>

LineBreaker::LineBreaker(const QFont &font, const QTextOption &option, qreal lineWidth)
    : lineWidth_(lineWidth > 0 ? lineWidth : qreal(INT_MAX))
{
    layout_.setFont(font);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(false);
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
        splitParagraph(text, start, end, lines);
        if (end == size)
            break;
        start = end + 1;
    }
    return lines;
}

void LineBreaker::splitParagraph(const QString &text, int start, int end,
                                 std::vector<DisplayLine> &out)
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
