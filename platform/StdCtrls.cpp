#include "platform/StdCtrls.h"

#include "platform/Application.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <climits>
#include <stdexcept>
#include <utility>

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(INT_MAX);
}

::Text TEdit::Text() const
{
    return toText(text());
}

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        Application.Dispatch([this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::onContentsChange);
}

void TMemo::Clear()
{
    adds_ = QString();
    addsPending_ = false;
    clear();
}

bool TMemo::event(QEvent *event)
{
    applyAdds();
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
        invalidate();
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

bool TMemo::viewportEvent(QEvent *event)
{
    applyAdds();
    return QPlainTextEdit::viewportEvent(event);
}

void TMemo::ensureSized()
{
    // A widget that was never shown has not received its resize event yet, and
    // its document does not know the width it wraps at.
    ensurePolished();
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), QSize());
        QCoreApplication::sendEvent(this, &resize);
        setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

LineBreaker TMemo::lineBreaker()
{
    ensureSized();
    const QTextDocument *doc = document();
    // The width that the document layout of a plain-text edit breaks lines at.
    const qreal width = viewport()->width() - 2 * doc->documentMargin();
    return LineBreaker(doc->defaultFont(), doc->defaultTextOption(), width);
}

void TMemo::invalidate()
{
    if (displayValid_) {
        displayValid_ = false;
        display_ = Display(); // its copy of a large text is not kept
    }
}

const TMemo::Display &TMemo::display()
{
    applyAdds();
    if (!displayValid_) {
        LineBreaker breaker = lineBreaker();
        display_.text = document()->toRawText();
        display_.lines = breaker.split(display_.text);
        displayValid_ = true;
    }
    return display_;
}

void TMemo::append(const QString &line)
{
    if (!addsPending_) {
        addsPending_ = true;
        QMetaObject::invokeMethod(this, &TMemo::applyAdds, Qt::QueuedConnection);
    }
    // Lines end in a paragraph separator: a line feed would merge with a
    // carriage return that ends the line's own text, and the line would lose it.
    adds_ += line;
    adds_ += QChar::ParagraphSeparator;
    // Bounded, so that a million lines are not held twice at once.
    constexpr qsizetype chunk = qsizetype(1) << 20;
    if (adds_.size() >= chunk)
        applyAdds();
}

void TMemo::applyAdds()
{
    if (!addsPending_)
        return;
    addsPending_ = false;
    const QString lines = std::exchange(adds_, QString());
    QTextDocument *doc = document();
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    // A program's appends are not undoable, as when the program rewrites the
    // memo; undo steps for a million lines would cost far more than the lines.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    applyingAdds_ = true;
    // The first new line starts on a line of its own.
    if (!end.atBlockStart())
        end.insertText(QString(QChar::ParagraphSeparator));
    end.insertText(lines);
    applyingAdds_ = false;
    doc->setUndoRedoEnabled(undo);
}

void TMemo::ApplyAllAdds()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *memo = qobject_cast<TMemo *>(widget))
            memo->applyAdds();
}

void TMemo::onContentsChange(int from, int charsRemoved, int charsAdded)
{
    invalidate();
    // Code that replaces the whole text while lines are gathered replaces
    // them too; other edits by code keep them, and they go in at the end.
    if (addsPending_ && !applyingAdds_ && from == 0 && charsRemoved > 0
        && document()->characterCount() - charsAdded <= 1) {
        adds_ = QString();
        addsPending_ = false;
    }
}

int TMemoLines::Count() const
{
    return int(memo_.display().lines.size());
}

::Text TMemoLines::operator[](int i) const
{
    const TMemo::Display &d = memo_.display();
    if (i < 0 || i >= int(d.lines.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
    const DisplayLine &line = d.lines[std::size_t(i)];
    return toText(QStringView(d.text).mid(line.start, line.length));
}

void TMemoLines::Add(const ::Text &s)
{
    memo_.append(fromText(s));
}
