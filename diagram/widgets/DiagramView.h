#pragma once
// The diagram itself: a scrolling, zooming view of a list picture that draws
// only the rows in sight, with a focused node the keyboard moves.

#include "diagram/drawing/DiagramPainter.h"
#include "diagram/replay/ListPicture.h"

#include <QAbstractScrollArea>
#include <QVariantAnimation>

#include <array>
#include <functional>
#include <vector>

class DiagramView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit DiagramView(QWidget *parent = nullptr);

    // `glide`: the tags that move slide to their new places, for a moment.
    void setPicture(ListPicture picture, bool glide = false);
    static constexpr int glideMs = 180;
    bool gliding() const { return glide_.state() == QAbstractAnimation::Running; }
    const ListPicture &picture() const { return picture_; }

    qreal zoom() const { return zoom_; }
    void setZoom(qreal zoom);
    // The zoom at which the whole list is in sight, within the zoom's range.
    void zoomToFit();
    static constexpr qreal minZoom = 0.1, maxZoom = 4.0, zoomStep = 1.25;

    // The focused place: one of the list's, or past them one of the nodes
    // outside the list drawn (count() + j for loose node j); -1 for none.
    int focusedNode() const { return focus_; }
    // Focuses place i (clamped to the places) and, unless told not to,
    // scrolls it into sight.
    void focusNode(int i, bool scroll = true);
    // The list's places and the nodes outside it that are drawn.
    int places() const;
    // Scrolls as little as brings `parts` (in the picture's coordinates, zoom
    // 1) into sight: as many of them as fit together, in their order; with
    // `atRowTop`, a little more where that puts a row's top at the top edge.
    void reveal(const std::vector<QRectF> &parts, bool atRowTop = false);
    // The height, frame included, that shows `rows` rows of nodes at the
    // zoom, with room around them.
    int heightShowingRows(int rows) const;

    const DiagramPainter &painter() const { return painter_; }
    // See DiagramPainter::setLooseRow.
    void setLooseRow(bool kept);
    void scrollToTop();
    // Draws the rows crossing `rect` (in the picture's coordinates, zoom 1).
    void render(QPainter &painter, const QRectF &rect) const;
    // The part of the picture in sight, at zoom 1.
    QRectF visiblePart() const;
    // The height that shows the header and the list's first row whole in a
    // view `width` wide, its frame and a scroll bar under the picture
    // included, at zoom 1: zoomed in, the rest of the window keeps its room.
    int heightShowingFirstRow(int width) const;

    // Runs a step, a find, a zoom or an answer with the room for it asked
    // for first; running short shows the error box. Whether it ran to its end.
    bool runGuarded(const std::function<void()> &step) const;

    // What a screen reader says of place i: its value (invisible characters
    // in words), its place and where its next leads, by value and place;
    // then its pointers, what the command made of it and its address.
    QString spokenName(int i) const;
    QString spokenDetails(int i) const;
    // Where place i is drawn, in the viewport; the place at a point there, or -1.
    QRect placeRect(int i) const;
    int placeAt(QPoint viewportPoint) const;

    // While picking, a click on a node, Return on the focused one, or N for
    // null says which node the learner picks; the focus starts at the first
    // node. `question` is what a screen reader is told as the picking
    // starts, with the focused node.
    void setPicking(bool on, const QString &question = {});
    // The question a screen reader hears before the focused node, until
    // the focus moves on.
    const QString &announcement() const { return announcement_; }

signals:
    void picked(ListSource::Node node);
    // The room or the zoom changed: what was brought into sight may not be.
    void reframed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // The font the diagram is painted in: scalable on a scaled screen.
    QFont paintedFont() const;
    void relayout();
    void updateScrollBars();
    QPointF toPicture(QPointF viewportPoint) const;
    ListSource::Node nodeAt(int place) const;
    QRectF boxAt(int place) const;

    ListPicture picture_;
    DiagramPainter painter_;
    qreal zoom_ = 1.0;
    int focus_ = -1;
    bool picking_ = false;
    QString announcement_;
    QVariantAnimation glide_;
    std::array<QPointF, ListSource::PointerCount> glideFrom_{};
};
