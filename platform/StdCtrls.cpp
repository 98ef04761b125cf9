#include "platform/StdCtrls.h"

#include "platform/Application.h"
#include "platform/Memory.h"
#include "platform/Trace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <climits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

class TEdit::RunValidator : public QValidator
{
public:
    explicit RunValidator(TEdit *edit) : QValidator(edit), edit_(edit) {}

    State validate(QString &input, int &) const override
    {
        if (input.size() <= TMemo::longestPastedRun)
            return Acceptable;
        const qsizetype run = longestUnbrokenRun(input);
        if (run <= TMemo::longestPastedRun)
            return Acceptable;
        edit_->refuseLongRun(run);
        return Invalid;
    }

private:
    TEdit *edit_;
};

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(INT_MAX);
    setValidator(new RunValidator(this));
    connect(this, &QLineEdit::textChanged, this, &TEdit::steadyCursorIfLong);
}

void TEdit::refuseLongRun(qsizetype run)
{
    // Said once Qt has put the text back, outside its editing code.
    if (std::exchange(refusing_, true))
        return;
    const QString message =
        tr("The text was not taken: it would hold %L1 characters with no space or other place to break a line, "
           "and a box listing it would take minutes to show them. Such a run can be at most %L2 characters long.")
            .arg(run)
            .arg(TMemo::longestPastedRun);
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            refusing_ = false;
            Application.ShowException(std::make_exception_ptr(std::runtime_error(message.toStdString())));
        },
        Qt::QueuedConnection);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    steadyCursorIfLong();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    steadyCursorIfLong();
}

void TEdit::steadyCursorIfLong()
{
    // The flash time is the application's; only the focused control blinks.
    static const int desktops = QGuiApplication::styleHints()->cursorFlashTime();
    const auto *focused = qobject_cast<const TEdit *>(QApplication::focusWidget());
    QGuiApplication::styleHints()->setCursorFlashTime(focused && focused->text().size() > longText ? 0 : desktops);
}

System::Text TEdit::Text() const
{
    return toText(text());
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->setFont(font());
    if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        paste->disconnect(this);
        connect(paste, &QAction::triggered, this, [this] { pasteText(); });
    }
    menu->exec(event->globalPos());
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        pasteText();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        if (!isReadOnly())
            deselect();
        pasteText(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::pasteText(QClipboard::Mode mode)
{
    const QMimeData *source = QGuiApplication::clipboard()->mimeData(mode);
    if (isReadOnly() || !source || source->formats().isEmpty())
        return;
    const QString text = source->text();
    if (!text.isEmpty() || hasSelectedText())
        insert(text);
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

void TButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent), pending_(document())
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::documentChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { keepShaping(textCursor().block()); });
}

void TMemo::Clear()
{
    if (!Application.InHandler()) {
        QPlainTextEdit::clear();
        return;
    }
    // Inside a handler the box keeps its text until the handler has written
    // the new one whole: a failure half way leaves the old text, not a part
    // of the new one. Its end is asked for first, so that it is there to
    // drop the replacement if the handler fails.
    flushAtHandlerEnd();
    pending_.replaceAll();
    appendedFrom_ = -1;
    invalidate(); // its copy of the old text is not needed any more
}

void TMemo::documentChanged(int from)
{
    invalidate();
    // Emptied from the start: the whole text was replaced or cleared (Qt
    // empties the document first), other than by the gathered lines going in.
    if (from == 0 && !flushing_ && document()->isEmpty())
        dropPending();
}

QMenu *TMemo::ContextMenu(QPoint at)
{
    QMenu *menu = createStandardContextMenu(at);
    menu->setFont(font());
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    return menu;
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(ContextMenu(event->pos()));
    menu->exec(event->globalPos());
}

void TMemo::flushPending()
{
    // Clearing the box sends it events (an input method update, with the
    // focus in it) that would flush again, half way through this flush.
    if (flushing_ || pending_.isEmpty())
        return;
    pending_.ensureRoom();
    const QScopedValueRollback flushing(flushing_, true);
    if (pending_.replacing())
        QPlainTextEdit::clear();
    pending_.flush();
}

void TMemo::dropPending()
{
    pending_.discard();
    appendedFrom_ = -1;
}

void TMemo::flushAtHandlerEnd()
{
    if (flushScheduled_)
        return;
    Application.AfterHandler(this, [this](bool handlerFailed) {
        flushScheduled_ = false;
        if (handlerFailed) {
            dropPending();
            return;
        }
        try {
            flushPending();
        } catch (...) {
            dropPending();
            throw;
        }
        showAppended();
    });
    flushScheduled_ = true;
}

void TMemo::flushBeforeEvent() noexcept
{
    // A running handler's lines wait for its end, so that they can be
    // dropped if it fails. Lines added outside a handler go in now; no
    // exception may leave an event into Qt's code.
    if (Application.InHandler() || pending_.isEmpty())
        return;
    try {
        flushPending();
    } catch (...) {
        dropPending();
        Application.ShowException(std::current_exception());
    }
}

bool TMemo::event(QEvent *event)
{
    flushBeforeEvent();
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
    flushBeforeEvent();
    if (event->type() == QEvent::Paint)
        keepShapingOfShownParagraphs();
    return QPlainTextEdit::viewportEvent(event);
}

void TMemo::keepShaping(const QTextBlock &block)
{
    if (block.isValid() && block.length() > longParagraph)
        block.layout()->setCacheEnabled(true);
}

void TMemo::keepShapingOfShownParagraphs()
{
    const qreal bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock();
         block.isValid() && blockBoundingGeometry(block).translated(offset).top() < bottom; block = block.next())
        keepShaping(block);
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // Qt's paste code cannot unwind: a paste that does not fit leaves the box
    // as it was and says so.
    try {
        pasteText(source);
    } catch (...) {
        Application.ShowException(std::current_exception());
    }
}

void TMemo::pasteText(const QMimeData *source)
{
    // Every question to the clipboard may wait seconds for a program that
    // does not answer, and then comes back empty; Qt 6.4's paste takes the
    // first of no formats and crashes. The clipboard is asked once for its
    // formats and once for the data pasted, and what did not come is no paste.
    if (!source || isReadOnly())
        return;
    const QStringList formats = source->formats();
    if (formats.isEmpty())
        return;
    // Markdown Qt reads as such: it gets a copy of what came, so that it asks
    // the clipboard nothing more.
    static const QString markdown = QStringLiteral("text/markdown");
    if (formats.first() == markdown) {
        QMimeData copy;
        copy.setData(markdown, source->data(markdown));
        if (!copy.data(markdown).isEmpty())
            QPlainTextEdit::insertFromMimeData(&copy);
        return;
    }
    // Qt pastes plain text by building a document of it and copying that in
    // piece by piece, twice the work of inserting the text itself: seconds for
    // a million lines. The same text goes in here as one insert.
    const QString text = source->text();
    if (text.isEmpty())
        return;
    // Qt lays out a line with no place to break in time quadratic in its
    // length: seconds for 100,000 characters, minutes for a million, with the
    // window frozen. Such a paste is refused before the freeze, saying why.
    if (const qsizetype run = longestUnbrokenRun(text); run > longestPastedRun)
        throw std::runtime_error(
            tr("The text was not pasted: it has a line of %L1 characters with no space or other place to break it, "
               "and the box would take minutes to show it. Such a line can be at most %L2 characters long.")
                .arg(run)
                .arg(longestPastedRun)
                .toStdString());
    Memory::ensureRoomForText(text);
    // One undo step, never merged with typing before it, as Qt's paste: the
    // edit block starts where its first change is, so that undo puts the
    // cursor where Qt's would.
    QTextCursor block(document());
    block.setPosition(textCursor().selectionStart());
    block.beginEditBlock();
    // Qt's paste ends in a change that typing right after it joins, so that one
    // undo takes both away: the text after the last line break goes in on its
    // own to end the same way.
    qsizetype tail = text.size();
    while (tail > 0 && !QStringView(u"\n\r\u2029\ufdd0\ufdd1").contains(text[tail - 1]))
        --tail;
    if (tail == 0 || tail == text.size()) {
        insertPlainText(text);
    } else {
        insertPlainText(text.first(tail));
        insertPlainText(text.sliced(tail));
    }
    block.endEditBlock();
    ensureCursorVisible();
}

QMimeData *TMemo::createMimeDataFromSelection() const
{
    // Called from Qt's copy code, which cannot unwind: a copy that does not
    // fit puts nothing on the clipboard and says so.
    try {
        return selectionAsPlainText();
    } catch (...) {
        Application.ShowException(std::current_exception());
        return new (std::nothrow) QMimeData;
    }
}

QMimeData *TMemo::selectionAsPlainText() const
{
    // Qt copies a selection as a document fragment and offers it as HTML and
    // OpenDocument too, which takes seconds and a gigabyte for a million
    // lines. The memo holds nothing but plain text: that alone is offered,
    // as Qt writes it.
    auto data = std::make_unique<QMimeData>();
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return data.release();
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    // Positions in the document are indexes into its raw text. Reading a
    // large share of it whole is several times faster than collecting the
    // selection piece by piece.
    QString text = end - start > document()->characterCount() / 4
                       ? document()->toRawText().mid(start, end - start)
                       : selection.selectedText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // frame marks, which Qt writes as line breaks too
        case 0xFDD1:
            c = u'\n';
            break;
        case QChar::Nbsp:
            c = u' ';
            break;
        default:
            break;
        }
    }
    data->setText(text);
    return data.release();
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
    flushPending();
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
    // Such a line would freeze the window for minutes as the box laid it out.
    if (line.size() > longestPastedRun)
        if (const qsizetype run = longestUnbrokenRun(line); run > longestPastedRun)
            throw std::runtime_error(
                tr("The line was not added: it holds %L1 characters with no space or other place to break it, "
                   "and the box would take minutes to show it. Such a line can be at most %L2 characters long.")
                    .arg(run)
                    .arg(longestPastedRun)
                    .toStdString());
    if (appendedFrom_ < 0) {
        // The first new line goes into the empty line after a final line
        // break, or starts a line of its own, or is the first of a
        // replacement.
        const QTextBlock last = document()->lastBlock();
        appendedFrom_ = pending_.replacing() ? 0 : last.length() == 1 ? last.blockNumber() : last.blockNumber() + 1;
    }
    flushAtHandlerEnd();
    pending_.add(line);
}

void TMemo::showAppended()
{
    // What the program appended starts at the top of the box, as far as the
    // text below it allows; a box the program wrote from its start stays there.
    if (appendedFrom_ < 0)
        return;
    const QTextBlock first = document()->findBlockByNumber(appendedFrom_);
    appendedFrom_ = -1;
    if (first.isValid())
        verticalScrollBar()->setValue(first.firstLineNumber());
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

void TMemoLines::Add(const Text &s, unsigned line)
{
    Trace::Session::note(Trace::Appended{line, &s, &memo_});
    memo_.append(fromText(s));
}
