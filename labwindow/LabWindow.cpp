#include "labwindow/LabWindow.h"

#include "diagram/drawing/Export.h"
#include "diagram/widgets/DiagramSaving.h"
#include "diagram/widgets/DiagramView.h"
#include "diagram/widgets/DiagramWindow.h"
#include "diagram/widgets/HelpWindow.h"
#include "lab/Checker.h"
#include "lab/Parser.h"
#include "labwindow/CodeEditor.h"
#include "labwindow/Report.h"
#include "labwindow/TaskCheck.h"
#include "labwindow/TaskPanel.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// A lab file is a few pages: a larger one is a mistake.
constexpr qint64 largestFile = 16 * 1024 * 1024;

QString listText(const std::vector<std::string> &values)
{
    QStringList shown;
    for (const std::string &v : values)
        shown << Lab::quotedText(v);
    return shown.isEmpty() ? LabWindow::tr("empty") : shown.join(QStringLiteral(" → "));
}
} // namespace

LabWindow::LabWindow(std::function<Lab::State()> take, const QString &startingCode, QWidget *parent)
    : QMainWindow(parent), take_(std::move(take)), editor_(new CodeEditor), problems_(new QListWidget),
      output_(new QPlainTextEdit), functions_(new QComboBox), startLine_(new QLabel), keepTimer_(new QTimer(this)),
      stepText_(new QLabel), taskPanel_(new TaskPanel)
{
    setObjectName(QStringLiteral("LabWindow"));
    output_->setReadOnly(true);
    output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    output_->setAccessibleName(tr("Output"));
    problems_->setAccessibleName(tr("Problems"));
    problems_->hide();
    startLine_->setWordWrap(true);
    startLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    functions_->setAccessibleName(tr("Function to run"));
    functions_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // Find: a bar under the editor; Enter finds the next, Escape closes it.
    findBar_ = new QWidget;
    auto *findLayout = new QHBoxLayout(findBar_);
    findLayout->setContentsMargins(0, 0, 0, 0);
    auto *findLabel = new QLabel(tr("Find:"));
    findText_ = new QLineEdit;
    findLabel->setBuddy(findText_);
    findLayout->addWidget(findLabel);
    findLayout->addWidget(findText_, 1);
    findBar_->hide();
    connect(findText_, &QLineEdit::returnPressed, this, [this] {
        if (!editor_->find(findText_->text())) {
            // Round to the top.
            QTextCursor c = editor_->textCursor();
            c.movePosition(QTextCursor::Start);
            editor_->setTextCursor(c);
            if (!editor_->find(findText_->text()))
                statusBar()->showMessage(tr("«%1» is not in the code.").arg(findText_->text()));
        }
    });
    findEscape_ = new QAction(findBar_);
    findEscape_->setShortcut(Qt::Key_Escape);
    findEscape_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(findEscape_, &QAction::triggered, this, [this] {
        findBar_->hide();
        editor_->setFocus();
    });
    findBar_->addAction(findEscape_);

    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(editor_, 1);
    topLayout->addWidget(findBar_);
    auto *bottom = new QWidget;
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(startLine_);
    bottomLayout->addWidget(output_, 1);
    // The step the diagram shows, with the locals in scope, under what the run did.
    stepText_->setWordWrap(true);
    stepText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stepText_->hide();
    bottomLayout->addWidget(stepText_);
    auto *split = new QSplitter(Qt::Vertical);
    // The task (while there is one) above the code, its problems (while it
    // has any) under it, what a run did below.
    split->addWidget(taskPanel_);
    split->addWidget(top);
    split->addWidget(problems_);
    split->addWidget(bottom);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    split->setStretchFactor(2, 1);
    split->setStretchFactor(3, 2);
    connect(taskPanel_, &TaskPanel::testChosen, this, [this](int i) { Application.Guarded([&] { replayTest(i); }); });
    split->setChildrenCollapsible(false);
    setCentralWidget(split);

    auto goToProblem = [this](QListWidgetItem *item) {
        editor_->goTo(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
    };
    connect(problems_, &QListWidget::itemActivated, this, goToProblem);
    connect(problems_, &QListWidget::itemClicked, this, goToProblem);

    buildMenus();

    // A check under way is looked at as the window goes on: its test said, its end taken.
    checkTimer_ = new QTimer(this);
    checkTimer_->setInterval(50);
    connect(checkTimer_, &QTimer::timeout, this, &LabWindow::takeCheck);
    // The code is kept as it is typed, half a second after the last key.
    keepTimer_->setSingleShot(true);
    keepTimer_->setInterval(500);
    connect(keepTimer_, &QTimer::timeout, this, &LabWindow::keep);
    QFile kept(keptFile());
    if (kept.open(QIODevice::ReadOnly) && kept.size() <= largestFile)
        editor_->setPlainText(QString::fromUtf8(kept.readAll()));
    else
        editor_->setPlainText(startingCode);
    editor_->document()->setModified(false);
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        keepTimer_->start();
        refreshFunctions();
        dropReplay(); // its lines are the code's that ran
        // A check's results are the code's that was checked.
        if (check_) {
            stopChecking();
            startLine_->setText(tr("The check stopped: the code changed. F6 checks it as it is."));
        }
        if (!checked_.tests.empty()) {
            checked_ = {};
            taskPanel_->showResult(checked_);
        }
    });
    connect(editor_->document(), &QTextDocument::modificationChanged, this, &LabWindow::updateTitle);
    refreshFunctions();
    updateTitle();
    resize(820, 640);
}

void LabWindow::buildMenus()
{
    auto guarded = [this](auto slot) { return [this, slot] { Application.Guarded([this, slot] { slot(); }); }; };
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open…"), QKeySequence::Open, this, guarded([this] { openAsked(); }));
    file->addAction(tr("&Save"), QKeySequence::Save, this, guarded([this] { saveAsked(false); }));
    file->addAction(tr("Save &as…"), QKeySequence::SaveAs, this, guarded([this] { saveAsked(true); }));
    file->addSeparator();
    file->addAction(tr("&Close"), QKeySequence::Close, this, [this] { close(); });

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QAction *undo = edit->addAction(tr("&Undo"), QKeySequence::Undo, editor_, &QPlainTextEdit::undo);
    QAction *redo = edit->addAction(tr("&Redo"), QKeySequence::Redo, editor_, &QPlainTextEdit::redo);
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(editor_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(editor_, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
    edit->addSeparator();
    edit->addAction(tr("&Find…"), QKeySequence::Find, this, [this] {
        findBar_->show();
        findText_->setFocus();
        findText_->selectAll();
    });
    edit->addAction(tr("&Next problem"), QKeySequence(Qt::Key_F8), this, [this] { nextProblem(); });
    edit->addSeparator();
    QAction *larger = edit->addAction(tr("Zoom &in"), QKeySequence::ZoomIn, this, [this] { zoomBy(DiagramView::zoomStep); });
    larger->setShortcuts({QKeySequence::keyBindings(QKeySequence::ZoomIn).value(0), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    edit->addAction(tr("Zoom &out"), QKeySequence::ZoomOut, this, [this] { zoomBy(1 / DiagramView::zoomStep); });
    edit->addAction(tr("&Actual size"), QKeySequence(Qt::CTRL | Qt::Key_0), this, [this] {
        setZoom(1.0);
        emit zoomed(zoom_);
    });

    examples_ = menuBar()->addMenu(tr("E&xamples"));

    QMenu *tasks = menuBar()->addMenu(tr("&Tasks"));
    for (const std::string &name : Lab::builtInTaskNames())
        if (std::optional<Lab::Task> task = Lab::builtInTask(name, Lab::taskLanguage()))
            tasks->addAction(task->title, this, [this, task = *task] { setTask(task); });
    tasks->addSeparator();
    QAction *checkAction = tasks->addAction(tr("&Check"), QKeySequence(Qt::Key_F6), this, guarded([this] { checkTask(); }));
    checkAction->setObjectName(QStringLiteral("check"));
    stopCheck_ = tasks->addAction(tr("&Stop the check"), QKeySequence(Qt::Key_Escape), this, [this] {
        stopChecking();
        startLine_->setText(tr("The check was stopped. F6 checks the code again."));
    });
    stopCheck_->setEnabled(false);
    tasks->addAction(tr("Save &report…"), this, guarded([this] {
        if (!task_) {
            statusBar()->showMessage(tr("Choose a task first, in the Tasks menu, or open a task file."));
            return;
        }
        const QString file = Dialogs::fileName(this, QFileDialog::AcceptSave, tr("Save report"),
                                               QStringLiteral("%1-report.pdf").arg(QString::fromStdString(task_->name)),
                                               tr("PDF (*.pdf)"));
        if (!file.isEmpty())
            saveReport(QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".pdf") : file);
    }));

    QMenu *runMenu = menuBar()->addMenu(tr("&Run"));
    QAction *runAction = runMenu->addAction(tr("&Run"), this, guarded([this] { run(); }));
    runAction->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    // The steps are the diagram's: its step bar steps, plays and asks.
    QAction *toSteps = runMenu->addAction(tr("&Steps in the diagram"), QKeySequence(Qt::ALT | Qt::Key_S), this, [this] {
        if (replay_ && replayer_.goToSteps)
            replayer_.goToSteps();
    });
    toSteps->setObjectName(QStringLiteral("toSteps"));
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&Help"), QKeySequence::HelpContents, this, guarded([this] { HelpWindow::open(this); }));

    auto *tools = addToolBar(tr("Run"));
    tools->setObjectName(QStringLiteral("runBar"));
    tools->setMovable(false);
    auto *label = new QLabel(tr("Function:"));
    label->setBuddy(functions_);
    tools->addWidget(label);
    tools->addWidget(functions_);
    runAction->setToolTip(tr("Run (F5)"));
    tools->addAction(runAction);
    checkAction->setToolTip(tr("Check the code against the task (F6)"));
    tools->addAction(checkAction);
}

void LabWindow::setExamples(const std::vector<Example> &examples)
{
    examples_->clear();
    for (const Example &e : examples)
        examples_->addAction(e.title, this, [this, code = e.code] { takeExample(code); });
}

void LabWindow::takeExample(const QString &code)
{
    QTextCursor c(editor_->document());
    c.select(QTextCursor::Document);
    c.insertText(code);
    editor_->moveCursor(QTextCursor::Start);
    showProblems({});
}

QString LabWindow::keptFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/lab.cpp");
}

void LabWindow::keep()
{
    keepTimer_->stop();
    QDir().mkpath(QFileInfo(keptFile()).absolutePath());
    const Export::Result kept = Export::writeBytes(editor_->toPlainText().toUtf8(), keptFile());
    if (!kept.ok())
        statusBar()->showMessage(tr("The code could not be kept for the next start. %1").arg(DiagramSaving::reasonOf(kept)));
}

void LabWindow::updateTitle()
{
    const QString name = fileName_.isEmpty() ? QString() : QStringLiteral(" — %1").arg(QFileInfo(fileName_).fileName());
    setWindowTitle(tr("Own code") + name + QStringLiteral("[*]"));
    setWindowModified(!fileName_.isEmpty() && editor_->document()->isModified());
}

void LabWindow::refreshFunctions()
{
    // The functions a run may start from: those taking no arguments, the
    // handlers first as the file has them.
    Lab::Diagnostics ignored;
    const std::string source = editor_->toPlainText().toStdString();
    const Lab::Program program = Lab::parse(source, ignored);
    QStringList names;
    for (const Lab::Function &f : program.functions)
        if (f.body && (f.member || f.params.empty()) && !names.contains(QString::fromStdString(f.name)))
            names << QString::fromStdString(f.name);
    QStringList before;
    for (int i = 0; i < functions_->count(); ++i)
        before << functions_->itemText(i);
    if (names == before)
        return;
    const QString chosen = functions_->currentText();
    functions_->clear();
    functions_->addItems(names);
    const int again = int(names.indexOf(chosen));
    const int handler = int(names.indexOf(QStringLiteral("Button2Click")));
    functions_->setCurrentIndex(again >= 0 ? again : handler >= 0 ? handler : 0);
}

void LabWindow::showProblems(const Lab::Diagnostics &diagnostics)
{
    problems_->clear();
    std::vector<CodeEditor::Mark> marks;
    for (const Lab::Diagnostic &d : diagnostics) {
        const bool error = d.severity == Lab::Diagnostic::Severity::Error;
        const QString text = (error ? tr("Line %1: error: %2") : tr("Line %1: warning: %2")).arg(d.pos.line).arg(d.message);
        auto *item = new QListWidgetItem(text, problems_);
        item->setData(Qt::UserRole, d.pos.line);
        item->setData(Qt::UserRole + 1, d.pos.column);
        if (error)
            marks.push_back({d.pos.line, d.pos.column, d.message});
    }
    problems_->setVisible(problems_->count() > 0);
    editor_->setProblems(std::move(marks));
}

void LabWindow::nextProblem()
{
    const auto &marks = editor_->problems();
    if (marks.empty())
        return;
    const int here = editor_->textCursor().blockNumber() + 1;
    auto next = std::find_if(marks.begin(), marks.end(), [here](const CodeEditor::Mark &m) { return m.line > here; });
    if (next == marks.end())
        next = marks.begin();
    editor_->goTo(next->line, next->column);
    problems_->setCurrentRow(int(next - marks.begin()));
    statusBar()->showMessage(next->message);
}

LabWindow::~LabWindow()
{
    check_.reset();
    dropReplay();
}

void LabWindow::dropReplay()
{
    if (!replay_)
        return;
    // Whoever replays it lets go of it first.
    const std::unique_ptr<LabReplay> going = std::move(replay_);
    if (replayer_.show)
        replayer_.show(nullptr, {}, {});
    stepText_->hide();
    editor_->setStepLine(0);
}

void LabWindow::followStep(const SteppedRun *shown)
{
    if (!replay_)
        return;
    // A press replayed in the diagram ends the run's replay.
    if (shown != replay_.get()) {
        dropReplay();
        return;
    }
    const int k = replay_->position();
    editor_->setStepLine(replay_->line(k));
    QStringList locals;
    for (const LabReplay::Local &l : replay_->locals())
        locals << (l.depth > 1 ? tr("%1 (call %2) = %3").arg(l.name).arg(l.depth).arg(l.value)
                               : QStringLiteral("%1 = %2").arg(l.name, l.value));
    QString said = k == 0 ? tr("Before the first step.")
                          : tr("Step %1 of %2, line %3: %4").arg(k).arg(replay_->count()).arg(replay_->line(k)).arg(replay_->said());
    if (!locals.isEmpty())
        said += QLatin1Char('\n') + tr("Locals: %1").arg(locals.join(QStringLiteral("; ")));
    if (k == replay_->count() && replay_->leftOut() > 0)
        said += QLatin1Char('\n') + tr("The run went on for %L1 more steps, which are not replayed.").arg(replay_->leftOut());
    stepText_->setText(said);
    stepText_->show();
}

void LabWindow::run()
{
    runFrom(take_(), nullptr);
}

void LabWindow::runFrom(const Lab::State &start, const Lab::TestResult *test)
{
    keep();
    dropReplay();
    trace_ = {};
    editor_->setFaultLine(0);
    const std::string source = editor_->toPlainText().toStdString();
    Lab::Diagnostics diagnostics;
    Lab::Program program = Lab::parse(source, diagnostics);
    if (!Lab::hasErrors(diagnostics))
        Lab::check(program, diagnostics);
    showProblems(diagnostics);
    if (Lab::hasErrors(diagnostics)) {
        const auto errors = std::count_if(diagnostics.begin(), diagnostics.end(), [](const Lab::Diagnostic &d) {
            return d.severity == Lab::Diagnostic::Severity::Error;
        });
        startLine_->setText(tr("Not run: the code has %n error(s). F8 goes to the next one.", nullptr, int(errors)));
        output_->clear();
        nextProblem();
        return;
    }
    // A test runs the task's handler, whichever function is chosen.
    const QString function = test ? QString::fromStdString(task_->handler) : functions_->currentText();
    const Lab::Call call = Lab::findCall(program, function.toStdString());
    if (call.function < 0) {
        startLine_->setText(tr("Not run: %1").arg(call.error));
        output_->clear();
        return;
    }
    statusBar()->clearMessage(); // what it said of the code before no longer holds
    const int nodes = int(start.list.size());
    startLine_->setText(
        test ? tr("Test «%1»: a run of %2 on a list of %n node(s), E = %3, E1 = %4.", nullptr, nodes)
                   .arg(test->name, function, Lab::quotedText(start.edit2), Lab::quotedText(start.edit1))
             : tr("Run of %1 on a list of %n node(s), E = %2, E1 = %3.", nullptr, nodes)
                   .arg(function, Lab::quotedText(start.edit2), Lab::quotedText(start.edit1)));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Lab::Outcome outcome = Lab::run(program, call, start, {}, &trace_);
    QGuiApplication::restoreOverrideCursor();

    QStringList said;
    // What the run wrote to a box: the lines it added, or all it holds when
    // it cleared what was there.
    for (const auto &[name, before, after] : {std::tuple{"Memo1", &start.memo1, &outcome.state.memo1},
                                              std::tuple{"Memo2", &start.memo2, &outcome.state.memo2}}) {
        if (*before == *after)
            continue;
        const bool added = after->size() >= before->size() && std::equal(before->begin(), before->end(), after->begin());
        said << (added ? tr("%1 gets %n line(s):", nullptr, int(after->size() - before->size()))
                       : tr("%1 now holds %n line(s):", nullptr, int(after->size())))
                    .arg(QLatin1String(name));
        for (auto line = after->begin() + (added ? std::ptrdiff_t(before->size()) : 0); line != after->end(); ++line)
            said << QStringLiteral("    ") + Lab::fromBytes(*line);
    }
    said << tr("The list after the run: %1").arg(listText(outcome.state.list));
    if (test) {
        said << tr("The list the task expects: %1").arg(listText(test->expectedList));
        said << TaskPanel::lineOf(*test);
    }
    if (outcome.fault) {
        said << tr("Stopped at line %1: %2").arg(outcome.fault->pos.line).arg(outcome.fault->message);
        editor_->setFaultLine(outcome.fault->pos.line);
        editor_->goTo(outcome.fault->pos.line, outcome.fault->pos.column);
    }
    for (const std::string &leak : outcome.leaks)
        said << tr("Leak: node %1 is no longer reachable and was never deleted.").arg(Lab::quotedText(leak));
    // Counted as the replay counts them: a fault is a step of its own.
    said << tr("%n step(s).", nullptr, int(std::min<std::int64_t>(trace_.total() + (outcome.fault ? 1 : 0), INT32_MAX)));
    output_->setPlainText(said.join(u'\n'));
    // Replayed from its last step, as a press is; said here as the diagram shows it.
    replay_ = std::make_unique<LabReplay>(program, start, trace_, outcome.fault);
    if (test)
        replay_->setExpected(test->expectedList);
    replay_->seek(replay_->count());
    if (replayer_.show)
        replayer_.show(replay_.get(), editor_->toPlainText().split(u'\n'), function);
    followStep(replay_.get());
}

void LabWindow::setTask(Lab::Task task)
{
    stopChecking();
    task_ = std::move(task);
    checked_ = {};
    taskPanel_->setTask(&*task_);
    takeExample(QString::fromStdString(task_->start));
    refreshFunctions();
    const int handler = functions_->findText(QString::fromStdString(task_->handler));
    if (handler >= 0)
        functions_->setCurrentIndex(handler);
    startLine_->setText(tr("F6 checks the code against the task's tests."));
    output_->clear();
    editor_->setFocus();
}

void LabWindow::checkTask()
{
    if (!task_) {
        statusBar()->showMessage(tr("Choose a task first, in the Tasks menu, or open a task file."));
        return;
    }
    if (check_) {
        statusBar()->showMessage(tr("The check is under way: Esc stops it."));
        return;
    }
    dropReplay();
    // The code was checked as it is (an edit drops the results): the same
    // results again, at once.
    if (!checked_.empty()) {
        showCheck();
        return;
    }
    keep();
    editor_->setFaultLine(0);
    output_->clear();
    check_ = std::make_unique<TaskCheck>(*task_, editor_->toPlainText().toStdString());
    // Most checks take milliseconds: their results come without a word of progress.
    if (check_->ended(100)) {
        takeCheck();
        return;
    }
    // Esc is the check's while it runs, in the find bar too.
    stopCheck_->setEnabled(true);
    findEscape_->setEnabled(false);
    setCursor(Qt::BusyCursor);
    checkTimer_->start();
    takeCheck();
}

void LabWindow::takeCheck()
{
    if (!check_)
        return;
    if (!check_->ended()) {
        startLine_->setText(tr("Checking: test %1 of %2… Esc stops the check.")
                                .arg(check_->test() + 1)
                                .arg(task_->tests.size()));
        return;
    }
    checked_ = check_->take();
    stopChecking();
    taskPanel_->showResult(checked_);
    showCheck();
}

void LabWindow::stopChecking()
{
    check_.reset();
    checkTimer_->stop();
    stopCheck_->setEnabled(false);
    findEscape_->setEnabled(true);
    unsetCursor();
}

void LabWindow::showCheck()
{
    if (!checked_.errors.empty()) {
        showProblems(checked_.errors);
        startLine_->setText(tr("Not checked: the code has %n error(s). F8 goes to the next one.", nullptr,
                               int(checked_.errors.size())));
        nextProblem();
        return;
    }
    showProblems({});
    if (!checked_.notChecked.isEmpty()) {
        startLine_->setText(tr("Not checked: %1").arg(checked_.notChecked));
        return;
    }
    const auto passed = std::count_if(checked_.tests.begin(), checked_.tests.end(), [](const Lab::TestResult &t) { return t.passed; });
    startLine_->setText(checked_.passed() ? tr("All %n test(s) passed.", nullptr, int(checked_.tests.size()))
                                          : tr("%1 of %n test(s) passed: a click on a test replays its run.", nullptr,
                                               int(checked_.tests.size()))
                                                .arg(passed));
    // Said where a run's outcome is too, to be copied out as it is.
    output_->setPlainText(startLine_->text());
    // The keys go to the results, at the first that failed: Return replays it.
    const auto failed = std::find_if(checked_.tests.begin(), checked_.tests.end(), [](const Lab::TestResult &t) { return !t.passed; });
    taskPanel_->tests()->setCurrentRow(failed == checked_.tests.end() ? 0 : int(failed - checked_.tests.begin()));
    taskPanel_->tests()->setFocus();
}

void LabWindow::replayTest(int index)
{
    if (index < 0 || std::size_t(index) >= checked_.tests.size())
        return;
    // The result stays as it was checked: the code may have changed since.
    const Lab::TestResult test = checked_.tests[std::size_t(index)];
    runFrom(test.start, &test);
}

bool LabWindow::saveReport(const QString &pdfFile)
{
    if (!task_)
        return false;
    // The report is of the code as it is: checked again if it changed, the
    // report waiting for it.
    if (check_) {
        statusBar()->showMessage(tr("The check is under way: the report can be saved when it ends."));
        return false;
    }
    if (checked_.empty()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        TaskCheck check(*task_, editor_->toPlainText().toStdString());
        check.ended(-1);
        checked_ = check.take();
        QGuiApplication::restoreOverrideCursor();
        taskPanel_->showResult(checked_);
        showCheck();
    }
    const QString code = fileName_.isEmpty() ? tr("kept in the program's data folder") : QFileInfo(fileName_).fileName();
    const QString text = Report::text(*task_, editor_->toPlainText(), checked_, QDateTime::currentDateTime(), code);
    const QFileInfo pdf(pdfFile);
    const QString textFile = pdf.path() + QLatin1Char('/') + pdf.completeBaseName() + QStringLiteral(".txt");
    for (const auto &[file, bytes] : {std::pair{pdfFile, Report::pdf(text, task_->title)}, std::pair{textFile, text.toUtf8()}}) {
        const Export::Result saved = Export::writeBytes(bytes, file);
        if (!saved.ok()) {
            QMessageBox::warning(this, tr("Own code"),
                                 tr("The report was not saved to %1. %2")
                                     .arg(QDir::toNativeSeparators(file), DiagramSaving::reasonOf(saved)));
            return false;
        }
    }
    statusBar()->showMessage(
        tr("Report saved to %1 and %2.").arg(QDir::toNativeSeparators(pdfFile), QDir::toNativeSeparators(textFile)));
    return true;
}

bool LabWindow::openFile(const QString &file)
{
    QFile f(file);
    QString why;
    if (!f.open(QIODevice::ReadOnly))
        why = f.errorString();
    else if (f.size() > largestFile)
        why = tr("It is larger than %L1 bytes.").arg(largestFile);
    if (!why.isEmpty()) {
        QMessageBox::warning(this, tr("Own code"), tr("%1 could not be opened. %2").arg(QDir::toNativeSeparators(file), why));
        return false;
    }
    // A task: its text above the code, its start code in the editor.
    if (QFileInfo(file).suffix().compare(QLatin1String("task"), Qt::CaseInsensitive) == 0) {
        const QByteArray bytes = f.readAll();
        auto read = Lab::readTask(std::string_view(bytes.constData(), std::size_t(bytes.size())), Lab::taskLanguage());
        if (const auto *error = std::get_if<Lab::TaskError>(&read)) {
            QMessageBox::warning(this, tr("Own code"),
                                 tr("%1 is not a task the lab can read. Line %2: %3")
                                     .arg(QDir::toNativeSeparators(file))
                                     .arg(error->line)
                                     .arg(error->message));
            return false;
        }
        setTask(std::get<Lab::Task>(std::move(read)));
        return true;
    }
    editor_->setPlainText(QString::fromUtf8(f.readAll()));
    editor_->document()->setModified(false);
    fileName_ = file;
    showProblems({});
    updateTitle();
    keep();
    return true;
}

bool LabWindow::saveTo(const QString &file)
{
    const Export::Result saved = Export::writeBytes(editor_->toPlainText().toUtf8(), file);
    if (!saved.ok()) {
        QMessageBox::warning(this, tr("Own code"),
                             tr("The code was not saved. %1").arg(DiagramSaving::reasonOf(saved)));
        return false;
    }
    fileName_ = file;
    editor_->document()->setModified(false);
    updateTitle();
    statusBar()->showMessage(tr("Saved to %1.").arg(QDir::toNativeSeparators(file)));
    return true;
}

void LabWindow::openAsked()
{
    if (!maySetAside())
        return;
    const QString file = Dialogs::fileName(this, QFileDialog::AcceptOpen, tr("Open code"), QFileInfo(fileName_).absolutePath(),
                                           tr("C++ files and tasks (*.cpp *.cc *.cxx *.h *.task);;Tasks (*.task);;All files (*)"));
    if (!file.isEmpty())
        openFile(file);
}

void LabWindow::saveAsked(bool asNew)
{
    QString file = fileName_;
    if (asNew || file.isEmpty()) {
        file = Dialogs::fileName(this, QFileDialog::AcceptSave, tr("Save code"),
                                 file.isEmpty() ? QStringLiteral("lab.cpp") : file, tr("C++ files (*.cpp)"));
        if (file.isEmpty())
            return;
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".cpp");
    }
    saveTo(file);
}

bool LabWindow::maySetAside()
{
    // Code of no file of its own is kept in the data folder: nothing is lost.
    if (fileName_.isEmpty() || !editor_->document()->isModified())
        return true;
    const auto answer = QMessageBox::question(
        this, tr("Own code"), tr("Save the changes to %1?").arg(QFileInfo(fileName_).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return saveTo(fileName_);
    if (answer != QMessageBox::Discard)
        return false;
    // The changes go: what is kept for the next start is the file as saved.
    QFile saved(fileName_);
    if (saved.open(QIODevice::ReadOnly) && saved.size() <= largestFile) {
        editor_->setPlainText(QString::fromUtf8(saved.readAll()));
        editor_->document()->setModified(false);
    }
    return true;
}

void LabWindow::closeEvent(QCloseEvent *event)
{
    if (!maySetAside()) {
        event->ignore();
        return;
    }
    keep();
    event->accept();
}

void LabWindow::zoomBy(qreal factor)
{
    setZoom(factor * zoom_);
    emit zoomed(zoom_);
}

void LabWindow::setZoom(qreal level)
{
    // The diagram's levels: its texts, as these, stop growing and shrinking
    // where they would be unreadable.
    zoom_ = std::clamp(level, DiagramView::minZoom, DiagramView::maxZoom);
    const qreal text = std::clamp(zoom_, DiagramWindow::minTextZoom, DiagramWindow::maxTextZoom);
    editor_->setZoom(text);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(f.pointSizeF() * text);
    output_->setFont(f);
}
