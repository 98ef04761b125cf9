#include "diagram/drawing/SvgExport.h"

#include <QPainter>
#include <QSvgGenerator>

bool Export::svgWritable()
{
    return true;
}

bool Export::writeSvg(QIODevice &device, QSizeF size, const QString &title,
                      const std::function<void(QPainter &)> &paint)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    // The fonts' sizes as on screen and in the PNG: 96 pixels an inch, not the generator's 72.
    svg.setResolution(96);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter);
    return painter.end();
}
