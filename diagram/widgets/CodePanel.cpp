#include "diagram/widgets/CodePanel.h"

#include "diagram/drawing/Colors.h"

#include <QFontDatabase>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QtMath>

namespace {
constexpr QChar wordJoiner(0x2060), zeroWidthSpace(0x200b);
constexpr int numberWidth = 6; // "%4d  " before each line
} // namespace

CodePanel::CodePanel(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    // A long line wraps: the statement reads whole at any zoom, in a column
    // of any width.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    colors_ = Colors::of(palette());
    setAccessibleName(tr("Code of the command"));
}

CodePanel::Range CodePanel::functionAround(int i) const
{
    if (const Lab::FunctionOutline *f = outline_.functionAround(i + 1))
        return {f->first - 1, f->last - 1, QString::fromStdString(f->name)};
    return {};
}

bool CodePanel::showFunction(const QStringList &lines, const QString &name)
{
    lines_ = lines;
    outline_ = Lab::outline(lines.join(u'\n').toStdString());
    handler_ = callee_ = {};
    for (int i = 0; i < lines_.size(); ++i)
        if (const Range r = functionAround(i); r.name == name && r.first == i) {
            handler_ = r;
            break;
        }
    highlighted_ = 0;
    call_ = -1;
    if (handler_.name.isEmpty()) {
        clear();
        sourceLineOf_.clear();
        return false;
    }
    showWithCallee({});
    return true;
}

void CodePanel::showWithCallee(const Range &callee)
{
    callee_ = callee;
    statement_ = -1;
    QStringList shown;
    sourceLineOf_.clear();
    auto add = [&](const Range &r) {
        for (int i = r.first; i <= r.last; ++i) {
            shown << QStringLiteral("%1  %2").arg(i + 1, 4).arg(unbroken(lines_[i]));
            sourceLineOf_.push_back(i);
        }
    };
    add(handler_);
    if (!callee.name.isEmpty()) {
        shown << QString();
        sourceLineOf_.push_back(-1);
        add(callee);
    }
    setPlainText(shown.join(QLatin1Char('\n')));
    indentContinuations();
}

void CodePanel::setKeepsStatement(bool on)
{
    keepsStatement_ = on;
    updateGeometry();
}

QSize CodePanel::minimumSizeHint() const
{
    QSize least = QTextEdit::minimumSizeHint();
    if (!keepsStatement_)
        return least;
    int rows = 0;
    for (int b = statement_; b >= 0 && b <= statementEnd_; ++b)
        if (const QTextBlock block = document()->findBlockByNumber(b); block.isValid() && block.layout())
            rows += std::max(block.layout()->lineCount(), 1);
    const int height = std::max(rows, 3) * QFontMetrics(font()).lineSpacing() + 2 * frameWidth()
                       + 2 * qCeil(document()->documentMargin());
    least.setHeight(std::max(least.height(), height));
    return least;
}

QString CodePanel::unbroken(const QString &code)
{
    QString joined;
    joined.reserve(code.size() + code.size() / 8);
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i], next = i + 1 < code.size() ? code[i + 1] : QChar(u' ');
        joined += c;
        if (next.isSpace())
            continue;
        if (c == u'-' && next == u'>')
            joined += wordJoiner;
        else if ((c == u'>' && i > 0 && code[i - 1] == u'-') || (c == u'.' && next.isLetter()) || c == u'(' || c == u',')
            joined += zeroWidthSpace;
        else if (c == u'-')
            joined += wordJoiner;
    }
    return joined;
}

QString CodePanel::asWritten(QString shown)
{
    return shown.remove(wordJoiner).remove(zeroWidthSpace);
}

void CodePanel::indentContinuations()
{
    const qreal space = QFontMetricsF(font()).horizontalAdvance(u' ');
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype lead = numberWidth;
        while (lead < text.size() && text[lead] == u' ')
            ++lead;
        // Two more for a continuation, as code style has it; never more than
        // a third of the panel, so that a deep line's rows keep room (and a
        // zoomed statement is no taller than unindented).
        const qreal margin = std::min((lead + 2) * space, viewport()->width() / 3.0);
        QTextBlockFormat format = block.blockFormat();
        if (qFuzzyCompare(format.leftMargin(), margin) && qFuzzyCompare(format.textIndent(), -margin))
            continue;
        format.setLeftMargin(margin);
        format.setTextIndent(-margin);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

QMimeData *CodePanel::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(asWritten(textCursor().selection().toPlainText()));
    return data;
}

void CodePanel::highlight(int line)
{
    highlighted_ = line;
    const int i = line - 1;
    if (handler_.name.isEmpty())
        return;
    // A step in another function of the file: that function below, and the
    // handler's line that calls it.
    Range callee;
    call_ = -1;
    if (line > 0 && !handler_.contains(i)) {
        callee = functionAround(i);
        // The handler's first call of it, in its body.
        if (const Lab::FunctionOutline *f = outline_.functionAround(handler_.first + 1))
            for (const Lab::FunctionOutline::Call &c : f->calls)
                if (call_ < 0 && QString::fromStdString(c.name) == callee.name && c.line - 1 >= handler_.first + 2
                    && c.line - 1 < handler_.last)
                    call_ = c.line - 1;
    }
    if (callee.first != callee_.first || callee.name != callee_.name)
        showWithCallee(callee);

    QList<QTextEdit::ExtraSelection> marks;
    auto mark = [&](int sourceLine, const QColor &colour) {
        const auto at = std::find(sourceLineOf_.begin(), sourceLineOf_.end(), sourceLine);
        if (sourceLine < 0 || at == sourceLineOf_.end())
            return QTextBlock();
        const QTextBlock block = document()->findBlockByNumber(int(at - sourceLineOf_.begin()));
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(colour);
        selection.format.setForeground(colors_.ink);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        // The whole line of the source, over all the rows it wraps to.
        selection.cursor = QTextCursor(block);
        selection.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        marks << selection;
        return block;
    };
    mark(call_, colors_.call);
    // A statement written over several lines is marked on all of them.
    statement_ = statementEnd_ = -1;
    for (int k = i; line > 0 && k <= statementLast(line) - 1; ++k)
        if (const QTextBlock block = mark(k, colors_.statement); block.isValid()) {
            statement_ = statement_ < 0 ? block.blockNumber() : statement_;
            statementEnd_ = block.blockNumber();
        }
    setExtraSelections(marks);
    if (keepsStatement_)
        updateGeometry(); // its rows may be more, or fewer
    bringStatementIntoView();
}

void CodePanel::bringStatementIntoView()
{
    const QTextBlock statement = document()->findBlockByNumber(statement_);
    if (statement_ < 0 || !statement.isValid())
        return;
    // Its end, then its start: the whole of it, where it fits.
    QTextCursor end(document()->findBlockByNumber(statementEnd_));
    end.movePosition(QTextCursor::EndOfBlock);
    setTextCursor(end);
    ensureCursorVisible();
    const QTextCursor start(statement);
    setTextCursor(start);
    ensureCursorVisible();
    // The edit scrolls by rows and may leave the last one cut by its margin:
    // a row further, while the first stays in sight.
    QScrollBar *bar = verticalScrollBar();
    while (cursorRect(end).bottom() > viewport()->rect().bottom() && bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
        if (cursorRect(start).top() < 0) {
            bar->setValue(bar->value() - 1);
            break;
        }
    }
}

void CodePanel::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    indentContinuations(); // capped by the width
    // Wrapped anew, the lines above it may have grown.
    bringStatementIntoView();
}

void CodePanel::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    // The marks' colours come from the palette: worked out once a palette,
    // not at every step.
    if (event->type() == QEvent::PaletteChange) {
        colors_ = Colors::of(palette());
        highlight(highlighted_);
    }
    if (event->type() == QEvent::FontChange)
        indentContinuations();
}

namespace {
QString lineOf(const QStringList &lines, int i)
{
    return i >= 0 && i < lines.size() ? lines[i].trimmed() : QString();
}
} // namespace

QString CodePanel::highlightedText() const
{
    const int i = highlighted_ - 1;
    const bool shown = std::find(sourceLineOf_.begin(), sourceLineOf_.end(), i) != sourceLineOf_.end();
    return shown ? sourceText(highlighted_) : QString();
}

int CodePanel::statementLast(int line) const
{
    const Lab::StatementOutline *s = outline_.statementAt(line);
    return s ? s->last : line;
}

QString CodePanel::callText() const
{
    return lineOf(lines_, call_);
}

QString CodePanel::sourceText(int line) const
{
    QStringList statement;
    for (int i = line - 1; i <= statementLast(line) - 1; ++i)
        statement << lineOf(lines_, i);
    return statement.join(u' ');
}
