#pragma once
// Opens the diagram window from a main window: F2 anywhere in it, or the
// entry "Схема списка" at the end of its text boxes' context menus. Records
// every press of a command, open or not, so that the last one can always be
// replayed; keeps the diagram up to date after every command, and reads
// nothing of the list while it is closed. Any other handler may change the
// list too: it ends the replay before it runs.

#include "diagram/replay/ListPicture.h"
#include "diagram/replay/ListSource.h"
#include "diagram/replay/Replay.h"
#include "lab/Outline.h"
#include "window/Unit1Steps.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

class DiagramWindow;
class QAction;
class QAbstractButton;
class QScreen;
class QWidget;

class DiagramLauncher : public QObject
{
    Q_OBJECT
public:
    // A command: its button, and its handler's name in the source file.
    struct Command
    {
        QAbstractButton *button;
        QString handler;
        ListPicture::Command kind;
    };

    // Lives as long as `mainWindow`, the window of the unit's list. The
    // commands' handlers are in `sourceFile`.
    DiagramLauncher(QWidget *mainWindow, std::vector<Command> commands, const QString &sourceFile = {});
    ~DiagramLauncher() override;

    // Opens the diagram window, or raises it when it is open; it offers the
    // last press's replay. Not activated, it leaves the keyboard where it is.
    void open(bool activate = true);
    // Replays `run`, a lab run of `handler` in the code's `lines`, instead
    // of the last press, opening the window without the keyboard if it is
    // closed; null goes back to the list and the last press. The run stays
    // its owner's. A press ends it.
    void showRun(SteppedRun *run, const QStringList &lines = {}, const QString &handler = {});
    // Gives the keyboard to the replay's steps, in the diagram window.
    void goToSteps();
    DiagramWindow *window() const { return window_.get(); }
    // The last press's replay, or none before the first press.
    Replay *replay() const { return replay_.get(); }
    // Adds `action` to the diagram window's tools, once it is made.
    void addTool(QAction *action);
    // The diagram window's one zoom, shared with another window: kept for
    // the window while it is not made yet.
    void setZoom(qreal level);
    qreal zoom() const { return zoom_; }

signals:
    // The diagram shows a step of `replay`: the last press's, or a lab run's;
    // null when it shows no replay any more.
    void stepShown(const SteppedRun *replay);
    // The diagram window's one zoom went to `level`.
    void zoomed(qreal level);

private:
    void commandStarted(QObject *sender);
    void commandEnded(QObject *sender);
    void refresh();
    // Replays `replay` in the open window.
    void offer(SteppedRun *replay, const QStringList &lines, const QString &handler);
    // Gives a new diagram window its place and size on `screen`, by its
    // frame `ownFrame` once the window system has framed it.
    void place(const QScreen &screen, const QMargins &ownFrame);
    // Makes the window's least size the one its controls now need.
    void askLeastAfresh();
    // Keeps it there while the window system settles it.
    void keepPlaced();
    // The main window's screen, where the diagram opens.
    const QScreen *mainScreen() const;
    const Command *commandOf(QObject *sender) const;

    QWidget *main_;
    std::vector<QAction *> tools_;
    UnitList source_;
    std::vector<Command> commands_;
    std::unique_ptr<DiagramWindow> window_;
    QSize wanted_;
    qreal zoom_ = 1.0;
    bool commandRunning_ = false;
    // The press being recorded, and its session while it runs.
    std::unique_ptr<Recording> recording_;
    std::unique_ptr<Unit1::Recorder> recorder_;
    bool recordingFailed_ = false;
    std::unique_ptr<Replay> replay_;
    const Command *replayed_ = nullptr;
    // A lab run shown instead of the last press, and its code.
    SteppedRun *shownRun_ = nullptr;
    QStringList runLines_;
    QString runHandler_;
    QStringList sourceLines_;
    Lab::Outline sourceOutline_; // of sourceLines_
};
