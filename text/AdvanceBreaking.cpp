#include "text/AdvanceBreaking.h"

#include <QTextBoundaryFinder>

#include <cmath>

AdvanceBreaker::AdvanceBreaker(const QFont &font, const QTextOption &option, qreal lineWidth)
    : option_(option), lineWidth_(lineWidth), advances_(font)
{
    fitLimit_ = lineWidth_ - advances_.widest();
}

bool AdvanceBreaker::plainlyFits(QStringView paragraph)
{
    qreal width = 0;
    for (QChar c : paragraph) {
        const char16_t u = c.unicode();
        if (!advances_.measured(u))
            return false;
        width += advances_.alone(u) + 1;
        if (width > fitLimit_)
            return false;
    }
    return true;
}

// Breaks the way the layout breaks: words end at blanks and where Qt's rules
// allow a line break; a line takes words while they fit, counting the last
// glyph's overhang; blanks after a line's last word stay on that line; a word
// too wide for a line of its own is broken anywhere (left to the layout here).
bool AdvanceBreaker::breakLines(QStringView paragraph, int start, std::vector<DisplayLine> &out)
{
    if (paragraph.size() > longest || option_.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere
        || option_.flags() != QTextOption::Flags())
        return false;
    const int script = advances_.simpleScript(paragraph);
    if (script < 0)
        return false;
    const int n = int(paragraph.size());
    auto advanceAt = [&](int i) {
        return advances_.before(script, paragraph[i].unicode(), i + 1 < n ? paragraph[i + 1].unicode() : 0);
    };
    auto overhangAt = [&](int i) { return advances_.overhang(paragraph[i].unicode()); };
    const std::size_t before = out.size();
    auto giveUp = [&] {
        out.resize(before);
        return false;
    };
    if (advances_.overhang(u' ') > 0)
        return false;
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
            if (extended + overhangAt(pos - 1) <= lineWidth_ - spare) {
                width = extended;
                blanks = 0;
                hasWord = true;
            } else if (hasWord && extended > lineWidth_ + spare) {
                // The word starts the next line. The line ends in the glyph
                // before it; should that overhang the edge, Qt breaks the line
                // anywhere instead.
                if (width + overhangAt(wordStart - 1) > lineWidth_ - spare)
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
