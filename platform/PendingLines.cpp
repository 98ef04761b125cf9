#include "platform/PendingLines.h"

#include "platform/Memory.h"

#include <QTextCursor>
#include <QTextDocument>

#include <utility>

void PendingLines::add(const QString &line)
{
    // Lines end in a paragraph separator: a line feed would merge with a
    // carriage return that ends the line's own text, and the line would lose it.
    lines_ += line;
    lines_ += QChar::ParagraphSeparator;
}

void PendingLines::replaceAll()
{
    lines_ = QString();
    replace_ = true;
}

void PendingLines::ensureRoom() const
{
    Memory::ensureRoomForText(lines_);
}

void PendingLines::discard()
{
    lines_ = QString();
    replace_ = false;
}

void PendingLines::flush()
{
    replace_ = false;
    if (lines_.isEmpty())
        return;
    const QString lines = std::exchange(lines_, QString());
    QTextCursor end(document_);
    end.movePosition(QTextCursor::End);
    // A program's appends are not undoable, as when the program rewrites the
    // memo; undo steps for a million lines would cost far more than the lines.
    const bool undo = document_->isUndoRedoEnabled();
    document_->setUndoRedoEnabled(false);
    // The first new line starts on a line of its own.
    if (!end.atBlockStart())
        end.insertText(QString(QChar::ParagraphSeparator));
    end.insertText(lines);
    document_->setUndoRedoEnabled(undo);
}
