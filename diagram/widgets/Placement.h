#pragma once
// Where the diagram window goes on the screen.

#include <QRect>
#include <QSize>

// Where a window goes beside the main window's frame `main`, within the
// screen's `available` area. `wanted` and `least` are the sizes of its frame:
// the size it would like, and the least it can be laid out in. Beside the main
// window, on the side that gives it the most room, where there is room for
// `least`; otherwise on the side where it covers the least of the main window.
// Either way it ends kept on the area as the main window is (TForm::OnScreen),
// cut to the area when larger than it.
QRect placeBeside(const QRect &main, const QRect &available, QSize wanted, QSize least);
