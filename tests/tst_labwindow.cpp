// The lab window as a student uses it: opened by F4, the program's own code
// run on the main window's list, compile errors marked where they are,
// faults at their line, the code kept, saved and opened; the main window
// never changes.

#include "Fixture.h"
#include "labwindow/CodeEditor.h"
#include "labwindow/LabWindow.h"
#include "labwindow/TaskPanel.h"
#include "diagram/drawing/Export.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/DiagramView.h"
#include "diagram/widgets/DiagramWindow.h"
#include "diagram/widgets/ReplayPanel.h"
#include "diagram/widgets/StepBar.h"
#include "labwindow/UnitLab.h"
#include "lab/Checker.h"
#include "lab/Parser.h"
#include "lab/Task.h"

#include <QMenuBar>
#include <QRegularExpression>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

class LabWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theProgramsOwnCodeRunsOnACopyOfTheList();
    void aRunIsPredictedSavedAndEndedAsAPressIs();
    void aTaskIsCheckedAndATestReplayed();
    void escapeClosesFindOrStopsACheck();
    void aCompileErrorIsMarkedAndNothingRuns();
    void aFaultIsShownAtItsLine();
    void theCodeIsKeptSavedAndOpened();
    void closingWithUnsavedChangesAsks();
    void theEditorIndentsAsTyped();
    void oneZoomForTheCodeAndTheDiagram();
    void everyExampleDoesWhatItSays();
    void anExampleIsTakenAsOneEdit();
};

namespace {
struct Attached
{
    FreshForm form;
    DiagramLauncher *diagram = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    LabLauncher *lab = attachLab(form.form.get(), diagram, QStringLiteral(LISTLAB_UNIT_SOURCE));

    // Opened as a student opens it; its keys work once it is the active window.
    LabWindow *open()
    {
        // F4 is the main window's while it is the active one.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.form.get()))
            return nullptr;
        QTest::keyClick(form.form.get(), Qt::Key_F4);
        LabWindow *window = lab->window();
        if (window && !QTest::qWaitForWindowActive(window))
            return nullptr;
        return window;
    }
};

QStringList memoLines(const TMemo *memo)
{
    QStringList lines;
    for (int i = 0; i < memo->Lines.Count(); ++i)
        lines << fromText(memo->Lines[i]);
    return lines;
}

void setCode(LabWindow *window, const QString &code)
{
    window->editor()->setPlainText(code);
}
} // namespace

void LabWindowTest::initTestCase()
{
    // The data folder of a test's own, emptied before each test.
    QStandardPaths::setTestModeEnabled(true);
}

void LabWindowTest::init()
{
    QFile::remove(LabWindow::keptFile());
}

void LabWindowTest::theProgramsOwnCodeRunsOnACopyOfTheList()
{
    Attached lab;
    lab.form->Memo1->setPlainText(QStringLiteral("a\nb\nc"));
    lab.form->Button1->click();
    lab.form->Edit1->setText(QStringLiteral("x"));
    lab.form->Edit2->setText(QStringLiteral("b"));
    const std::vector<Text> list = listValues();
    const QStringList memo1 = memoLines(lab.form->Memo1);
    LabWindow *window = lab.open();
    QVERIFY(window && window->isVisible());
    // It starts from the program's own Button2Click and what it calls.
    const QString code = window->editor()->toPlainText();
    for (const char *part : {"void TForm1::Button2Click(", "void linkNewNode(", "void writeList("})
        QVERIFY2(code.contains(QLatin1String(part)), part);
    QCOMPARE(window->functions()->currentText(), QStringLiteral("Button2Click"));
    QTest::keyClick(window, Qt::Key_F5);
    const QString said = window->output()->toPlainText();
    QVERIFY2(said.contains(QStringLiteral("«c» → «b» → «x» → «a»")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Memo2")), qPrintable(said));
    QVERIFY(window->trace().size() > 10);
    // Replayed in the diagram from its last step, and stepped there: the
    // run's own code in the code panel, each step's statement marked there
    // and in the editor, the step said in both windows.
    QVERIFY(window->replay());
    DiagramWindow *diagram = lab.diagram->window();
    QVERIFY(diagram && diagram->isVisible());
    QCOMPARE(diagram->replay(), window->replay());
    StepBar *bar = diagram->stepBar();
    QCOMPARE(bar->position(), window->replay()->count());
    QCOMPARE(diagram->view()->picture().source, &window->replay()->state());
    QCOMPARE(diagram->view()->picture().count(), 4);
    QVERIFY2(window->stepText()->text().startsWith(QStringLiteral("Step %1 of %1").arg(window->replay()->count())),
             qPrintable(window->stepText()->text()));
    bar->setPosition(0);
    QCOMPARE(diagram->view()->picture().count(), 3);
    QCOMPARE(window->editor()->stepLine(), 0);
    QCOMPARE(window->stepText()->text(), QStringLiteral("Before the first step."));
    // The step that links the new node in: its statement marked, the locals said.
    for (int k = 1; k <= window->replay()->count(); ++k) {
        bar->setPosition(k);
        if (diagram->view()->picture().count() == 4)
            break;
    }
    QVERIFY(window->editor()->document()->findBlockByNumber(window->editor()->stepLine() - 1).text().contains(
        QStringLiteral("cursor->next = newNode;")));
    QCOMPARE(diagram->codePanel()->highlighted(), window->editor()->stepLine());
    QCOMPARE(diagram->codePanel()->highlightedText(), QStringLiteral("cursor->next = newNode;"));
    const QLabel *line = diagram->findChild<ReplayPanel *>()->stepText();
    QVERIFY2(line->text().startsWith(QStringLiteral("cursor->next = node «x».")), qPrintable(line->text()));
    // A called function's pointer locals are listed with the variables, by
    // their call: writeList's `from` (call 2, from Button2Click) at its first step.
    for (int k = bar->position(); k <= window->replay()->count(); ++k) {
        bar->setPosition(k);
        if (!diagram->view()->picture().locals.empty())
            break;
    }
    bool listed = false;
    for (QLabel *label : diagram->findChildren<QLabel *>())
        listed = listed || label->text().contains(QStringLiteral("<b>from (2)</b> → «c»"));
    QVERIFY(listed);
    // An edit ends the replay; the diagram shows the list again.
    window->editor()->textCursor().insertText(QStringLiteral(" "));
    QVERIFY(!window->replay());
    QVERIFY(diagram->view()->picture().source != nullptr);
    QCOMPARE(diagram->view()->picture().count(), 3);
    // The main window's list and boxes are as they were.
    QCOMPARE(listValues(), list);
    QCOMPARE(memoLines(lab.form->Memo1), memo1);
    QVERIFY(lab.form->Memo2->Lines.Count() == 0);
    // Ctrl+R runs too; an empty list runs.
    lab.form->Memo1->setPlainText(QString());
    lab.form->Button1->click();
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    QVERIFY2(window->output()->toPlainText().contains(QStringLiteral("empty")), qPrintable(window->output()->toPlainText()));
    // F4 in the diagram window raises the same window.
    lab.diagram->open();
    window->hide();
    QVERIFY(QTest::qWaitForWindowActive(lab.diagram->window()));
    QTest::keyClick(static_cast<QWidget *>(lab.diagram->window()), Qt::Key_F4);
    QVERIFY(window->isVisible());
}

void LabWindowTest::aRunIsPredictedSavedAndEndedAsAPressIs()
{
    Attached lab;
    lab.form->Memo1->setPlainText(QStringLiteral("a\nb\nc"));
    lab.form->Button1->click(); // c → b → a
    LabWindow *window = lab.open();
    QVERIFY(window);
    setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n"
                                   "{\n"
                                   "    zveno *p = head;\n"
                                   "    p = p->next;\n"
                                   "    zveno *q = new zveno{\"n\", nullptr};\n"
                                   "    q->next = p;\n"
                                   "    head = q;\n"
                                   "}\n"));
    QTest::keyClick(window, Qt::Key_F5);
    DiagramWindow *diagram = lab.diagram->window();
    QVERIFY(diagram && diagram->replay() == window->replay());
    StepBar *bar = diagram->stepBar();
    // Alt+S gives the keyboard to the diagram's steps.
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    QVERIFY(QTest::qWaitForWindowActive(diagram));
    auto *slider = bar->findChild<QSlider *>();
    QCOMPARE(QApplication::focusWidget(), slider);
    QTest::keyClick(slider, Qt::Key_P);
    QVERIFY(bar->predicting());
    QTest::keyClick(slider, Qt::Key_Home);
    // Each pointer store is asked before it is shown, as the code has it,
    // naming the pointer: the answers by keys (Home: the list's first node;
    // N: null; End and Right: the node outside the list).
    struct Asked { QString statement, pointer; std::vector<Qt::Key> keys; QString verdict; };
    const std::vector<Asked> asked{{"zveno *p = head;", "p", {Qt::Key_Home, Qt::Key_Return}, "Right: p points to node «c» (#1)."},
                                   {"p = p->next;", "p", {Qt::Key_N}, "Not so: p points to node «b» (#2), and you picked null."},
                                   // q's new node is not asked for: it is not in sight before.
                                   {"q->next = p;", "q->next", {Qt::Key_N}, "Not so: q->next points to node «b» (#2), and you picked null."},
                                   {"head = q;", "head", {Qt::Key_End, Qt::Key_Right, Qt::Key_Return}, "Right: head points to node «n» (#4)."}};
    const QLabel *line = diagram->findChild<ReplayPanel *>()->stepText();
    for (const Asked &a : asked) {
        while (!diagram->asking() && bar->position() < window->replay()->count())
            QTest::keyClick(slider, Qt::Key_Right);
        QVERIFY2(diagram->asking(), qPrintable(a.statement));
        QVERIFY2(CodePanel::asWritten(line->text()).startsWith(QStringLiteral("Predict: where will %1 point after «%2»? Pick its node")
                                             .arg(a.pointer, a.statement)),
                 qPrintable(line->text()));
        // The lab window stays at the step before, as the diagram does.
        QCOMPARE(window->replay()->position(), diagram->asking() - 1);
        for (Qt::Key key : a.keys)
            QTest::keyClick(diagram->view(), key);
        QVERIFY2(CodePanel::asWritten(line->text()).startsWith(a.verdict), qPrintable(line->text()));
        QCOMPARE(window->editor()->stepLine(), diagram->codePanel()->highlighted());
        // The step keys step again.
        QCOMPARE(QApplication::focusWidget(), slider);
    }
    QCOMPARE(diagram->rightAnswers(), 2);
    QCOMPARE(diagram->answers(), 4);
    // The run's nodes are named by their number, the list's from head, then
    // each as made: they have no address of the program's.
    diagram->view()->focusNode(0);
    QCOMPARE(diagram->view()->spokenName(0), QStringLiteral("«n», node 1 of 3, next → «b», node 2"));
    QVERIFY2(diagram->view()->spokenDetails(0).endsWith(QStringLiteral("Address #4, next #2.")),
             qPrintable(diagram->view()->spokenDetails(0)));
    // Saved, the picture says the run's step.
    if (Export::formats().contains(Export::Format::Svg)) {
        QTemporaryDir dir;
        QVERIFY(diagram->save(dir.filePath("step.svg")));
        QFile file(dir.filePath("step.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The texts as they read, a line's end a blank.
        QStringList texts;
        const QString svg = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral(">([^<]+)</text>")).globalMatch(svg))
            texts << m.captured(1);
        const QString read = texts.join(u' ');
        const QString step = QStringLiteral("Step %1 of %2: ").arg(bar->position()).arg(window->replay()->count());
        QVERIFY2(read.contains(step) && read.contains(QStringLiteral("head = node «n».")), qPrintable(read));
    }
    // A press in the main window replays the press: the run's replay ends,
    // its statement no longer marked.
    lab.form->Button1->click();
    QVERIFY(!window->replay());
    QCOMPARE(window->editor()->stepLine(), 0);
    QVERIFY(!window->stepText()->isVisible());
    QCOMPARE(diagram->replay(), lab.diagram->replay());
}

void LabWindowTest::aTaskIsCheckedAndATestReplayed()
{
    Attached lab;
    lab.form->Memo1->setPlainText(QStringLiteral("a\nb"));
    lab.form->Button1->click();
    const std::vector<Text> list = listValues();
    LabWindow *window = lab.open();
    QVERIFY(window);
    setCode(window, QStringLiteral("// mine\n"));
    // Chosen from the Tasks menu: its text above the code, its start code taken as one edit.
    QAction *chosen = nullptr;
    for (QAction *a : window->menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("&Tasks"))
            for (QAction *t : a->menu()->actions())
                if (t->text() == QStringLiteral("Insert E1 before E"))
                    chosen = t;
    QVERIFY(chosen);
    chosen->trigger();
    QVERIFY(window->task() && window->taskPanel()->isVisible());
    QCOMPARE(window->taskPanel()->title()->text(), QStringLiteral("Task: Insert E1 before E"));
    QVERIFY2(window->taskPanel()->text()->text().startsWith(QStringLiteral("Write Button2Click")),
             qPrintable(window->taskPanel()->text()->text()));
    QCOMPARE(window->editor()->toPlainText(), QString::fromStdString(window->task()->start));
    window->editor()->undo();
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("// mine\n"));
    window->editor()->redo();
    // F6: the start code fails the tests that need a change, each said.
    QTest::keyClick(window, Qt::Key_F6);
    QTRY_VERIFY(!window->checking());
    const QListWidget *tests = window->taskPanel()->tests();
    QVERIFY(tests->isVisible());
    QCOMPARE(tests->count(), int(window->task()->tests.size()));
    QCOMPARE(tests->item(0)->text(), QStringLiteral("✓ the empty list: passed"));
    QVERIFY2(tests->item(1)->text().startsWith(QStringLiteral("✗ E at the head: at the head, «x» was expected, got «b»")),
             qPrintable(tests->item(1)->text()));
    // The head case forgotten: the test at the head stops; a click replays it.
    setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n{\n    E = Edit2->Text();\n    E1 = Edit1->Text();\n"
                                   "    zveno *prev = nullptr;\n    zveno *p = head;\n"
                                   "    while (p != nullptr && p->value != E) {\n        prev = p;\n        p = p->next;\n    }\n"
                                   "    if (p != nullptr)\n        prev->next = new zveno{E1, p};\n"
                                   "    for (zveno *r = head; r != nullptr; r = r->next)\n        Memo2->Lines.Add(r->value);\n}\n"));
    QVERIFY(!tests->isVisible()); // the results were the code's before
    QTest::keyClick(window, Qt::Key_F6);
    QTRY_VERIFY(!window->checking());
    QVERIFY2(tests->item(1)->text().contains(QStringLiteral("stopped at line 12: prev is nullptr here")), qPrintable(tests->item(1)->text()));
    QVERIFY2(window->startLine()->text().startsWith(QStringLiteral("5 of 7 tests passed")), qPrintable(window->startLine()->text()));
    // The keys are at the first failed test, which Return replays; so does a click.
    QCOMPARE(QApplication::focusWidget(), tests);
    QCOMPARE(tests->currentRow(), 1);
    QTest::keyClick(window->taskPanel()->tests(), Qt::Key_Return);
    QVERIFY(window->replay());
    window->editor()->setFocus();
    QTest::mouseClick(tests->viewport(), Qt::LeftButton, {}, tests->visualItemRect(tests->item(1)).center());
    QVERIFY(window->replay());
    QCOMPARE(lab.diagram->window()->replay(), window->replay());
    QCOMPARE(window->editor()->stepLine(), 12);
    QVERIFY2(window->startLine()->text().startsWith(QStringLiteral("Test «E at the head»: a run of Button2Click on a list of 3 nodes, E = «b»")),
             qPrintable(window->startLine()->text()));
    QVERIFY2(window->output()->toPlainText().contains(QStringLiteral("The list the task expects: «x» → «b» → «a» → «c»")),
             qPrintable(window->output()->toPlainText()));
    // The diagram draws it above the list the run left, and a saved picture has it.
    const ListPicture &drawn = lab.diagram->window()->view()->picture();
    QVERIFY(drawn.expected && *drawn.expected == (std::vector<Text>{"x", "b", "a", "c"}));
    if (Export::formats().contains(Export::Format::Svg)) {
        QTemporaryDir saved;
        QVERIFY(lab.diagram->window()->save(saved.filePath(QStringLiteral("test.svg"))));
        QFile svg(saved.filePath(QStringLiteral("test.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QStringList texts;
        for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral(">([^<]+)</text>")).globalMatch(QString::fromUtf8(svg.readAll())))
            texts << m.captured(1);
        QVERIFY2(texts.join(u' ').contains(QStringLiteral("The task expects at the end: «x» → «b» → «a» → «c»")), qPrintable(texts.join(u'|')));
    }
    // The solution passes them all; the main window's list never changed.
    setCode(window, QString::fromStdString(window->task()->solution));
    QTest::keyClick(window, Qt::Key_F6);
    QTRY_VERIFY(!window->checking());
    QCOMPARE(window->startLine()->text(), QStringLiteral("All 7 tests passed."));
    QVERIFY(window->checked().passed());
    QCOMPARE(listValues(), list);
    // Checked as it is, F6 goes to the results again at once.
    window->activateWindow(); // from the diagram, which the replay showed
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->editor()->setFocus();
    QTest::keyClick(window, Qt::Key_F6);
    QVERIFY(!window->checking());
    QCOMPARE(QApplication::focusWidget(), tests);
    // A loop without end in every test: the window goes on answering while
    // the check runs, the test under way said; an edit or Esc stops it, F6
    // meanwhile waits for it.
    setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n{\n    while (true) {\n    }\n}\n"));
    window->editor()->setFocus();
    QTest::keyClick(window, Qt::Key_F6);
    QVERIFY(window->checking());
    QTRY_VERIFY(window->startLine()->text().startsWith(QStringLiteral("Checking: test 2 of 7… Esc stops the check.")));
    QTest::keyClick(window, Qt::Key_F6);
    QVERIFY(window->checking());
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("The check is under way: Esc stops it."));
    QTest::keyClick(window->editor(), Qt::Key_Space);
    QVERIFY(!window->checking());
    QVERIFY(!tests->isVisible());
    QCOMPARE(window->startLine()->text(), QStringLiteral("The check stopped: the code changed. F6 checks it as it is."));
    QTest::keyClick(window, Qt::Key_F6);
    QVERIFY(window->checking());
    QTest::keyClick(window->editor(), Qt::Key_Escape);
    QVERIFY(!window->checking());
    QCOMPARE(window->startLine()->text(), QStringLiteral("The check was stopped. F6 checks the code again."));
    QCOMPARE(window->editor()->toPlainText().count(u' '), 13); // Esc wrote nothing
    // Left to run, it ends with every test stopped at the loop.
    QTest::keyClick(window, Qt::Key_F6);
    QTRY_VERIFY_WITH_TIMEOUT(!window->checking(), 120'000);
    QCOMPARE(tests->count(), 7);
    QVERIFY2(tests->item(0)->text().contains(QStringLiteral("stopped at line 3: The loop at line 3")), qPrintable(tests->item(0)->text()));
    QCOMPARE(QApplication::focusWidget(), tests);
    setCode(window, QString::fromStdString(window->task()->solution));
    // The report to hand in: a PDF and its text twin, read back as a teacher reads them.
    QTemporaryDir reports;
    QVERIFY(window->saveReport(reports.filePath(QStringLiteral("report.pdf"))));
    QFile twin(reports.filePath(QStringLiteral("report.txt")));
    QVERIFY(twin.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(twin.readAll());
    for (const QString &part : {QStringLiteral("Lab report: Insert E1 before E\nTask insert-before, checked 20"),
                                QStringLiteral("7 of 7 tests passed:\n    ✓ the empty list: passed\n"),
                                QStringLiteral("   1  void TForm1::Button2Click(TObject *Sender)\n"),
                                QStringLiteral("Memo2->Lines.Add(r->value);")})
        QVERIFY2(report.contains(part), qPrintable(report));
    QFile pdf(reports.filePath(QStringLiteral("report.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-");
    if (const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext")); !pdftotext.isEmpty()) {
        QProcess read;
        read.start(pdftotext, {QStringLiteral("-layout"), pdf.fileName(), QStringLiteral("-")});
        QVERIFY(read.waitForFinished(30'000));
        const QString said = QString::fromUtf8(read.readAllStandardOutput());
        for (const QString &part : {QStringLiteral("Lab report: Insert E1 before E"), QStringLiteral("7 of 7 tests passed"),
                                    QStringLiteral("✓ E at the head: passed"), QStringLiteral("Memo2->Lines.Add(r->value);")})
            QVERIFY2(said.contains(part), qPrintable(said));
    }
    // A task file opens with Ctrl+O as code does; one not well formed is refused at its line.
    QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("bad.task")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("name: t\ncolour: red\n");
    bad.close();
    QString said;
    QTimer::singleShot(0, [&said] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    QVERIFY(!window->openFile(bad.fileName()));
    QVERIFY2(said.endsWith(QStringLiteral("Line 2: unknown key «colour»: a task has name, title en, title ru, handler, in place and frees")),
             qPrintable(said));
    QVERIFY(window->openFile(QStringLiteral(LISTLAB_DATA "/task-example.task")));
    QCOMPARE(window->task()->name, std::string("build-in-order"));
    QCOMPARE(window->functions()->currentText(), QStringLiteral("Button1Click"));
}

void LabWindowTest::escapeClosesFindOrStopsACheck()
{
    Attached lab;
    LabWindow *window = lab.open();
    QVERIFY(window);
    window->setTask(*Lab::builtInTask("reverse", QStringLiteral("en")));
    setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n{\n    while (true) {\n    }\n}\n"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Ctrl+F: the find bar, Return finds; Esc there closes it, the keys back in the code.
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    auto *find = window->findChild<QLineEdit *>();
    QVERIFY(find && find->isVisible() && find->hasFocus());
    QTest::keyClicks(find, QStringLiteral("true"));
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(window->editor()->textCursor().selectedText(), QStringLiteral("true"));
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    QVERIFY(window->editor()->hasFocus());
    // While a check runs, Esc is the check's, in the find bar too; the bar stays.
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_F6);
    QVERIFY(window->checking());
    find->setFocus();
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!window->checking());
    QVERIFY(find->isVisible());
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    // Without a check or a find bar, Esc does nothing at all.
    const QString code = window->editor()->toPlainText();
    QTest::keyClick(window->editor(), Qt::Key_Escape);
    QCOMPARE(window->editor()->toPlainText(), code);
    QVERIFY(window->isVisible());
}

void LabWindowTest::aCompileErrorIsMarkedAndNothingRuns()
{
    Attached lab;
    LabWindow *window = lab.open();
    QVERIFY(window);
    setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n"
                                   "{\n"
                                   "    zveno *p = head;\n"
                                   "    p = hed;\n"
                                   "    q = p;\n"
                                   "}\n"));
    window->run();
    QVERIFY(window->trace().size() == 0);
    QVERIFY(window->problems()->isVisible());
    QVERIFY(window->problems()->count() >= 1);
    QVERIFY2(window->problems()->item(0)->text().startsWith(QStringLiteral("Line 4:")), qPrintable(window->problems()->item(0)->text()));
    QVERIFY(window->problems()->item(0)->text().contains(QStringLiteral("head")));
    // Marked where it is: a wavy underline under `hed`, the cursor there.
    const auto &marks = window->editor()->problems();
    QVERIFY(!marks.empty() && marks[0].line == 4);
    bool underlined = false;
    for (const QTextEdit::ExtraSelection &s : window->editor()->extraSelections())
        underlined = underlined || (s.format.underlineStyle() == QTextCharFormat::WaveUnderline && s.cursor.selectedText() == QStringLiteral("hed"));
    QVERIFY(underlined);
    QCOMPARE(window->editor()->textCursor().blockNumber() + 1, 4);
    QVERIFY(window->output()->toPlainText().isEmpty());
    // F8 goes on to the next one, and round.
    QCOMPARE(int(marks.size()), 2);
    QTest::keyClick(window, Qt::Key_F8);
    QCOMPARE(window->editor()->textCursor().blockNumber() + 1, 5);
    QTest::keyClick(window, Qt::Key_F8);
    QCOMPARE(window->editor()->textCursor().blockNumber() + 1, 4);
    // A syntax error the same way.
    setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n{\n    head = nullptr\n}\n"));
    window->run();
    QVERIFY(window->trace().size() == 0);
    QVERIFY2(window->problems()->item(0)->text().startsWith(QStringLiteral("Line 3:")), qPrintable(window->problems()->item(0)->text()));
}

void LabWindowTest::aFaultIsShownAtItsLine()
{
    Attached lab;
    lab.form->Memo1->setPlainText(QStringLiteral("a\nb"));
    lab.form->Button1->click(); // b → a
    LabWindow *window = lab.open();
    QVERIFY(window);
    // Where the diagram draws the node a fault is about: one deleted already,
    // in the list or held outside it.
    enum class Freed { None, InList, Outside };
    struct Case { QString body; int line; QString said; Freed freed; };
    for (const Case &c : {Case{"    zveno *p = nullptr;\n    Memo2->Lines.Add(p->value);\n", 4, "line 4: p is nullptr here", Freed::None},
                          Case{"    newNode = new zveno{\"q\", nullptr};\n    newNode = nullptr;\n", 0, "Leak: node «q»", Freed::None},
                          Case{"    zveno *p = head;\n    delete p;\n    Memo2->Lines.Add(head->value);\n", 5,
                               "line 5: head points to a node deleted at line 4", Freed::InList},
                          Case{"    zveno *p = head;\n    head = head->next;\n    delete p;\n    Memo2->Lines.Add(p->value);\n", 6,
                               "line 6: p points to a node deleted at line 5", Freed::Outside}}) {
        setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n{\n") + c.body + QStringLiteral("}\n"));
        window->run();
        const QString said = window->output()->toPlainText();
        QVERIFY2(said.contains(c.line ? QStringLiteral("Stopped at ") + c.said : c.said), qPrintable(said));
        QCOMPARE(window->editor()->faultLine(), c.line);
        // The replay ends at the fault's step, which says what happened.
        QVERIFY(window->replay());
        if (!c.line)
            continue;
        QCOMPARE(window->editor()->stepLine(), c.line);
        QVERIFY2(window->stepText()->text().contains(c.said), qPrintable(window->stepText()->text()));
        const ListPicture &picture = lab.diagram->window()->view()->picture();
        QCOMPARE(picture.freedInList, c.freed == Freed::InList ? 0 : -1);
        QCOMPARE(picture.freed >= 0, c.freed == Freed::Outside);
        // A null local stands in the header with the null pointers, in its own colour.
        DiagramView *view = lab.diagram->window()->view();
        view->scrollToTop();
        const QImage shot = view->viewport()->grab().toImage();
        const QRgb local = view->painter().colors().localTag.rgb();
        int inHeader = 0;
        for (int y = 0; y < std::min<int>(shot.height(), int(view->painter().tagLine() * shot.devicePixelRatio())); ++y)
            for (int x = 0; x < shot.width(); ++x)
                inHeader += shot.pixel(x, y) == local;
        QCOMPARE(inHeader > 0, c.line == 4);
        // The legend says what the mark means, there.
        bool told = false;
        for (const QLabel *label : lab.diagram->window()->findChildren<QLabel *>())
            told = told || label->text().contains(c.freed == Freed::InList ? "though it was freed" : "just freed");
        QCOMPARE(told, c.freed != Freed::None);
    }
    // A fault within a condition, which is no step of its own: the replay
    // still ends at its line. An edit ends the fault's mark.
    setCode(window, QStringLiteral("void TForm1::Button2Click(TObject *Sender)\n{\n    zveno *p = head;\n"
                                   "    while (p->value != \"zz\")\n        p = p->next;\n}\n"));
    window->run();
    QCOMPARE(window->editor()->faultLine(), 4);
    QCOMPARE(window->editor()->stepLine(), 4);
    window->editor()->textCursor().insertText(QStringLiteral(" "));
    QCOMPARE(window->editor()->faultLine(), 0);
}

void LabWindowTest::theCodeIsKeptSavedAndOpened()
{
    const QString code = QStringLiteral("// своё\nvoid TForm1::Button1Click(TObject *Sender)\n{\n}\n");
    {
        Attached lab;
        LabWindow *window = lab.open();
        QVERIFY(window);
        setCode(window, code);
        window->close();
    }
    QTemporaryDir dir;
    {
        // Restored on the next start, byte for byte.
        Attached lab;
        LabWindow *window = lab.open();
        QVERIFY(window);
        QCOMPARE(window->editor()->toPlainText(), code);
        const QString file = dir.filePath(QStringLiteral("mine.cpp"));
        QVERIFY(window->saveTo(file));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), code.toUtf8());
        QVERIFY(window->windowTitle().contains(QStringLiteral("mine.cpp")));
        // Opened: the file's text, and its name in the title.
        QFile other(dir.filePath(QStringLiteral("other.cpp")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("int n() { return 1; }\n");
        other.close();
        QVERIFY(window->openFile(other.fileName()));
        QCOMPARE(window->editor()->toPlainText(), QStringLiteral("int n() { return 1; }\n"));
        QVERIFY(window->windowTitle().contains(QStringLiteral("other.cpp")));
        // A file that is not there is said so, and the code stays.
        QTimer::singleShot(0, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->accept();
        });
        QVERIFY(!window->openFile(dir.filePath(QStringLiteral("none.cpp"))));
        QCOMPARE(window->editor()->toPlainText(), QStringLiteral("int n() { return 1; }\n"));
    }
}

void LabWindowTest::closingWithUnsavedChangesAsks()
{
    QTemporaryDir dir;
    Attached lab;
    LabWindow *window = lab.open();
    QVERIFY(window);
    const QString file = dir.filePath(QStringLiteral("mine.cpp"));
    QVERIFY(window->saveTo(file));
    window->editor()->textCursor().insertText(QStringLiteral("// more\n"));
    QVERIFY(window->isWindowModified());
    QStringList asked;
    auto answer = [&asked](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&asked, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked << box->text();
            box->button(button)->click();
        });
    };
    answer(QMessageBox::Cancel);
    window->close();
    QVERIFY(window->isVisible());
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].contains(QStringLiteral("mine.cpp")));
    answer(QMessageBox::Save);
    window->close();
    QVERIFY(!window->isVisible());
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("// more\n"));
    // Unchanged, it closes without a question.
    QCOMPARE(lab.open(), window);
    window->close();
    QCOMPARE(asked.size(), 2);
    QVERIFY(!window->isVisible());
    // Changes let go of are not kept for the next start either.
    QCOMPARE(lab.open(), window);
    window->editor()->textCursor().insertText(QStringLiteral("// let go of\n"));
    answer(QMessageBox::Discard);
    window->close();
    QCOMPARE(asked.size(), 3);
    QVERIFY(!window->isVisible());
    QFile kept(LabWindow::keptFile());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.readAll().startsWith("// more\n"));
}

void LabWindowTest::oneZoomForTheCodeAndTheDiagram()
{
    Attached lab;
    LabWindow *window = lab.open();
    QVERIFY(window);
    const qreal size = window->editor()->font().pointSizeF();
    // Zoomed before the diagram is made, the diagram opens at that zoom.
    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(window->zoom(), 1.25 * 1.25);
    QVERIFY(window->editor()->font().pointSizeF() > 1.5 * size);
    lab.diagram->open();
    DiagramWindow *diagram = lab.diagram->window();
    QCOMPARE(diagram->zoomLevel(), window->zoom());
    QCOMPARE(diagram->textZoom(), window->zoom());
    // The diagram's keys zoom the code too, and the code's the diagram.
    QVERIFY(QTest::qWaitForWindowActive(diagram));
    QTest::keyClick(diagram, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window->zoom(), 1.25);
    QCOMPARE(diagram->zoomLevel(), 1.25);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(diagram->zoomLevel(), 1.0);
    QCOMPARE(window->editor()->font().pointSizeF(), size);
    // Below the texts' least, the diagram goes on shrinking; the code stays readable.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(diagram->zoomLevel() < DiagramWindow::minTextZoom);
    QCOMPARE(diagram->zoomLevel(), window->zoom());
    QCOMPARE(window->editor()->font().pointSizeF(), size * DiagramWindow::minTextZoom);
}

void LabWindowTest::theEditorIndentsAsTyped()
{
    CodeEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClicks(&editor, QStringLiteral("if (p) {"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("p = p->next;"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("}"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Tab);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("if (p) {\n    p = p->next;\n}\n    x"));
    // Undone as typed.
    editor.undo();
    QVERIFY(!editor.toPlainText().endsWith(u'x'));
}

// Each example, in both languages, on the cases that catch the usual
// mistakes: E at the head, in the middle, at the end, absent; an empty list;
// and the two languages' code the same once the comments are left out.
void LabWindowTest::everyExampleDoesWhatItSays()
{
    using Values = std::vector<std::string>;
    struct Case { const char *example; Values list; std::string e, e1; Values after, memo2; };
    const Case cases[] = {
        {"insert-before", {"a", "b", "c", "b"}, "b", "x", {"a", "x", "b", "c", "b"}, {}},
        {"insert-before", {"b", "c"}, "b", "x", {"x", "b", "c"}, {}},
        {"insert-before", {"a"}, "z", "x", {"a"}, {}},
        {"insert-before", {}, "b", "x", {}, {}},
        {"delete-first", {"a", "b", "c", "b"}, "b", "", {"a", "c", "b"}, {}},
        {"delete-first", {"b", "a"}, "b", "", {"a"}, {}},
        {"delete-first", {"a", "c"}, "c", "", {"a"}, {}},
        {"delete-first", {}, "b", "", {}, {}},
        {"delete-all", {"b", "a", "b", "b", "c", "b"}, "b", "", {"a", "c"}, {}},
        {"delete-all", {"b", "b"}, "b", "", {}, {}},
        {"delete-all", {"a", "B", "b "}, "b", "", {"a", "B", "b "}, {}},
        {"reverse", {"a", "b", "c"}, "", "", {"c", "b", "a"}, {}},
        {"reverse", {"a"}, "", "", {"a"}, {}},
        {"reverse", {}, "", "", {}, {}},
        {"count", {"b", "a", "b"}, "b", "", {"b", "a", "b"}, {"2"}},
        {"count", {}, "b", "", {}, {"0"}},
        {"insert-end", {"a", "b"}, "", "x", {"a", "b", "x"}, {}},
        {"insert-end", {}, "", "x", {"x"}, {}},
    };
    auto read = [](const QString &language, const char *name) {
        QFile file(QStringLiteral(":/examples/%1/%2.cpp").arg(language, QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    for (const Case &c : cases) {
        const QString en = read(QStringLiteral("en"), c.example), ru = read(QStringLiteral("ru"), c.example);
        QVERIFY2(!en.isEmpty() && !ru.isEmpty(), c.example);
        QCOMPARE(QString(ru).remove(comment), QString(en).remove(comment));
        const std::string source = en.toStdString();
        Lab::Diagnostics diagnostics;
        Lab::Program program = Lab::parse(source, diagnostics);
        Lab::check(program, diagnostics);
        QVERIFY2(diagnostics.empty(), c.example);
        Lab::State start;
        start.list = c.list;
        start.edit1 = c.e1;
        start.edit2 = c.e;
        const Lab::Outcome outcome = Lab::run(program, Lab::findCall(program, "Button2Click"), start);
        QVERIFY2(!outcome.fault, c.example);
        QVERIFY2(outcome.leaks.empty(), c.example);
        QCOMPARE(outcome.state.list, c.after);
        QCOMPARE(outcome.state.memo2, c.memo2.empty() ? c.after : c.memo2);
    }
}

void LabWindowTest::anExampleIsTakenAsOneEdit()
{
    Attached lab;
    LabWindow *window = lab.open();
    QVERIFY(window);
    const QString before = window->editor()->toPlainText();
    QMenu *examples = nullptr;
    for (QAction *menu : window->menuBar()->actions())
        if (menu->text() == QStringLiteral("E&xamples"))
            examples = menu->menu();
    QVERIFY(examples);
    // The program's two commands, and the six of the lab.
    QCOMPARE(examples->actions().size(), 8);
    QVERIFY(examples->actions()[1]->text().contains(QStringLiteral("Button1Click")));
    examples->actions()[2]->trigger();
    QVERIFY(window->editor()->toPlainText().startsWith(QStringLiteral("// Insert E1 before")));
    window->editor()->undo();
    QCOMPARE(window->editor()->toPlainText(), before);
    // The program's own creation runs as the press does.
    examples->actions()[1]->trigger();
    QVERIFY(window->editor()->toPlainText().contains(QStringLiteral("void prepend(")));
    window->functions()->setCurrentText(QStringLiteral("Button1Click"));
    lab.form->Memo1->setPlainText(QStringLiteral("a\nb"));
    window->run();
    QVERIFY2(window->output()->toPlainText().contains(QStringLiteral("«b» → «a»")), qPrintable(window->output()->toPlainText()));
    QVERIFY(listValues().empty());
}

LISTLAB_TEST_MAIN(LabWindowTest)
#include "tst_labwindow.moc"
