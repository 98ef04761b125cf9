#pragma once
// SVG for the diagram's export, from Qt SVG. CMake compiles SvgExport.cpp where
// Qt6::Svg is found and SvgExportMissing.cpp where it is not (the Windows build).

#include <QSizeF>
#include <QString>

#include <functional>

class QIODevice;
class QPainter;

namespace Export {

// Whether this build writes SVG at all.
bool svgWritable();
// Writes the picture `paint` draws within (0, 0, size) to the open `device`;
// false when painting could not start or finish.
bool writeSvg(QIODevice &device, QSizeF size, const QString &title, const std::function<void(QPainter &)> &paint);

} // namespace Export
