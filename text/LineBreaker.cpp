#include "text/LineBreaker.h"

#include <QTextBoundaryFinder>
#include <QTextLine>

#include <algorithm>
#include <climits>

namespace {
qreal breakingWidth(qreal lineWidth)
{
    return lineWidth > 0 ? lineWidth : qreal(INT_MAX);
}
} // namespace

qsizetype longestUnbrokenRun(QStringView text)
{
    // Each line is measured on its own: Qt 6.4's line boundaries miss the
    // break after a line end that follows a digit, which would join a list of
    // numbers into one run. A line no longer than the longest run so far
    // cannot hold a longer one, so most lines cost a scan for their end.
    static constexpr QStringView lineEnds = u"\n\r\u2028\u2029\ufdd0\ufdd1";
    qsizetype longest = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && !lineEnds.contains(text[end]))
            ++end;
        if (end - start > longest) {
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data() + start, end - start);
            qsizetype from = 0;
            for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
                longest = std::max(longest, at - from);
                from = at;
            }
        }
        start = end + 1;
    }
    return longest;
}

LineBreaker::LineBreaker(const QFont &font, const QTextOption &option, qreal lineWidth)
    : option_(option), metrics_(font), lineWidth_(breakingWidth(lineWidth)),
      shortcuts_(font, option, lineWidth_)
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
            layOut(text, start, end, false, out);
        else if (shortcuts_.plainlyFits(paragraph))
            out.push_back({start, end - start});
        else if (!shortcuts_.breakLines(paragraph, start, out))
            layOut(text, start, end, true, out);
        start = end + 1;
    }
    return out;
}

// The paragraph is always laid out whole, so that Qt shapes it in the pieces
// it shapes the box's paragraph in, with the same break rules around every
// line's start. Where a line starts in a long run, Qt would first measure the
// run to its end, find it wider than the line and lay the line out again
// breaking anywhere; with `shortcuts`, such a line is laid out breaking
// anywhere at once, which is the same line at the cost of the line alone.
void LineBreaker::layOut(const QString &text, int start, int end, bool shortcuts,
                         std::vector<DisplayLine> &out)
{
    if (start == end) {
        out.push_back({start, 0});
        return;
    }
    const QString paragraph = text.mid(start, end - start);
    const int n = int(paragraph.size());
    QTextBoundaryFinder breaks;
    if (shortcuts && n > longRun && option_.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere)
        breaks = QTextBoundaryFinder(QTextBoundaryFinder::Line, paragraph);
    int nextBreak = 0; // the first break opportunity after the line's start
    QTextOption anywhere = option_;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);

    layout_.setText(paragraph);
    layout_.setTextOption(option_);
    layout_.beginLayout();
    for (int from = 0;;) {
        bool inRun = false;
        if (breaks.isValid()) {
            while (nextBreak >= 0 && nextBreak <= from)
                nextBreak = int(breaks.toNextBoundary());
            const int runEnd = nextBreak < 0 ? n : nextBreak;
            inRun = runEnd - from > longRun && startsTooWide(QStringView(paragraph).mid(from, runEnd - from));
        }
        layout_.setTextOption(inRun ? anywhere : option_);
        QTextLine line = layout_.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth_);
        int length = line.textLength();
        // A forced line break ends its line; it is not part of the line's text.
        if (length > 0 && paragraph.at(line.textStart() + length - 1) == QChar::LineSeparator)
            --length;
        out.push_back({start + line.textStart(), length});
        from = line.textStart() + line.textLength();
    }
    layout_.endLayout();
    layout_.setTextOption(option_);
}

// True when the run is wider than a line by more than any glyph's overhang
// or any kerning could take back, in a beginning without blanks: Qt would
// find its first word too wide and break it anywhere. The beginning measured
// grows from a few lines' worth, so that a line costs about its own length.
bool LineBreaker::startsTooWide(QStringView run) const
{
    const qreal enough = lineWidth_ + 2 * metrics_.maxWidth();
    for (qsizetype probe = 64;; probe *= 2) {
        const QStringView beginning = run.left(probe);
        for (QChar c : beginning)
            if (c.isSpace())
                return false;
        if (metrics_.horizontalAdvance(beginning.toString()) > enough)
            return true;
        if (beginning.size() == run.size())
            return false;
    }
}
