#pragma once
// Splits a plain text into the lines a word-wrapping text box displays.

#include "text/AdvanceBreaking.h"
#include "text/DisplayLine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

// The length of the longest stretch of `text` with no place to break a line;
// every line end the memo knows is such a place.
qsizetype longestUnbrokenRun(QStringView text);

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

    // Lays out every paragraph as Qt does, line after line in its own wrap
    // mode, even one that plainly fits on a line, is simple enough to break
    // from advances, or holds a long unbroken run; for checking the shortcuts
    // against the real thing.
    void setAlwaysLayOut(bool on) { alwaysLayOut_ = on; }

    // A stretch without a break opportunity longer than this is a long run:
    // Qt's layout measures the whole rest of a run for every line it breaks
    // out of it, which takes time quadratic in the run's length (Qt 6.4).
    static constexpr int longRun = 512;

private:
    void layOut(const QString &text, int start, int end, bool shortcuts, std::vector<DisplayLine> &out);
    bool startsTooWide(QStringView run) const;
    static void addLine(const QString &text, int start, int length, std::vector<DisplayLine> &out);

    QTextLayout layout_;
    QTextOption option_;
    QFontMetricsF metrics_;
    qreal lineWidth_;
    bool alwaysLayOut_ = false;
    AdvanceBreaker shortcuts_;
};
