// listlab: builds a singly linked list from the lines of a text box and transforms it.

#include "diagram/DiagramLauncher.h"
#include "platform/Application.h"
#include "window/Unit1.h"

int main(int argc, char *argv[])
{
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    // The diagram of the list, opened from the window by F2 or a context menu.
    using namespace Unit1;
    new DiagramLauncher(Form1,
                        std::make_unique<NodeListSource<zveno>>(NodeListSource<zveno>::State{
                            head, cursor, probe, newNode, E, E1, lineNo, searching}),
                        Form1->Button1, Form1->Button2, QStringLiteral(":/source/Unit1.cpp"));
    return Application.Run();
}
