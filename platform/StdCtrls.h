#pragma once
// The standard controls: label, single-line edit, button and memo.

#include "platform/PendingLines.h"
#include "platform/System.h"
#include "text/LineBreaker.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

class QMenu;

#include <vector>

// A caption that sizes itself to its text (see TForm::Loaded).
class TLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);
};

// A single-line edit with no length limit.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    // The text as typed, untrimmed.
    System::Text Text() const;

protected:
    // The standard context menu, in the edit's font.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Qt shapes an edit's whole text again at every blink of its cursor: with
    // a long text focused, an idle window would keep a core busy. The focused
    // edit's cursor stands still while its text is this long.
    static constexpr qsizetype longText = 20'000;
    static void steadyCursorIfLong();
    // Pastes as the memo does: the clipboard is asked once for its formats
    // and once for the text, and what did not come is no paste (Qt's own
    // paste asks it format after format, seconds each when its owner does
    // not answer). The middle button pastes the window system's selection.
    void pasteText(QClipboard::Mode mode = QClipboard::Clipboard);
    // A text that a memo listing it could not lay out in time (see
    // TMemo::longestPastedRun) is refused as it is typed, pasted or dropped.
    class RunValidator;
    void refuseLongRun(qsizetype run);
    bool refusing_ = false;
};

class TButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);

    // Runs on every press, through the application object.
    TNotifyEvent OnClick;

protected:
    // Return and Enter press a focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
};

class TMemo;

// A memo's lines as the memo displays them: a line that wraps at the box's
// width counts as one line per displayed piece.
class TMemoLines
{
public:
    // An empty last line after a final line break is not counted.
    int Count() const;
    // Line i (0-based) without its line break.
    Text operator[](int i) const;
    // Appends s as a new last line; afterwards the text ends with a line break.
    // Reported, with the call's source line, to a recording session (Trace.h).
    void Add(const Text &s, unsigned line = __builtin_LINE());

private:
    friend class TMemo;
    explicit TMemoLines(TMemo &memo) : memo_(memo) {}
    TMemo &memo_;
};

// A multi-line, word-wrapping, editable box without scroll bars.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);

    TMemoLines Lines{*this};
    // Inside a handler, the text is replaced by what the handler adds when it
    // ends well, and kept when it fails.
    // Replacing or clearing the whole text otherwise (setPlainText, clear,
    // by the memo or its document) replaces the lines Lines.Add gathered
    // too, as if they had gone in already.
    void Clear();

    // Breaks text into lines the way this memo displays it, at its present
    // width and font.
    LineBreaker lineBreaker();

    // The longest line with no place to break it that a paste may bring, or
    // Lines.Add: Qt lays such a line out in about half a second (a line twice
    // as long takes four times as long).
    static constexpr qsizetype longestPastedRun = 50'000;

    // The memo's context menu: the standard entries in the memo's font, then
    // the actions added to the memo (QWidget::addAction), after a separator.
    QMenu *ContextMenu(QPoint at);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // Paste and copy deal in plain text only, as one insert and one copy.
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    friend class TMemoLines;

    // The text and its displayed lines, measured once per change of text,
    // width or font.
    struct Display
    {
        QString text;
        std::vector<DisplayLine> lines;
    };
    const Display &display();
    void invalidate();
    void documentChanged(int from);
    void ensureSized();
    void append(const QString &line);
    void showAppended();
    // Puts the gathered lines in, or throws std::bad_alloc having changed nothing.
    void flushPending();
    void dropPending();
    void flushAtHandlerEnd();
    void flushBeforeEvent() noexcept;
    void pasteText(const QMimeData *source);
    // Qt frees a paragraph's shaping after each layout and paint, and shapes
    // the whole paragraph again to place the caret at every blink or to paint
    // a part of it: with a long paragraph shown or holding the caret, an idle
    // box would keep a core busy. Such a paragraph keeps its shaping, which
    // takes the memory each blink took anyway.
    static constexpr int longParagraph = 4096;
    void keepShaping(const QTextBlock &block);
    void keepShapingOfShownParagraphs();
    QMimeData *selectionAsPlainText() const;

    Display display_;
    bool displayValid_ = false;

    // Lines appended by Add wait here until the handler that added them ends
    // (and are dropped if it failed), or, added outside a handler, until
    // control returns to the loop or the memo handles an event; or until the
    // memo is read.
    PendingLines pending_;
    bool flushScheduled_ = false;
    bool flushing_ = false;
    // The first line the program appended since its handler started, which
    // the memo scrolls to the top when the handler ends; -1 when none.
    int appendedFrom_ = -1;
};
