#include "labwindow/CodeEditor.h"

#include "labwindow/CppHighlighter.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {
constexpr int tabWidth = 4;

class Margin : public QWidget
{
public:
    explicit Margin(CodeEditor *editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { editor_->paintMargin(event); }

private:
    CodeEditor *editor_;
};

// Leading blanks of `text`.
QString indentOf(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && (text[n] == u' ' || text[n] == u'\t'))
        ++n;
    return text.left(n);
}
} // namespace

CodeEditor::CodeEditor(QWidget *parent)
    : QPlainTextEdit(parent), margin_(new Margin(this)), highlighter_(new CppHighlighter(document()))
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    baseSize_ = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    highlighter_->setDark(palette().color(QPalette::Base).lightness() < 128);
    setAccessibleName(tr("Code"));
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(marginWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy)
            margin_->scroll(0, dy);
        else
            margin_->update(0, rect.y(), margin_->width(), rect.height());
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::updateMarks);
    // A fault belongs to the code that ran: an edit ends it.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if ((removed || added) && (faultLine_ || stepLine_)) {
            faultLine_ = stepLine_ = 0;
            updateMarks();
        }
    });
    setViewportMargins(marginWidth(), 0, 0, 0);
    updateMarks();
}

void CodeEditor::setProblems(std::vector<Mark> problems)
{
    problems_ = std::move(problems);
    updateMarks();
    margin_->update();
}

void CodeEditor::setFaultLine(int line)
{
    faultLine_ = line;
    updateMarks();
    margin_->update();
}

void CodeEditor::setStepLine(int line)
{
    stepLine_ = line;
    updateMarks();
    if (const QTextBlock block = document()->findBlockByNumber(line - 1); block.isValid()) {
        // In sight, without taking the cursor from where the student types.
        const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
        // (The editor scrolls by blocks: its bar's value is the first one shown.)
        if (r.top() < 0 || r.bottom() > viewport()->height())
            verticalScrollBar()->setValue(std::max(0, line - 1 - viewport()->height() / fontMetrics().height() / 2));
    }
}

void CodeEditor::goTo(int line, int column)
{
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 1) - 1);
    if (!block.isValid())
        return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::clamp(column - 1, 0, block.length() - 1));
    setTextCursor(c);
    centerCursor();
    setFocus();
}

void CodeEditor::setZoom(qreal zoom)
{
    QFont f = font();
    f.setPointSizeF(baseSize_ * zoom);
    setFont(f);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * tabWidth);
    setViewportMargins(marginWidth(), 0, 0, 0);
}

int CodeEditor::marginWidth() const
{
    const int digits = int(QString::number(std::max(1, blockCount())).size());
    // The digits, and room for a problem's mark before them.
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * (digits + 2) + 6;
}

void CodeEditor::paintMargin(QPaintEvent *event)
{
    QPainter painter(margin_);
    const QPalette &p = palette();
    painter.fillRect(event->rect(), p.color(QPalette::AlternateBase));
    const int current = textCursor().blockNumber();
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int mark = fontMetrics().height() / 2;
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible()) {
            const int line = block.blockNumber() + 1;
            const bool problem = std::any_of(problems_.begin(), problems_.end(), [line](const Mark &m) { return m.line == line; });
            if (problem || line == faultLine_) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0xd0, 0x20, 0x20));
                painter.drawEllipse(QRect(3, top + (fontMetrics().height() - mark) / 2, mark, mark));
            }
            QFont f = font();
            f.setBold(block.blockNumber() == current);
            painter.setFont(f);
            painter.setPen(p.color(block.blockNumber() == current ? QPalette::Text : QPalette::PlaceholderText));
            painter.drawText(0, top, margin_->width() - 4, fontMetrics().height(), Qt::AlignRight, QString::number(line));
        }
        block = block.next();
        top += height;
    }
}

void CodeEditor::updateMarks()
{
    QList<QTextEdit::ExtraSelection> marks;
    const bool dark = palette().color(QPalette::Base).lightness() < 128;
    auto lineMark = [&](const QTextBlock &block, const QColor &colour) {
        if (!block.isValid())
            return; // the text is being replaced
        QTextEdit::ExtraSelection s;
        s.format.setBackground(colour);
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        s.cursor = QTextCursor(block);
        marks << s;
    };
    lineMark(textCursor().block(), dark ? QColor(0x30, 0x34, 0x40) : QColor(0xee, 0xf2, 0xfa));
    if (stepLine_)
        lineMark(document()->findBlockByNumber(stepLine_ - 1), dark ? QColor(0x5a, 0x50, 0x10) : QColor(0xff, 0xf0, 0xa0));
    if (faultLine_)
        lineMark(document()->findBlockByNumber(faultLine_ - 1), dark ? QColor(0x60, 0x20, 0x20) : QColor(0xff, 0xd8, 0xd8));
    for (const Mark &m : problems_) {
        const QTextBlock block = document()->findBlockByNumber(m.line - 1);
        if (!block.isValid())
            continue;
        // From the column to the end of the word there, or one character.
        const QString text = block.text();
        int start = std::clamp(m.column - 1, 0, int(text.size()));
        int end = start;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
            ++end;
        end = std::max(end, std::min(start + 1, int(text.size())));
        if (end == start && start > 0)
            --start; // at the line's end: the character before
        QTextEdit::ExtraSelection s;
        s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        s.format.setUnderlineColor(QColor(0xd0, 0x20, 0x20));
        s.format.setToolTip(m.message);
        s.cursor = QTextCursor(block);
        s.cursor.setPosition(block.position() + start);
        s.cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
        marks << s;
    }
    setExtraSelections(marks);
}

void CodeEditor::newLineIndented()
{
    QTextCursor c = textCursor();
    const QString before = c.block().text().left(c.positionInBlock());
    QString indent = indentOf(before);
    if (before.trimmed().endsWith(u'{'))
        indent += QString(tabWidth, u' ');
    c.insertText(QLatin1Char('\n') + indent);
    setTextCursor(c);
}

void CodeEditor::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        newLineIndented();
        return;
    }
    if (event->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        QTextCursor c = textCursor();
        c.insertText(QString(tabWidth - c.positionInBlock() % tabWidth, u' '));
        return;
    }
    if (event->key() == Qt::Key_Backtab) {
        // Back to the indent before: up to four blanks before the text.
        QTextCursor c = textCursor();
        const QString text = c.block().text();
        const int blanks = int(indentOf(text).size());
        const int drop = std::min(blanks, blanks % tabWidth ? blanks % tabWidth : tabWidth);
        c.setPosition(c.block().position());
        c.setPosition(c.block().position() + drop, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        return;
    }
    if (event->text() == QLatin1String("}")) {
        // A closing brace on a line of blanks goes back one indent.
        QTextCursor c = textCursor();
        const QString before = c.block().text().left(c.positionInBlock());
        if (!before.isEmpty() && before.trimmed().isEmpty()) {
            const int drop = std::min(int(before.size()), tabWidth);
            c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, drop);
            c.insertText(QStringLiteral("}"));
            setTextCursor(c);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // Made smaller (a problem list shown below), the editor keeps the cursor's line in sight.
    ensureCursorVisible();
    const QRect r = contentsRect();
    margin_->setGeometry(QRect(r.left(), r.top(), marginWidth(), r.height()));
}

void CodeEditor::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        if (event->type() == QEvent::PaletteChange)
            highlighter_->setDark(palette().color(QPalette::Base).lightness() < 128);
        updateMarks();
        setViewportMargins(marginWidth(), 0, 0, 0);
        margin_->update();
    }
}
