#include "labwindow/Report.h"

#include "labwindow/TaskPanel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>

namespace Report {

namespace {
QString tr(const char *text, const char *comment = nullptr, int n = -1)
{
    return QCoreApplication::translate("Report", text, comment, n);
}
} // namespace

QString text(const Lab::Task &task, const QString &code, const Lab::CheckResult &result, const QDateTime &when,
             const QString &codeName)
{
    QStringList lines;
    lines << tr("Lab report: %1").arg(task.title);
    lines << tr("Task %1, checked %2 by %3 %4.")
                 .arg(QString::fromStdString(task.name), when.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                      QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    lines << QString() << task.text.trimmed() << QString();
    if (!result.errors.empty()) {
        lines << tr("Not checked: the code has %n error(s):", nullptr, int(result.errors.size()));
        for (const Lab::Diagnostic &d : result.errors)
            lines << tr("    line %1: %2").arg(d.pos.line).arg(d.message);
    } else if (!result.notChecked.isEmpty()) {
        lines << tr("Not checked: %1").arg(result.notChecked);
    } else {
        const auto passed = std::count_if(result.tests.begin(), result.tests.end(), [](const Lab::TestResult &t) { return t.passed; });
        lines << tr("%1 of %n test(s) passed:", nullptr, int(result.tests.size())).arg(passed);
        for (const Lab::TestResult &t : result.tests)
            lines << QStringLiteral("    ") + TaskPanel::lineOf(t);
    }
    lines << QString() << tr("The code (%1):").arg(codeName);
    const QStringList codeLines = code.split(u'\n');
    const int last = int(codeLines.size()) - (codeLines.value(codeLines.size() - 1).isEmpty() ? 1 : 0);
    for (int i = 0; i < last; ++i)
        lines << QStringLiteral("%1  %2").arg(i + 1, 4).arg(codeLines[i]);
    return lines.join(u'\n') + u'\n';
}

QByteArray pdf(const QString &text, const QString &title)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&device);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion());
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        // One paragraph a line, as the text has them: the code keeps its blanks.
        QTextDocument document;
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(9);
        document.setDefaultFont(font);
        document.setPlainText(text);
        document.print(&writer);
    }
    return bytes;
}

} // namespace Report
