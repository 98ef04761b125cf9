// The diagram's layout of nodes outside the list and its arrows, from the
// painter's own geometry: a node outside the list is drawn beside the node it
// is linked to or from, overlapping nothing; no arrow runs through a node; and
// a replay step brings what it touches into sight.

#include "Fixture.h"
#include "Transformed.h"
#include "HandMadeList.h"
#include "diagram/drawing/DiagramPainter.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/DiagramLauncher.h"
#include "diagram/widgets/DiagramWindow.h"
#include "diagram/widgets/StepBar.h"
#include "platform/Motion.h"

#include <QScreen>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <deque>

namespace {

std::vector<Text> numbered(int n)
{
    std::vector<Text> v;
    for (int i = 0; i < n; ++i)
        v.push_back("v" + std::to_string(i));
    return v;
}

// What the pointers hold besides the list, as a replay shows it.
enum class Outside {
    Made,            // newNode just made (next null), cursor in the list
    LinkedToMiddle,  // newNode->next = cursor->next, cursor in a row's middle
    LinkedAtRowEnd,  // the same with cursor at a row's end: the link wraps
    LinkedToLast,    // newNode->next is the list's last node
    AfterTheLast,    // cursor at the last node, newNode->next null
    Prepending,      // cursor = new zveno: cursor holds it, next null
    LinkedToFirst,   // cursor->next = head
    TwoOutside,      // cursor's node linked to head, newNode's to a middle node
    TwoBesideOne,    // two new nodes both linked to cursor->next
    LinkedToOutside, // newNode's next is probe's node, outside the list too
};

struct Scene
{
    HandMadeList list;
    std::deque<Node> outside; // nodes the list does not reach
    Scene(int n, Outside what) : list(numbered(n))
    {
        Node *x = &outside.emplace_back(Node{"new", nullptr});
        const int middle = n / 2;
        switch (what) {
        case Outside::Made:
            list.cursor = list.at(middle);
            list.newNode = x;
            break;
        case Outside::LinkedToMiddle:
            list.cursor = list.at(4);
            list.newNode = x;
            x->next = list.at(5);
            break;
        case Outside::LinkedAtRowEnd:
            break; // set by the test, which knows the columns
        case Outside::LinkedToLast:
            list.cursor = list.at(n - 2);
            list.newNode = x;
            x->next = list.at(n - 1);
            break;
        case Outside::AfterTheLast:
            list.cursor = list.at(n - 1);
            list.newNode = x;
            break;
        case Outside::Prepending:
            list.cursor = x;
            break;
        case Outside::LinkedToFirst:
            list.cursor = x;
            x->next = list.head;
            break;
        case Outside::TwoOutside: {
            Node *y = &outside.emplace_back(Node{"old head", list.head});
            list.cursor = y;
            list.probe = list.at(middle - 1);
            list.newNode = x;
            x->next = list.at(middle);
            break;
        }
        case Outside::TwoBesideOne: {
            Node *y = &outside.emplace_back(Node{"another", list.at(5)});
            list.cursor = list.at(4);
            list.newNode = x;
            list.probe = y;
            x->next = list.at(5);
            break;
        }
        case Outside::LinkedToOutside: {
            Node *y = &outside.emplace_back(Node{"probe's", list.at(3)});
            list.cursor = list.at(2);
            list.probe = y;
            list.newNode = x;
            x->next = y;
            break;
        }
        }
    }
};

// Whether the segment pq runs through the inside of `r` (its edges excepted).
bool crosses(QPointF p, QPointF q, const QRectF &r)
{
    const QRectF inside = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF span = QRectF(p, q).normalized();
    // Segments are horizontal or vertical: their bounds are the segment.
    return span.left() < inside.right() && span.right() > inside.left() && span.top() < inside.bottom()
           && span.bottom() > inside.top();
}

bool orthogonal(const QPolygonF &path)
{
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        if (std::abs(path[i].x() - path[i + 1].x()) > 0.01 && std::abs(path[i].y() - path[i + 1].y()) > 0.01)
            return false;
    return true;
}

// Crossings of two orthogonal paths, and stretches they run along together.
std::pair<int, int> clashes(const QPolygonF &a, const QPolygonF &b)
{
    int crossings = 0, shared = 0;
    auto within = [](qreal v, qreal e1, qreal e2) { return v > std::min(e1, e2) + 0.01 && v < std::max(e1, e2) - 0.01; };
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        for (qsizetype k = 0; k + 1 < b.size(); ++k) {
            const QPointF p = a[i], q = a[i + 1], r = b[k], s = b[k + 1];
            const bool ph = std::abs(p.y() - q.y()) < 0.01, rh = std::abs(r.y() - s.y()) < 0.01;
            if (ph != rh) {
                const QPointF h1 = ph ? p : r, h2 = ph ? q : s, v1 = ph ? r : p, v2 = ph ? s : q;
                crossings += within(v1.x(), h1.x(), h2.x()) && within(h1.y(), v1.y(), v2.y());
            } else if (ph && std::abs(p.y() - r.y()) < 0.01) {
                shared += std::min(std::max(p.x(), q.x()), std::max(r.x(), s.x()))
                              - std::max(std::min(p.x(), q.x()), std::min(r.x(), s.x()))
                          > 0.01;
            } else if (!ph && std::abs(p.x() - r.x()) < 0.01) {
                shared += std::min(std::max(p.y(), q.y()), std::max(r.y(), s.y()))
                              - std::max(std::min(p.y(), q.y()), std::min(r.y(), s.y()))
                          > 0.01;
            }
        }
    return {crossings, shared};
}

QString at(const QPolygonF &path)
{
    QStringList points;
    for (const QPointF &p : path)
        points << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return points.join(QLatin1Char(' '));
}

// Saves what the view shows, and the saved picture, when LISTLAB_PICTURES
// names a folder: to look at.
void keepPictures(DiagramWindow *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("LISTLAB_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->view()->viewport()->grab().save(QDir(folder).filePath(name + QStringLiteral("-view.png")));
    QVERIFY(window->save(QDir(folder).filePath(name + QStringLiteral("-saved.png"))));
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void arrowsGoAroundNodes_data();
    void arrowsGoAroundNodes();
    void theListMovesLittle();
    void lanesKeepTheGeometryWhole();
    void whatIsDrawnIsWhatIsRouted();
    void aStepBringsWhatItTouchesIntoSight_data();
    void aStepBringsWhatItTouchesIntoSight();
    void theChangedLinkIsInTheStepsColour();
    void aPrependIsDrawnAboveHead();
    void theHeaderStaysWithinThePicture();
};

void LayoutTest::arrowsGoAroundNodes_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("outside");
    struct Case
    {
        const char *name;
        Outside what;
    };
    const Case cases[] = {
        {"just made", Outside::Made},
        {"linked to a middle place", Outside::LinkedToMiddle},
        {"linked at a row's end", Outside::LinkedAtRowEnd},
        {"linked to the last place", Outside::LinkedToLast},
        {"after the last place", Outside::AfterTheLast},
        {"made by prepend", Outside::Prepending},
        {"linked to the first place", Outside::LinkedToFirst},
        {"two outside", Outside::TwoOutside},
        {"two beside one node", Outside::TwoBesideOne},
        {"linked to another outside", Outside::LinkedToOutside},
    };
    for (const auto &[nodes, columns] : {std::pair{12, 3}, std::pair{12, 4}, std::pair{40, 3}, std::pair{40, 4},
                                         std::pair{12, 1}, std::pair{40, 2}})
        for (const Case &c : cases)
            QTest::addRow("%d nodes, %d columns, %s", nodes, columns, c.name) << nodes << columns << int(c.what);
}

void LayoutTest::arrowsGoAroundNodes()
{
    QFETCH(int, nodes);
    QFETCH(int, columns);
    QFETCH(int, outside);
    const auto what = Outside(outside);
    Scene scene(nodes, what);
    if (what == Outside::LinkedAtRowEnd) {
        const int end = std::min(nodes - 2, 2 * columns - 1); // the second row's last
        scene.list.cursor = scene.list.at(end);
        scene.list.newNode = &scene.outside.front();
        scene.outside.front().next = scene.list.at(end + 1);
    }
    const ListPicture picture = ListPicture::of(scene.list.source, ListPicture::Command::None);
    QCOMPARE(picture.count(), nodes);
    QVERIFY(!picture.loose.empty());
    DiagramPainter painter(QFont{});
    painter.setLooseRow(true);
    painter.setColumns(columns);
    painter.setLoose(picture);
    QCOMPARE(painter.looseCount(), int(picture.loose.size()));
    const DiagramPainter::Cells &cells = painter.cells();
    const int rows = (nodes + columns - 1) / columns;
    const QRectF whole(QPointF(0, 0), painter.size(nodes));

    std::vector<QRectF> boxes, looseBoxes;
    for (int i = 0; i < nodes; ++i)
        boxes.push_back(painter.boxOf(i));
    for (int j = 0; j < painter.looseCount(); ++j)
        looseBoxes.push_back(painter.looseBoxOf(j));
    std::vector<QRectF> all = boxes;
    all.insert(all.end(), looseBoxes.begin(), looseBoxes.end());

    // Each node outside the list: beside the node it goes with, overlapping
    // no box, address or tag of another node, within the picture.
    for (int j = 0; j < painter.looseCount(); ++j) {
        const QRectF box = looseBoxes[std::size_t(j)], cell = painter.cellOf(box);
        const QString name = QStringLiteral("outside %1 at %2,%3").arg(j).arg(box.left()).arg(box.top());
        QVERIFY2(whole.contains(cell), qPrintable(name));
        for (int i = 0; i < nodes; ++i)
            QVERIFY2(!cell.intersects(painter.cellOf(boxes[std::size_t(i)])), qPrintable(name + QStringLiteral(" meets place %1").arg(i)));
        for (int k = 0; k < j; ++k)
            QVERIFY2(!cell.intersects(painter.cellOf(looseBoxes[std::size_t(k)])), qPrintable(name + QStringLiteral(" meets %1").arg(k)));
        const int anchor = DiagramPainter::looseAnchor(picture, j);
        const QRectF beside = painter.boxOf(std::max(anchor, 0));
        const int column = int(std::lround((box.left() - cells.margin) / cells.width()));
        const int besideColumn = int(std::lround((beside.left() - cells.margin) / cells.width()));
        if (anchor >= 0) {
            // In a lane under its row, in its column or the next.
            QVERIFY2(box.top() > beside.bottom() && box.top() < beside.top() + 2.5 * cells.height(), qPrintable(name));
            if (anchor + 1 < nodes && anchor / columns == (anchor + 1) / columns)
                QVERIFY2(box.bottom() < painter.boxOf(anchor + 1 + (columns - 1 - anchor % columns)).top()
                             || anchor / columns == rows - 1,
                         qPrintable(name));
        } else {
            // Above the list's first node.
            QVERIFY2(box.bottom() < beside.top() && box.top() > beside.top() - 2.5 * cells.height(), qPrintable(name));
        }
        QVERIFY2(column >= besideColumn && column <= besideColumn + 1, qPrintable(name));
    }
    switch (what) {
    case Outside::Made:
    case Outside::LinkedToMiddle:
    case Outside::LinkedAtRowEnd:
    case Outside::LinkedToLast:
    case Outside::AfterTheLast:
        QCOMPARE(DiagramPainter::looseAnchor(picture, 0), picture.tags[ListSource::Cursor]);
        break;
    case Outside::Prepending:
    case Outside::LinkedToFirst:
        QCOMPARE(DiagramPainter::looseAnchor(picture, 0), DiagramPainter::beforeTheList);
        break;
    default:
        break;
    }

    if (const QString folder = qEnvironmentVariable("LISTLAB_PICTURES"); !folder.isEmpty()) {
        QImage image(whole.size().toSize(), QImage::Format_RGB32);
        image.fill(painter.colors().base);
        QPainter p(&image);
        painter.paint(p, picture, 0, rows - 1, -1, 1.0);
        p.end();
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                                         + QStringLiteral(".png")));
    }
    const std::vector<DiagramPainter::Arrow> arrows = painter.arrows(picture, 0, rows - 1);
    int listArrows = 0, looseArrows = 0;
    for (const DiagramPainter::Arrow &a : arrows)
        ++(a.loose ? looseArrows : listArrows);
    QCOMPARE(listArrows, nodes - 1);
    int linked = 0;
    for (ListSource::Node n : picture.loose)
        linked += picture.source->next(n) != nullptr;
    QCOMPARE(looseArrows, linked);

    std::vector<QRectF> tagRects;
    for (int i = 0; i < nodes; ++i)
        for (const auto &[which, tag] : painter.tagsUnder(picture, boxes[std::size_t(i)], picture.tags, i))
            tagRects.push_back(tag);
    for (int j = 0; j < painter.looseCount(); ++j)
        for (const auto &[which, tag] : painter.tagsUnder(picture, looseBoxes[std::size_t(j)], picture.looseTags, j))
            tagRects.push_back(tag);
    QVERIFY(!tagRects.empty());

    std::vector<std::pair<QPointF, bool>> tips;
    for (const DiagramPainter::Arrow &a : arrows) {
        const QPolygonF &path = a.path;
        const QString name = QStringLiteral("%1 arrow %2").arg(a.loose ? "outside" : "list", at(path));
        QVERIFY2(path.size() >= 2 && orthogonal(path), qPrintable(name));
        QVERIFY2(std::all_of(path.begin(), path.end(), [&](QPointF p) { return whole.contains(p); }), qPrintable(name));
        // It leaves its node's next field at the right edge's middle, or at
        // the bottom edge straight down.
        const QPointF start = path.first();
        QVERIFY2((std::abs(start.x() - a.from.right()) < 0.01 && std::abs(start.y() - a.from.center().y()) < 0.01)
                     || (std::abs(start.y() - a.from.bottom()) < 0.01 && start.x() > a.from.left() + cells.valueWidth
                         && start.x() < a.from.right()),
                 qPrintable(name));
        for (qsizetype s = 0; s + 1 < path.size(); ++s) {
            for (const QRectF &box : all) {
                QVERIFY2(!crosses(path[s], path[s + 1], box), qPrintable(name + QStringLiteral(", segment %1 through the box at %2,%3")
                                                                                  .arg(s).arg(box.left()).arg(box.top())));
                // Nor through another node's address or tags.
                if (box != a.from && box != a.to)
                    QVERIFY2(!crosses(path[s], path[s + 1], painter.cellOf(box)),
                             qPrintable(name + QStringLiteral(", segment %1 through the cell at %2,%3").arg(s).arg(box.left()).arg(box.top())));
            }
            for (const QRectF &tag : tagRects)
                QVERIFY2(!crosses(path[s], path[s + 1], tag),
                         qPrintable(name + QStringLiteral(", segment %1 through a tag at %2,%3").arg(s).arg(tag.left()).arg(tag.top())));
        }
        // Its tip on the target's edge, come at from outside: the left edge
        // from the left, or the top edge from above, clear of the address.
        const QPointF tip = path.last(), before = path[path.size() - 2];
        const bool left = std::abs(tip.x() - a.to.left()) < 0.01 && tip.y() > a.to.top() && tip.y() < a.to.bottom()
                          && before.x() <= tip.x() - cells.margin / 2 && std::abs(before.y() - tip.y()) < 0.01;
        const bool top = std::abs(tip.y() - a.to.top()) < 0.01 && tip.x() > a.to.left() + cells.valueWidth
                         && tip.x() < a.to.right() && before.y() < tip.y() - 6 && std::abs(before.x() - tip.x()) < 0.01;
        QVERIFY2(left || top, qPrintable(name));
        // No other box near the head: it is plain which node it enters.
        for (const QRectF &box : all)
            if (box != a.to)
                QVERIFY2(!box.adjusted(-6, -6, 6, 6).contains(tip), qPrintable(name));
        // Two heads into one node stand apart.
        for (const auto &[other, loose] : tips)
            QVERIFY2(QLineF(other, tip).length() > 6 || loose == a.loose, qPrintable(name));
        tips.emplace_back(tip, a.loose);
    }
    // The list's links and those from outside it never run along together,
    // and with one node outside the list they do not cross either.
    for (const DiagramPainter::Arrow &a : arrows)
        for (const DiagramPainter::Arrow &b : arrows) {
            if (&a >= &b || (a.loose && b.loose))
                continue;
            const auto [crossings, shared] = clashes(a.path, b.path);
            QVERIFY2(shared == 0, qPrintable(at(a.path) + QStringLiteral(" along ") + at(b.path)));
            if (picture.loose.size() == 1)
                QVERIFY2(crossings == 0, qPrintable(at(a.path) + QStringLiteral(" across ") + at(b.path)));
        }
}

void LayoutTest::theListMovesLittle()
{
    // linkNewNode on 40 nodes, cursor at place 5, as a replay shows it: the
    // lane opens under cursor's row when the node is made, and neither the
    // node nor the rows above it move as it is linked.
    HandMadeList list(numbered(40));
    Node made{"E1", nullptr};
    DiagramPainter painter(QFont{});
    painter.setLooseRow(true);
    painter.setColumns(4);
    auto laidOut = [&] {
        const ListPicture p = ListPicture::of(list.source, ListPicture::Command::None);
        painter.setLoose(p);
        std::vector<QRectF> boxes;
        for (int i = 0; i < p.count(); ++i)
            boxes.push_back(painter.boxOf(i));
        for (int j = 0; j < painter.looseCount(); ++j)
            boxes.push_back(painter.looseBoxOf(j));
        return boxes;
    };
    list.cursor = list.probe = list.at(5);
    const std::vector<QRectF> before = laidOut();
    list.newNode = &made;
    const std::vector<QRectF> whenMade = laidOut();
    made.next = list.at(6);
    const std::vector<QRectF> whenLinked = laidOut();
    QCOMPARE(whenMade.size(), std::size_t(41));
    QCOMPARE(whenLinked, whenMade);
    for (int i = 0; i < 8; ++i) // the rows up to cursor's
        QCOMPARE(whenMade[std::size_t(i)], before[std::size_t(i)]);
    // The lane opened under cursor's row, in cursor's column.
    QCOMPARE(whenMade.back().left(), before[5].left());
    QVERIFY(whenMade.back().top() > before[5].bottom() && whenMade.back().bottom() < whenMade[8].top());
    for (int i = 8; i < 40; ++i)
        QCOMPARE(whenMade[std::size_t(i)].top(), before[std::size_t(i)].top() + painter.cells().height());

    // A prepend: the node is made above the list's first node, in the row
    // kept for it, and nothing of the list moves.
    Node first{"new", nullptr};
    list.cursor = list.probe = list.newNode = nullptr;
    const std::vector<QRectF> listBefore = laidOut();
    list.cursor = &first;
    const std::vector<QRectF> prependMade = laidOut();
    first.next = list.head;
    const std::vector<QRectF> prependLinked = laidOut();
    QCOMPARE(prependLinked, prependMade);
    QCOMPARE(std::vector<QRectF>(prependMade.begin(), prependMade.end() - 1), listBefore);
    QCOMPARE(prependMade.back().left(), listBefore[0].left());
    QVERIFY(prependMade.back().bottom() < listBefore[0].top());
}

void LayoutTest::lanesKeepTheGeometryWhole()
{
    // With a lane open, places, rows and the picture's size still agree.
    HandMadeList list(numbered(40));
    Node made{"E1", nullptr};
    list.cursor = list.at(13);
    list.newNode = &made;
    made.next = list.at(14);
    const ListPicture p = ListPicture::of(list.source, ListPicture::Command::None);
    DiagramPainter painter(QFont{});
    painter.setLooseRow(true);
    painter.setColumns(3);
    painter.setLoose(p);
    const QRectF whole(QPointF(0, 0), painter.size(p.count()));
    for (int i = 0; i < p.count(); ++i) {
        const QRectF box = painter.boxOf(i);
        QCOMPARE(painter.placeAt(box.center(), p.count()), i);
        QVERIFY(whole.contains(painter.cellOf(box)));
        const auto [first, last] = painter.rowsIn(box, p.count());
        QCOMPARE(first, i / 3);
        QCOMPARE(last, i / 3);
        QCOMPARE(painter.rowTop(i / 3), box.top() - painter.cells().addressHeight);
    }
    const QRectF lane = painter.looseBoxOf(0);
    QCOMPARE(painter.placeAt(lane.center(), p.count()), -1);
    QCOMPARE(painter.looseAt(lane.center()), 0);
    QCOMPARE(painter.rowsIn(lane, p.count()).first, 13 / 3); // drawn with cursor's row
    QCOMPARE(whole.bottom(), painter.boxOf(39).bottom() + painter.cells().tagsHeight + painter.cells().rowGap
                                 + painter.cells().margin);
    // An export far down draws from a row of its own: the lane counts.
    DiagramPainter far = painter;
    far.setOriginRow(8);
    QCOMPARE(far.boxOf(8 * 3).top(), painter.boxOf(0).top());
    QCOMPARE(far.boxOf(9 * 3).top() - far.boxOf(8 * 3).top(), painter.boxOf(9 * 3).top() - painter.boxOf(8 * 3).top());
}

void LayoutTest::whatIsDrawnIsWhatIsRouted()
{
    // Each arrow's path is painted: the middle of each of its stretches is
    // ink on the picture, in the step's colour for the link a step stored.
    Scene scene(12, Outside::LinkedToMiddle);
    ListPicture picture = ListPicture::of(scene.list.source, ListPicture::Command::None);
    picture.changedLink = picture.loose[0];
    DiagramPainter painter(QFont{});
    painter.setLooseRow(true);
    painter.setColumns(3);
    painter.setLoose(picture);
    QImage image(painter.size(picture.count()).toSize(), QImage::Format_RGB32);
    image.fill(painter.colors().base);
    {
        QPainter p(&image);
        painter.paint(p, picture, 0, 3, -1, 1.0);
    }
    int changed = 0;
    for (const DiagramPainter::Arrow &a : painter.arrows(picture, 0, 3)) {
        changed += a.changed;
        QCOMPARE(a.changed, a.loose);
        for (qsizetype s = 0; s + 1 < a.path.size(); ++s) {
            const QPointF mid = (a.path[s] + a.path[s + 1]) / 2;
            QVERIFY(!a.from.contains(mid) && !a.to.contains(mid));
            if (QLineF(a.path[s], a.path[s + 1]).length() < 12)
                continue;
            // Dashed lines have gaps: a few pixels along the stretch.
            const QPointF along = (a.path[s + 1] - a.path[s]) / QLineF(a.path[s], a.path[s + 1]).length();
            bool inked = false;
            for (int d = -4; d <= 4 && !inked; ++d) {
                const QPointF p = mid + along * d;
                const QColor c = image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
                inked = Colors::contrast(c, painter.colors().base) > 2.0
                        && (!a.changed || (c.blue() > c.red() + 40)); // the mark is a blue
            }
            QVERIFY2(inked, qPrintable(at(a.path) + QStringLiteral(", stretch %1").arg(s)));
        }
    }
    QCOMPARE(changed, 1);
}

void LayoutTest::aStepBringsWhatItTouchesIntoSight_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("e"); // the place of E in the list
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("zoomedIn"); // times
    QTest::addColumn<bool>("thenNone"); // pressed again with an E no node equals
    QTest::newRow("40 nodes, E the 4th") << 40 << 3 << QSize(900, 520) << 0 << false;
    QTest::newRow("40 nodes, E the 15th") << 40 << 14 << QSize(900, 520) << 0 << false;
    QTest::newRow("40 nodes, E at a row's end") << 40 << 11 << QSize(900, 520) << 0 << false;
    QTest::newRow("40 nodes, E the last") << 40 << 39 << QSize(900, 520) << 0 << false;
    QTest::newRow("12 nodes, a narrow window") << 12 << 5 << QSize(480, 420) << 0 << false;
    // Beside the main window on a 1366x768 screen, zoomed in: the window grows.
    QTest::newRow("40 nodes, E the 20th, zoomed in 3 times") << 40 << 19 << QSize(470, 600) << 3 << false;
    QTest::newRow("40 nodes, E the 4th, zoomed in 3 times") << 40 << 3 << QSize(470, 600) << 3 << false;
    QTest::newRow("12 nodes, E the 6th, wide, zoomed in 3 times") << 12 << 5 << QSize(900, 520) << 3 << false;
    // The last step says where newNode still points: at the node added before.
    QTest::newRow("40 nodes, E the 30th, then no E") << 40 << 29 << QSize(470, 600) << 0 << true;
}

void LayoutTest::aStepBringsWhatItTouchesIntoSight()
{
    QFETCH(int, nodes);
    QFETCH(int, e);
    QFETCH(QSize, size);
    QFETCH(int, zoomedIn);
    QFETCH(bool, thenNone);
    QStringList lines;
    for (int i = 0; i < nodes; ++i)
        lines << QStringLiteral("v%1").arg(i);
    // The list comes out reversed: place e holds line nodes - 1 - e.
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, lines.join(QLatin1Char('\n')), lines[nodes - 1 - e],
                                                 thenNone ? QStringLiteral("none") : QString());
    window->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(window->size(), size);
    for (int i = 0; i < zoomedIn; ++i)
        window->zoomBy(DiagramView::zoomStep);
    if (zoomedIn > 0) {
        QTRY_VERIFY(window->width() > size.width() && window->height() > size.height());
        QTRY_VERIFY2(window->screen()->availableGeometry().contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window->frameGeometry().x()).arg(window->frameGeometry().y()).arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
    }
    DiagramView *view = window->view();
    const Replay *replay = static_cast<const Replay *>(window->replay());
    StepBar *bar = window->stepBar();
    bar->setPosition(0);
    int insertionSteps = 0;
    for (int k = 1; k <= replay->count(); ++k) {
        bar->setPosition(k);
        const ListPicture &p = view->picture();
        const DiagramPainter &painter = view->painter();
        const QRectF seen = view->visiblePart();
        const Unit1::Step &step = replay->step(k).event;
        const auto *store = std::get_if<Unit1::Stored>(&step);
        auto cell = [&](ListSource::Node node) {
            if (const int i = p.placeOf(node); i >= 0)
                return painter.cellOf(painter.boxOf(i));
            const auto j = std::find(p.loose.begin(), p.loose.end(), node);
            return j == p.loose.end() ? QRectF() : painter.cellOf(painter.looseBoxOf(int(j - p.loose.begin())));
        };
        std::vector<QRectF> wanted;
        const ListSource &s = *p.source;
        const ListSource::Node cursor = s.pointer(ListSource::Cursor), newNode = s.pointer(ListSource::NewNode);
        const bool linkedIn = Unit1::storeToLink(step) && store->to == newNode;
        const bool inserting = newNode && cursor && (p.placeOf(newNode) < 0 || linkedIn);
        if (k == replay->count() && p.matched < 0) {
            wanted = {cell(newNode)};
        } else if (k == replay->count()) {
            wanted = {cell(p.nodes[std::size_t(p.matched)]), cell(p.nodes[std::size_t(p.added)])};
        } else if (inserting) {
            // Both ends of the new link: cursor's node, the new node, cursor->next's node.
            ++insertionSteps;
            wanted = {cell(cursor), cell(newNode)};
            if (const ListSource::Node after = s.next(cursor))
                wanted.push_back(cell(after));
            if (const ListSource::Node after = s.next(newNode))
                wanted.push_back(cell(after));
        } else if (store && store->to) {
            wanted = {cell(store->to)}; // the node, with the tag moved under it
        } else if (const auto *c = std::get_if<Unit1::Compared>(&step)) {
            wanted = {cell(c->node)};
        }
        QRectF all;
        for (const QRectF &r : wanted)
            all = all.isNull() ? r : all.united(r);
        if (all.isNull())
            continue;
        const QString name = QStringLiteral("step %1 of %2 (%11): %3,%4 %5x%6 not in %7,%8 %9x%10")
                                 .arg(k).arg(replay->count())
                                 .arg(all.left()).arg(all.top()).arg(all.width()).arg(all.height())
                                 .arg(seen.left()).arg(seen.top()).arg(seen.width()).arg(seen.height())
                                 .arg(window->codePanel()->highlightedText());
        QVERIFY2(seen.contains(all), qPrintable(name));
        // Nor does the top edge cut across a row's tags, or the header's.
        QVERIFY2(seen.top() <= 0 || seen.top() >= painter.tagLine() || seen.top() >= painter.rowTop(0),
                 qPrintable(name + QStringLiteral(": the top edge at %1 cuts the header").arg(seen.top())));
        if (seen.top() > painter.rowTop(0)) {
            const int row = painter.rowAtY(seen.top());
            const qreal tagsTop = painter.rowTop(row) + painter.cells().addressHeight + painter.cells().boxHeight;
            QVERIFY2(seen.top() <= tagsTop || seen.top() >= tagsTop + painter.cells().tagsHeight,
                     qPrintable(name + QStringLiteral(": the top edge at %1 cuts the tags at %2").arg(seen.top()).arg(tagsTop)));
        }
    }
    // newNode made, newNode->next = cursor->next, cursor->next = newNode
    QCOMPARE(insertionSteps, thenNone ? 0 : 3);
    // The picture to look at: the step that links the new node to cursor->next.
    for (int k = 1; k <= replay->count(); ++k)
        if (const Unit1::Stored *link = Unit1::storeToLink(replay->step(k).event);
            link && link->node == view->picture().source->pointer(ListSource::NewNode)) {
            bar->setPosition(k);
            QTRY_VERIFY(!view->gliding());
            keepPictures(window, QStringLiteral("insertion-%1-%2-%3").arg(nodes).arg(e).arg(size.width()));
            break;
        }
}

void LayoutTest::theChangedLinkIsInTheStepsColour()
{
    // At each step that stores a link the picture names its node; at other
    // steps none.
    FreshForm form;
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("v%1").arg(i);
    DiagramWindow *window = transformedAndOpened(form, lines.join(QLatin1Char('\n')), QStringLiteral("v8"));
    const Replay *replay = static_cast<const Replay *>(window->replay());
    int links = 0;
    for (int k = 1; k <= replay->count(); ++k) {
        window->stepBar()->setPosition(k);
        const Unit1::Stored *link = Unit1::storeToLink(replay->step(k).event);
        const ListPicture &p = window->view()->picture();
        QCOMPARE(p.changedLink, link ? static_cast<ListSource::Node>(link->node) : nullptr);
        if (!link)
            continue;
        ++links;
        const DiagramPainter &painter = window->view()->painter();
        const auto arrows = painter.arrows(p, 0, (p.count() - 1) / painter.columns());
        QCOMPARE(std::count_if(arrows.begin(), arrows.end(), [](const auto &a) { return a.changed; }), 1);
    }
    QCOMPARE(links, 2); // newNode->next = cursor->next; cursor->next = newNode;
}

void LayoutTest::aPrependIsDrawnAboveHead()
{
    // «создание списка» on 12 lines: at each `cursor->next = head;` the new
    // node, held by cursor, stands above head's node, its arrow straight down
    // into that node's top edge, in the step's colour, all of it in sight.
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("v%1").arg(i);
    form->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    launcher->open();
    DiagramWindow *window = launcher->window();
    window->resize(900, 520);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(window->size(), QSize(900, 520));
    const Replay *replay = launcher->replay();
    int prepends = 0;
    for (int k = 1; k <= replay->count(); ++k) {
        window->stepBar()->setPosition(k);
        const ListPicture &p = window->view()->picture();
        if (!Unit1::storeToLink(replay->step(k).event) || p.count() == 0)
            continue;
        ++prepends;
        const DiagramPainter &painter = window->view()->painter();
        QCOMPARE(int(p.loose.size()), 1);
        QCOMPARE(p.looseTags[ListSource::Cursor], 0);
        const QRectF box = painter.looseBoxOf(0), head = painter.boxOf(0);
        QCOMPARE(box.left(), head.left());
        QVERIFY(box.bottom() < head.top());
        const auto arrows = painter.arrows(p, 0, 0);
        const auto down = std::find_if(arrows.begin(), arrows.end(), [](const auto &a) { return a.loose; });
        QVERIFY(down != arrows.end() && down->changed);
        QCOMPARE(down->path.size(), 2);
        QCOMPARE(down->path.last().y(), head.top());
        QVERIFY(window->view()->visiblePart().contains(painter.cellOf(box).united(painter.cellOf(head))));
        if (p.count() == 6)
            keepPictures(window, QStringLiteral("prepend"));
    }
    QCOMPARE(prepends, 11); // the first node is linked to a null head
}

void LayoutTest::theHeaderStaysWithinThePicture()
{
    // Pointers on nodes not drawn say where they point in the header: in a
    // picture one column wide the header takes more lines, its ink within
    // the picture's width and above the first node.
    HandMadeList list(numbered(3));
    HandMadeList elsewhere(numbered(2));
    list.probe = elsewhere.at(0);
    list.newNode = elsewhere.at(1);
    const ListPicture picture = ListPicture::of(list.source, ListPicture::Command::None);
    QCOMPARE(picture.tags[ListSource::NewNode], ListPicture::outside);
    for (const int columns : {1, 4}) {
        DiagramPainter painter(QFont{});
        painter.setColumns(columns);
        painter.setLoose(picture);
        const QSizeF size = painter.size(picture.count());
        QImage image(size.toSize() + QSize(800, 0), QImage::Format_RGB32);
        image.fill(painter.colors().base);
        {
            QPainter p(&image);
            painter.paint(p, picture, 0, picture.count(), -1, 1.0);
        }
        auto inked = [&](const QRect &area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (Colors::contrast(image.pixelColor(x, y), painter.colors().base) > 1.5)
                        return true;
            return false;
        };
        if (const QString folder = qEnvironmentVariable("LISTLAB_PICTURES"); !folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("header-%1-columns.png").arg(columns)));
        const int width = int(std::ceil(size.width()));
        QVERIFY2(!inked(QRect(width, 0, image.width() - width, image.height())), qPrintable(QString::number(columns)));
        const qreal firstNode = painter.cellOf(painter.boxOf(0)).top();
        QVERIFY(painter.tagLine() <= firstNode);
        QVERIFY(inked(QRect(0, 0, width, int(painter.tagLine()))));
        QCOMPARE(painter.tagLine() > painter.cells().tagLine, columns == 1);
    }
}

LISTLAB_TEST_MAIN(LayoutTest)
#include "tst_layout.moc"
