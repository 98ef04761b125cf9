#pragma once
// Shortcuts around Qt's text layout: the lines of a paragraph of simple text,
// told from the measured advances of its characters. Each shortcut answers
// only when its answer holds with room to spare, and otherwise leaves the
// paragraph to the layout.

#include "text/Advances.h"
#include "text/DisplayLine.h"

#include <QTextOption>

#include <vector>

class AdvanceBreaker
{
public:
    AdvanceBreaker(const QFont &font, const QTextOption &option, qreal lineWidth);

    // True when the paragraph cannot need a second line. Laying text out is
    // costly, and most lines people type are far shorter than the box.
    bool plainlyFits(QStringView paragraph);

    // Appends the paragraph's lines, found from advances, and returns true;
    // or returns false, appending nothing, where the layout must decide.
    // `start` is where the paragraph starts in the whole text.
    bool breakLines(QStringView paragraph, int start, std::vector<DisplayLine> &out);

    // Paragraphs longer than this always go to the layout. Each pair advance
    // is measured on a short probe, while the layout shapes a whole paragraph
    // as one run (Qt 6.4); the tests and the fuzzer compare the two only on
    // paragraphs up to a few thousand characters, so the bound stays well
    // inside what they check.
    static constexpr qsizetype longest = 1000;

    // A decision is taken here only when it holds with this much room, in
    // pixels, either way. Qt adds advances in 64ths of a pixel, and the
    // advances measured here are those same 64ths, so their sums are exact;
    // the room covers a glyph's bearing and a line width, which Qt cuts to
    // 64ths. A close call costs a layout of its paragraph: a room of a whole
    // pixel sent one line in twelve of the benchmark's Russian prose to the
    // layout, half the time its breaking took. Guarded by the memo tests'
    // random paragraphs at several widths and at the very widths where their
    // lines change (wrappingByAdvancesAgreesAtTheEdge).
    static constexpr qreal spare = 1.0 / 16;

private:
    QTextOption option_;
    qreal lineWidth_;
    // The widest a line may measure to plainly fit: every glyph pair kerned
    // apart by a pixel and the last glyph overhanging by the font's widest.
    qreal fitLimit_;
    Advances advances_;
};
