#include "diagram/DiagramLauncher.h"

#include "diagram/DiagramWindow.h"
#include "platform/Application.h"
#include "platform/StdCtrls.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QAction>
#include <QFile>
#include <QScreen>
#include <QShortcut>

namespace {
// The replay being recorded: one command runs at a time, on the GUI thread.
Replay *recordingNow = nullptr;
void record(const StepTrace::Event &event)
{
    recordingNow->record(event);
}
} // namespace

DiagramLauncher::DiagramLauncher(QWidget *mainWindow, std::unique_ptr<ListSource> source,
                                 QAbstractButton *creation, QAbstractButton *transformation,
                                 const QString &sourceFile)
    : QObject(mainWindow), main_(mainWindow), source_(std::move(source)), creation_(creation),
      transformation_(transformation)
{
    QFile file(sourceFile);
    if (!sourceFile.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text))
        sourceLines_ = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), mainWindow);
    f2->setContext(Qt::WindowShortcut);
    auto openGuarded = [this] { Application.Guarded([this] { open(); }); };
    connect(f2, &QShortcut::activated, this, openGuarded);
    // The memos show the actions added to them at the end of their context menus.
    auto *entry = new QAction(tr("Схема списка"), this);
    connect(entry, &QAction::triggered, this, openGuarded);
    for (TMemo *memo : mainWindow->findChildren<TMemo *>())
        memo->addAction(entry);
    connect(&Application.Handlers, &HandlerEvents::started, this, &DiagramLauncher::commandStarted);
    connect(&Application.Handlers, &HandlerEvents::ended, this, &DiagramLauncher::commandEnded);
}

DiagramLauncher::~DiagramLauncher()
{
    if (recording_)
        StepTrace::sink = nullptr;
}

void DiagramLauncher::open()
{
    // Qt cannot recover from running short while it makes, lays out or paints
    // a window: the room is asked for first, and the error box says when it
    // is not there.
    const QScreen *screen = main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
    Memory::ensureRoomForWindow(screen);
    if (!window_) {
        window_ = std::make_unique<DiagramWindow>();
        // Placed by its frame, which is not known before it is shown: taken
        // to be the main window's.
        const QSize frame = main_->frameGeometry().size() - main_->geometry().size();
        const QRect place = DiagramWindow::placeBeside(main_->frameGeometry(), screen->availableGeometry(),
                                                       window_->size() + frame);
        window_->resize(place.size() - frame);
        window_->move(place.topLeft());
    }
    refresh();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void DiagramLauncher::commandStarted(QObject *sender)
{
    // A command frees and links nodes: nothing of the list is read until it
    // ends. An open diagram records its steps for the replay.
    commandRunning_ = true;
    if (!window_)
        return;
    window_->setPicture(ListPicture());
    if (window_->isVisible() && (sender == creation_ || sender == transformation_)) {
        recording_ = std::make_unique<Replay>(*source_);
        recordingNow = recording_.get();
        StepTrace::sink = record;
    }
}

void DiagramLauncher::commandEnded(QObject *sender)
{
    commandRunning_ = false;
    if (sender == creation_)
        lastCommand_ = ListPicture::Command::Creation;
    else if (sender == transformation_)
        lastCommand_ = ListPicture::Command::Transformation;
    StepTrace::sink = nullptr;
    recordingNow = nullptr;
    if (recording_ && window_) {
        auto *button = static_cast<QAbstractButton *>(sender);
        window_->setReplay(std::move(recording_), lastCommand_, sourceLines_, button->objectName() + QStringLiteral("Click"));
        return;
    }
    recording_.reset();
    // A closed diagram costs nothing: it is brought up to date when it opens.
    if (window_ && window_->isVisible())
        refresh();
}

void DiagramLauncher::refresh()
{
    if (window_ && !commandRunning_)
        window_->setPicture(ListPicture::of(*source_, lastCommand_));
}
