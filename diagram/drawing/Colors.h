#pragma once
// The diagram's colours, taken from a palette so that they read on light and
// dark desktops alike: text at least 4.5:1 against what it stands on, lines,
// arrows and marks at least 3:1 against the background (tst_contrast measures
// both from rendered pixels).

#include "diagram/replay/ListSource.h"

#include <QColor>

#include <array>

class QPalette;

namespace Colors {

constexpr double textContrast = 4.5, markContrast = 3.0;

// The contrast ratio of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b);
// `a` moved the share `t` (0 to 1) of the way to `b`.
QColor mix(const QColor &a, const QColor &b, qreal t);
// `wanted`, or as little towards black or white (whichever stands out more
// against `against`) as gives it the contrast `ratio`.
QColor legible(const QColor &wanted, const QColor &against, double ratio);
// Black or white, whichever reads better on `fill`.
QColor textOn(const QColor &fill);

struct Scheme
{
    QColor base;  // the background
    QColor ink;   // text, boxes, arrows
    QColor faint; // addresses, the null stroke
    QColor mark;  // marks of invisible characters, the focus
    // Fills of a node's box.
    QColor plain, matched, added, visited, loose, freed;
    // A pointer's tag and the name written on it.
    std::array<QColor, ListSource::PointerCount> tag, tagText;
    // A tag of a student's local pointer: one colour for all, none of the four's.
    QColor localTag, localTagText;
    // The code panel's statement and call lines.
    QColor statement, call;
};

// The scheme for `palette`'s Base and Text.
Scheme of(const QPalette &palette);
// The scheme of a saved picture: black on white, whatever the desktop's palette.
Scheme paper();

} // namespace Colors
