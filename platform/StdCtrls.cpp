#include "platform/StdCtrls.h"

#include "platform/Application.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <climits>
#include <stdexcept>

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(INT_MAX);
}

System::Text TEdit::Text() const
{
    return toText(text());
}

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        Application.Dispatch(this, [this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent), pending_(document())
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::invalidate);
}

void TMemo::Clear()
{
    clear();
}

void TMemo::setPlainText(const QString &text)
{
    pending_.discard();
    QPlainTextEdit::setPlainText(text);
}

void TMemo::clear()
{
    pending_.discard();
    QPlainTextEdit::clear();
}

bool TMemo::event(QEvent *event)
{
    pending_.flush();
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
    pending_.flush();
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
    pending_.flush();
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
    if (pending_.isEmpty())
        Application.AfterHandler(this, [this] { pending_.flush(); });
    pending_.add(line);
}

int TMemoLines::Count() const
{
    return int(memo_.display().lines.size());
}

Text TMemoLines::operator[](int i) const
{
    const TMemo::Display &d = memo_.display();
    if (i < 0 || i >= int(d.lines.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
    const DisplayLine &line = d.lines[std::size_t(i)];
    return toText(QStringView(d.text).mid(line.start, line.length));
}

void TMemoLines::Add(const Text &s)
{
    memo_.append(fromText(s));
}
