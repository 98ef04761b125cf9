#include "diagram/drawing/DiagramPainter.h"

#include "lab/Diagnostics.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr qreal controlScale = 1.6;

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
    // Runs of text, of marks, and of control pictures (␀–␟, ␡): letters
    // stacked small in most fonts, drawn larger to read as the other marks do.
    enum Kind { Ink, Mark, Control };
    auto kindAt = [&](qsizetype i) {
        if (i >= marked.size() || elided[i] != marked[i] || !isMark[std::size_t(i)])
            return Ink;
        return elided[i] >= QChar(0x2400) && elided[i] <= QChar(0x2421) ? Control : Mark;
    };
    for (qsizetype i = 0; i < elided.size();) {
        const Kind kind = kindAt(i);
        qsizetype j = i + 1;
        while (j < elided.size() && kindAt(j) == kind)
            ++j;
        const QString run = elided.mid(i, j - i);
        painter.setPen(kind == Ink ? colors.ink : colors.mark);
        const bool control = kind == Control;
        if (control) {
            painter.save();
            QFont larger = painter.font();
            if (larger.pointSizeF() > 0)
                larger.setPointSizeF(larger.pointSizeF() * controlScale);
            else
                larger.setPixelSize(qRound(larger.pixelSize() * controlScale));
            painter.setFont(larger);
        }
        painter.drawText(QPointF(x, baseline), run);
        x += control ? QFontMetricsF(painter.font()).horizontalAdvance(run) : metrics.horizontalAdvance(run);
        if (control)
            painter.restore();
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

void DiagramPainter::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    layOut();
}

void DiagramPainter::setLooseRow(bool kept)
{
    looseRow_ = kept;
    layOut();
}

void DiagramPainter::setTrimmed(bool trimmed)
{
    trimmed_ = trimmed;
    layOut();
}

int DiagramPainter::looseAnchor(const ListPicture &picture, int j)
{
    const ListSource::Node next = picture.source->next(picture.loose[std::size_t(j)]);
    if (!next) {
        const int cursor = picture.tags[ListSource::Cursor];
        return cursor >= 0 ? cursor : beforeTheList;
    }
    // Its target is near where it goes: a search from the list's start.
    const int to = picture.placeOf(next);
    return to > 0 ? to - 1 : beforeTheList;
}

void DiagramPainter::setLoose(const ListPicture &picture)
{
    anchors_.clear();
    targets_.clear();
    for (int j = 0; picture.source && j < int(picture.loose.size()); ++j) {
        const int anchor = looseAnchor(picture, j);
        anchors_.push_back(anchor);
        const ListSource::Node next = picture.source->next(picture.loose[std::size_t(j)]);
        // Known from the anchor but for the list's first node and nodes outside it.
        int place = next && anchor >= 0 && anchor + 1 < picture.count() && picture.nodes[std::size_t(anchor) + 1] == next
                        ? anchor + 1
                        : (next ? picture.placeOf(next) : ListPicture::null);
        const auto other = std::find(picture.loose.begin(), picture.loose.end(), next);
        const int loose = place < 0 && next && other != picture.loose.end() ? int(other - picture.loose.begin()) : -1;
        targets_.emplace_back(place, loose);
    }
    layOut();
    // What the header holds depends on which nodes outside the list have room.
    headerWidths_.clear();
    for (const HeaderItem &item : headerItems(picture))
        headerWidths_.push_back(item.width);
}

void DiagramPainter::layOut()
{
    slots_.clear();
    lanes_.clear();
    headerLevels_ = trimmed_ ? 0 : 1;
    if (!looseRow_)
        return;
    // Each in the column of the place it goes after, or the next free one a
    // little to the right, or a level further down.
    for (const int anchor : anchors_) {
        const int row = anchor < 0 ? -1 : anchor / columns_;
        const int wanted = anchor < 0 ? 0 : anchor % columns_;
        auto taken = [&](int column, int level) {
            return std::any_of(slots_.begin(), slots_.end(), [&](const Slot &s) {
                return s.row == row && s.column == column && s.level == level;
            });
        };
        std::optional<Slot> found;
        for (int level = 0; !found; ++level)
            for (int column = wanted; column < std::min(columns_, wanted + ListSource::PointerCount) && !found; ++column)
                if (!taken(column, level))
                    found = Slot{row, column, level};
        slots_.push_back(*found);
    }
    for (const Slot &s : slots_) {
        if (s.row < 0) {
            headerLevels_ = std::max(headerLevels_, s.level + 1);
            continue;
        }
        const auto at = std::find_if(lanes_.begin(), lanes_.end(), [&](const auto &lane) { return lane.first == s.row; });
        if (at == lanes_.end())
            lanes_.emplace_back(s.row, s.level + 1);
        else
            at->second = std::max(at->second, s.level + 1);
    }
    std::sort(lanes_.begin(), lanes_.end());
}

int DiagramPainter::lanesBefore(int row) const
{
    int levels = 0;
    for (const auto &[under, count] : lanes_)
        if (under < row)
            levels += count;
    return levels;
}

qreal DiagramPainter::rowTop(int row) const
{
    return header() + cells_.margin
           + (qreal(row - originRow_) + lanesBefore(row) - lanesBefore(originRow_)) * cells_.height();
}

int DiagramPainter::rowAtY(qreal y, bool *inLane) const
{
    const qreal h = cells_.height();
    // From row 0's top, lanes counted.
    const qreal from0 = y - header() - cells_.margin + (originRow_ + lanesBefore(originRow_)) * h;
    if (inLane)
        *inLane = false;
    qreal passed = 0;
    for (const auto &[under, levels] : lanes_) {
        const qreal laneTop = (under + 1) * h + passed;
        if (from0 < laneTop)
            break;
        if (from0 < laneTop + levels * h) {
            if (inLane)
                *inLane = true;
            return under;
        }
        passed += levels * h;
    }
    return int(std::floor((from0 - passed) / h));
}

QSizeF DiagramPainter::size(int count) const
{
    const int rows = std::max(1, (count + columns_ - 1) / columns_);
    return {2 * cells_.margin + columns_ * cells_.width() - cells_.arrowGap,
            header() + 2 * cells_.margin + (rows + lanesBefore(rows)) * cells_.height()};
}

QRectF DiagramPainter::boxOf(int i) const
{
    const int row = i / columns_, column = i % columns_;
    return {cells_.margin + column * cells_.width(), rowTop(row) + cells_.addressHeight,
            cells_.valueWidth + cells_.nextWidth, cells_.boxHeight};
}

QRectF DiagramPainter::looseBoxOf(int j) const
{
    if (j < 0 || j >= int(slots_.size()))
        return {};
    const Slot &s = slots_[std::size_t(j)];
    const qreal top = s.row < 0 ? tagLine() : rowTop(s.row) + cells_.height();
    return {cells_.margin + s.column * cells_.width(), top + s.level * cells_.height() + cells_.addressHeight,
            cells_.valueWidth + cells_.nextWidth, cells_.boxHeight};
}

QRectF DiagramPainter::cellOf(const QRectF &box) const
{
    return box.adjusted(0, -cells_.addressHeight, 0, cells_.tagsHeight);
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
    bool inLane = false;
    const int row = rowAtY(point.y(), &inLane);
    const int column = int(std::floor((point.x() - cells_.margin) / cells_.width()));
    if (inLane || row < 0 || column < 0 || column >= columns_)
        return -1;
    const qint64 i = qint64(row) * columns_ + column;
    if (i >= count || !boxOf(int(i)).contains(point))
        return -1;
    return int(i);
}

int DiagramPainter::looseAt(QPointF point) const
{
    for (int j = 0; j < int(slots_.size()); ++j)
        if (looseBoxOf(j).contains(point))
            return j;
    return -1;
}

std::pair<int, int> DiagramPainter::rowsIn(const QRectF &rect, int count) const
{
    const int rows = std::max(1, (count + columns_ - 1) / columns_);
    return {std::clamp(rowAtY(rect.top()), 0, rows - 1), std::clamp(rowAtY(rect.bottom()), 0, rows - 1)};
}

// Arrows run in the gaps: between columns (or in the margins beside the first
// and the last), and between rows and lanes. A node's link leaves its next
// field to the right; it enters a node at the left edge (a link of the list
// at the middle, a link from below a quarter lower), or at the top edge
// above its next field, clear of the address, coming from above.
QRectF DiagramPainter::nullWordOf(const QRectF &next) const
{
    // As AlignCenter lays the word out: its advance wide, a line high.
    const QFontMetricsF metrics(small_);
    QRectF word(QPointF(), QSizeF(metrics.horizontalAdvance(QStringLiteral("null")), metrics.height()));
    word.moveCenter(next.center());
    return word.adjusted(-2, -1, 2, 1) & next.adjusted(1, 1, -1, -1);
}

QPointF DiagramPainter::nextMiddleOf(const QRectF &box) const
{
    return {box.left() + cells_.valueWidth + (box.width() - cells_.valueWidth) / 2, box.center().y()};
}

qreal DiagramPainter::rightChannel(const QRectF &box) const
{
    const int column = int(std::lround((box.left() - cells_.margin) / cells_.width()));
    return box.right() + (column + 1 < columns_ ? cells_.arrowGap : cells_.margin) / 2;
}

qreal DiagramPainter::leftChannel(const QRectF &box) const
{
    return box.left() - (box.left() - cells_.margin < 1 ? cells_.margin : cells_.arrowGap) / 2;
}

QPolygonF DiagramPainter::route(const QRectF &from, const QRectF &to, bool loose, bool mayDrop) const
{
    // From the next field's right edge: nothing is drawn over a node, whatever its fill.
    const QPointF dot(from.right(), from.center().y());
    // A link from outside the list keeps a little apart from the list's own
    // in a gap they share.
    const qreal apart = loose ? std::floor(std::min(cells_.rowGap, cells_.margin) / 4) : 0;
    const qreal aboveTo = to.top() - cells_.addressHeight - cells_.rowGap / 2;
    if (std::abs(from.top() - to.top()) < 0.5 && to.left() > from.right() && to.left() - from.right() <= cells_.arrowGap + 0.5)
        return QPolygonF({dot, QPointF(to.left(), dot.y())});
    if (to.top() > from.bottom()) {
        if (!loose) {
            // The end of a row to the next row's start, by the channel above it.
            const qreal x = rightChannel(from), back = leftChannel(to);
            return QPolygonF({dot, QPointF(x, dot.y()), QPointF(x, aboveTo), QPointF(back, aboveTo),
                              QPointF(back, to.center().y()), QPointF(to.left(), to.center().y())});
        }
        // Down into the top edge, above the target's next field.
        const qreal x = nextMiddleOf(to).x();
        if (mayDrop && std::abs(x - nextMiddleOf(from).x()) < 0.5)
            return QPolygonF({QPointF(x, from.bottom()), QPointF(x, to.top())});
        const qreal out = rightChannel(from) + apart, y = aboveTo + apart;
        return QPolygonF({dot, QPointF(out, dot.y()), QPointF(out, y), QPointF(x, y), QPointF(x, to.top())});
    }
    // Up (or along the same lane) into the left edge, below its middle where
    // the list's own link enters, a head's width and more apart.
    const qreal out = rightChannel(from), in = leftChannel(to);
    const qreal entry = to.center().y() + std::min(to.height() / 2 - 3, std::max<qreal>(to.height() / 4, 8));
    if (std::abs(out - in) < 0.5)
        return QPolygonF({dot, QPointF(out, dot.y()), QPointF(out, entry), QPointF(to.left(), entry)});
    const qreal y = (to.bottom() < from.top() ? from.top() - cells_.addressHeight - cells_.rowGap / 2
                                              : from.bottom() + cells_.tagsHeight + cells_.rowGap / 2)
                    + apart;
    return QPolygonF({dot, QPointF(out, dot.y()), QPointF(out, y), QPointF(in, y), QPointF(in, entry),
                      QPointF(to.left(), entry)});
}

namespace {
// How badly two orthogonal paths get in each other's way: each crossing
// counts, a stretch run along together more.
int clashes(const QPolygonF &a, const QPolygonF &b)
{
    int n = 0;
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        for (qsizetype k = 0; k + 1 < b.size(); ++k) {
            const QPointF p = a[i], q = a[i + 1], r = b[k], s = b[k + 1];
            const bool ph = std::abs(p.y() - q.y()) < 0.01, rh = std::abs(r.y() - s.y()) < 0.01;
            auto within = [](qreal v, qreal e1, qreal e2) { return v > std::min(e1, e2) + 0.01 && v < std::max(e1, e2) - 0.01; };
            if (ph != rh) {
                const QPointF h1 = ph ? p : r, h2 = ph ? q : s, v1 = ph ? r : p, v2 = ph ? s : q;
                if (within(v1.x(), h1.x(), h2.x()) && within(h1.y(), v1.y(), v2.y()))
                    ++n;
            } else if (ph && std::abs(p.y() - r.y()) < 0.01) {
                if (std::min(std::max(p.x(), q.x()), std::max(r.x(), s.x())) - std::max(std::min(p.x(), q.x()), std::min(r.x(), s.x())) > 0.01)
                    n += 4;
            } else if (!ph && std::abs(p.x() - r.x()) < 0.01) {
                if (std::min(std::max(p.y(), q.y()), std::max(r.y(), s.y())) - std::max(std::min(p.y(), q.y()), std::min(r.y(), s.y())) > 0.01)
                    n += 4;
            }
        }
    return n;
}
} // namespace

std::vector<DiagramPainter::Arrow> DiagramPainter::arrows(const ListPicture &picture, int firstRow, int lastRow) const
{
    std::vector<Arrow> out;
    if (!picture.source)
        return out;
    // The links of the nodes outside the list laid out with these rows, first:
    // the list's own go around them.
    for (int j = 0; j < int(slots_.size()) && j < int(picture.loose.size()); ++j) {
        const Slot &s = slots_[std::size_t(j)];
        if (s.row < 0 ? firstRow > 0 : (s.row < firstRow - 1 || s.row > lastRow))
            continue;
        const auto [place, other] = targets_[std::size_t(j)];
        // A node let go of links nothing: its memory is no longer the program's.
        if ((place < 0 && other < 0) || j == picture.freed)
            continue;
        Arrow a;
        a.loose = true;
        a.changed = picture.changedLink && picture.loose[std::size_t(j)] == picture.changedLink;
        a.from = looseBoxOf(j);
        a.to = place >= 0 ? boxOf(place) : looseBoxOf(other);
        // Straight down from above the list into its first node, in the same
        // column, when its tags leave room.
        bool mayDrop = s.row < 0 && place >= 0 && place / columns_ == 0 && s.level + 1 == headerLevels_;
        for (const auto &[which, tag] : tagsUnder(picture, a.from, picture.looseTags, j))
            mayDrop = mayDrop && tag.right() + 4 < nextMiddleOf(a.from).x();
        a.path = route(a.from, a.to, true, mayDrop);
        out.push_back(a);
    }
    const std::size_t looseArrows = out.size();
    const int count = picture.count();
    const int first = firstRow * columns_;
    const int end = std::min(count, (lastRow + 1) * columns_);
    // The link into the first node shown comes from the row above.
    for (int i = std::max(first - 1, 0); i < end && i + 1 < count; ++i) {
        Arrow a;
        a.changed = picture.changedLink && picture.nodes[std::size_t(i)] == picture.changedLink;
        a.from = boxOf(i);
        a.to = boxOf(i + 1);
        a.path = route(a.from, a.to, false, false);
        // From a row's end past lanes under it: by the gap above, below or
        // between them that crosses the links of the nodes there least.
        const int row = i / columns_;
        const auto lane = std::find_if(lanes_.begin(), lanes_.end(), [&](const auto &l) { return l.first == row; });
        if (a.path.size() == 6 && lane != lanes_.end() && looseArrows > 0) {
            int least = INT_MAX;
            QPolygonF best = a.path;
            for (int level = lane->second; level >= 0; --level) {
                QPolygonF path = a.path;
                const qreal y = rowTop(row) + (level + 1) * cells_.height() - cells_.rowGap / 2;
                path[2].setY(y);
                path[3].setY(y);
                int n = 0;
                for (std::size_t k = 0; k < looseArrows; ++k)
                    n += clashes(path, out[k].path);
                if (n < least) {
                    least = n;
                    best = path;
                }
            }
            a.path = best;
        }
        out.push_back(a);
    }
    return out;
}

void DiagramPainter::paintArrow(QPainter &painter, const Arrow &arrow) const
{
    // The link a step stored is drawn in the step's colour, as its node's
    // focus is, and a little heavier.
    const QColor color = arrow.changed ? colors_.mark : colors_.ink;
    const qreal width = arrow.changed ? 2.0 : 1.2;
    const QPolygonF &path = arrow.path;
    painter.setPen(QPen(color, width, arrow.loose ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(path);
    painter.setPen(QPen(color, 1.2));
    arrowHead(painter, path.last(), path[path.size() - 2]);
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
    const int count = picture.count();
    const int first = firstRow * columns_;
    const int end = std::min(count, (lastRow + 1) * columns_);
    for (int i = first; i < end; ++i) {
        paintNode(painter, picture, i, text);
        if (text)
            paintTags(painter, picture, i);
    }
    paintLoose(painter, picture, firstRow, lastRow, text);
    const int loose = focus - count;
    const bool looseShown = loose >= 0 && loose < looseCount() && loose < int(picture.loose.size());
    if ((focus >= first && focus < end) || looseShown) {
        painter.setPen(QPen(colors_.mark, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Around the node and its address, which a frame over the node alone would cross.
        painter.drawRect((looseShown ? looseBoxOf(loose) : boxOf(focus)).adjusted(-4, -cells_.addressHeight, 4, 4));
    }
    // Last: they run between the nodes, and their heads stand over the focus.
    for (const Arrow &arrow : arrows(picture, firstRow, lastRow))
        paintArrow(painter, arrow);
}

void DiagramPainter::paintNode(QPainter &painter, const ListPicture &picture, int i, bool text) const
{
    QColor fill = colors_.plain;
    if (i == picture.freedInList)
        fill = colors_.freed;
    else if (i == picture.matched)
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
                     Qt::AlignLeft | Qt::AlignVCenter, picture.source->address(node));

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
        painter.drawText(value, Qt::AlignCenter, Lab::emptyText());
    } else {
        // Clear of the head of the link that enters the box on the left: a
        // mark of a blank or a tab may be the value's first sign.
        drawValue(painter, value.adjusted(8, 0, -4, 0), shown, colors_);
    }
    painter.restore();

    painter.setFont(small_);
    const ListSource::Node following = picture.source->next(node);
    if (following) {
        painter.setPen(colors_.ink);
        painter.drawText(next.adjusted(4, 0, -4, 0), Qt::AlignCenter, picture.source->address(following));
    } else {
        // The null mark: the field struck through, as textbooks draw it, the
        // word on a patch of the box's own fill, so that the line strikes
        // through the field and not the word.
        painter.setPen(QPen(colors_.faint, 1));
        painter.drawLine(next.bottomLeft(), next.topRight());
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRect(nullWordOf(next));
        painter.setPen(colors_.ink);
        painter.drawText(next, Qt::AlignCenter, QStringLiteral("null"));
    }
}
void DiagramPainter::paintLoose(QPainter &painter, const ListPicture &picture, int firstRow, int lastRow,
                                bool text) const
{
    for (int j = 0; j < int(slots_.size()) && j < int(picture.loose.size()); ++j) {
        const Slot &s = slots_[std::size_t(j)];
        if (s.row < 0 ? firstRow > 0 : (s.row < firstRow || s.row > lastRow))
            continue;
        const QRectF box = looseBoxOf(j);
        paintBox(painter, box, picture, picture.loose[std::size_t(j)], j == picture.freed ? colors_.freed : colors_.loose, text);
        if (text)
            paintTagsUnder(painter, picture, box, picture.looseTags, j);
    }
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

std::vector<std::pair<ListSource::Pointer, QRectF>>
DiagramPainter::tagsUnder(const ListPicture &picture, const QRectF &box, const std::array<int, ListSource::PointerCount> &tags,
                          int i) const
{
    std::vector<std::pair<ListSource::Pointer, QRectF>> shown;
    const QFontMetricsF metrics(small_);
    qreal x = box.left();
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        if (tags[std::size_t(k)] != i)
            continue;
        const auto which = ListSource::Pointer(k);
        const qreal w = metrics.horizontalAdvance(picture.source->name(which)) + 10;
        shown.emplace_back(which, QRectF(x, box.bottom() + 5, w, cells_.tagsHeight - 6));
        x += w + 4;
    }
    return shown;
}

void DiagramPainter::paintTagsUnder(QPainter &painter, const ListPicture &picture, const QRectF &box,
                                    const std::array<int, ListSource::PointerCount> &tags, int i) const
{
    painter.setFont(small_);
    const auto shown = tagsUnder(picture, box, tags, i);
    // A student's locals after the unit's pointers, in a colour of their own.
    const bool loose = &tags == &picture.looseTags;
    qreal x = shown.empty() ? box.left() : shown.back().second.right() + 4;
    const QFontMetricsF metrics(small_);
    for (const ListPicture::LocalTag &l : picture.locals) {
        if ((loose ? l.loose : l.place) != i || (!loose && l.place < 0))
            continue;
        const QRectF tag(x, box.bottom() + 5, metrics.horizontalAdvance(l.name) + 10, cells_.tagsHeight - 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors_.localTag);
        painter.drawPolygon(QPolygonF({QPointF(x + 6, tag.top()), QPointF(x + 10, box.bottom() + 1), QPointF(x + 14, tag.top())}));
        drawLocalTag(painter, tag, l.name);
        x = tag.right() + 4;
    }
    for (const auto &[which, tag] : shown) {
        const qreal x = tag.left();
        painter.save();
        painter.translate(shifts_[std::size_t(which)]);
        // A notch that points up at the node.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors_.tag[which]);
        painter.drawPolygon(QPolygonF({QPointF(x + 6, tag.top()), QPointF(x + 10, box.bottom() + 1),
                                       QPointF(x + 14, tag.top())}));
        drawTag(painter, tag, picture, which);
        painter.restore();
    }
}

std::optional<ListSource::Pointer> DiagramPainter::tagAt(const ListPicture &picture, QPointF point) const
{
    // A tag hangs under its node's box: the node is the one just above the point.
    const QPointF up(0, cells_.tagsHeight);
    if (const int i = placeAt(point - up, picture.count()); i >= 0)
        for (const auto &[which, rect] : tagsUnder(picture, boxOf(i), picture.tags, i))
            if (rect.contains(point))
                return which;
    if (const int j = looseAt(point - up); j >= 0 && j < int(picture.loose.size()))
        for (const auto &[which, rect] : tagsUnder(picture, looseBoxOf(j), picture.looseTags, j))
            if (rect.contains(point))
                return which;
    return std::nullopt;
}

void DiagramPainter::drawLocalTag(QPainter &painter, const QRectF &rect, const QString &name) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors_.localTag);
    painter.drawRoundedRect(rect, 4, 4);
    painter.setPen(colors_.localTagText);
    painter.drawText(rect, Qt::AlignCenter, name);
}

std::optional<QPointF> DiagramPainter::tagAnchor(const ListPicture &picture, ListSource::Pointer which) const
{
    if (const int at = picture.tags[which]; at >= 0)
        return boxOf(at).topLeft();
    if (const int j = picture.looseTags[which]; j >= 0 && j < looseCount())
        return looseBoxOf(j).topLeft();
    return std::nullopt;
}

std::vector<DiagramPainter::HeaderItem> DiagramPainter::headerItems(const ListPicture &picture) const
{
    std::vector<HeaderItem> items;
    if (!picture.source)
        return items;
    const QFontMetricsF metrics(small_);
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto which = ListSource::Pointer(k);
        const int at = picture.tags[std::size_t(k)];
        // A node outside the list is drawn with its tag, when there is room for it.
        if (at >= 0 || (at == ListPicture::outside && picture.looseTags[std::size_t(k)] < looseCount()))
            continue;
        const QString where = at == ListPicture::notKept
                                  ? QCoreApplication::translate("DiagramPainter", "(among the nodes of the old list not kept)")
                                  : QCoreApplication::translate("DiagramPainter", "(outside the list)");
        const qreal tag = metrics.horizontalAdvance(picture.source->name(which)) + 10;
        if (at == ListPicture::null) {
            items.push_back({k, tag, QStringLiteral("= null")});
        } else {
            // The address beside the tag; why it is not drawn may go on the next line.
            items.push_back({k, tag, QStringLiteral("→ ") + picture.source->address(picture.source->pointer(which)),
                             0, metrics.horizontalAdvance(u' ')});
            items.push_back({-1, 0, where});
        }
    }
    // A student's null locals after the unit's pointers, as theirs stand.
    for (int i = 0; i < int(picture.locals.size()); ++i)
        if (const ListPicture::LocalTag &l = picture.locals[std::size_t(i)]; l.place == ListPicture::null)
            items.push_back({-1, metrics.horizontalAdvance(l.name) + 10, QStringLiteral("= null"), 0, 16, i});
    // What a task's test expects, above what the run made: after the
    // pointers, a value at a time, as many lines as the picture's width takes.
    if (picture.expected) {
        const qreal blank = metrics.horizontalAdvance(u' ');
        const std::vector<Text> &expected = *picture.expected;
        items.push_back({-1, 0, QCoreApplication::translate("DiagramPainter", "The task expects at the end:"), 0, blank});
        if (expected.empty())
            items.push_back({-1, 0, QCoreApplication::translate("DiagramPainter", "an empty list")});
        for (std::size_t i = 0; i < expected.size(); ++i)
            items.push_back({-1, 0,
                             quotedValue(expected[i])
                                 + (i + 1 < expected.size() ? QStringLiteral(" →") : QString()),
                             0, i + 1 < expected.size() ? blank : 16});
    }
    if (picture.leftOut > 0) {
        // Counted outside the call: lupdate's parser stalls on a template's
        // angle brackets among translate()'s arguments.
        const int more = int(std::min<std::int64_t>(picture.leftOut, INT_MAX));
        items.push_back({-1, 0, QCoreApplication::translate("DiagramPainter", "(%n more nodes of the old list not kept)",
                                                            nullptr, more)});
    }
    for (HeaderItem &item : items)
        item.width = (item.pointer >= 0 || item.local >= 0 ? item.tagWidth + 4 : 0) + metrics.horizontalAdvance(item.text);
    return items;
}

// The header's items, one after another, on as many lines as the picture's
// width takes: a line never runs off the picture (a narrow window, a PNG, a
// PDF's page). Calls `place` with each item's top left and the room to the
// line's end.
template<typename Place>
int DiagramPainter::flowHeader(const std::vector<HeaderItem> &items, Place &&place) const
{
    const qreal right = 2 * cells_.margin + columns_ * cells_.width() - cells_.arrowGap - cells_.margin / 2;
    qreal x = cells_.margin, top = cells_.margin / 2;
    int lines = 1;
    for (const HeaderItem &item : items) {
        if (x > cells_.margin && x + item.width > right) {
            x = cells_.margin;
            top += cells_.tagsHeight;
            ++lines;
        }
        place(item, QPointF(x, top), right - x);
        x += item.width + item.gap;
    }
    return lines;
}

qreal DiagramPainter::tagLine() const
{
    if (trimmed_ && headerWidths_.empty())
        return cells_.margin;
    return cells_.tagLine + (headerLines(headerWidths_) - 1) * cells_.tagsHeight;
}

int DiagramPainter::headerLines(const std::vector<qreal> &widths) const
{
    std::vector<HeaderItem> items;
    for (const qreal w : widths)
        items.push_back({0, 0, QString(), w});
    return flowHeader(items, [](const HeaderItem &, QPointF, qreal) {});
}

void DiagramPainter::paintHeader(QPainter &painter, const ListPicture &picture) const
{
    painter.setFont(small_);
    const QFontMetricsF metrics(small_);
    const qreal height = cells_.tagsHeight - 4;
    flowHeader(headerItems(picture), [&](const HeaderItem &item, QPointF at, qreal room) {
        qreal x = at.x();
        if (item.pointer >= 0 || item.local >= 0) {
            const QRectF tag(x, at.y(), item.tagWidth, height);
            if (item.pointer >= 0)
                drawTag(painter, tag, picture, ListSource::Pointer(item.pointer));
            else
                drawLocalTag(painter, tag, picture.locals[std::size_t(item.local)].name);
            x += item.tagWidth + 4;
            room -= item.tagWidth + 4;
        }
        // A text wider than a whole line is cut there, with an ellipsis.
        const QString text = metrics.elidedText(item.text, Qt::ElideRight, std::max<qreal>(room, 0));
        painter.setPen(colors_.ink);
        painter.drawText(QRectF(x, at.y(), metrics.horizontalAdvance(text) + 2, height),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    });
}
