#pragma once
// The lab window attached to the main window: F4 in it or in the diagram
// window, or «Свой код» in the memos' context menus and the diagram's tools,
// opens it; its runs start from the main window's list and boxes.

#include <QObject>
#include <QString>

#include <memory>

class DiagramLauncher;
class LabWindow;
class TForm1;

class LabLauncher : public QObject
{
    Q_OBJECT
public:
    LabLauncher(TForm1 *form, DiagramLauncher *diagram, const QString &sourceFile);
    ~LabLauncher() override;

    // Opens the lab window, or raises it.
    void open();
    LabWindow *window() const { return window_.get(); }

    // The program's own Button2Click and the unit functions it calls, from
    // `source` as the code panel shows them, with a line that says so.
    static QString startingCode(const QString &source);

private:
    TForm1 *form_;
    QString source_;
    std::unique_ptr<LabWindow> window_;
};

// Attaches the lab to `form`; the form owns it.
LabLauncher *attachLab(TForm1 *form, DiagramLauncher *diagram, const QString &sourceFile);
