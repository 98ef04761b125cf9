#include "diagram/drawing/DiagramPainter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

void arrowHead(QPainter &painter, QPointF tip, QPointF from)
{
    const QLineF back(tip, from);
    const qreal size = 7;
    QLineF a = back, b = back;
    a.setLength(size);
    b.setLength(size);
    a.setAngle(back.angle() + 25);
    b.setAngle(back.angle() - 25);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(QPolygonF({tip, a.p2(), b.p2()}));
}

// The value in `rect`, cut with an ellipsis where it is too wide, with the
// marks of invisible characters in a colour of their own.
void drawValue(QPainter &painter, const QRectF &rect, const Text &value, const Colors::Scheme &colors)
{
    const QFontMetricsF metrics(painter.font());
    const ElidedValue shown = elidedValue(value, metrics, rect.width());
    const QString &elided = shown.text;
    // Elision keeps a beginning of the text, so places still match.
    const QString &marked = shown.beginning.text;
    const std::vector<bool> &isMark = shown.beginning.isMark;
    qreal x = rect.left();
    const qreal baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    for (qsizetype i = 0; i < elided.size();) {
        const bool mark = i < marked.size() && elided[i] == marked[i] && isMark[std::size_t(i)];
        qsizetype j = i + 1;
        while (j < elided.size() && (j < marked.size() && elided[j] == marked[j] && isMark[std::size_t(j)]) == mark)
            ++j;
        const QString run = elided.mid(i, j - i);
        painter.setPen(mark ? colors.mark : colors.ink);
        painter.drawText(QPointF(x, baseline), run);
        x += metrics.horizontalAdvance(run);
        i = j;
    }
}

} // namespace

DiagramPainter::DiagramPainter(const QFont &font) : font_(font), small_(font), colors_(Colors::paper())
{
    small_.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 8);
    if (font.pointSizeF() <= 0)
        small_.setPixelSize(std::max(8, qRound(font.pixelSize() * 0.85)));
    // At the usual 9 or 10 points: a 28 px box, 250 px a node with its arrow.
    const QFontMetricsF line(font_), small(small_);
    // The widest address: "0x" and twelve hex digits (user space on x86-64 and arm64).
    qreal digit = 0;
    for (const QChar c : QStringLiteral("0123456789abcdef"))
        digit = std::max(digit, small.horizontalAdvance(c));
    const qreal address = small.horizontalAdvance(QStringLiteral("0x")) + 12 * digit;
    cells_.margin = std::round(line.height());
    cells_.addressHeight = std::ceil(small.height() + 2);
    cells_.tagsHeight = std::ceil(small.height() + 8);
    cells_.tagLine = std::ceil(cells_.margin / 2 + cells_.tagsHeight + 6);
    cells_.nextWidth = std::ceil(std::max(address + 12, 8 * line.averageCharWidth()));
    cells_.valueWidth = std::ceil(cells_.nextWidth + line.averageCharWidth() * 2);
    cells_.boxHeight = std::ceil(line.height() * 1.9);
    cells_.rowGap = std::ceil(small.height() * 1.5);
    cells_.arrowGap = std::ceil(line.height() * 2.6);
}

int DiagramPainter::columnsFor(qreal width) const
{
    return std::max(1, int(std::floor((width - 2 * cells_.margin + cells_.arrowGap) / cells_.width())));
}

QSizeF DiagramPainter::size(int count) const
{
    const int rows = std::max(1, (count + columns_ - 1) / columns_);
    return {2 * cells_.margin + columns_ * cells_.width() - cells_.arrowGap, header() + 2 * cells_.margin + rows * cells_.height()};
}

QRectF DiagramPainter::boxOf(int i) const
{
    const int row = i / columns_ - originRow_, column = i % columns_;
    return {cells_.margin + column * cells_.width(), header() + cells_.margin + row * cells_.height() + cells_.addressHeight,
            cells_.valueWidth + cells_.nextWidth, cells_.boxHeight};
}

QRectF DiagramPainter::looseBoxOf(int j) const
{
    return {cells_.margin + j * cells_.width(), cells_.tagLine + cells_.addressHeight, cells_.valueWidth + cells_.nextWidth, cells_.boxHeight};
}

QRectF DiagramPainter::valueFieldOf(int i) const
{
    QRectF r = boxOf(i);
    r.setWidth(cells_.valueWidth);
    return r;
}

QRectF DiagramPainter::nextFieldOf(int i) const
{
    QRectF r = boxOf(i);
    r.setLeft(r.left() + cells_.valueWidth);
    return r;
}

int DiagramPainter::placeAt(QPointF point, int count) const
{
    const int row = int(std::floor((point.y() - header() - cells_.margin) / cells_.height())) + originRow_;
    const int column = int(std::floor((point.x() - cells_.margin) / cells_.width()));
    if (row < 0 || column < 0 || column >= columns_)
        return -1;
    const qint64 i = qint64(row) * columns_ + column;
    if (i >= count || !boxOf(int(i)).contains(point))
        return -1;
    return int(i);
}

std::pair<int, int> DiagramPainter::rowsIn(const QRectF &rect, int count) const
{
    const int rows = std::max(1, (count + columns_ - 1) / columns_);
    auto rowAt = [&](qreal y) {
        return std::clamp(int(std::floor((y - header() - cells_.margin) / cells_.height())) + originRow_, 0, rows - 1);
    };
    return {rowAt(rect.top()), rowAt(rect.bottom())};
}

void DiagramPainter::paint(QPainter &painter, const ListPicture &picture, int firstRow, int lastRow,
                           int focus, qreal zoom) const
{
    // Below this zoom text is too small to read; boxes and links are enough.
    constexpr qreal detail = 0.4;
    const bool text = zoom >= detail;
    painter.setRenderHint(QPainter::Antialiasing, text);
    if (!picture.source)
        return;
    if (firstRow == 0 && text)
        paintHeader(painter, picture);
    if (firstRow == 0)
        paintLoose(painter, picture);
    const int count = picture.count();
    const int first = firstRow * columns_;
    const int end = std::min(count, (lastRow + 1) * columns_);
    for (int i = first; i < end; ++i)
        paintLink(painter, picture, i);
    // The link into the first node shown comes from the row above.
    if (first > 0 && first < count)
        paintLink(painter, picture, first - 1);
    for (int i = first; i < end; ++i) {
        paintNode(painter, picture, i, text);
        if (text)
            paintTags(painter, picture, i);
    }
    if (focus >= first && focus < end) {
        painter.setPen(QPen(colors_.mark, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(boxOf(focus).adjusted(-4, -4, 4, 4));
    }
}

void DiagramPainter::paintNode(QPainter &painter, const ListPicture &picture, int i, bool text) const
{
    QColor fill = colors_.plain;
    if (i == picture.matched)
        fill = colors_.matched;
    else if (i == picture.added)
        fill = colors_.added;
    else if (i < picture.visited)
        fill = colors_.visited;
    paintBox(painter, boxOf(i), picture, picture.nodes[std::size_t(i)], fill, text);
}

void DiagramPainter::paintBox(QPainter &painter, const QRectF &box, const ListPicture &picture,
                              ListSource::Node node, const QColor &fill, bool text) const
{
    painter.setPen(QPen(colors_.ink, 1));
    painter.setBrush(fill);
    // On the pixels' middles: a line on their edges is smeared over two half-tones.
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF value(box.left(), box.top(), cells_.valueWidth, box.height());
    const QRectF next(box.left() + cells_.valueWidth, box.top(), box.width() - cells_.valueWidth, box.height());
    painter.drawLine(next.topLeft() + QPointF(0.5, 0), next.bottomLeft() + QPointF(0.5, 0));
    if (!text)
        return;

    painter.setFont(small_);
    painter.setPen(colors_.faint);
    painter.drawText(QRectF(box.left(), box.top() - cells_.addressHeight, box.width(), cells_.addressHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, addressText(node));

    painter.setFont(font_);
    // Within its field: a letter under dozens of accents reaches far above
    // and below its line, across the rows around it.
    painter.save();
    painter.setClipRect(value, Qt::IntersectClip);
    const Text &shown = picture.source->value(node);
    if (shown.empty()) {
        // An empty value says so: a blank box looks like one not drawn yet.
        painter.setFont(small_);
        painter.setPen(colors_.mark);
        painter.drawText(value, Qt::AlignCenter, QCoreApplication::translate("DiagramPainter", "(empty)"));
    } else {
        drawValue(painter, value.adjusted(5, 0, -4, 0), shown, colors_);
    }
    painter.restore();

    painter.setFont(small_);
    const ListSource::Node following = picture.source->next(node);
    if (following) {
        painter.setPen(colors_.ink);
        painter.drawText(next.adjusted(4, 0, -4, 0), Qt::AlignCenter, addressText(following));
    } else {
        // The null mark: the field struck through, as textbooks draw it.
        painter.setPen(QPen(colors_.faint, 1));
        painter.drawLine(next.bottomLeft(), next.topRight());
        painter.setPen(colors_.ink);
        painter.drawText(next, Qt::AlignCenter, QStringLiteral("null"));
    }
}

void DiagramPainter::paintLoose(QPainter &painter, const ListPicture &picture) const
{
    const bool text = true;
    for (int j = 0; j < int(picture.loose.size()); ++j) {
        const ListSource::Node node = picture.loose[std::size_t(j)];
        const QRectF box = looseBoxOf(j);
        // Its link: straight down into the list's first row, or down the
        // margin and into the node further on.
        const ListSource::Node following = picture.source->next(node);
        const int to = picture.placeOf(following);
        // A node let go of links nothing: its memory is no longer the program's.
        if (to >= 0 && j != picture.freed) {
            const QRectF target = boxOf(to);
            const QPointF start(box.left() + cells_.valueWidth + (box.width() - cells_.valueWidth) / 2, box.center().y());
            const QPointF tip(target.center().x(), target.top() - cells_.addressHeight);
            painter.setPen(QPen(colors_.ink, 1.2, Qt::DashLine));
            painter.setBrush(colors_.ink);
            painter.drawEllipse(start, 2.5, 2.5);
            QPainterPath path(start);
            const qreal aboveTarget = tip.y() - cells_.rowGap / 2;
            path.lineTo(start.x(), aboveTarget);
            path.lineTo(tip.x(), aboveTarget);
            path.lineTo(tip);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
            painter.setPen(QPen(colors_.ink, 1.2));
            arrowHead(painter, tip, QPointF(tip.x(), aboveTarget));
        }
        paintBox(painter, box, picture, node, j == picture.freed ? colors_.freed : colors_.loose, text);
        paintTagsUnder(painter, picture, box, picture.looseTags, j);
    }
}

void DiagramPainter::paintLink(QPainter &painter, const ListPicture &picture, int i) const
{
    if (i + 1 >= picture.count())
        return;
    const QRectF from = nextFieldOf(i), to = boxOf(i + 1);
    const QPointF start(from.center().x(), from.center().y());
    painter.setPen(QPen(colors_.ink, 1.2));
    painter.setBrush(colors_.ink);
    painter.drawEllipse(start, 2.5, 2.5);
    if (to.top() == from.top()) {
        const QPointF tip(to.left(), to.center().y());
        painter.drawLine(start, tip);
        arrowHead(painter, tip, start);
        return;
    }
    // The link runs down to the gap between the rows, back to the left, and
    // into the first node of the next row.
    const qreal gapY = from.bottom() + cells_.tagsHeight + cells_.rowGap / 2;
    const qreal leftX = cells_.margin / 2;
    const QPointF tip(to.left(), to.center().y());
    QPainterPath path(start);
    path.lineTo(start.x(), gapY);
    path.lineTo(leftX, gapY);
    path.lineTo(leftX, tip.y());
    path.lineTo(tip);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    arrowHead(painter, tip, QPointF(leftX, tip.y()));
}

void DiagramPainter::drawTag(QPainter &painter, const QRectF &rect, const ListPicture &picture,
                             ListSource::Pointer which) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors_.tag[which]);
    painter.drawRoundedRect(rect, 4, 4);
    painter.setPen(colors_.tagText[which]);
    painter.drawText(rect, Qt::AlignCenter, picture.source->name(which));
}

void DiagramPainter::paintTags(QPainter &painter, const ListPicture &picture, int i) const
{
    paintTagsUnder(painter, picture, boxOf(i), picture.tags, i);
}

void DiagramPainter::paintTagsUnder(QPainter &painter, const ListPicture &picture, const QRectF &box,
                                    const std::array<int, ListSource::PointerCount> &tags, int i) const
{
    painter.setFont(small_);
    const QFontMetricsF metrics(small_);
    qreal x = box.left();
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        if (tags[std::size_t(k)] != i)
            continue;
        const auto which = ListSource::Pointer(k);
        const qreal w = metrics.horizontalAdvance(picture.source->name(which)) + 10;
        const QRectF tag(x, box.bottom() + 5, w, cells_.tagsHeight - 6);
        painter.save();
        painter.translate(shifts_[std::size_t(k)]);
        // A notch that points up at the node.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors_.tag[which]);
        painter.drawPolygon(QPolygonF({QPointF(x + 6, tag.top()), QPointF(x + 10, box.bottom() + 1),
                                       QPointF(x + 14, tag.top())}));
        drawTag(painter, tag, picture, which);
        painter.restore();
        x += w + 4;
    }
}

std::optional<QPointF> DiagramPainter::tagAnchor(const ListPicture &picture, ListSource::Pointer which) const
{
    if (const int at = picture.tags[which]; at >= 0)
        return boxOf(at).topLeft();
    if (const int j = picture.looseTags[which]; j >= 0 && looseRow_)
        return looseBoxOf(j).topLeft();
    return std::nullopt;
}

void DiagramPainter::paintHeader(QPainter &painter, const ListPicture &picture) const
{
    painter.setFont(small_);
    const QFontMetricsF metrics(small_);
    qreal x = cells_.margin;
    const qreal top = cells_.margin / 2, height = cells_.tagsHeight - 4;
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto which = ListSource::Pointer(k);
        const int at = picture.tags[std::size_t(k)];
        // A node outside the list is drawn with its tag, when there is room for it.
        if (at >= 0 || (at == ListPicture::outside && looseRow_))
            continue;
        const qreal w = metrics.horizontalAdvance(picture.source->name(which)) + 10;
        drawTag(painter, QRectF(x, top, w, height), picture, which);
        x += w + 4;
        const QString says = at == ListPicture::null
            ? QStringLiteral("= null")
            : QStringLiteral("→ %1 %2").arg(addressText(picture.source->pointer(which)),
                                            QCoreApplication::translate("DiagramPainter", "(outside the list)"));
        painter.setPen(colors_.ink);
        const qreal sw = metrics.horizontalAdvance(says);
        painter.drawText(QRectF(x, top, sw + 2, height), Qt::AlignLeft | Qt::AlignVCenter, says);
        x += sw + 16;
    }
    if (picture.leftOut > 0) {
        // Counted outside the call: lupdate's parser stalls on a template's
        // angle brackets among translate()'s arguments.
        const int more = int(std::min<std::int64_t>(picture.leftOut, INT_MAX));
        painter.setPen(colors_.ink);
        painter.drawText(QPointF(x, top + height / 2 + metrics.ascent() / 2),
                         QCoreApplication::translate("DiagramPainter", "(%n more nodes of the old list not kept)", nullptr,
                                                     more));
    }
}
