// A build without Qt SVG: the save dialog offers PNG and PDF only.
#include "diagram/drawing/SvgExport.h"

bool Export::svgWritable()
{
    return false;
}

bool Export::writeSvg(QIODevice &, QSizeF, const QString &, const std::function<void(QPainter &)> &)
{
    return false;
}
