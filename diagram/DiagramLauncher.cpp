#include "diagram/DiagramLauncher.h"

#include "diagram/DiagramWindow.h"
#include "platform/Application.h"
#include "platform/StdCtrls.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QAction>
#include <QScreen>
#include <QShortcut>

DiagramLauncher::DiagramLauncher(QWidget *mainWindow, std::unique_ptr<ListSource> source,
                                 QAbstractButton *creation, QAbstractButton *transformation)
    : QObject(mainWindow), main_(mainWindow), source_(std::move(source)), creation_(creation),
      transformation_(transformation)
{
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), mainWindow);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, &DiagramLauncher::open);
    // The memos show the actions added to them at the end of their context menus.
    auto *entry = new QAction(tr("Схема списка"), this);
    connect(entry, &QAction::triggered, this, &DiagramLauncher::open);
    for (TMemo *memo : mainWindow->findChildren<TMemo *>())
        memo->addAction(entry);
    connect(&Application.Handlers, &HandlerEvents::started, this, &DiagramLauncher::commandStarted);
    connect(&Application.Handlers, &HandlerEvents::ended, this, &DiagramLauncher::commandEnded);
}

DiagramLauncher::~DiagramLauncher() = default;

void DiagramLauncher::open()
{
    if (!window_) {
        window_ = std::make_unique<DiagramWindow>();
        // Placed by its frame, which is not known before it is shown: taken
        // to be the main window's.
        const QSize frame = main_->frameGeometry().size() - main_->geometry().size();
        const QScreen *screen = main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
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

void DiagramLauncher::commandStarted()
{
    // A command frees and links nodes: nothing of the list is read until it ends.
    commandRunning_ = true;
    if (window_)
        window_->setPicture(ListPicture());
}

void DiagramLauncher::commandEnded(QObject *sender)
{
    commandRunning_ = false;
    if (sender == creation_)
        lastCommand_ = ListPicture::Command::Creation;
    else if (sender == transformation_)
        lastCommand_ = ListPicture::Command::Transformation;
    // A closed diagram costs nothing: it is brought up to date when it opens.
    if (window_ && window_->isVisible())
        refresh();
}

void DiagramLauncher::refresh()
{
    if (window_ && !commandRunning_)
        window_->setPicture(ListPicture::of(*source_, lastCommand_));
}
