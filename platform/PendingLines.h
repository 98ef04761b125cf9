#pragma once
// Lines appended to a plain-text document, gathered and put in as one change:
// inserting them one by one costs Qt more than the lines themselves.

#include <QString>

class QTextDocument;

class PendingLines
{
public:
    explicit PendingLines(QTextDocument *document) : document_(document) {}

    bool isEmpty() const { return lines_.isEmpty(); }

    // Gathers a line; afterwards the document's text is to end with a line break.
    void add(const QString &line);
    // Puts the gathered lines in at the document's end, not as an undo step.
    void flush();
    // Forgets the gathered lines.
    void discard() { lines_ = QString(); }

    // Lines are put in once this many characters are gathered, so that a
    // million lines are not held twice at once; a megabyte of text costs the
    // document one insert of a few milliseconds.
    static constexpr qsizetype piece = qsizetype(1) << 20;

private:
    QTextDocument *document_;
    QString lines_;
};
