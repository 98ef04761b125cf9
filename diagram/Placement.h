#pragma once
// Where the diagram window goes on the screen.

#include <QRect>
#include <QSize>

// Where a window of `wanted` size goes beside `main` (its frame) within the
// screen's `available` area: on the side with the most room, never over the
// main window while there is room for both; otherwise kept on the area as the
// main window is (TForm::OnScreen).
QRect placeBeside(const QRect &main, const QRect &available, QSize wanted);
