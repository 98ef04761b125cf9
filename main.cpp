// listlab: builds a singly linked list from the lines of a text box and transforms it.

#include "diagram/UnitDiagram.h"
#include "platform/Application.h"
#include "window/Unit1.h"

int main(int argc, char *argv[])
{
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    // The diagram of the list, opened from the window by F2 or a context menu;
    // the window owns it.
    attachDiagram(Form1, QStringLiteral(":/source/Unit1.cpp")).release();
    return Application.Run();
}
