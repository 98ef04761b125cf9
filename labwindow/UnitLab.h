#pragma once
// The lab window attached to the main window: F4 in it or in the diagram
// window, or «Свой код» in the memos' context menus and the diagram's tools,
// opens it; its runs start from the main window's list and boxes.

#include "labwindow/LabWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class DiagramLauncher;
class TForm1;

class LabLauncher : public QObject
{
    Q_OBJECT
public:
    LabLauncher(TForm1 *form, DiagramLauncher *diagram, const QString &sourceFile);
    ~LabLauncher() override;

    // Opens the lab window, or raises it.
    void open();
    // Opens the lab window on each of `files` given on the command line that
    // is a task (.task) or code (.cpp), once the main window is up; the
    // program's other arguments are left alone, as they always were.
    void openGiven(const QStringList &files);
    LabWindow *window() const { return window_.get(); }

    // The program's own handler `handler` and the unit functions it calls,
    // from `source` as the code panel shows them, with a line that says so.
    static QString ownCode(const QString &source, const QString &handler);
    // The examples to start from: the program's own commands, then the
    // lab's own, in the user's language.
    static std::vector<LabWindow::Example> examples(const QString &source);

private:
    TForm1 *form_;
    QPointer<DiagramLauncher> diagram_;
    QString source_;
    std::unique_ptr<LabWindow> window_;
};

// Attaches the lab to `form`; the form owns it.
LabLauncher *attachLab(TForm1 *form, DiagramLauncher *diagram, const QString &sourceFile);
