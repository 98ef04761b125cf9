#pragma once
// Where each node of a picture goes and how it is drawn: boxes of two fields,
// `value` and `next`, with the address above and the pointers' tags below,
// flowing in rows like text; arrows from each `next` to the following node.
// A node that pointers hold outside the list (during a replay) is drawn in a
// lane beside the node it is linked to or from. Arrows run in the gaps
// between rows and columns and in the margins, never through a node.

#include "diagram/drawing/Colors.h"
#include "diagram/replay/ListPicture.h"

#include <QFont>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <optional>
#include <vector>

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
    // `font` with advances as the font designs them, hinted up and down only
    // (what fontconfig gives on Linux), for a picture drawn larger than the
    // screen's pixels: FreeType on Windows rounds each glyph's advance to
    // whole pixels at the font's size, and print, a larger PNG or a scaled
    // screen shows the rounding as gaps inside words ("h ead"), which also
    // split them for a PDF's search. (At the screen's own size the rounded
    // glyphs are the crisper.)
    static QFont scalable(QFont font)
    {
        font.setHintingPreference(QFont::PreferVerticalHinting);
        return font;
    }
    void setColors(const Colors::Scheme &colors) { colors_ = colors; }
    const Colors::Scheme &colors() const { return colors_; }

    // Nodes a row at `width` (at zoom 1), one at least.
    int columnsFor(qreal width) const;
    void setColumns(int columns);
    int columns() const { return columns_; }
    // Places row `row` where row 0 goes, the rows above it at negative y. An
    // export far down a long list draws in small numbers this way: SVG and PDF
    // keep about six significant digits of a coordinate.
    void setOriginRow(int row) { originRow_ = row; }
    // Draws the nodes that pointers hold outside the list (during a replay),
    // each beside the node it is linked to or from (see looseAnchor), and
    // keeps a row above the list for those beside its first node, so that the
    // list does not move as they come and go.
    void setLooseRow(bool kept);
    bool looseRow() const { return looseRow_; }
    // For a saved picture: neither the row above the list nor the header's
    // line of tags is kept where nothing is drawn in it.
    void setTrimmed(bool trimmed);
    // Lays out the nodes outside the list of `picture`, which is then drawn:
    // once per picture, not per frame.
    void setLoose(const ListPicture &picture);
    // Draws each pointer's tag moved by its shift, on its way to its place.
    void setTagShifts(const std::array<QPointF, ListSource::PointerCount> &shifts) { shifts_ = shifts; }
    // Where a pointer's tag is attached in `picture`: the top left of its
    // node's box, or none when it is in the header.
    std::optional<QPointF> tagAnchor(const ListPicture &picture, ListSource::Pointer which) const;
    // What lies above the list's first row.
    qreal header() const { return tagLine() + (looseRow_ ? headerLevels_ * cells_.height() : 0); }
    // The bottom of the header's lines of tags of pointers that point at no
    // node drawn (one line, or more where the picture is narrow).
    qreal tagLine() const;

    // Where a node outside the list goes: beside the node of the list it
    // will be linked to or from. A node whose next is place t > 0 goes after
    // place t - 1 (it is being linked in there); whose next is place 0, before
    // the list (beside place 0: a prepend, or a node let go of); whose next is
    // null, after the node `cursor` holds if that is in the list, otherwise
    // before the list; whose next is no node of the list, before the list.
    static constexpr int beforeTheList = -1;
    // The place it goes after, or beforeTheList.
    static int looseAnchor(const ListPicture &picture, int j);
    // The box of the j-th node outside the list, as laid out by setLoose(): in
    // a lane opened under the row of the place it goes after, in that place's
    // column (or the next free one), or in the row kept above the list.
    QRectF looseBoxOf(int j) const;
    // How many nodes outside the list are laid out, and the place the j-th
    // goes after as setLoose() found it.
    int looseCount() const { return int(slots_.size()); }
    int looseAnchorOf(int j) const { return anchors_[std::size_t(j)]; }
    // A node's box with its address above it and its tags below it.
    QRectF cellOf(const QRectF &box) const;
    // The tags drawn under `box`, that of node i where `tags` says so
    // (picture.tags for places, picture.looseTags for nodes outside the list).
    std::vector<std::pair<ListSource::Pointer, QRectF>>
    tagsUnder(const ListPicture &picture, const QRectF &box, const std::array<int, ListSource::PointerCount> &tags,
              int i) const;
    // The unit's pointer whose tag under a node is at `point`, if any.
    std::optional<ListSource::Pointer> tagAt(const ListPicture &picture, QPointF point) const;
    // The top of row `row`: its addresses, with lanes opened above it counted.
    qreal rowTop(int row) const;
    // The row whose band holds y, lanes under it counted as its own.
    int rowAtY(qreal y, bool *inLane = nullptr) const;

    // An arrow as it is drawn: its path from the edge of a `next` field to
    // the tip at the edge of the node it points to.
    struct Arrow
    {
        QPolygonF path;
        bool loose = false;   // from a node outside the list: dashed
        bool changed = false; // the link the step shown stored: in the step's colour
        QRectF from, to;      // the boxes it leaves and enters
    };
    // The arrows drawn with rows `firstRow` to `lastRow`: the links of their
    // nodes, the link into the first of them, and those of the nodes outside
    // the list laid out beside them. The same paths are painted.
    std::vector<Arrow> arrows(const ListPicture &picture, int firstRow, int lastRow) const;

    // The whole picture's size with `count` nodes, at zoom 1, from row 0.
    QSizeF size(int count) const;
    // The node box of place i: value and next fields together.
    QRectF boxOf(int i) const;
    QRectF valueFieldOf(int i) const;
    QRectF nextFieldOf(int i) const;
    // Where "null" stands in a next field `next`: on a patch of the box's fill,
    // the struck-through line behind it.
    QRectF nullWordOf(const QRectF &next) const;
    // The place whose node box holds `point`, or -1.
    int placeAt(QPointF point, int count) const;
    // The node outside the list whose box holds `point`, or -1.
    int looseAt(QPointF point) const;
    // The rows that cross the rectangle, first and last.
    std::pair<int, int> rowsIn(const QRectF &rect, int count) const;

    // Draws the rows `firstRow` to `lastRow` of the picture, the null tags'
    // header when the first row is 0, and the focus at place `focus` (past
    // the list's places, on the node outside it drawn `focus - count`).
    // Below `detail` zoom only the boxes and links are drawn.
    void paint(QPainter &painter, const ListPicture &picture, int firstRow, int lastRow,
               int focus, qreal zoom) const;

private:
    // Where a node outside the list is laid out: in the lane under row `row`
    // (-1: the row above the list), `level` lanes down, in column `column`.
    struct Slot
    {
        int row, column, level;
    };
    void layOut();
    // The levels of the lanes opened under the rows before `row`.
    int lanesBefore(int row) const;
    // The path of an arrow from `from`'s next field into `to`; `loose`: from a
    // node outside the list, `mayDrop`: straight down into `to` if it is
    // right below.
    QPolygonF route(const QRectF &from, const QRectF &to, bool loose, bool mayDrop) const;
    QPointF nextMiddleOf(const QRectF &box) const;
    qreal rightChannel(const QRectF &box) const;
    qreal leftChannel(const QRectF &box) const;
    void paintArrow(QPainter &painter, const Arrow &arrow) const;
    void paintNode(QPainter &painter, const ListPicture &picture, int i, bool text) const;
    void paintBox(QPainter &painter, const QRectF &box, const ListPicture &picture, ListSource::Node node,
                  const QColor &fill, bool text) const;
    void paintLoose(QPainter &painter, const ListPicture &picture, int firstRow, int lastRow, bool text) const;
    void paintTagsUnder(QPainter &painter, const ListPicture &picture, const QRectF &box,
                        const std::array<int, ListSource::PointerCount> &tags, int i) const;
    void paintTags(QPainter &painter, const ListPicture &picture, int i) const;
    void paintHeader(QPainter &painter, const ListPicture &picture) const;
    // A pointer's tag and what it says, or (pointer -1) a line's own text.
    struct HeaderItem
    {
        int pointer;
        qreal tagWidth;
        QString text;
        qreal width = 0;
        qreal gap = 16; // to the next item on its line
        int local = -1; // a student's null local instead of a pointer: its index in the picture's
    };
    std::vector<HeaderItem> headerItems(const ListPicture &picture) const;
    template<typename Place>
    int flowHeader(const std::vector<HeaderItem> &items, Place &&place) const;
    int headerLines(const std::vector<qreal> &widths) const;
    void drawTag(QPainter &painter, const QRectF &rect, const ListPicture &picture, ListSource::Pointer which) const;
    void drawLocalTag(QPainter &painter, const QRectF &rect, const QString &name) const;

    QFont font_;
    QFont small_;
    Cells cells_;
    Colors::Scheme colors_;
    int columns_ = 1;
    int originRow_ = 0;
    bool looseRow_ = false;
    // The places the nodes outside the list go after (see looseAnchor), and
    // where they are laid out at the present columns.
    std::vector<int> anchors_;
    // What each one's next is: a place in the list, or another of them (by
    // index), or neither (-1 both).
    std::vector<std::pair<int, int>> targets_;
    std::vector<Slot> slots_;
    // The lanes opened under rows: each row's and how many levels, by row.
    std::vector<std::pair<int, int>> lanes_;
    int headerLevels_ = 1;
    bool trimmed_ = false;
    std::vector<qreal> headerWidths_; // of the items of the picture laid out
    std::array<QPointF, ListSource::PointerCount> shifts_{};
};
