#pragma once
// Splits a plain text into the lines a word-wrapping text box displays.

#include "text/AdvanceBreaking.h"
#include "text/DisplayLine.h"

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

class LineBreaker
{
public:
    // `lineWidth` is the width that lines are broken at; 0 or less breaks
    // nowhere but at line breaks.
    LineBreaker(const QFont &font, const QTextOption &option, qreal lineWidth);

    // `text` holds paragraphs separated by U+2029 (a document's raw text). An
    // empty last paragraph, the one after a final line break, is not a line,
    // so an empty text has no lines.
    std::vector<DisplayLine> split(const QString &text);

    // Lays out every paragraph whole, even one that plainly fits on a line, is
    // simple enough to break from advances, or is long; for checking the
    // shortcuts against the real thing.
    void setAlwaysLayOut(bool on) { alwaysLayOut_ = on; }

    // Paragraphs longer than this are laid out a window at a time: Qt's layout
    // of one unbroken run takes time quadratic in its length (Qt 6.4), and up
    // to this length a whole layout still costs well under a millisecond a
    // line. Guarded by the memo tests' paragraphs of three times this length
    // (longParagraphAgreesWithLayout).
    static constexpr int longParagraph = 8192;

private:
    void layOut(const QString &text, int start, int end, std::vector<DisplayLine> &out);
    void layOutInWindows(const QString &text, int start, int end, std::vector<DisplayLine> &out);
    static void addLine(const QString &text, int start, int length, std::vector<DisplayLine> &out);

    QTextLayout layout_;
    qreal lineWidth_;
    bool alwaysLayOut_ = false;
    AdvanceBreaker shortcuts_;
};
