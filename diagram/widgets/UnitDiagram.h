#pragma once
// The diagram attached to the main window: the one place that names the
// unit's variables and commands for it.

#include "diagram/widgets/DiagramLauncher.h"

class TForm1;

// F2 and the memos' context menus open the diagram of `form`'s list; the code
// panel reads the commands' source from `sourceFile`. The form owns it.
DiagramLauncher *attachDiagram(TForm1 *form, const QString &sourceFile = {});
