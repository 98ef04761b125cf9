#include "diagram/widgets/DiagramView.h"

#include "diagram/widgets/Accessible.h"
#include "platform/Application.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>

DiagramView::DiagramView(QWidget *parent) : QAbstractScrollArea(parent), painter_(paintedFont())
{
    Accessible::install();
    glide_.setStartValue(1.0);
    glide_.setEndValue(0.0);
    glide_.setDuration(glideMs);
    glide_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &left) {
        std::array<QPointF, ListSource::PointerCount> shifts;
        for (std::size_t k = 0; k < shifts.size(); ++k)
            shifts[k] = glideFrom_[k] * left.toReal();
        painter_.setTagShifts(shifts);
        viewport()->update();
    });
    painter_.setColors(Colors::of(palette()));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setAccessibleName(tr("List diagram"));
    setAccessibleDescription(tr("Arrows, Home, End, PgUp and PgDn move from node to node; Up from the first row "
                                "goes to the nodes outside the list."));
}

void DiagramView::setPicture(ListPicture picture, bool glide)
{
    // Each moved tag starts where it was, relative to where it goes.
    glide_.stop();
    glideFrom_ = {};
    painter_.setTagShifts({});
    // Where the tags were, in the old picture's layout; then the new one's.
    std::array<std::optional<QPointF>, ListSource::PointerCount> from;
    for (int k = 0; glide && picture.source && picture_.source && k < ListSource::PointerCount; ++k)
        from[std::size_t(k)] = painter_.tagAnchor(picture_, ListSource::Pointer(k));
    picture_ = std::move(picture);
    painter_.setLoose(picture_);
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto to = painter_.tagAnchor(picture_, ListSource::Pointer(k));
        if (from[std::size_t(k)] && to)
            glideFrom_[std::size_t(k)] = *from[std::size_t(k)] - *to;
    }
    if (std::any_of(glideFrom_.begin(), glideFrom_.end(), [](QPointF p) { return !p.isNull(); }))
        glide_.start();
    focus_ = places() ? std::clamp(focus_, 0, places() - 1) : -1;
    relayout();
}

void DiagramView::setLooseRow(bool kept)
{
    if (painter_.looseRow() == kept)
        return;
    painter_.setLooseRow(kept);
    relayout();
}

void DiagramView::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

void DiagramView::setZoom(qreal zoom)
{
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (zoom == zoom_)
        return;
    // The node in focus, or the top of what is in sight, stays in sight.
    zoom_ = zoom;
    relayout();
    if (focus_ >= 0)
        focusNode(focus_);
    emit reframed();
}

void DiagramView::zoomToFit()
{
    // The largest zoom up to 1 at which every row is in sight: height shrinks
    // with the zoom and the rows get longer, so halve the interval.
    const QSize room = viewport()->size();
    // Tries the zoom on a copy, so that painter_ keeps its columns. A viewport 800 pixels wide has
    // room for 1600 units at zoom 0.5.
    auto fits = [&](qreal z) {
        DiagramPainter p = painter_; // with its nodes outside the list
        p.setColumns(p.columnsFor(room.width() / z));
        return p.size(picture_.count()).height() * z <= room.height();
    };
    qreal lo = minZoom, hi = 1.0;
    if (fits(hi)) {
        setZoom(hi);
        return;
    }
    // Twenty halvings narrow the interval of 0.9 to less than a millionth. lo is the end to use:
    // it has been found to fit, or is still minZoom, where a longer list has to be scrolled.
    for (int step = 0; step < 20; ++step) {
        const qreal mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    setZoom(lo);
}

int DiagramView::places() const
{
    return picture_.count() + std::min(int(picture_.loose.size()), painter_.looseCount());
}

ListSource::Node DiagramView::nodeAt(int place) const
{
    return place < picture_.count() ? picture_.nodes[std::size_t(place)] : picture_.loose[std::size_t(place - picture_.count())];
}

QRectF DiagramView::boxAt(int place) const
{
    return place < picture_.count() ? painter_.boxOf(place) : painter_.looseBoxOf(place - picture_.count());
}

void DiagramView::focusNode(int i, bool scroll)
{
    if (places() == 0)
        return;
    const int was = focus_;
    focus_ = std::clamp(i, 0, places() - 1);
    if (scroll)
        reveal({painter_.cellOf(boxAt(focus_))});
    viewport()->update();
    // The node the focus moves to is spoken, the question before it no more.
    if (focus_ != was) {
        announcement_.clear();
        if (hasFocus())
            Accessible::focusChild(this, focus_);
    }
}

void DiagramView::setPicking(bool on, const QString &question)
{
    picking_ = on;
    announcement_ = on ? question : QString();
    // The keys pick from the list's first node: left where the last step put
    // it, the focus is often on the answer. Said with the question, not before.
    if (on && places() > 0) {
        focus_ = 0;
        viewport()->update();
    }
    // Already focused, the view is said again, the question first; given
    // the focus, it is said as it gets it.
    if (!announcement_.isEmpty() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void DiagramView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Once Qt has said the view, its focused node; a question waiting is
    // said with the view, and the node in it.
    if (announcement_.isEmpty())
        QMetaObject::invokeMethod(this, [this] {
            if (hasFocus() && focus_ >= 0 && announcement_.isEmpty())
                Accessible::focusChild(this, focus_);
        }, Qt::QueuedConnection);
}

void DiagramView::reveal(const std::vector<QRectF> &parts, bool atRowTop)
{
    // As many of the parts as fit together, in their order; the first one
    // alone when it does not fit, its top left then.
    constexpr qreal room = 8;
    const QRectF seen = visiblePart();
    QRectF wanted;
    // A part that fits only without the room around it comes in without it.
    for (const QRectF &part : parts) {
        if (part.isEmpty())
            continue;
        for (const QRectF &taken : {part.adjusted(-room, -room, room, room), part}) {
            const QRectF both = wanted.isNull() ? taken : wanted.united(taken);
            if (wanted.isNull() || (both.width() <= seen.width() && both.height() <= seen.height())) {
                wanted = both;
                break;
            }
        }
    }
    if (wanted.isNull())
        return;
    auto *v = verticalScrollBar();
    auto *h = horizontalScrollBar();
    // The least scroll that brings it in: its far edge first, then its near one.
    qreal top = seen.top(), left = seen.left();
    if (wanted.bottom() > seen.bottom())
        top = wanted.bottom() - seen.height();
    if (wanted.top() < top)
        top = wanted.top();
    // A top edge across a row's tags, or the header's, shows half of each:
    // it goes above them, or below, where what is wanted still fits and the
    // scroll reaches.
    if (atRowTop && top != seen.top() && top > 0) {
        const DiagramPainter::Cells &cells = painter_.cells();
        const bool header = top < painter_.rowTop(0);
        const qreal tags = header ? 0 : painter_.rowTop(painter_.rowAtY(top)) + cells.addressHeight + cells.boxHeight;
        const qreal end = header ? painter_.tagLine() : tags + cells.tagsHeight;
        const qreal last = v->maximum() / zoom_;
        if (top > tags && top < end)
            for (const qreal edge : {tags, end})
                if (edge <= wanted.top() && edge + seen.height() >= wanted.bottom() && edge <= last) {
                    top = edge;
                    break;
                }
    }
    if (wanted.right() > seen.right())
        left = wanted.right() - seen.width();
    if (wanted.left() < left)
        left = wanted.left();
    if (top != seen.top())
        v->setValue(top < seen.top() ? int(std::floor(top * zoom_)) : int(std::ceil(top * zoom_)));
    if (left != seen.left())
        h->setValue(left < seen.left() ? int(std::floor(left * zoom_)) : int(std::ceil(left * zoom_)));
    viewport()->update();
}

QString DiagramView::spokenName(int i) const
{
    if (i < 0 || i >= places())
        return tr("The list is empty");
    auto heard = [](const Text &value) { return quotedValue(value, heardValue); };
    const int count = picture_.count();
    const ListSource::Node node = nodeAt(i), following = picture_.source->next(node);
    // Where next leads, by the value and place there.
    QString next = QStringLiteral("null");
    if (following) {
        const int at = i + 1 < count && picture_.nodes[std::size_t(i + 1)] == following ? i + 1 : picture_.placeOf(following);
        next = at >= 0 ? tr("%1, node %2").arg(heard(picture_.source->value(following)), QString::number(at + 1))
                       : heard(picture_.source->value(following));
    }
    if (i >= count)
        return tr("%1, node outside the list, %2 of %3, next → %4")
            .arg(heard(picture_.source->value(node)), QString::number(i - count + 1), QString::number(places() - count), next);
    return tr("%1, node %2 of %3, next → %4")
        .arg(heard(picture_.valueOf(i)), QString::number(i + 1), QString::number(count), next);
}

QString DiagramView::spokenDetails(int i) const
{
    if (i < 0 || i >= places())
        return {};
    const int count = picture_.count();
    const bool outside = i >= count;
    const int j = i - count;
    const ListSource::Node node = nodeAt(i), following = picture_.source->next(node);
    QStringList pointers;
    for (int k = 0; k < ListSource::PointerCount; ++k)
        if (outside ? picture_.looseTags[std::size_t(k)] == j : picture_.tags[std::size_t(k)] == i)
            pointers << ListSource::name(ListSource::Pointer(k));
    for (const ListPicture::LocalTag &l : picture_.locals)
        if (outside ? l.loose == j : l.place == i)
            pointers << l.name;
    QStringList said;
    if (!pointers.isEmpty())
        said << tr("Pointing here: %1.").arg(pointers.join(QStringLiteral(", ")));
    if (outside)
        said << (picture_.freed == j ? tr("Freed.") : tr("Not in the list."));
    else if (picture_.freedInList == i)
        said << tr("Freed.");
    if (!outside && picture_.matched == i)
        said << tr("Equal to E.");
    if (!outside && picture_.added == i)
        said << tr("Linked in after the node equal to E.");
    if (!outside && i < picture_.visited && picture_.matched != i)
        said << tr("Passed by the search.");
    if (picture_.changedLink == node)
        said << tr("Its link has just changed.");
    said << tr("Address %1, next %2.")
                .arg(picture_.source->address(node), following ? picture_.source->address(following) : QStringLiteral("null"));
    return said.join(QLatin1Char(' '));
}

QRect DiagramView::placeRect(int i) const
{
    if (i < 0 || i >= places())
        return {};
    const QRectF box = boxAt(i);
    return QRectF(box.topLeft() * zoom_ - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()),
                  box.size() * zoom_)
        .toAlignedRect();
}

int DiagramView::placeAt(QPoint viewportPoint) const
{
    const QPointF at = toPicture(viewportPoint);
    if (const int i = painter_.placeAt(at, picture_.count()); i >= 0)
        return i;
    const int j = painter_.looseAt(at);
    return j >= 0 && picture_.count() + j < places() ? picture_.count() + j : -1;
}

QRectF DiagramView::visiblePart() const
{
    return QRectF(horizontalScrollBar()->value() / zoom_, verticalScrollBar()->value() / zoom_,
                  viewport()->width() / zoom_, viewport()->height() / zoom_);
}

void DiagramView::render(QPainter &painter, const QRectF &rect) const
{
    const auto [firstRow, lastRow] = painter_.rowsIn(rect, picture_.count());
    painter_.paint(painter, picture_, firstRow, lastRow, hasFocus() ? focus_ : -1, zoom_);
}

void DiagramView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    // Moved before it is scaled, as the scroll is in pixels: at zoom 2, scrolled by 300, the
    // picture's 200 lands at 100. toPicture undoes the same two steps and has to change with them.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(zoom_, zoom_);
    render(painter, visiblePart());
}

QFont DiagramView::paintedFont() const
{
    return devicePixelRatioF() != 1 ? DiagramPainter::scalable(font()) : font();
}

void DiagramView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Cells follow the font and colours the palette: a new painter for either.
    if (event->type() != QEvent::FontChange && event->type() != QEvent::PaletteChange)
        return;
    DiagramPainter fresh(paintedFont());
    fresh.setColors(Colors::of(palette()));
    fresh.setLooseRow(painter_.looseRow());
    fresh.setLoose(picture_);
    painter_ = fresh;
    relayout();
    if (focus_ >= 0)
        focusNode(focus_);
}

void DiagramView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    emit reframed();
}

void DiagramView::relayout()
{
    // Columns first, since the picture's height depends on them. A range set next may show or hide
    // a scroll bar, which resizes the viewport and leads back here through resizeEvent.
    painter_.setColumns(painter_.columnsFor(viewport()->width() / zoom_));
    updateScrollBars();
    viewport()->update();
}

int DiagramView::heightShowingRows(int rows) const
{
    constexpr qreal room = 8; // as reveal() leaves
    const bool across = horizontalScrollBar()->maximum() > 0;
    return int(std::ceil((rows * painter_.cells().height() + 2 * room) * zoom_)) + 2 * frameWidth()
           + (across ? horizontalScrollBar()->sizeHint().height() : 0);
}

int DiagramView::heightShowingFirstRow(int width) const
{
    const int frame = 2 * frameWidth();
    DiagramPainter laidOut = painter_;
    laidOut.setColumns(laidOut.columnsFor(width - frame));
    const int firstRow = std::clamp(picture_.count(), 1, laidOut.columns());
    return int(std::ceil(laidOut.size(firstRow).height())) + frame + horizontalScrollBar()->sizeHint().height();
}

void DiagramView::updateScrollBars()
{
    const QSizeF size = painter_.size(picture_.count()) * zoom_;
    const QSize room = viewport()->size();
    // The range is what does not fit: 1000 pixels in a room of 600 scroll from 0 to 400, and a
    // smaller picture gives 0.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.width())) - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.height())) - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    // Half a cell; the added pixel keeps the step above zero at any zoom.
    verticalScrollBar()->setSingleStep(int(painter_.cells().height() * zoom_ / 2) + 1);
}

QPointF DiagramView::toPicture(QPointF p) const
{
    return QPointF((p.x() + horizontalScrollBar()->value()) / zoom_,
                   (p.y() + verticalScrollBar()->value()) / zoom_);
}

void DiagramView::keyPressEvent(QKeyEvent *event)
{
    const int columns = painter_.columns();
    const int pageRows = std::max(1, int(visiblePart().height() / painter_.cells().height()));
    const int at = std::max(focus_, 0), count = picture_.count();
    // The nodes outside the list come after its last one, Left and Right
    // going on to them, and Up from the first row; up or down from one, its
    // place beside the list. Up and down in the list stay in it.
    const bool outside = at >= count, anyOutside = places() > count;
    const int beside = outside && anyOutside ? std::max(painter_.looseAnchorOf(at - count), 0) : 0;
    auto inList = [count](int i) { return std::clamp(i, 0, std::max(count - 1, 0)); };
    int to = -1;
    switch (event->key()) {
    case Qt::Key_Left: to = at - 1; break;
    case Qt::Key_Right: to = focus_ < 0 ? 0 : at + 1; break;
    case Qt::Key_Up: to = outside ? beside : at < columns && anyOutside ? count : inList(at - columns); break;
    case Qt::Key_Down: to = outside ? beside : inList(at + columns); break;
    case Qt::Key_PageUp: to = inList(at - columns * pageRows); break;
    case Qt::Key_PageDown: to = inList(at + columns * pageRows); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (picking_ && focus_ >= 0) {
            emit picked(nodeAt(focus_));
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    case Qt::Key_N:
        if (picking_ && event->modifiers() == Qt::NoModifier) {
            emit picked(nullptr);
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    Application.Guarded([&] { focusNode(to); });
}

void DiagramView::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = toPicture(event->position());
    // Found before focusNode, which may scroll the picture away from under the mouse.
    const int i = painter_.placeAt(at, picture_.count());
    if (i >= 0)
        Application.Guarded([&] { focusNode(i); });
    if (picking_) {
        // Nodes outside the list are picked too.
        if (const int j = painter_.looseAt(at); j >= 0 && i < 0 && j < int(picture_.loose.size())) {
            emit picked(picture_.loose[std::size_t(j)]);
            return;
        }
        if (i >= 0)
            emit picked(picture_.nodes[std::size_t(i)]);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

bool DiagramView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPointF at = toPicture(help->pos());
        const int i = painter_.placeAt(at, picture_.count());
        const auto tag = picture_.source ? painter_.tagAt(picture_, at) : std::nullopt;
        if (tag && !picture_.source->job(*tag).isEmpty()) {
            QToolTip::showText(help->globalPos(), picture_.source->job(*tag), viewport());
        } else if (i >= 0) {
            // The whole value, as far as a tooltip can sensibly hold it.
            const QString value = shortenedValue(picture_.valueOf(i), tipUpTo);
            const QString tip = tipText({picture_.source->address(picture_.nodes[std::size_t(i)]), tr("value: «%1»").arg(value)});
            QToolTip::showText(help->globalPos(), tip, viewport());
        } else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool DiagramView::runGuarded(const std::function<void()> &step) const
{
    bool done = false;
    // A vector of 8-byte places that doubles holds 8 old and 16 new bytes for each node, hence 24,
    // with 4 MiB on top: a million nodes ask for 28,194,304 bytes. Asking inside the guard lets a
    // shortage end like one in the step itself, with done still false.
    Application.Guarded([&] {
        // A step, a find or a zoom may build the picture's index anew (a
        // node's place, 8 bytes, in a vector that may double) and paints what
        // is in sight: the room is asked for first, as Qt's painting cannot
        // recover from running short.
        Memory::ensureAvailable(std::size_t(std::max(picture_.count(), 0)) * 24 + (std::size_t(4) << 20));
        step();
        done = true;
    });
    return done;
}
