#include "text/LineBreaker.h"

#include <QTextLine>

#include <climits>

namespace {
qreal breakingWidth(qreal lineWidth)
{
    return lineWidth > 0 ? lineWidth : qreal(INT_MAX);
}
} // namespace

LineBreaker::LineBreaker(const QFont &font, const QTextOption &option, qreal lineWidth)
    : lineWidth_(breakingWidth(lineWidth)), shortcuts_(font, option, lineWidth_)
{
    layout_.setFont(font);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(false);
}

std::vector<DisplayLine> LineBreaker::split(const QString &text)
{
    std::vector<DisplayLine> out;
    const int size = int(text.size());
    // A paragraph starting at the text's end is the empty one after a final
    // line break: it is not a line.
    for (int start = 0; start < size;) {
        int end = int(text.indexOf(QChar::ParagraphSeparator, start));
        if (end < 0)
            end = size;
        const QStringView paragraph = QStringView(text).mid(start, end - start);
        if (alwaysLayOut_)
            layOut(text, start, end, out);
        else if (shortcuts_.plainlyFits(paragraph))
            out.push_back({start, end - start});
        else if (!shortcuts_.breakLines(paragraph, start, out)) {
            if (end - start > longParagraph)
                layOutInWindows(text, start, end, out);
            else
                layOut(text, start, end, out);
        }
        start = end + 1;
    }
    return out;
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
    // Characters after a line's end that its break may depend on: the line
    // break rules look at the characters around a break, and a line ends at
    // most one word past where it could. Lines of long paragraphs are checked
    // against a whole layout by the memo tests (longParagraphAgreesWithLayout).
    constexpr int margin = 64;
    // The first window: several lines of a box at its narrowest; a wider line
    // doubles it.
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
            window *= 2;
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
