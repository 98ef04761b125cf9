// listlab: builds a singly linked list from the lines of a text box and transforms it.

#include "diagram/widgets/Accessible.h"
#include "diagram/widgets/UnitDiagram.h"
#include "lab/CommandLine.h"
#include "labwindow/UnitLab.h"
#include "platform/Application.h"
#include "window/Unit1.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationVersion(QStringLiteral(LISTLAB_VERSION));
    // --help, --version and --run answer without a window.
    TApplication::AnswerCommandLine(
        argc, argv,
        QT_TRANSLATE_NOOP("TApplication", "Teaches singly linked lists: builds a list from the lines of a text box, "
                                          "links a new node in after the first node equal to a given text, and "
                                          "shows the list's nodes and each step of a command (F2)."),
        {Lab::addRunOptions, Lab::answerRun});
    Application.Initialize(argc, argv);
    // Before any window is asked about: what screen readers are told of the
    // program's windows, the diagram and its steps.
    Accessible::install();
    Application.CreateForm(Form1);
    // The diagram of the list, opened from the window by F2 or a context
    // menu, and the lab, by F4.
    const QString source = QStringLiteral(":/source/Unit1.cpp");
    attachLab(Form1, attachDiagram(Form1, source), source)->openGiven(QCoreApplication::arguments().mid(1));
    // The caption says only «Form1»: a screen reader says what the program is.
    Form1->setAccessibleDescription(QCoreApplication::translate(
        "main", "Teaches singly linked lists. F2 opens the diagram of the list, F4 your own code, F1 the help."));
    return Application.Run();
}
