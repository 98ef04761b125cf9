// listlab: builds a singly linked list from the lines of a text box and transforms it.

#include "platform/Application.h"
#include "window/Unit1.h"

int main(int argc, char *argv[])
{
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    return Application.Run();
}
