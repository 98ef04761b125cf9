// The diagram window reads on light and dark desktops: contrasts measured in
// the rendered pixels of the diagram, the code panel and the step bar.

#include "Fixture.h"
#include "HandMadeList.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/DiagramLauncher.h"
#include "diagram/widgets/DiagramWindow.h"
#include "diagram/widgets/StepBar.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCursor>
#include <QToolButton>

#include <cmath>
#include <map>

namespace {

// The contrast ratio of two colours, as the accessibility guidelines define it.
double contrast(QRgb a, QRgb b)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of `rect` have: what the rest is drawn on.
QRgb dominant(const QImage &image, const QRect &rect)
{
    std::map<QRgb, int> counts;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    return std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
}

// The pixels of `rect` that have the colour `fill`, bounded: a tag's shape.
QRect bounds(const QImage &image, const QRect &rect, QRgb fill)
{
    QRect found;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((image.pixel(x, y) | 0xff000000) == fill)
                found |= QRect(x, y, 1, 1);
    return found;
}

// The contrast against `ground` of what is drawn in `rect`: its strongest pixel's.
double strongest(const QImage &image, const QRect &rect, QRgb ground)
{
    double most = 1;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, contrast(image.pixel(x, y), ground));
    return most;
}

QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    for (auto role : {QPalette::Light, QPalette::Midlight})
        p.setColor(role, window.lighter(130));
    for (auto role : {QPalette::Dark, QPalette::Mid, QPalette::Shadow})
        p.setColor(role, window.darker(150));
    return p;
}

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsOnThePalette_data();
    void readsOnThePalette();
    void localTagsReadAndStandApart_data() { readsOnThePalette_data(); }
    void localTagsReadAndStandApart();
    void eachNodeIsFilledAsItStands_data() { readsOnThePalette_data(); }
    void eachNodeIsFilledAsItStands();
    void controlSignsAreDrawnLarge();
    void cleanupTestCase();

private:
    QPalette original_;
};

void ContrastTest::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    original_ = QApplication::palette();
}

void ContrastTest::cleanupTestCase()
{
    QApplication::setPalette(original_);
}

void ContrastTest::readsOnThePalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << darkPalette();
    // Black text on a grey in the middle: the fills must still go light.
    QPalette grey = QApplication::style()->standardPalette();
    grey.setColor(QPalette::Base, QColor(0x7a, 0x7a, 0x7a));
    grey.setColor(QPalette::Text, Qt::black);
    QTest::newRow("mid grey") << grey;
}

void ContrastTest::readsOnThePalette()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    launcher->open();
    DiagramWindow *window = launcher->window();
    window->resize(1100, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DiagramView *view = window->view();
    auto shot = [&] {
        view->scrollToTop();
        view->horizontalScrollBar()->setValue(0);
        return view->viewport()->grab().toImage();
    };
    const QRgb base = dominant(shot(), view->viewport()->rect());
    QCOMPARE(QColor(base), palette.color(QPalette::Base));
    const DiagramPainter &painter = view->painter();
    const DiagramPainter::Cells &cells = painter.cells();
    // What a check measured, to say which one failed.
    auto expect = [](double measured, double least, const char *what) {
        QVERIFY2(measured >= least, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(what)).arg(measured, 0, 'f', 2)));
    };

    // A press lets go of the list first: every pointer is null, said in the header.
    form->Memo1->setPlainText("a\nb\nc");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    window->stepBar()->setPosition(4);
    QCOMPARE(view->picture().count(), 0);
    QImage image = shot();
    const int header = int(cells.tagLine);
    int end = 0; // the header's last drawn column: the end of the last "= null"
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < header; ++y)
            if (contrast(image.pixel(x, y), base) > 1.5)
                end = x;
    QFont small = view->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    const int said = int(QFontMetricsF(small).horizontalAdvance(QStringLiteral("= null")));
    QVERIFY(end > said);
    expect(strongest(image, QRect(end - said + 2, 0, said - 2, header), base), 4.5, "«= null»");
    // The tags there, and their names.
    const QRect firstTag(int(cells.margin), 0, int(cells.margin) * 2, header);
    const QRgb tag = dominant(image, QRect(int(cells.margin) + 3, int(cells.margin / 2) + 3, 6, 6));
    expect(contrast(tag, base), 3.0, "tag against the background");
    // Within the tag, clear of its rounded corners: its name, and nothing around it.
    expect(strongest(image, bounds(image, firstTag, tag).adjusted(4, 2, -4, -2), tag), 4.5, "tag's name");

    // The transformation's end: a node found, one added, the tags on the nodes.
    form->Edit1->setText("x");
    form->Edit2->setText("b");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    const ListPicture &picture = view->picture();
    QCOMPARE(picture.count(), 4);
    QVERIFY(picture.matched >= 0 && picture.added >= 0);
    image = shot();
    const QPoint shift = -view->visiblePart().topLeft().toPoint();
    for (int i = 0; i < picture.count(); ++i) {
        const QRect box = painter.boxOf(i).toRect().translated(shift);
        const QRect value = painter.valueFieldOf(i).toRect().translated(shift).adjusted(2, 2, -2, -2);
        const QRect next = painter.nextFieldOf(i).toRect().translated(shift).adjusted(2, 2, -2, -2);
        const QRgb fill = dominant(image, value);
        expect(strongest(image, QRect(box.left() - 1, box.top() + 4, 3, box.height() - 8), base), 3.0, "box's edge");
        expect(strongest(image, value, fill), 4.5, i == picture.matched ? "value on the found node"
                                                   : i == picture.added ? "value on the added node" : "value");
        expect(strongest(image, next, fill), 4.5, i + 1 < picture.count() ? "next's address" : "«null»");
        expect(strongest(image, QRect(box.left(), box.top() - int(cells.addressHeight), box.width(),
                                      int(cells.addressHeight) - 1), base), 4.5, "node's address");
        if (i + 1 < picture.count() && painter.boxOf(i + 1).top() == painter.boxOf(i).top())
            expect(strongest(image, QRect(box.right() + 4, box.center().y() - 1, int(cells.arrowGap) - 8, 3), base),
                   3.0, "arrow");
        // Tags under the node: against the background, and their names on them.
        const QRect under(box.left(), box.bottom() + 6, box.width(), int(cells.tagsHeight) - 8);
        const QRgb tagFill = dominant(image, QRect(under.left() + 2, under.top() + 1, 4, 3));
        if (tagFill != base) {
            expect(contrast(tagFill, base), 3.0, "tag under a node");
            const QRect tagArea = bounds(image, QRect(under.left(), under.top() - 2, box.width(), under.height() + 4), tagFill);
            expect(strongest(image, tagArea.adjusted(4, 2, -4, -2), tagFill), 4.5, "tag's name under a node");
        }
    }

    // The link a step stores, in the step's colour: `newNode->next =
    // cursor->next;` draws the new node's dashed arrow in the colour that
    // marks the step's node, at the contrast of a line.
    int linking = 0;
    for (int k = 1; k <= window->replay()->count() && !linking; ++k) {
        window->stepBar()->setPosition(k);
        if (view->picture().changedLink && !view->picture().loose.empty())
            linking = k;
    }
    QVERIFY(linking > 0);
    image = view->viewport()->grab().toImage();
    const QPointF seenAt = view->visiblePart().topLeft();
    int stretches = 0;
    for (const DiagramPainter::Arrow &a : painter.arrows(view->picture(), 0, 1)) {
        if (!a.changed)
            continue;
        for (qsizetype s = 0; s + 1 < a.path.size(); ++s) {
            const QRectF along = QRectF(a.path[s] - seenAt, a.path[s + 1] - seenAt).normalized().adjusted(-1, -1, 1, 1);
            if (along.width() < 12 && along.height() < 12)
                continue;
            const QRect shrunk = along.toAlignedRect().adjusted(along.width() > 12 ? 4 : 0, along.height() > 12 ? 4 : 0,
                                                                along.width() > 12 ? -4 : 0, along.height() > 12 ? -4 : 0);
            expect(strongest(image, shrunk, base), 3.0, "the changed link");
            // Its pixels are the mark's, not the ink's.
            QRgb most = base;
            const QRectF ends[] = {a.from.translated(-seenAt).adjusted(-2, -2, 2, 2), a.to.translated(-seenAt).adjusted(-2, -2, 2, 2)};
            for (int y = shrunk.top(); y <= shrunk.bottom(); ++y)
                for (int x = shrunk.left(); x <= shrunk.right(); ++x)
                    if (!ends[0].contains(QPointF(x, y)) && !ends[1].contains(QPointF(x, y))
                        && contrast(image.pixel(x, y), base) > contrast(most, base))
                        most = image.pixel(x, y);
            const QColor mark = painter.colors().mark, ink = painter.colors().ink, seen(most);
            auto distance = [&](const QColor &c) {
                return std::abs(c.red() - seen.red()) + std::abs(c.green() - seen.green()) + std::abs(c.blue() - seen.blue());
            };
            // (On a mid grey the mark may have to go as dark as the ink.)
            QVERIFY2(distance(mark) <= distance(ink), qPrintable(seen.name()));
            ++stretches;
        }
    }
    QVERIFY(stretches > 0);

    // The code panel: the statement highlighted, its text on the highlight.
    CodePanel *code = window->codePanel();
    window->stepBar()->setPosition(3);
    QVERIFY(code->isVisible() && !code->highlightedText().isEmpty());
    const QImage codeImage = code->viewport()->grab().toImage();
    // The statement's first row, as far as its text goes: a wrapping edit
    // marks only that much of a row on some platforms.
    const QRect line = code->cursorRect();
    QTextCursor rowEnd = code->textCursor();
    rowEnd.movePosition(QTextCursor::EndOfLine);
    const QRect row(0, line.top(), std::max(code->cursorRect(rowEnd).left(), 1), line.height());
    const QRgb highlight = dominant(codeImage, row);
    QVERIFY2(highlight != dominant(codeImage, code->viewport()->rect()),
             qPrintable(QStringLiteral("the statement's row %1x%2 px in a code panel of %3x%4 px, in a window of %5x%6")
                            .arg(row.width()).arg(row.height()).arg(code->viewport()->width())
                            .arg(code->viewport()->height()).arg(window->width()).arg(window->height())));
    expect(strongest(codeImage, row, highlight), 4.5, "highlighted statement");

    // The step bar's buttons show their pictures.
    StepBar *bar = window->stepBar();
    int buttons = 0;
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (button->icon().isNull())
            continue;
        const QImage b = button->grab().toImage();
        const QRgb ground = dominant(b, b.rect());
        expect(strongest(b, b.rect().adjusted(3, 3, -3, -3), ground), 3.0, "step bar button");
        ++buttons;
    }
    QCOMPARE(buttons, 5);
}

// A student's local pointers share one tag colour: it reads against the
// background and under its name, and is none of the unit's four pointers'.
void ContrastTest::localTagsReadAndStandApart()
{
    QFETCH(QPalette, palette);
    const Colors::Scheme colors = Colors::of(palette);
    QVERIFY(Colors::contrast(colors.localTag, colors.base) >= 3.0);
    QVERIFY(Colors::contrast(colors.localTagText, colors.localTag) >= 4.5);
    for (const QColor &pointer : colors.tag) {
        const int apart = std::abs(pointer.hue() - colors.localTag.hue()) + std::abs(pointer.saturation() - colors.localTag.saturation())
                          + std::abs(pointer.value() - colors.localTag.value());
        QVERIFY2(apart > 60, qPrintable(pointer.name() + QStringLiteral(" and ") + colors.localTag.name()));
    }
}

// Read from the painted pixels: each node's fill says what it is (passed by
// the search, found, linked in, let go of, or none of these), and the focus
// frame keeps clear of the address above its node.
void ContrastTest::eachNodeIsFilledAsItStands()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText("a\nb\nc\nd");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->Edit1->setText("x");
    form->Edit2->setText("b");
    QTest::mouseClick(form->Button2, Qt::LeftButton); // d c b x a: d and c passed, b found
    launcher->open();
    DiagramWindow *window = launcher->window();
    window->resize(1100, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DiagramView *view = window->view();
    const DiagramPainter &painter = view->painter();
    const Colors::Scheme &colors = painter.colors();
    auto shot = [&] {
        view->scrollToTop();
        view->horizontalScrollBar()->setValue(0);
        return view->viewport()->grab().toImage();
    };
    auto fillOf = [&](const QImage &image, const QRectF &box) {
        const QRectF value(box.left(), box.top(), painter.cells().valueWidth, box.height());
        return QColor(dominant(image, value.toRect().translated(-view->visiblePart().topLeft().toPoint()).adjusted(2, 2, -2, -2)));
    };
    struct Expected { const char *value; QColor fill; };
    view->setFocus();
    QImage image = shot();
    const ListPicture &end = view->picture();
    const Expected listed[] = {{"d", colors.visited}, {"c", colors.visited}, {"b", colors.matched},
                               {"x", colors.added}, {"a", colors.plain}};
    QCOMPARE(end.count(), 5);
    for (int i = 0; i < end.count(); ++i) {
        QCOMPARE(QString::fromStdString(end.source->value(end.nodes[std::size_t(i)])), QLatin1String(listed[i].value));
        QCOMPARE(fillOf(image, painter.boxOf(i)).name(), listed[i].fill.name());
    }
    // The focus is on the node found; its frame runs around the address, not through it.
    QCOMPARE(view->focusedNode(), end.matched);
    const QRectF box = painter.boxOf(end.matched).translated(-view->visiblePart().topLeft());
    const QRect address = QRectF(box.left(), box.top() - painter.cells().addressHeight + 2, box.width(),
                                 painter.cells().addressHeight - 2).toRect();
    QCOMPARE(bounds(image, address, colors.mark.rgb()), QRect());
    QVERIFY(!bounds(image, box.adjusted(-6, -painter.cells().addressHeight - 2, 6, 6).toRect(), colors.mark.rgb()).isEmpty());

    // Pressed again, the list is let go of node by node: the node just freed
    // is drawn outside the list in the freed fill, the list's nodes plain.
    form->Memo1->setPlainText("a\nb");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    int freedAt = 0;
    for (int k = 1; k <= window->replay()->count() && !freedAt; ++k) {
        window->stepBar()->setPosition(k);
        freedAt = view->picture().freed >= 0 ? k : 0;
    }
    QVERIFY(freedAt > 0);
    image = shot();
    const ListPicture &freeing = view->picture();
    QCOMPARE(fillOf(image, painter.looseBoxOf(freeing.freed)).name(), colors.freed.name());
    for (int i = 0; i < freeing.count(); ++i)
        QCOMPARE(fillOf(image, painter.boxOf(i)).name(), colors.plain.name());
}

// A control character's sign (␁, ␡), the font's letters stacked small, is
// drawn larger than a capital letter, so that its letters can be read.
void ContrastTest::controlSignsAreDrawnLarge()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    HandMadeList list({"H", "\x01", "\x7f"});
    DiagramWindow window;
    window.resize(900, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setPicture(ListPicture::of(list.source, ListPicture::Command::Creation));
    DiagramView *view = window.view();
    view->scrollToTop();
    const QImage image = view->viewport()->grab().toImage();
    const DiagramPainter &painter = view->painter();
    const QPoint shift = -view->visiblePart().topLeft().toPoint();
    std::vector<int> heights;
    for (int i = 0; i < 3; ++i) {
        const QRect value = painter.valueFieldOf(i).toRect().translated(shift).adjusted(2, 2, -2, -2);
        // What is drawn on the fill.
        const QRgb fill = dominant(image, value);
        QRect drawn;
        for (int y = value.top(); y <= value.bottom(); ++y)
            for (int x = value.left(); x <= value.right(); ++x)
                if (contrast(image.pixel(x, y), fill) > 1.3)
                    drawn |= QRect(x, y, 1, 1);
        QVERIFY2(!drawn.isEmpty(), qPrintable(QString::number(i)));
        heights.push_back(drawn.height());
    }
    for (int i : {1, 2})
        QVERIFY2(heights[std::size_t(i)] * 10 >= heights[0] * 13,
                 qPrintable(QStringLiteral("H %1 px high, the control sign %2 px").arg(heights[0]).arg(heights[std::size_t(i)])));
}

LISTLAB_TEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
