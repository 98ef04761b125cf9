// One language a screen: under a Russian desktop the program's own texts and
// Qt's (file dialog, context menus) are Russian; under any other they are
// English, Qt's with them. The main window's captions are Russian under all.
// The locale is read from the environment once, at start-up: each desktop is
// a run of this test's `shown` in a child process with that environment.

#include "Fixture.h"
#include "diagram/widgets/DiagramWindow.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Name of the variable that carries the report's path from languages() to the child. Its presence
// is also what makes shown() run instead of skip.
const char *const reportTo = "LISTLAB_LANGUAGE_REPORT";

// Captions as a reader sees them: separators dropped, mnemonic ampersands removed, and the
// shortcut after a tab cut off, so "&Copy\tCtrl+C" becomes "Copy".
QJsonArray texts(const QList<QAction *> &actions)
{
    QJsonArray out;
    for (const QAction *action : actions)
        if (!action->isSeparator())
            out << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    return out;
}

// True only when a whole entry equals the text: "Copy all" does not count as "Copy". A key missing
// from the report gives an empty array, hence false.
bool holds(const QJsonValue &list, const QString &text)
{
    return list.toArray().contains(text);
}
} // namespace

// languages() starts this same executable once per data row; shown() runs in that child, collects
// captions into a JSON file, and the parent compares them.
class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void languages_data();
    void languages();
    void shown();
};

void LanguageTest::languages_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("russian");
    QTest::newRow("ru") << QStringList{"LANG=ru_RU.UTF-8"} << true;
    QTest::newRow("de") << QStringList{"LANG=de_DE.UTF-8"} << false;
    QTest::newRow("en") << QStringList{"LANG=en_US.UTF-8"} << false;
    QTest::newRow("C") << QStringList{"LANG=C.UTF-8"} << false;
    // LC_ALL outranks LANG, so this row and the next swap the two languages to show that the
    // winner decides, not the mere presence of Russian.
    QTest::newRow("LC_ALL ru over LANG de") << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=ru_RU.UTF-8"} << true;
    QTest::newRow("LC_ALL de over LANG ru") << QStringList{"LANG=ru_RU.UTF-8", "LC_ALL=de_DE.UTF-8"} << false;
    QTest::newRow("LANGUAGE ru over LANG de") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=ru"} << true;
    QTest::newRow("LANGUAGE ru over LANG C") << QStringList{"LANG=C.UTF-8", "LANGUAGE=ru"} << true;
    // German first, then Russian: the program has no German, so both are Russian.
    QTest::newRow("LANGUAGE de:ru") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:ru"} << true;
}

void LanguageTest::languages()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, russian);

    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.json"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    env.insert(QString::fromLatin1(reportTo), report);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("shown")});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject said = QJsonDocument::fromJson(file.readAll()).object();

    auto in = [russian](const char *ru, const char *en) {
        return russian ? QString::fromUtf8(ru) : QString::fromUtf8(en);
    };
    // The program's texts.
    QCOMPARE(said["diagramTitle"].toString(), in("Схема списка", "List diagram"));
    QCOMPARE(said["menuEntry"].toString(), in("Схема списка", "List diagram"));
    QCOMPARE(said["saveTitle"].toString(), in("Сохранить схему", "Save diagram"));
    QCOMPARE(said["helpTitle"].toString(), in("Справка", "Help"));
    // Qt's, in the same language.
    QVERIFY2(holds(said["menu"], in("Копировать", "Copy")), QJsonDocument(said["menu"].toArray()).toJson().constData());
    QVERIFY2(holds(said["saveButtons"], in("Отмена", "Cancel")),
             QJsonDocument(said["saveButtons"].toArray()).toJson().constData());
    // The dialog's type of a folder, which Qt's own Russian lacks.
    QCOMPARE(said["folderType"].toString(), in("Папка", "Folder"));
    // The main window's captions, in Russian whatever the language.
    QCOMPARE(said["button1"].toString(), QString::fromUtf8("создание списка"));
    QCOMPARE(said["button2"].toString(), QString::fromUtf8("Преобразование списка"));
}

void LanguageTest::shown()
{
    const QString report = qEnvironmentVariable(reportTo);
    if (report.isEmpty())
        QSKIP("run by languages() under each desktop's environment");

    FreshForm form;
    const auto launcher = attachDiagram(form.form.get());
    form->Memo1->setPlainText("a");
    QJsonObject said;
    said["button1"] = form->Button1->text();
    said["button2"] = form->Button2->text();
    const std::unique_ptr<QMenu> menu(form->Memo1->ContextMenu(QPoint(5, 5)));
    said["menu"] = texts(menu->actions());
    said["menuEntry"] = menu->actions().last()->text();

    launcher->open();
    DiagramWindow *window = launcher->window();
    QVERIFY(window);
    said["diagramTitle"] = window->windowTitle();
    QAction *save = nullptr;
    for (QAction *action : window->findChildren<QAction *>())
        if (action->shortcut() == QKeySequence(QKeySequence::Save))
            save = action;
    QVERIFY(save);
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        said["saveTitle"] = dialog->windowTitle();
        said["folderType"] = QFileIconProvider().type(QFileInfo(QDir::tempPath()));
        QJsonArray buttons;
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            buttons << button->text().remove(QLatin1Char('&'));
        said["saveButtons"] = buttons;
        dialog->reject();
    });
    closer.start(20);
    save->trigger();
    closer.stop();
    QVERIFY(said.contains("saveTitle"));

    for (QAction *action : window->findChildren<QAction *>())
        if (action->shortcut() == QKeySequence(QKeySequence::HelpContents))
            action->trigger();
    QWidget *help = window->findChild<QWidget *>(QStringLiteral("HelpWindow"));
    QVERIFY(help);
    said["helpTitle"] = help->windowTitle();
    window->close();

    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(said).toJson());
}

LISTLAB_TEST_MAIN(LanguageTest)
#include "tst_language.moc"
