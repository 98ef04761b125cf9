#pragma once
// The diagram attached to the main window, its commands as the unit's table
// gives them.

#include "diagram/widgets/DiagramLauncher.h"

class TForm1;

// F2 and the memos' context menus open the diagram of `form`'s list; the code
// panel reads the commands' source from `sourceFile`. The form owns it.
DiagramLauncher *attachDiagram(TForm1 *form, const QString &sourceFile = {});
