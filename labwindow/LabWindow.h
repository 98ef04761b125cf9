#pragma once
// «Свой код»: a student's own C++ for the list, written, checked and run by
// the lab on a copy of the main window's list and boxes, which never change.
// The code is kept in the program's data folder between runs of the
// program; Ctrl+O and Ctrl+S open and save .cpp files of the student's own.

#include "diagram/replay/LabReplay.h"
#include "lab/Diagnostics.h"
#include "lab/Run.h"
#include "lab/Task.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CodeEditor;
class TaskCheck;
class TaskPanel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTimer;

class LabWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `take` gives the state a run starts from, as the main window has it now;
    // `startingCode` is shown when no code was kept.
    LabWindow(std::function<Lab::State()> take, const QString &startingCode, QWidget *parent = nullptr);
    ~LabWindow() override;

    CodeEditor *editor() const { return editor_; }
    QListWidget *problems() const { return problems_; }
    QPlainTextEdit *output() const { return output_; }
    QComboBox *functions() const { return functions_; }
    // What a run ran on, or why it did not; what a check came to.
    QLabel *startLine() const { return startLine_; }
    const QString &fileName() const { return fileName_; }

    // Checks the code and, with no error in it, runs the chosen function.
    void run();

    // The task worked on: its text above the code, its start code taken as
    // one edit (Ctrl+Z undoes it), its handler chosen to run.
    void setTask(Lab::Task task);
    const Lab::Task *task() const { return task_ ? &*task_ : nullptr; }
    TaskPanel *taskPanel() const { return taskPanel_; }
    // «Проверить» (F6): the code checked on each of the task's tests, off
    // the window's thread, the test under way said; Esc or an edit stops it.
    // With the code checked as it is, F6 goes to the results again.
    void checkTask();
    bool checking() const { return check_ != nullptr; }
    void stopChecking();
    const Lab::CheckResult &checked() const { return checked_; }
    // Replays test `index` of the last check: the code run from its state.
    void replayTest(int index);
    // «Сохранить отчёт»: the task, the code and each test's result (checked
    // now if the code has changed since), as `pdfFile` and a plain-text twin
    // beside it (.txt); false, saying why, when one could not be written.
    bool saveReport(const QString &pdfFile);
    // The last run's steps (empty before the first, or when it did not start).
    const Lab::Trace &trace() const { return trace_; }
    // The last run replayed; none before a run, or once a press or an edit
    // ended its replay.
    LabReplay *replay() const { return replay_.get(); }
    // The step shown, its line and the locals then in scope.
    QLabel *stepText() const { return stepText_; }

    // Where a run is replayed, stepped and asked about: the diagram.
    struct Replayer
    {
        // Replays `run` of `function` in the code's `lines`; null: no more.
        std::function<void(SteppedRun *run, const QStringList &lines, const QString &function)> show;
        // Gives the keyboard to the replay's steps.
        std::function<void()> goToSteps;
    };
    void setReplayer(Replayer replayer) { replayer_ = std::move(replayer); }
    // The replayer shows a step of `shown`: while that is this window's
    // run, its statement is marked in the code and the step said here.
    void followStep(const SteppedRun *shown);

    // Opens `file` into the editor; false, saying why, when it cannot.
    bool openFile(const QString &file);
    // Saves the code to `file`, which it is then named by; false, saying why.
    bool saveTo(const QString &file);
    // Where the code is kept between runs of the program.
    static QString keptFile();

    // The zoom of the code and the output, the diagram's one zoom's level:
    // set, it says nothing; changed by the keys, zoomed() says so.
    void setZoom(qreal level);
    qreal zoom() const { return zoom_; }

    // Goes to the next problem after the cursor's line, round to the first.
    void nextProblem();

    // Code to start from, in the Examples menu: taken, it replaces the
    // editor's text as one edit, which Ctrl+Z undoes.
    struct Example
    {
        QString title, code;
    };
    void setExamples(const std::vector<Example> &examples);
    void takeExample(const QString &code);

signals:
    void zoomed(qreal level);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void showProblems(const Lab::Diagnostics &diagnostics);
    void refreshFunctions();
    void keep();
    void updateTitle();
    // With unsaved changes to a named file: asks whether to save them; false
    // when the user keeps the window.
    bool maySetAside();
    void openAsked();
    void saveAsked(bool asNew);
    void zoomBy(qreal factor);
    void dropReplay();
    // Ends a check under way that has ended: its result shown.
    void takeCheck();
    void showCheck();
    // Runs the chosen function, or `test`'s task's handler, from `start`.
    void runFrom(const Lab::State &start, const Lab::TestResult *test);

    std::function<Lab::State()> take_;
    CodeEditor *editor_;
    QListWidget *problems_;
    QPlainTextEdit *output_;
    QComboBox *functions_;
    QLabel *startLine_;
    QWidget *findBar_;
    QLineEdit *findText_;
    QAction *findEscape_;
    QTimer *keepTimer_;
    QString fileName_;
    Lab::Trace trace_;
    std::unique_ptr<LabReplay> replay_;
    Replayer replayer_;
    QLabel *stepText_;
    qreal zoom_ = 1.0;
    QMenu *examples_ = nullptr;
    TaskPanel *taskPanel_;
    std::optional<Lab::Task> task_;
    Lab::CheckResult checked_;
    std::unique_ptr<TaskCheck> check_;
    QTimer *checkTimer_;
    QAction *stopCheck_ = nullptr;
};
