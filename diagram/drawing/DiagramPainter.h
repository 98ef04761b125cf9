#pragma once
// Where each node of a picture goes and how it is drawn: boxes of two fields,
// `value` and `next`, with the address above and the pointers' tags below,
// flowing in rows like text; arrows from each `next` to the following node.

#include "diagram/drawing/Colors.h"
#include "diagram/replay/ListPicture.h"

#include <QFont>
#include <QRectF>

#include <array>
#include <optional>

class QPainter;

class DiagramPainter
{
public:
    // Sizes at zoom 1, in pixels, from the font's metrics: a larger desktop
    // font makes larger cells, and an address always fits its field.
    struct Cells
    {
        qreal margin;
        qreal tagLine; // tags of pointers that point at no node
        qreal valueWidth, nextWidth, boxHeight;
        qreal addressHeight, tagsHeight, rowGap, arrowGap;
        qreal width() const { return valueWidth + nextWidth + arrowGap; }
        qreal height() const { return addressHeight + boxHeight + tagsHeight + rowGap; }
    };

    // Drawn in `font`, in the colours of a saved picture until told otherwise.
    explicit DiagramPainter(const QFont &font);
    const Cells &cells() const { return cells_; }
    const QFont &font() const { return font_; }
    void setColors(const Colors::Scheme &colors) { colors_ = colors; }
    const Colors::Scheme &colors() const { return colors_; }

    // Nodes a row at `width` (at zoom 1), one at least.
    int columnsFor(qreal width) const;
    void setColumns(int columns) { columns_ = columns; }
    int columns() const { return columns_; }
    // Places row `row` where row 0 goes, the rows above it at negative y. An
    // export far down a long list draws in small numbers this way: SVG and PDF
    // keep about six significant digits of a coordinate.
    void setOriginRow(int row) { originRow_ = row; }
    // Keeps a row above the list for nodes that pointers hold outside it
    // (during a replay), so that the list does not move as they come and go.
    void setLooseRow(bool kept) { looseRow_ = kept; }
    bool looseRow() const { return looseRow_; }
    // Draws each pointer's tag moved by its shift, on its way to its place.
    void setTagShifts(const std::array<QPointF, ListSource::PointerCount> &shifts) { shifts_ = shifts; }
    // Where a pointer's tag is attached in `picture`: the top left of its
    // node's box, or none when it is in the header.
    std::optional<QPointF> tagAnchor(const ListPicture &picture, ListSource::Pointer which) const;
    // What lies above the list's first row.
    qreal header() const { return cells_.tagLine + (looseRow_ ? cells_.height() : 0); }
    // The box of the j-th node outside the list.
    QRectF looseBoxOf(int j) const;

    // The whole picture's size with `count` nodes, at zoom 1, from row 0.
    QSizeF size(int count) const;
    // The node box of place i: value and next fields together.
    QRectF boxOf(int i) const;
    QRectF valueFieldOf(int i) const;
    QRectF nextFieldOf(int i) const;
    // The place whose node box holds `point`, or -1.
    int placeAt(QPointF point, int count) const;
    // The rows that cross the rectangle, first and last.
    std::pair<int, int> rowsIn(const QRectF &rect, int count) const;

    // Draws the rows `firstRow` to `lastRow` of the picture, the null tags'
    // header when the first row is 0, and the focus at place `focus`.
    // Below `detail` zoom only the boxes and links are drawn.
    void paint(QPainter &painter, const ListPicture &picture, int firstRow, int lastRow,
               int focus, qreal zoom) const;

private:
    void paintNode(QPainter &painter, const ListPicture &picture, int i, bool text) const;
    void paintBox(QPainter &painter, const QRectF &box, const ListPicture &picture, ListSource::Node node,
                  const QColor &fill, bool text) const;
    void paintLoose(QPainter &painter, const ListPicture &picture) const;
    void paintTagsUnder(QPainter &painter, const ListPicture &picture, const QRectF &box,
                        const std::array<int, ListSource::PointerCount> &tags, int i) const;
    void paintLink(QPainter &painter, const ListPicture &picture, int i) const;
    void paintTags(QPainter &painter, const ListPicture &picture, int i) const;
    void paintHeader(QPainter &painter, const ListPicture &picture) const;
    void drawTag(QPainter &painter, const QRectF &rect, const ListPicture &picture, ListSource::Pointer which) const;

    QFont font_;
    QFont small_;
    Cells cells_;
    Colors::Scheme colors_;
    int columns_ = 1;
    int originRow_ = 0;
    bool looseRow_ = false;
    std::array<QPointF, ListSource::PointerCount> shifts_{};
};
