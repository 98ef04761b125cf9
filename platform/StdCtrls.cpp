#include "platform/StdCtrls.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTextDocument>

#include <climits>
#include <stdexcept>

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
    connect(document(), &QTextDocument::contentsChange, this, [this] { invalidate(); });
}

void TMemo::Clear()
{
    closeBatch();
    clear();
}

bool TMemo::event(QEvent *event)
{
    closeBatch();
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
    closeBatch();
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
    if (!batchOpen_) {
        // A program's appends are not undoable, as when the program rewrites
        // the memo; keeping undo steps for a million lines would cost far more
        // than the lines.
        document()->setUndoRedoEnabled(false);
        batch_ = QTextCursor(document());
        batch_.beginEditBlock();
        batchOpen_ = true;
        batchLength_ = -1;
        QMetaObject::invokeMethod(this, &TMemo::closeBatch, Qt::QueuedConnection);
    }
    // Each append leaves the cursor at the end, after a line break; looking
    // the end up again per line would double the cost of appending, so it is
    // done only when something else has changed the text.
    if (document()->characterCount() != batchLength_) {
        batch_.movePosition(QTextCursor::End);
        batchAtLineStart_ = batch_.atBlockStart();
    }
    // The new line starts on a line of its own. Lines end in a paragraph
    // separator: a line feed would merge with a carriage return that ends the
    // line's own text, and the line would lose it.
    const QChar end = QChar::ParagraphSeparator;
    batch_.insertText(batchAtLineStart_ ? line + end : end + line + end);
    batchAtLineStart_ = true;
    batchLength_ = document()->characterCount();
    invalidate();
}

void TMemo::closeBatch()
{
    if (!batchOpen_)
        return;
    batchOpen_ = false;
    batch_.endEditBlock();
    batch_ = QTextCursor();
    document()->setUndoRedoEnabled(true);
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
