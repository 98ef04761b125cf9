/*
 * Shows one function cut out of a source file, with line numbers, and marks a line in it.
 * showFunction() has to come first: it sets firstLine_, by which highlight() turns a file line
 * into a block of the panel.
 */
#include "diagram/CodePanel.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTextBlock>

CodePanel::CodePanel(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setAccessibleName(tr("Код команды"));
}

bool CodePanel::showFunction(const QStringList &lines, const QString &name)
{
    // From the line that defines it to its closing brace at the line's start.
    const QRegularExpression definition(QStringLiteral("\\S.*::%1\\(.*").arg(QRegularExpression::escape(name)));
    // The pattern has to match a whole line and begins with a non-blank, so an indented call is
    // passed over.
    const qsizetype start = lines.indexOf(definition);
    if (start < 0) {
        clear();
        firstLine_ = 0;
        return false;
    }
    qsizetype end = start;
    // Without a closing brace at a line's start, the function runs to the last line.
    while (end + 1 < lines.size() && lines[end] != QLatin1String("}"))
        ++end;
    QStringList shown;
    for (qsizetype i = start; i <= end; ++i)
        shown << QStringLiteral("%1  %2").arg(i + 1, 4).arg(lines[i]);
    setPlainText(shown.join(QLatin1Char('\n')));
    firstLine_ = int(start + 1);
    highlighted_ = 0;
    return true;
}

void CodePanel::highlight(int line)
{
    highlighted_ = line;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = document()->findBlockByNumber(line - firstLine_);
    if (line > 0 && firstLine_ > 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xff, 0xe0, 0x82));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks << mark;
        setTextCursor(QTextCursor(block));
        ensureCursorVisible();
    }
    // Also reached with no marks, which removes the previous highlight.
    setExtraSelections(marks);
}
