#include "diagram/widgets/DiagramLauncher.h"

#include "diagram/widgets/Accessible.h"

#include "diagram/widgets/DiagramWindow.h"
#include "diagram/widgets/HelpWindow.h"
#include "diagram/widgets/Placement.h"
#include "diagram/widgets/StepBar.h"
#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLayout>
#include <QAction>
#include <QFile>
#include <QScreen>
#include <QWindow>
#include <QShortcut>

#include <new>

DiagramLauncher::DiagramLauncher(QWidget *mainWindow, std::vector<Command> commands, const QString &sourceFile)
    : QObject(mainWindow), main_(mainWindow), commands_(std::move(commands))
{
    Accessible::install();
    QFile file(sourceFile);
    if (!sourceFile.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text))
        sourceLines_ = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    sourceOutline_ = Lab::outline(sourceLines_.join(u'\n').toStdString());
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), mainWindow);
    f2->setContext(Qt::WindowShortcut);
    auto openGuarded = [this] { Application.Guarded([this] { open(); }); };
    connect(f2, &QShortcut::activated, this, openGuarded);
    auto *f1 = new QShortcut(QKeySequence::HelpContents, mainWindow);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { Application.Guarded([this] { HelpWindow::open(main_); }); });
    // The memos show the actions added to them at the end of their context menus.
    auto *entry = new QAction(tr("List diagram"), this);
    connect(entry, &QAction::triggered, this, openGuarded);
    for (TMemo *memo : mainWindow->findChildren<TMemo *>())
        memo->addAction(entry);
    connect(&Application.Handlers, &HandlerEvents::started, this, &DiagramLauncher::commandStarted);
    connect(&Application.Handlers, &HandlerEvents::ended, this, &DiagramLauncher::commandEnded);
}

DiagramLauncher::~DiagramLauncher() = default;

const DiagramLauncher::Command *DiagramLauncher::commandOf(QObject *sender) const
{
    for (const Command &c : commands_)
        if (c.button == sender)
            return &c;
    return nullptr;
}

void DiagramLauncher::open(bool activate)
{
    // Qt cannot recover from running short while it makes, lays out or paints
    // a window: the room is asked for first, and the error box says when it
    // is not there.
    const QScreen *screen = mainScreen();
    Memory::ensureRoomForWindow(screen);
    const bool fresh = !window_;
    if (fresh) {
        window_ = std::make_unique<DiagramWindow>();
        for (QAction *tool : tools_)
            window_->addTool(tool);
        connect(window_.get(), &DiagramWindow::stepShown, this, [this] { emit stepShown(window_->replay()); });
        window_->zoomTo(zoom_);
        connect(window_.get(), &DiagramWindow::zoomed, this, [this](qreal level) {
            zoom_ = level;
            emit zoomed(level);
        });
    }
    // Brought up to date first: a replay adds its controls, and so to the
    // least size the window can be laid out in.
    refresh();
    if (fresh) {
        wanted_ = window_->size(); // as it was made: placing it again starts from that
        place(*screen, QMargins());
    }
    // Shown for another window's sake, it asks the window manager for no focus.
    window_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window_->show();
    if (activate) {
        window_->raise();
        window_->activateWindow();
    }
    if (fresh)
        keepPlaced();
}

void DiagramLauncher::showRun(SteppedRun *run, const QStringList &lines, const QString &handler)
{
    shownRun_ = commandRunning_ ? nullptr : run;
    runLines_ = lines;
    runHandler_ = handler;
    // Opening brings the window up to date; refresh() replays the run, or the last press.
    if (shownRun_ && (!window_ || !window_->isVisible())) {
        open(false);
        return;
    }
    if (window_ && !shownRun_ && window_->replay() && window_->replay() != replay_.get())
        window_->setPicture(ListPicture()); // the run goes; refresh() brings the list back
    refresh();
}

void DiagramLauncher::goToSteps()
{
    if (!window_ || !window_->replay())
        return;
    open();
    window_->stepBar()->setFocus();
}

void DiagramLauncher::setZoom(qreal level)
{
    if (window_)
        window_->zoomTo(level);
    else
        zoom_ = level;
}

void DiagramLauncher::addTool(QAction *action)
{
    tools_.push_back(action);
    if (window_)
        window_->addTool(action);
}

const QScreen *DiagramLauncher::mainScreen() const
{
    return main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
}

void DiagramLauncher::keepPlaced()
{
    // Placed beside the main window again by its own frame once framed, as
    // the main window is; kept on the screen when it moves.
    TForm::KeepPlaced(window_.get(), [this](const QMargins &frame, bool newFrame) {
        const QScreen *screen = mainScreen();
        if (!screen || frame.isNull())
            return; // placed before it showed
        if (newFrame)
            place(*screen, frame);
        else
            TForm::KeepOnScreen(window_.get(), frame);
    });
}

void DiagramLauncher::askLeastAfresh()
{
    // The window is laid out only as it shows, or as its layout is next run:
    // its least size is asked of every control afresh, as the style and the
    // replay have made them.
    window_->ensurePolished();
    for (QWidget *w : window_->findChildren<QWidget *>())
        w->updateGeometry();
    for (QLayout *l : window_->findChildren<QLayout *>())
        l->invalidate();
}

void DiagramLauncher::place(const QScreen &screen, const QMargins &ownFrame)
{
    // Placed by its frame; before it is shown, taken to be as wide as the
    // main window's. The main window's frame is the window system's word
    // (the widget's frame geometry can stay empty under a window manager).
    const QMargins mainFrame = main_->windowHandle() ? main_->windowHandle()->frameMargins() : QMargins();
    const QMargins frame = ownFrame.isNull() ? mainFrame : ownFrame;
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    askLeastAfresh();
    const QSize least = window_->minimumSizeHint().expandedTo(window_->minimumSize());
    const QRect mainPlace = main_->geometry().marginsAdded(mainFrame), area = TForm::KeptArea(screen);
    QRect place = placeBeside(mainPlace, area, wanted_ + framing, least + framing);
    // Where that leaves the diagram no room for a node (a small screen, or
    // large fonts), it takes what shows the first row whole, as far as the
    // area lets it, covering more of the main window.
    const int readable = least.height() + window_->shortOfFirstRow(place.width() - framing.width());
    if (place.height() - framing.height() < readable) {
        const QSize readableLeast(least.width(), std::min(readable, area.height() - framing.height()));
        place = placeBeside(mainPlace, area, wanted_ + framing, readableLeast.expandedTo(least) + framing);
    }
    TForm::SetFrameGeometry(window_.get(), frame, place);
}

void DiagramLauncher::commandStarted(QObject *sender)
{
    // Any handler may free and link nodes, a recorded command's or another
    // window's: nothing of the list is read until it ends, and the last
    // press's replay, which reads nodes it may let go of, goes now.
    commandRunning_ = true;
    shownRun_ = nullptr; // a press ends a lab run's replay in the diagram
    if (window_)
        window_->setPicture(ListPicture());
    emit stepShown(nullptr);
    replay_.reset();
    replayed_ = nullptr;
    // A command's steps are recorded, whether the diagram is open or not.
    if (!commandOf(sender))
        return;
    recorder_.reset(); // one session at a time: a press within a press is the one recorded
    recordingFailed_ = false;
    try {
        recording_ = std::make_unique<Recording>(source_, sourceOutline_);
        recorder_ = std::make_unique<Unit1::Recorder>([this](const Unit1::Step &step) {
            // Short of memory, the command goes on unrecorded rather than
            // failing for its replay's sake; a replay with steps missing
            // would show wrong states.
            try {
                recording_->record(step);
            } catch (const std::bad_alloc &) {
                recordingFailed_ = true;
                recorder_->end();
            }
        });
    } catch (const std::bad_alloc &) {
        recording_.reset(); // unrecorded, as above
    }
}

void DiagramLauncher::commandEnded(QObject *sender)
{
    commandRunning_ = false;
    recorder_.reset();
    if (recording_ && !recordingFailed_) {
        try {
            recording_->finish();
        } catch (const std::bad_alloc &) {
            recordingFailed_ = true;
        }
    }
    if (recordingFailed_)
        recording_.reset();
    if (recording_) {
        replayed_ = commandOf(sender);
        replay_ = std::make_unique<Replay>(std::move(recording_), replayed_->kind, replayed_->handler);
    }
    // A closed diagram costs nothing: it is brought up to date when it opens.
    if (window_ && window_->isVisible())
        refresh();
}

void DiagramLauncher::refresh()
{
    if (!window_ || commandRunning_)
        return;
    if (shownRun_) {
        if (window_->replay() != shownRun_)
            offer(shownRun_, runLines_, runHandler_);
        return;
    }
    if (!replay_) {
        window_->setPicture(ListPicture::of(source_, ListPicture::Command::None));
        return;
    }
    // Reopened, or raised by F2: the replay goes on where it was.
    if (window_->replay() != replay_.get())
        offer(replay_.get(), sourceLines_, replayed_->handler);
}

void DiagramLauncher::offer(SteppedRun *replay, const QStringList &lines, const QString &handler)
{
    window_->setReplay(replay, lines, handler);
    // The replay's controls may make an open window's least size larger than
    // the room to its right (large fonts): it grows now, and stays on the screen.
    if (window_->isVisible() && window_->windowHandle()) {
        askLeastAfresh();
        window_->layout()->activate();
        TForm::KeepOnScreen(window_.get(), window_->windowHandle()->frameMargins());
    }
}
