#pragma once
// Opens the diagram window from a main window: F2 anywhere in it, or the
// entry "Схема списка" at the end of its text boxes' context menus. Keeps the
// diagram up to date after every command, and reads nothing while it is closed.

#include "diagram/ListPicture.h"
#include "diagram/ListSource.h"
#include "diagram/Replay.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class DiagramWindow;
class QAbstractButton;
class QWidget;

class DiagramLauncher : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `mainWindow`. `creation` and `transformation` are the
    // buttons of the two commands, whose handlers (named after each button and
    // "Click") are in `sourceFile`.
    DiagramLauncher(QWidget *mainWindow, std::unique_ptr<ListSource> source, QAbstractButton *creation,
                    QAbstractButton *transformation, const QString &sourceFile = {});
    ~DiagramLauncher() override;

    // Opens the diagram window, or raises it when it is open.
    void open();
    DiagramWindow *window() const { return window_.get(); }

private:
    void commandStarted(QObject *sender);
    void commandEnded(QObject *sender);
    void refresh();

    QWidget *main_;
    std::unique_ptr<ListSource> source_;
    QPointer<QAbstractButton> creation_, transformation_;
    std::unique_ptr<DiagramWindow> window_;
    ListPicture::Command lastCommand_ = ListPicture::Command::None;
    bool commandRunning_ = false;
    std::unique_ptr<Replay> recording_;
    QStringList sourceLines_;
};
