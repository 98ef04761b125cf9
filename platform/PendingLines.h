#pragma once
// Lines appended to a plain-text document, gathered and put in as one change:
// inserting them one by one costs Qt more than the lines themselves. Held
// whole until then, so that a change that fails half way can be dropped and
// the document keeps its text.

#include <QString>

class QTextDocument;

class PendingLines
{
public:
    explicit PendingLines(QTextDocument *document) : document_(document) {}

    bool isEmpty() const { return lines_.isEmpty() && !replace_; }

    // Gathers a line; afterwards the document's text is to end with a line break.
    void add(const QString &line);
    // The document's text is to be replaced by the lines gathered from now on.
    void replaceAll();
    bool replacing() const { return replace_; }
    // Throws std::bad_alloc, having changed nothing, unless the memory for
    // putting the gathered lines in is there.
    void ensureRoom() const;
    // Puts the gathered lines in at the document's end, not as an undo step;
    // clearing the document for a replacement is the caller's.
    void flush();
    // Forgets the gathered lines and any replacement.
    void discard();

private:
    QTextDocument *document_;
    QString lines_;
    bool replace_ = false;
};
