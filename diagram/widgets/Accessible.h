#pragma once
// What a screen reader reads of the diagram and the step bar: each node in
// the diagram an item of its own, which the focus moves to, and the step the
// replay is at as the item the step slider's focus is on. Qt's own accessible
// interfaces would say only the view's name and the slider's number, and
// Qt 6.4 sends a changed name with the object instead of its text, which
// screen readers drop: what moves the accessible focus is spoken everywhere.

#include <QAccessible>

class QLabel;
class QWidget;

namespace Accessible {

// Makes the diagram's and the step slider's interfaces the ones asked for,
// and the program's windows windows; once, before any is asked about.
void install();

// Tells screen readers that the focus is on `widget`'s child `child` (the
// node item of a diagram, the step item of a slider).
void focusChild(QWidget *widget, int child);

// Makes `label` a line whose news a screen reader reads out as it comes
// (a notification to it); before it is first asked about.
void announcing(QLabel *label);
// Tells screen readers that `label`, made announcing, has news.
void announce(QLabel *label);

} // namespace Accessible
