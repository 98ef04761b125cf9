// The diagram window: the list drawn from its nodes, its tags and marks, how
// it is opened, found in, saved and read out.

#include "Fixture.h"
#include "Transformed.h"
#include "HandMadeList.h"
#include "diagram/widgets/DiagramLauncher.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/DiagramWindow.h"
#include "diagram/drawing/Export.h"
#include "diagram/widgets/HelpWindow.h"
#include "diagram/widgets/Placement.h"
#include "diagram/widgets/ReplayPanel.h"
#include "diagram/widgets/StackingSplitter.h"
#include "diagram/widgets/StepBar.h"
#include "diagram/replay/Recording.h"
#include "diagram/replay/StepText.h"
#include "platform/Forms.h"
#include "platform/Motion.h"

#include <QScreen>
#include <QAbstractButton>
#include <QAccessible>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBlock>
#include <QClipboard>
#include <QToolTip>
#include <QTextEdit>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <set>

namespace {

// The diagram window's frame: the size it opens at and the least it can be
// laid out in (layoutGivesWayOnASmallWindow holds the window to it), with a
// window manager's frame around it.
const QSize frameAround(8, 32);
const QSize diagramWanted = QSize(1100, 600) + frameAround;
const QSize diagramLeast = QSize(370, 220) + frameAround;

// Says what of the code's highlighted statement is out of its viewport: a
// row of it above or below, or running past the right edge, in the widget's
// own geometry; empty when all of it is in sight.
QString statementOutOfSight(const CodePanel &code)
{
    const QString statement = code.highlightedText();
    QTextBlock block;
    for (const QTextEdit::ExtraSelection &mark : code.extraSelections())
        if (!statement.isEmpty() && CodePanel::asWritten(mark.cursor.block().text()).trimmed().endsWith(statement))
            block = mark.cursor.block();
    if (!block.isValid() || !block.layout() || block.layout()->lineCount() == 0)
        return QStringLiteral("no statement highlighted and laid out (%1)").arg(statement);
    const QRect port = code.viewport()->rect();
    const QString text = block.text();
    const qsizetype code0 = text.indexOf(QRegularExpression(QStringLiteral("\\S")), 6); // after the line number
    // The characters around a place, what unbroken() put in skipped.
    auto shownAt = [&](qsizetype i, int way) {
        while (i >= 0 && i < text.size() && (text[i] == QChar(0x2060) || text[i] == QChar(0x200b)))
            i += way;
        return i >= 0 && i < text.size() ? text[i] : QChar(u' ');
    };
    auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        QTextCursor start(block);
        start.setPosition(block.position() + line.textStart());
        const QRect at = code.cursorRect(start);
        // A row it wraps to starts between tokens, past the line number and
        // the statement's indent (a deep one in a narrow panel, at a third of its width).
        if (i > 0) {
            const QChar before = shownAt(line.textStart() - 1, -1), first = shownAt(line.textStart(), 1);
            // A name longer than a row breaks where it must.
            const QTextLine above = block.layout()->lineAt(i - 1);
            const QString aboveText = text.mid(above.textStart(), above.textLength());
            const bool oneName = std::all_of(aboveText.begin(), aboveText.end(), word);
            if (!oneName && ((word(before) && word(first)) || (before == u'-' && first == u'>')))
                return QStringLiteral("«%1» broken inside a token at row %2: …%3|%4…")
                    .arg(statement).arg(i + 1).arg(text.mid(line.textStart() - 6, 6), text.mid(line.textStart(), 6));
            QTextCursor indent(block), number(block);
            indent.setPosition(block.position() + int(code0));
            number.setPosition(block.position() + 4);
            if (at.left() <= code.cursorRect(number).left()
                || (at.left() <= code.cursorRect(indent).left() && at.left() < port.width() / 3 - 1))
                return QStringLiteral("«%1»: row %2 starts at x %3, not past the statement's indent at %4")
                    .arg(statement).arg(i + 1).arg(at.left()).arg(code.cursorRect(indent).left());
        }
        const int right = at.left() + qCeil(line.naturalTextWidth());
        if (at.top() < 0 || at.bottom() > port.bottom() || at.left() < 0 || right > port.width())
            return QStringLiteral("«%1», row %2 of %3 at %4,%5 to x %6, in a viewport of %7x%8")
                .arg(statement).arg(i + 1).arg(block.layout()->lineCount()).arg(at.left()).arg(at.top()).arg(right)
                .arg(port.width()).arg(port.height());
    }
    return QString();
}

// Whether all of `w` is in sight: not cut by the parts around it, inside its window.
bool wholeInSight(const QWidget *w)
{
    const QWidget *window = w->window();
    return w->isVisible() && !w->size().isEmpty() && w->visibleRegion() == QRegion(w->rect())
           && window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
}

// The size the diagram window opens at beside the main window on a screen of
// `area`, without the window manager's frame.
QSize openedOn(const TForm1 &main, const QRect &area)
{
    const QRect frame = main.geometry().adjusted(0, 0, frameAround.width(), frameAround.height());
    return placeBeside(frame, area, diagramWanted, diagramLeast).size() - frameAround;
}

} // namespace

class DiagramTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureFollowsTheLinks();
    void tagsAndMarks_data();
    void tagsAndMarks();
    void nodesFlowInRows_data();
    void nodesFlowInRows();
    void savedPictureShowsAddressesThatAgree();
    void invisibleCharactersGetMarks_data();
    void invisibleCharactersGetMarks();
    void beginningOfALongValue_data();
    void beginningOfALongValue();
    void valueStaysInItsField();
    void nullIsNotStruckThrough();
    void longValuesAreCutWithTheWholeInATooltip();
    void elidedToAWidth_data();
    void elidedToAWidth();
    void sliderKeepsItsWidthWhenStepsWereLeftOut();
    void theScoreMakesRoomOnItsRow();
    void findIsByteForByte();
    void theStatusLineIsInSight();
    void savesWholeListOrVisiblePart();
    void placedBesideTheMainWindow_data();
    void placedBesideTheMainWindow();
    void placedOnEveryScreen_data();
    void placedOnEveryScreen();
    void layoutGivesWayOnASmallWindow();
    void besideOrUnderByTheWidth();
    void codeAndOutcomeInSightAsOpened_data();
    void codeAndOutcomeInSightAsOpened();
    void zoomKeepsTheStatementWhole_data();
    void zoomKeepsTheStatementWhole();
    void keyboardAndZoom();
    void oneZoomForDiagramAndTexts();
    void opensFromF2AndContextMenu();
    void refreshesAfterCommands();
    void replaysThePressStepByStep();
    void anyOtherHandlerEndsTheReplay();
    void predictTheNextStep();
    void everyQuestionNamesItsPointer();
    void eachTagSaysWhatItIsFor();
    void everyToolIsInSight_data();
    void everyToolIsInSight();
    void stepBarStaysPutAsTheLineWraps_data();
    void stepBarStaysPutAsTheLineWraps();
    void theMatchIsMarkedWhenFound();
    void theOutcomeEndsTheLastStepsLine_data();
    void theOutcomeEndsTheLastStepsLine();
    void helpOpensByF1InBothWindows();
    void helpTakesTheKeysEveryWindowTakes();
    void aListLongerThanIsKeptSaysOneTruth();
    void opensWithANodeInSight();
};

void DiagramTest::pictureFollowsTheLinks()
{
    HandMadeList list({"c", "b", "a"});
    const ListPicture p = ListPicture::of(list.source, ListPicture::Command::Creation);
    QCOMPARE(p.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(p.nodes[std::size_t(i)], static_cast<ListSource::Node>(list.at(i)));
        QCOMPARE(p.valueOf(i), list.at(i)->value);
        // The next field is the following node's address, read from memory.
        QCOMPARE(p.nextOf(i), static_cast<ListSource::Node>(i + 1 < 3 ? p.nodes[std::size_t(i) + 1] : nullptr));
    }
    QCOMPARE(addressText(list.at(1)), QStringLiteral("0x%1").arg(quintptr(list.at(1)), 0, 16));

    const ListPicture empty = ListPicture::of(HandMadeList({}).source, ListPicture::Command::Creation);
    QCOMPARE(empty.count(), 0);
    QCOMPARE(empty.tags[ListSource::Head], ListPicture::null);

    // What creation came to, said at its end: why the order is reversed.
    struct Made { std::vector<Text> values; QString said; };
    for (const Made &m : {Made{{}, "The list is empty: Memo1 had no lines."},
                          Made{{"a"}, "A list of one node."},
                          Made{{"c", "b", "a"}, "A list of 3 nodes: each line was put in at the front, so the order is reversed."}}) {
        HandMadeList made(m.values);
        QCOMPARE(ListPicture::of(made.source, ListPicture::Command::Creation).outcome(), m.said);
    }
}

void DiagramTest::tagsAndMarks_data()
{
    QTest::addColumn<int>("probeAt"); // -1: none, 9: a node outside the list
    QTest::addColumn<int>("newNodeAt");
    QTest::addColumn<bool>("searching");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("matched");
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("saysSomething");
    using C = ListPicture::Command;
    QTest::newRow("after creation") << -1 << -1 << false << int(C::Creation) << -1 << -1 << true;
    QTest::newRow("found at b") << 1 << 2 << false << int(C::Transformation) << 1 << 2 << true;
    QTest::newRow("not found") << -1 << -1 << true << int(C::Transformation) << -1 << -1 << true;
    QTest::newRow("not found, old newNode kept") << -1 << 2 << true << int(C::Transformation) << -1 << -1 << true;
    QTest::newRow("pointer outside the list") << 9 << -1 << true << int(C::Transformation) << -1 << -1 << true;
}

void DiagramTest::tagsAndMarks()
{
    QFETCH(int, probeAt);
    QFETCH(int, newNodeAt);
    QFETCH(bool, searching);
    QFETCH(int, command);
    QFETCH(int, matched);
    QFETCH(int, added);
    QFETCH(bool, saysSomething);
    HandMadeList list({"c", "b", "x", "a"});
    Node stray{"stray", nullptr};
    auto place = [&](int at) { return at < 0 ? nullptr : at == 9 ? &stray : list.at(at); };
    list.probe = place(probeAt);
    list.newNode = place(newNodeAt);
    list.searching = searching;

    const ListPicture p = ListPicture::of(list.source, ListPicture::Command(command));
    QCOMPARE(p.tags[ListSource::Head], 0);
    QCOMPARE(p.tags[ListSource::Cursor], ListPicture::null);
    QCOMPARE(p.tags[ListSource::Probe], probeAt == 9 ? ListPicture::outside : probeAt);
    QCOMPARE(p.tags[ListSource::NewNode], newNodeAt);
    QCOMPARE(p.matched, matched);
    QCOMPARE(p.added, added);
    QCOMPARE(!p.outcome().isEmpty(), saysSomething);
}

void DiagramTest::nodesFlowInRows_data()
{
    // Widths in cells, and the font's size in points: cells grow with the font.
    QTest::addColumn<qreal>("cells");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("columns");
    QTest::newRow("narrow") << 0.4 << 9 << 1;
    QTest::newRow("two") << 2.0 << 9 << 2;
    QTest::newRow("wide") << 4.1 << 9 << 4;
    QTest::newRow("wide, 14 pt") << 4.1 << 14 << 4;
    QTest::newRow("full HD, 20 pt") << 7.5 << 20 << 7;
}

void DiagramTest::nodesFlowInRows()
{
    QFETCH(qreal, cells);
    QFETCH(int, points);
    QFETCH(int, columns);
    QFont font;
    font.setPointSize(points);
    DiagramPainter painter(font);
    const DiagramPainter::Cells &c = painter.cells();
    QCOMPARE(painter.columnsFor(2 * c.margin - c.arrowGap + cells * c.width()), columns);
    // The widest address fits its field in the font's small size.
    QFont small = font;
    small.setPointSizeF(points * 0.85);
    QVERIFY(QFontMetricsF(small).horizontalAdvance(QStringLiteral("0x7ffdeadbeefc")) < c.nextWidth - 4);
    painter.setColumns(columns);
    const int count = 10;
    for (int i = 0; i < count; ++i) {
        const QRectF box = painter.boxOf(i);
        if (i % columns != 0) // left to right within a row
            QCOMPARE(box.top(), painter.boxOf(i - 1).top());
        else if (i > 0) // a new row below the last
            QVERIFY(box.top() > painter.boxOf(i - 1).bottom() && box.left() < painter.boxOf(i - 1).left() + 1);
        QCOMPARE(painter.placeAt(box.center(), count), i);
        QVERIFY(QRectF(QPointF(0, 0), painter.size(count)).contains(box));
    }
    QCOMPARE(painter.placeAt(painter.boxOf(count).center(), count), -1);
}

void DiagramTest::savedPictureShowsAddressesThatAgree()
{
    if (!Export::formats().contains(Export::Format::Svg))
        QSKIP("this build writes no SVG (the Windows one has no Qt SVG)");
    // Each address stands above its node and in the next field of the node
    // before it; the last next field is null.
    HandMadeList list({"one", "two", "three"});
    DiagramWindow window;
    window.setPicture(ListPicture::of(list.source, ListPicture::Command::Creation));
    QTemporaryDir dir;
    const QString file = dir.filePath("list.svg");
    QVERIFY(window.save(file));
    QFile svg(file);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    for (int i = 0; i < 3; ++i) {
        const QString address = addressText(list.at(i));
        QCOMPARE(text.count(address), i == 0 ? 1 : 2);
        QVERIFY(text.contains(fromText(list.at(i)->value)));
    }
    QCOMPARE(text.count(QStringLiteral(">null<")), 1);
}

void DiagramTest::invisibleCharactersGetMarks_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks at the ends") << "  a b " << QString::fromUtf8("␣␣a b␣");
    QTest::newRow("only blanks") << "  " << QString::fromUtf8("␣␣");
    QTest::newRow("tab") << "a\tb" << QString::fromUtf8("a⇥b");
    QTest::newRow("line feed") << "a\nb" << QString::fromUtf8("a↵b");
    QTest::newRow("carriage return") << "a\r" << QString::fromUtf8("a␍");
    QTest::newRow("NUL") << QString::fromUtf8("a\0b", 3) << QString::fromUtf8("a␀b");
    QTest::newRow("no-break space") << QString::fromUtf8("a\u00a0b") << QString::fromUtf8("a⍽b");
    QTest::newRow("zero-width space") << QString::fromUtf8("a\u200bb") << QString::fromUtf8("a¤b");
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFFa\uFEFF") << QStringLiteral("¤a¤");
    QTest::newRow("cyrillic kept") << QString::fromUtf8("ёж ") << QString::fromUtf8("ёж␣");
}

void DiagramTest::invisibleCharactersGetMarks()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    std::vector<bool> isMark;
    QCOMPARE(visibleText(value, &isMark), shown);
    for (qsizetype i = 0; i < value.size(); ++i)
        QCOMPARE(bool(isMark[std::size_t(i)]), value[i] != shown[i]);
}

void DiagramTest::beginningOfALongValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("whole");
    QTest::newRow("short") << "abc" << 5 << "abc" << true;
    QTest::newRow("just fits") << "abcde" << 5 << "abcde" << true;
    QTest::newRow("cut") << "abcdefgh" << 5 << "abcde" << false;
    QTest::newRow("cyrillic, two bytes each") << QStringLiteral("абвгдежз") << 5 << QStringLiteral("абвгд") << false;
    QTest::newRow("surrogate pair kept whole") << QStringLiteral("abcd\U0001F600fg") << 5 << "abcd" << false;
    QTest::newRow("accent kept with its letter") << QStringLiteral("abcde\u0301fg") << 5 << "abcd" << false;
    QTest::newRow("letter under many accents") << QStringLiteral("a") + QString(20, QChar(0x0301)) << 5
                                               << QStringLiteral("a") + QString(4, QChar(0x0301)) << false;
    QTest::newRow("blanks to the end, beyond the cut") << "ab          " << 5 << QStringLiteral("ab␣␣␣") << false;
    QTest::newRow("blanks between words at the cut") << "abc   def" << 5 << "abc  " << false;
    QTest::newRow("blanks first") << "   abcdef" << 5 << QStringLiteral("␣␣␣ab") << false;
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFFab") << 5 << QStringLiteral("¤ab") << true;
    QTest::newRow("a million letters") << QString(1'000'000, QLatin1Char('x')) << int(heardUpTo)
                                       << QString(heardUpTo, QLatin1Char('x')) << false;
}

void DiagramTest::beginningOfALongValue()
{
    QFETCH(QString, value);
    QFETCH(int, most);
    QFETCH(QString, shown);
    QFETCH(bool, whole);
    const ValueBeginning b = visibleBeginning(toText(value), most);
    QCOMPARE(b.text, shown);
    QCOMPARE(b.whole, whole);
    QCOMPARE(qsizetype(b.isMark.size()), shown.size());
    QCOMPARE(shortenedValue(toText(value), most), whole ? shown : shown + QChar(0x2026));
}

void DiagramTest::valueStaysInItsField()
{
    // A letter under 80 accents reaches far above its line. Drawn, it changes
    // nothing outside its node's value field, as a plain letter there would.
    HandMadeList list({"x", "a", "y"});
    DiagramPainter painter(QFont{});
    painter.setColumns(1);
    const ListPicture picture = ListPicture::of(list.source, ListPicture::Command::Creation);
    auto drawn = [&] {
        QImage image(painter.size(picture.count()).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        painter.paint(p, picture, 0, picture.count() - 1, -1, 1.0);
        return image;
    };
    const QImage plain = drawn();
    list.at(1)->value = toText(QStringLiteral("a") + QString(80, QChar(0x0301)));
    const QImage accented = drawn();
    const QRect field = painter.valueFieldOf(1).toAlignedRect();
    int inside = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != accented.pixel(x, y)) {
                QVERIFY2(field.contains(x, y), qPrintable(QStringLiteral("changed at %1,%2").arg(x).arg(y)));
                ++inside;
            }
    QVERIFY(inside > 0);
}

void DiagramTest::nullIsNotStruckThrough()
{
    // The null field's line, drawn in a colour of its own here, crosses the
    // field but not the word, which is drawn whole.
    HandMadeList list({"a"});
    DiagramPainter painter(QFont{});
    Colors::Scheme colors = painter.colors();
    colors.faint = QColor(255, 0, 0);
    painter.setColors(colors);
    const ListPicture picture = ListPicture::of(list.source, ListPicture::Command::Creation);
    QImage image(painter.size(1).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paint(p, picture, 0, 0, -1, 1.0);
    p.end();
    // The patch's edge pixels blend it with the line: its inside is checked.
    const QRect next = painter.nextFieldOf(0).toAlignedRect(),
                word = painter.nullWordOf(painter.nextFieldOf(0)).toAlignedRect().adjusted(1, 1, -1, -1);
    QVERIFY(next.contains(word));
    int struckOutside = 0, struckInside = 0, ink = 0;
    for (int y = next.top() + 1; y < next.bottom(); ++y)
        for (int x = next.left() + 1; x < next.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool line = c.red() > 200 && c.green() < 200 && std::abs(c.green() - c.blue()) < 30;
            (word.contains(x, y) ? struckInside : struckOutside) += line;
            ink += word.contains(x, y) && c.lightness() < 100;
        }
    QVERIFY(struckOutside > 10);
    QCOMPARE(struckInside, 0);
    QVERIFY(ink > 10);
}

void DiagramTest::longValuesAreCutWithTheWholeInATooltip()
{
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get());
    form->Memo1->setPlainText("a\nb");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    launcher->open();
    DiagramWindow *window = launcher->window();
    QString letters;
    for (int i = 0; i < 5000; ++i)
        letters += QChar(u'a' + i % 26);
    form->Edit1->setText(letters);
    form->Edit2->setText("a");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), (std::vector<Text>{"b", "a", toText(letters)}));

    // The label after `before` that quotes a beginning of the letters and an
    // ellipsis, in full sight: the quote no wider than the label, the label
    // within the window and no narrower than it needs.
    auto cutIn = [&](const QString &before, const QLabel *other = nullptr) -> const QLabel * {
        QCoreApplication::processEvents();
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            const QString text = label->text();
            const qsizetype at = text.indexOf(before);
            if (label == other || !label->isVisible() || at < 0)
                continue;
            const qsizetype open = text.indexOf(u'«', at), close = text.indexOf(u'»', open);
            const QString quoted = text.mid(open + 1, close - open - 1);
            if (open < 0 || close < 0 || quoted.size() < 2 || !quoted.endsWith(QChar(0x2026))
                || !letters.startsWith(quoted.chopped(1)))
                continue;
            if (QFontMetrics(label->font()).horizontalAdvance(u'«' + quoted + u'»') > label->width()
                || label->width() < label->minimumSizeHint().width()
                || label->mapTo(window, QPoint(label->width(), 0)).x() > window->width())
                continue;
            return label;
        }
        return nullptr;
    };
    // The tooltip holds the value as far as a tooltip can; it may break a
    // long word between any two letters.
    const QString tipCut = letters.left(tipUpTo) + QChar(0x2026);
    auto tipHolds = [&](const QLabel *label, const QString &before) {
        return label->toolTip().remove(QChar(0x200B)).contains(QStringLiteral("%1«%2»").arg(before, tipCut));
    };

    const QLabel *panel = cutIn(QStringLiteral("<b>E1</b> = "));
    QVERIFY(panel);
    QVERIFY(tipHolds(panel, QStringLiteral("E1 = ")));

    // The step that made the new node, and the one that listed it.
    const Replay *replay = launcher->replay();
    const ListSource::Node added = window->view()->picture().nodes[2];
    int checked = 0;
    for (int k = 1; k <= replay->count(); ++k) {
        const Recording::Step &step = replay->step(k);
        const auto *store = std::get_if<Unit1::Stored>(&step.event);
        const auto *append = std::get_if<Unit1::Appended>(&step.event);
        const bool made = store && step.made && store->to == added;
        const bool listed = append && append->node == added;
        if (!made && !listed)
            continue;
        window->stepBar()->setPosition(k);
        const QString before = made ? QString() : QStringLiteral("Lines.Add(");
        const QLabel *line = cutIn(before, panel);
        QVERIFY2(line, qPrintable(QString::number(k)));
        QVERIFY(tipHolds(line, before));
        ++checked;
    }
    QCOMPARE(checked, 2);

    // A screen reader hears the beginning of the value too, and that there is more.
    const QString said = window->view()->spokenName(2);
    QVERIFY2(said.startsWith(QStringLiteral("«%1 and more»").arg(letters.left(heardUpTo))), qPrintable(said));
}

void DiagramTest::elidedToAWidth_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "abc" << false;
    QTest::newRow("a million letters") << QString(1'000'000, QLatin1Char('x')) << true;
    QTest::newRow("words") << QString(QStringLiteral("word ")).repeated(100'000) << true;
    // Zero-width accents all fit: still a beginning only, with an ellipsis.
    QTest::newRow("a letter under 10,000 accents") << QStringLiteral("a") + QString(10'000, QChar(0x0301)) << true;
}

void DiagramTest::elidedToAWidth()
{
    QFETCH(QString, value);
    QFETCH(bool, cut);
    const QFontMetricsF metrics{QFont{}};
    const qreal width = 100;
    const ElidedValue e = elidedValue(toText(value), metrics, width);
    QVERIFY(metrics.horizontalAdvance(e.text) <= width);
    QCOMPARE(e.text.endsWith(QChar(0x2026)), cut);
    QVERIFY(value.startsWith(cut ? e.text.chopped(1) : e.text));
    QVERIFY(e.text.size() < 500);
}

void DiagramTest::sliderKeepsItsWidthWhenStepsWereLeftOut()
{
    StepBar bar;
    bar.setSteps(Recording::kept, 1'234'567, Recording::kept / 2);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const auto *slider = bar.findChild<QSlider *>();
    QVERIFY(slider);
    // As wide as the diagram's part of its window at first, and as narrow as it goes.
    for (int width : {560, bar.minimumSizeHint().width()}) {
        bar.resize(width, bar.sizeHint().height());
        bar.layout()->activate();
        QVERIFY2(slider->width() >= 120, qPrintable(QStringLiteral("%1 px at %2").arg(slider->width()).arg(width)));
    }
    // The bar says how many were left out, and after which step, where it fits.
    const QString count = QLocale().toString(1'234'567), after = QLocale().toString(Recording::kept / 2);
    bool said = false;
    for (const QLabel *label : bar.findChildren<QLabel *>())
        said = said || (label->isVisible() && label->text().contains(count) && label->text().contains(after)
                        && label->width() >= label->sizeHint().width());
    QVERIFY(said);
}

void DiagramTest::theScoreMakesRoomOnItsRow()
{
    // Just wide enough for one row, the bar is given the score of the first
    // answer: the row gives way now, not at the next resize (the slider, at
    // its least, ran through the position). A child, as in the diagram's
    // window: a window of its own would widen to its row.
    QWidget window;
    StepBar bar(&window);
    bar.setSteps(24, 0, 0);
    bar.setPredicting(true);
    window.resize(1000, 200);
    bar.setGeometry(0, 0, 1000, bar.sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int oneRow = bar.oneRowWidth();
    bar.setGeometry(0, 0, oneRow, bar.sizeHint().height());
    bar.layout()->activate();
    QCOMPARE(bar.width(), oneRow);
    bar.setScore(QStringLiteral("12 of 34 right"));
    QVERIFY(bar.oneRowWidth() > oneRow);
    const auto apart = [&bar]() -> QString {
        const QList<QWidget *> shown = bar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *a : shown)
            for (const QWidget *b : shown)
                if (a != b && a->isVisible() && b->isVisible() && a->geometry().intersects(b->geometry()))
                    return QStringLiteral("%1 %2,%3 %4x%5 overlaps %6 %7,%8 %9x%10")
                        .arg(a->metaObject()->className()).arg(a->x()).arg(a->y()).arg(a->width()).arg(a->height())
                        .arg(b->metaObject()->className()).arg(b->x()).arg(b->y()).arg(b->width()).arg(b->height());
        return QString();
    };
    // Laid out again, as the event loop would.
    bar.layout()->activate();
    QCOMPARE(apart(), QString());
}

void DiagramTest::findIsByteForByte()
{
    HandMadeList list({"abc", "Abc", "abc ", "", toText(u"ёж"), "abc"});
    DiagramWindow window;
    window.setPicture(ListPicture::of(list.source, ListPicture::Command::Creation));
    struct Case { QString typed; int found; };
    for (const Case &c : {Case{"abc", 0}, Case{"Abc", 1}, Case{"abc ", 2}, Case{"", 3},
                          Case{QString::fromUtf8("ёж"), 4}, Case{"ab", -1}, Case{" abc", -1}}) {
        QCOMPARE(window.find(c.typed), c.found >= 0);
        if (c.found >= 0)
            QCOMPARE(window.view()->focusedNode(), c.found);
    }
}

void DiagramTest::theStatusLineIsInSight()
{
    // As beside the main window on 1366x768, after a press: the panel's
    // variables and legend run below its part in sight, and the status line
    // after them is scrolled to when it says something.
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("h\ng\nf\ne\nd\nc\nb\na"), QStringLiteral("b"));
    window->resize(470, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto statusSaying = [window](const QString &said) -> const QLabel * {
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->text() == said)
                return label;
        return nullptr;
    };
    QVERIFY(!window->find(QStringLiteral("zz")));
    const QLabel *status = statusSaying(QStringLiteral("No node equals «zz»."));
    QVERIFY(status);
    QVERIFY(wholeInSight(status));
    QVERIFY(window->find(QStringLiteral("a")));
    status = statusSaying(QStringLiteral("Found node 1."));
    QVERIFY(status);
    QVERIFY(wholeInSight(status));
    // News over several lines: the panel grows under it before it is scrolled to.
    const QString longer = QStringLiteral("no such value among the nodes of this list at all");
    QVERIFY(!window->find(longer));
    status = statusSaying(QStringLiteral("No node equals «%1».").arg(longer));
    QVERIFY(status);
    QVERIFY(status->height() > 2 * status->fontMetrics().height());
    QVERIFY(wholeInSight(status));
    // The room changing after it (the window made smaller), it stays in sight.
    window->resize(470, 520);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(wholeInSight(status));
}

void DiagramTest::savesWholeListOrVisiblePart()
{
    if (!Export::formats().contains(Export::Format::Svg))
        QSKIP("this build writes no SVG (the Windows one has no Qt SVG)");
    QTemporaryDir dir;
    for (int n : {5, DiagramWindow::wholeUpTo + 1}) {
        std::vector<Text> values;
        for (int i = 0; i < n; ++i)
            values.push_back("v" + std::to_string(i));
        HandMadeList list(values);
        DiagramWindow window;
        window.resize(900, 500);
        window.show();
        window.setPicture(ListPicture::of(list.source, ListPicture::Command::Creation));
        const QString svgFile = dir.filePath(QStringLiteral("list%1.svg").arg(n));
        const QString pngFile = dir.filePath(QStringLiteral("list%1.png").arg(n));
        QVERIFY(window.save(svgFile));
        QVERIFY(window.save(pngFile));
        QFile svg(svgFile);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        const int drawn = int(text.count(QStringLiteral(">0x")));
        if (n <= DiagramWindow::wholeUpTo)
            QCOMPARE(drawn, 2 * n - 1); // every address, and every next but the last
        else
            QVERIFY2(drawn > 0 && drawn < 200, qPrintable(QString::number(drawn)));
        const QImage png(pngFile);
        QVERIFY(!png.isNull());
        QVERIFY(png.width() > 100 && png.height() > 50);
    }
}

void DiagramTest::placedBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<bool>("overlaps");
    QTest::newRow("described place, 1280x1024") << QRect(192, 152, 696, 375) << QRect(0, 0, 1280, 1024) << false;
    QTest::newRow("wide screen: on the right") << QRect(192, 152, 696, 375) << QRect(0, 0, 1920, 1080) << false;
    QTest::newRow("main at the right edge") << QRect(1100, 100, 696, 375) << QRect(0, 0, 1800, 1000) << false;
    QTest::newRow("screen too small for both") << QRect(0, 0, 700, 400) << QRect(0, 0, 800, 600) << true;
}

void DiagramTest::placedBesideTheMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QRect, screen);
    QFETCH(bool, overlaps);
    const QRect placed = placeBeside(main, screen, QSize(900, 520), QSize(360, 240));
    QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y())
                                                     .arg(placed.width()).arg(placed.height())));
    QCOMPARE(placed.intersects(main), overlaps);
    QVERIFY(placed.width() >= 360 && placed.height() >= 240);
}

void DiagramTest::placedOnEveryScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("taskBar");
    QTest::addColumn<bool>("beside");
    // Beside the main window wherever there is room for both.
    struct Row { int width, height; qreal scale; bool beside; };
    for (const Row &r : {Row{1366, 768, 1, true}, Row{1366, 768, 1.25, false}, Row{1366, 768, 1.5, false},
                         Row{1366, 768, 2, false}, Row{1280, 1024, 1, true}, Row{1280, 1024, 1.25, true},
                         Row{1280, 1024, 1.5, false}, Row{1280, 1024, 2, false}, Row{1920, 1080, 1, true},
                         Row{1920, 1080, 1.25, true}, Row{1920, 1080, 1.5, true}, Row{1920, 1080, 2, false},
                         Row{2560, 1440, 1, true}, Row{2560, 1440, 1.25, true}, Row{2560, 1440, 1.5, true},
                         Row{2560, 1440, 2, true}})
        QTest::addRow("%dx%d at %g", r.width, r.height, r.scale) << QSize(r.width, r.height) << r.scale << 0 << r.beside;
    QTest::newRow("1366x768 with a task bar") << QSize(1366, 768) << 1.0 << 40 << true;
    QTest::newRow("1366x768 at 2 with a task bar") << QSize(1366, 768) << 2.0 << 40 << false;
}

void DiagramTest::placedOnEveryScreen()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QFETCH(int, taskBar);
    QFETCH(bool, beside);
    // In logical pixels, as the program sees the screen; the main window
    // where it goes on it.
    const QRect area(0, 0, int(screen.width() / scale), int(screen.height() / scale) - taskBar);
    const QRect main = TForm::OnScreen(QRect(192, 152, 696, 375), area);
    const QRect placed = placeBeside(main, area, diagramWanted, diagramLeast);
    const QString where = QStringLiteral("%1,%2 %3x%4 beside %5,%6 %7x%8")
                              .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                              .arg(main.x()).arg(main.y()).arg(main.width()).arg(main.height());
    QVERIFY2(area.contains(placed), qPrintable(where));
    QVERIFY2(placed.width() >= std::min(diagramLeast.width(), area.width())
                 && placed.height() >= std::min(diagramLeast.height(), area.height()),
             qPrintable(where));
    QVERIFY2(placed.width() <= diagramWanted.width() && placed.height() <= diagramWanted.height(), qPrintable(where));
    QVERIFY2(placed.intersects(main) != beside, qPrintable(where));
    if (!beside) {
        // Over the main window, but no more of it than it must cover.
        const QRect covered = placed.intersected(main);
        QVERIFY2(covered.width() < main.width() || covered.height() < main.height() || area.width() < 2 * diagramLeast.width(),
                 qPrintable(where));
        // And not squeezed to its least: a quarter of the screen or more, to be read.
        QVERIFY2(qint64(placed.width()) * placed.height()
                     >= std::min(qint64(diagramWanted.width()) * diagramWanted.height(), qint64(area.width()) * area.height() / 4),
                 qPrintable(where));
    }
}

void DiagramTest::layoutGivesWayOnASmallWindow()
{
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    launcher->open();
    DiagramWindow *window = launcher->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->codePanel()->isVisibleTo(window));
    // A key the user presses makes the window theirs: it is no longer kept on
    // the screen, and can be made larger than it.
    QTest::keyClick(window->windowHandle(), Qt::Key_Shift);
    window->stepBar()->setPredicting(true);
    window->stepBar()->setScore(QStringLiteral("12 of 34 right"));

    // It can be laid out within the least size the placement is told of,
    // which fits 1366x768 at scale 2 with a task bar.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    QVERIFY2(least.width() <= diagramLeast.width() - frameAround.width()
                 && least.height() <= diagramLeast.height() - frameAround.height(),
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    QVERIFY(diagramLeast.width() <= 683 && diagramLeast.height() <= 384 - 40);

    const auto *slider = window->stepBar()->findChild<QSlider *>();
    const auto *speed = window->stepBar()->findChild<QSpinBox *>();
    const auto *split = window->findChild<StackingSplitter *>();
    QVERIFY(slider && speed && split && split->indexOf(window->view()->parentWidget()) == 0);
    const CodePanel *code = window->codePanel();
    // Too narrow for the code beside the diagram, the code goes under it;
    // too short for that too, it folds away.
    struct Case { QSize size; bool codeShown, oneRow; int columnsAtLeast; bool beside; };
    for (const Case &c : {Case{{1100, 600}, true, true, 2, true}, Case{least, false, false, 1, false},
                          Case{{683 - 8, 384 - 40 - 32}, true, false, 1, true}, Case{{460, 700}, true, false, 1, false},
                          Case{{1100, 600}, true, true, 2, true}, Case{{1900, 1000}, true, true, 5, true}}) {
        window->resize(c.size);
        QTRY_COMPARE(window->size(), c.size);
        QTest::qWait(20);
        const QString at = QStringLiteral("at %1x%2").arg(c.size.width()).arg(c.size.height());
        // The slider can be aimed; the speed is on the slider's row or the next.
        QVERIFY2(slider->width() >= 120, qPrintable(at));
        QVERIFY2(window->rect().contains(QRect(slider->mapTo(window, QPoint(0, 0)), slider->size())), qPrintable(at));
        QVERIFY2(window->rect().contains(QRect(speed->mapTo(window, QPoint(0, 0)), speed->size())), qPrintable(at));
        QCOMPARE(speed->mapTo(window, QPoint(0, 0)).y() < slider->mapTo(window, QPoint(0, slider->height())).y(),
                 c.oneRow);
        // The code is folded away, with the handle left to bring it back, or
        // wide enough to read.
        QCOMPARE(split->beside(), c.beside);
        const int column = split->sizes().at(1);
        QCOMPARE(column > 0, c.codeShown);
        QVERIFY2(column == 0 || (code->width() >= code->minimumWidth() && (!c.beside || column >= code->width())),
                 qPrintable(at));
        QVERIFY(split->handle(1)->isVisible() && (c.beside ? split->handle(1)->width() : split->handle(1)->height()) > 0);
        QVERIFY2(window->view()->painter().columns() >= c.columnsAtLeast,
                 qPrintable(at + QStringLiteral(": %1 columns").arg(window->view()->painter().columns())));
    }
}

void DiagramTest::besideOrUnderByTheWidth()
{
    QWidget window; // which the splitter's least size holds, as the diagram window does
    auto *split_ = new StackingSplitter;
    StackingSplitter &split = *split_;
    (new QVBoxLayout(&window))->addWidget(split_);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    auto *first = new QWidget, *second = new QWidget;
    first->setMinimumSize(120, 100);
    second->setMinimumSize(150, 80);
    split.addWidget(first);
    split.addWidget(second);
    split.setCollapsible(0, false);
    split.setNeeds(200, 300);
    window.resize(900, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Side by side from what both need; back there from under only past the
    // band; under, folded when even the parts' least heights do not fit.
    const int edge = 200 + split.handleWidth() + 300, band = StackingSplitter::band;
    const int short_ = 150; // less than the two least heights and the handle
    struct Case { QSize size; bool beside, folded; };
    for (const Case &c : {Case{{edge, 400}, true, false}, Case{{edge - 1, 400}, false, false},
                          Case{{edge + band - 1, 400}, false, false}, Case{{edge + band, 400}, true, false},
                          Case{{edge, 400}, true, false}, Case{{edge - 1, short_}, false, true},
                          Case{{edge - 1, 400}, false, false}, Case{{900, 400}, true, false}}) {
        window.resize(c.size);
        QTRY_COMPARE(split.size(), c.size);
        const QString at = QStringLiteral("at %1x%2").arg(c.size.width()).arg(c.size.height());
        QVERIFY2(split.beside() == c.beside, qPrintable(at));
        QVERIFY2((split.sizes().at(1) == 0) == c.folded, qPrintable(at));
        // Beside, the second part has the width its text needs; under, the first its least height.
        if (c.beside)
            QVERIFY2(second->width() >= 300 && first->width() >= 200, qPrintable(at));
        else if (!c.folded)
            QVERIFY2(second->height() >= 80 && first->height() >= 100 && second->width() == c.size.width(), qPrintable(at));
    }
}

void DiagramTest::codeAndOutcomeInSightAsOpened_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("memo1");
    QTest::addColumn<QString>("e");
    QTest::addColumn<bool>("beside");
    QTest::newRow("1366x768, no node equals E") << QRect(0, 0, 1366, 768) << "a\nb\nc" << "z" << false;
    QTest::newRow("1366x768, the list empty") << QRect(0, 0, 1366, 768) << "" << "a" << false;
    QTest::newRow("1366x768 with a task bar, found") << QRect(0, 0, 1366, 728) << "a\nb" << "a" << false;
    QTest::newRow("1920x1080, as it was") << QRect(0, 0, 1920, 1080) << "a\nb\nc" << "z" << true;
}

// The window as it opens beside the main window: the code, the variables and
// what the command came to are all in sight, beside the diagram or under it.
void DiagramTest::codeAndOutcomeInSightAsOpened()
{
    QFETCH(QRect, screen);
    QFETCH(QString, memo1);
    QFETCH(QString, e);
    QFETCH(bool, beside);
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, memo1, e);
    const QSize size = openedOn(*form.form, screen);
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto *split = window->findChild<StackingSplitter *>();
    QCOMPARE(split->beside(), beside);
    const QString outcome = window->view()->picture().outcome();
    QVERIFY(!outcome.isEmpty());
    const QLabel *said = nullptr, *variables = nullptr;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        said = label->text() == outcome ? label : said;
        variables = label->text().contains(QStringLiteral("E1</b> =")) ? label : variables;
    }
    const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    QVERIFY2(said && wholeInSight(said), qPrintable(at));
    QVERIFY2(variables && wholeInSight(variables), qPrintable(at));
    QVERIFY2(wholeInSight(window->codePanel()->viewport()), qPrintable(at));
    QVERIFY2(window->codePanel()->width() >= window->codePanel()->minimumWidth(), qPrintable(at));
    // At every step the statement it runs is in sight, whole.
    for (int k = 1; k <= window->replay()->count(); ++k) {
        window->stepBar()->setPosition(k);
        if (window->codePanel()->highlighted() > 0) {
            const QString out = statementOutOfSight(*window->codePanel());
            QVERIFY2(out.isEmpty(), qPrintable(QStringLiteral("%1, step %2: %3").arg(at).arg(k).arg(out)));
        }
    }
}

void DiagramTest::zoomKeepsTheStatementWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("presses");
    // Five presses make the text three times larger; seven, as large as it goes.
    const QSize opened = QSize(1366 - 192 - 696 - 8, 600) - QSize(frameAround.width(), 0);
    QTest::newRow("as opened on 1366x768, x3") << opened << 5;
    QTest::newRow("1276x740, x3") << QSize(1276, 740) << 5;
    QTest::newRow("1276x740, largest") << QSize(1276, 740) << 7;
    QTest::newRow("1100x600, x3") << QSize(1100, 600) << 5;
}

// Zoomed for a projector: the statement of each step is in sight whole, the
// step's position grows with the text, and the window grows to the screen.
void DiagramTest::zoomKeepsTheStatementWhole()
{
    QFETCH(QSize, size);
    QFETCH(int, presses);
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QString::fromUtf8("один\nдва\nтри"), QStringLiteral("E"));
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    StepBar *bar = window->stepBar();
    const QLabel *position = nullptr;
    for (const QLabel *label : bar->findChildren<QLabel *>())
        position = label->text().startsWith(QStringLiteral("step ")) ? label : position;
    QVERIFY(position);
    const int positionSize = QFontInfo(position->font()).pixelSize();
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    const qreal zoom = window->textZoom();
    QVERIFY(zoom > 2.9);
    // Grown as far as the screen lets it, and on it.
    const QRect screen = window->screen()->availableGeometry();
    QTRY_VERIFY(window->width() >= std::min(screen.width() - 4, size.width() * 2)
                && window->height() >= std::min(screen.height() - 4, size.height() * 2));
    QTRY_VERIFY(screen.contains(window->frameGeometry()));
    for (int k = 0; k <= window->replay()->count(); ++k) {
        bar->setPosition(k);
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString at = QStringLiteral("step %1 at zoom %2").arg(k).arg(zoom);
        QVERIFY2(wholeInSight(position) && position->width() >= position->fontMetrics().horizontalAdvance(position->text()),
                 qPrintable(at));
        if (window->codePanel()->highlighted() > 0) {
            const QString out = statementOutOfSight(*window->codePanel());
            QVERIFY2(out.isEmpty(), qPrintable(at + QStringLiteral(": ") + out));
        }
    }
    QVERIFY2(std::abs(QFontInfo(position->font()).pixelSize() - positionSize * zoom) <= 1,
             qPrintable(QStringLiteral("%1 px at zoom 1, %2 px at %3").arg(positionSize)
                            .arg(QFontInfo(position->font()).pixelSize()).arg(zoom)));
}

void DiagramTest::keyboardAndZoom()
{
    HandMadeList list({"a", "b", "c", "d", "e", "f", "g"});
    DiagramWindow window;
    window.resize(700, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setPicture(ListPicture::of(list.source, ListPicture::Command::Creation));
    DiagramView *view = window.view();
    view->setFocus();
    const int columns = view->painter().columns();
    QVERIFY(columns >= 2);

    // The first node has the focus to begin with.
    QCOMPARE(view->focusedNode(), 0);
    struct Step { Qt::Key key; int focused; };
    for (const Step &s : {Step{Qt::Key_Right, 1}, Step{Qt::Key_Down, 1 + columns},
                          Step{Qt::Key_End, 6}, Step{Qt::Key_Right, 6}, Step{Qt::Key_Home, 0},
                          Step{Qt::Key_Left, 0}, Step{Qt::Key_PageDown, 6}}) {
        QTest::keyClick(view, s.key);
        QCOMPARE(view->focusedNode(), s.focused);
    }

    // Zoom stays within its range; fitting brings the whole list in sight.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view->zoom(), DiagramView::minZoom);
    QCOMPARE(window.textZoom(), DiagramWindow::minTextZoom);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(view->zoom() > DiagramView::minZoom && view->zoom() <= 1.0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    const qreal fitted = view->zoom();
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(view->zoom() > fitted);
}

void DiagramTest::oneZoomForDiagramAndTexts()
{
    HandMadeList list({"a", "b", "c"});
    DiagramWindow window;
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setPicture(ListPicture::of(list.source, ListPicture::Command::Creation));
    QLabel *variables = nullptr;
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("E1")))
            variables = label;
    QVERIFY(variables);
    CodePanel *code = window.codePanel();
    const qreal codeSize = QFontInfo(code->font()).pixelSize(), labelSize = QFontInfo(variables->font()).pixelSize();
    struct Press { QKeyCombination keys; qreal zoom; };
    // Each key, and the wheel over the code, scales the diagram and the texts alike.
    for (const Press &p : {Press{Qt::CTRL | Qt::Key_Plus, 1.25}, Press{Qt::CTRL | Qt::Key_Equal, 1.5625},
                           Press{Qt::CTRL | Qt::Key_Minus, 1.25}, Press{Qt::CTRL | Qt::Key_0, 1.0},
                           Press{Qt::CTRL | Qt::Key_Equal, 1.25}}) {
        QTest::keyClick(&window, p.keys.key(), p.keys.keyboardModifiers());
        QCOMPARE(window.view()->zoom(), p.zoom);
        QCOMPARE(window.textZoom(), p.zoom);
        QVERIFY(std::abs(QFontInfo(code->font()).pixelSize() - codeSize * p.zoom) <= 1);
        QVERIFY(std::abs(QFontInfo(variables->font()).pixelSize() - labelSize * p.zoom) <= 1);
    }
    code->show();
    // Ctrl+wheel over the code, or over a control that takes the wheel itself,
    // is the window's zoom, delivered as the window system delivers it.
    auto wheel = [](QWidget *over, int delta) {
        QWheelEvent event(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(over, &event);
    };
    wheel(code->viewport(), 120);
    QCOMPARE(window.view()->zoom(), 1.5625);
    QCOMPARE(window.textZoom(), 1.5625);
    auto *speed = window.stepBar()->findChild<QSpinBox *>();
    const int perSecond = speed->value();
    wheel(speed, -120);
    QCOMPARE(window.textZoom(), 1.25);
    QCOMPARE(speed->value(), perSecond);
    // Past either end and back, the two stay one zoom.
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(window.textZoom(), window.view()->zoom());
}

void DiagramTest::opensFromF2AndContextMenu()
{
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get());
    const QRect before = form->geometry();
    form->Memo1->setPlainText("a\nb\nc");
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    // F2 anywhere in the main window.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.form.get()));
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_F2);
    DiagramWindow *window = launcher->window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), DiagramWindow::tr("List diagram"));
    const ListPicture &p = window->view()->picture();
    QCOMPARE(p.count(), 3);
    QCOMPARE(p.tags[ListSource::Head], 0);
    QCOMPARE(p.valueOf(0), Text("c"));
    // The main window is where it was, and the diagram does not cover it.
    QCOMPARE(form->geometry(), before);

    // The last entry of each memo's context menu, after a separator.
    window->close();
    for (TMemo *memo : {form->Memo1, form->Memo2}) {
        const std::unique_ptr<QMenu> menu(memo->ContextMenu(QPoint(5, 5)));
        const QList<QAction *> actions = menu->actions();
        QVERIFY(actions.size() > 2);
        QCOMPARE(actions.last()->text(), DiagramLauncher::tr("List diagram"));
        QVERIFY(actions[actions.size() - 2]->isSeparator());
        actions.last()->trigger();
        QVERIFY(window->isVisible());
        window->close();
    }
    // Closing it changed nothing of the list or the window.
    QCOMPARE(listValues(), (std::vector<Text>{"c", "b", "a"}));
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("c\nb\na\n"));
}

void DiagramTest::refreshesAfterCommands()
{
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get());
    launcher->open();
    DiagramWindow *window = launcher->window();
    QCOMPARE(window->view()->picture().count(), 0);

    form->Memo1->setPlainText("a\nb\nc");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(window->view()->picture().count(), 3);
    QCOMPARE(window->view()->picture().matched, -1);

    form->Edit1->setText("x");
    form->Edit2->setText("b");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    const ListPicture &p = window->view()->picture();
    QCOMPARE(p.count(), 4);
    QCOMPARE(p.matched, 1);
    QCOMPARE(p.added, 2);
    QCOMPARE(p.valueOf(2), Text("x"));

    // Closed, it lets go of the nodes when a command starts and reads
    // nothing after it; opened again, it shows the list as it is.
    window->close();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(window->view()->picture().count(), 0);
    launcher->open();
    QCOMPARE(window->view()->picture().count(), 3); // Memo1 still showed c, b, a
    QCOMPARE(window->view()->picture().valueOf(0), Text("a"));
    QCOMPARE(window->view()->picture().matched, -1);
}

void DiagramTest::replaysThePressStepByStep()
{
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText("a\nb\nc");
    // Pressed while the diagram is closed: opened after, it offers that press.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY(!launcher->window());
    launcher->open();
    DiagramWindow *window = launcher->window();
    Replay *first = launcher->replay();
    QVERIFY(first && first == window->replay());
    StepBar *bar = window->stepBar();
    QCOMPARE(bar->position(), first->count());
    // Kept where it was across F2 and closing and opening again.
    bar->setPosition(3);
    QTest::keyClick(form.form.get(), Qt::Key_F2);
    window->close();
    launcher->open();
    QCOMPARE(window->replay(), first);
    QCOMPARE(bar->position(), 3);

    // Pressed again: step 0 is the list the press let go of. That tells the
    // new replay from the first, whose address the new one may well reuse.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    Replay *replay = launcher->replay();
    QVERIFY(replay && replay == window->replay());
    QCOMPARE(bar->position(), replay->count());
    QCOMPARE(window->view()->picture().count(), 3);
    QVERIFY(window->codePanel()->toPlainText().contains(QStringLiteral("TForm1::Button1Click")));

    // The slider takes the keys.
    auto *slider = bar->findChild<QSlider *>();
    QVERIFY(slider);
    QCOMPARE(bar->focusProxy(), slider);
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(bar->position(), 0);
    const ListPicture &p = window->view()->picture();
    QCOMPARE(p.count(), 3);
    QCOMPARE(p.valueOf(0), Text("c"));
    // It is let go of node by node: cursor takes head's node, head moves on,
    // and the node cursor holds is freed, drawn as let go of for that step.
    auto stepOn = [&](int steps) -> ListPicture {
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        (void)QTest::qWaitFor([&] { return !window->view()->gliding(); });
        return window->view()->picture();
    };
    stepOn(3);
    QCOMPARE(window->codePanel()->highlightedText(), QStringLiteral("cursor = head;"));
    ListPicture letting = stepOn(1);
    QCOMPARE(window->codePanel()->highlightedText(), QStringLiteral("head = head->next;"));
    QCOMPARE(letting.count(), 2);
    QCOMPARE(letting.looseTags[ListSource::Cursor], 0);
    QCOMPARE(letting.freed, -1);
    letting = stepOn(1);
    QCOMPARE(window->codePanel()->highlightedText(), QStringLiteral("delete cursor;"));
    QCOMPARE(letting.freed, letting.looseTags[ListSource::Cursor]);
    QCOMPARE(letting.source->value(letting.loose[std::size_t(letting.freed)]), Text("c"));
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel *l) { return l->text().contains("just freed"); }));
    QCOMPARE(stepOn(1).freed, -1);
    // Three such turns and cursor set to null; then lineNo is set, and a node
    // is made, held by cursor outside the list, linked to head's node and
    // made the list's first.
    QCOMPARE(stepOn(5).count(), 0);
    QCOMPARE(window->view()->picture().freed, 0);
    QCOMPARE(stepOn(1).loose.size(), std::size_t(0));
    QCOMPARE(window->codePanel()->highlightedText(), QStringLiteral("cursor = nullptr;"));
    stepOn(1);
    QCOMPARE(window->codePanel()->highlightedText(), QStringLiteral("lineNo = 1;"));
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->view()->picture().count(), 0);
    QCOMPARE(int(window->view()->picture().loose.size()), 1);
    QCOMPARE(window->view()->picture().looseTags[ListSource::Cursor], 0);
    QVERIFY(window->codePanel()->highlightedText().startsWith(QStringLiteral("cursor = new zveno")));
    QCOMPARE(window->codePanel()->callText(), QStringLiteral("prepend(Memo1->Lines[lineNo - 1]);"));
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->codePanel()->highlightedText(), QStringLiteral("cursor->next = head;"));
    // The node enters the list: cursor's tag glides with it, for a moment.
    QTest::keyClick(slider, Qt::Key_Right);
    QVERIFY(window->view()->gliding() || Motion::reduced());
    QTRY_VERIFY(!window->view()->gliding());
    QCOMPARE(window->view()->picture().count(), 1);
    QVERIFY(window->view()->picture().loose.empty());
    QCOMPARE(window->view()->picture().valueOf(0), Text("c")); // Memo1 showed c, b, a
    // A jump is instant.
    QTest::keyClick(slider, Qt::Key_End);
    QVERIFY(!window->view()->gliding());
    QCOMPARE(bar->position(), replay->count());

    // Space plays from the start to the end, on a timer.
    bar->findChild<QSpinBox *>()->setValue(50);
    QTest::keyClick(slider, Qt::Key_Space);
    QVERIFY(bar->playing());
    QTRY_VERIFY_WITH_TIMEOUT(!bar->playing(), 10000);
    QCOMPARE(bar->position(), replay->count());

    // The next press replaces the replay; the search marks the nodes it passed.
    form->Edit1->setText("x");
    form->Edit2->setText("c");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    replay = launcher->replay();
    QVERIFY(replay);
    QVERIFY(window->codePanel()->toPlainText().contains(QStringLiteral("TForm1::Button2Click")));
    // Copied out, the code is as written: nothing of how it is kept from breaking inside a token.
    window->codePanel()->selectAll();
    window->codePanel()->copy();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.contains(QStringLiteral("if (probe->value != E) {")) && !copied.contains(QChar(0x2060)) && !copied.contains(QChar(0x200b)),
             qPrintable(copied));
    window->codePanel()->moveCursor(QTextCursor::Start);
    QCOMPARE(window->view()->picture().matched, 2);
    for (int k = replay->count(); k > 0; --k) {
        bar->setPosition(k);
        if (const auto *c = std::get_if<Unit1::Compared>(&replay->step(k).event); c && c->equal)
            break;
    }
    QCOMPARE(window->view()->picture().visited, 2);
    QCOMPARE(window->codePanel()->highlightedText(), QStringLiteral("if (probe->value != E) {"));
    // Saved now, the picture carries the step it shows.
    if (Export::formats().contains(Export::Format::Svg)) {
        QTemporaryDir dir;
        QVERIFY(window->save(dir.filePath("step.svg")));
        QFile file(dir.filePath("step.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        const QString said = StepText::of(*replay);
        QVERIFY2(svg.contains(said.left(15).toHtmlEscaped()), qPrintable(said));
    }
}

void DiagramTest::anyOtherHandlerEndsTheReplay()
{
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText("a\nb\nc");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    launcher->open();
    DiagramWindow *window = launcher->window();
    QVERIFY(window->replay());

    // A handler that is none of the recorded commands (a button of another
    // window, say) frees the nodes the replay shows: the replay goes before
    // they do, and the diagram shows the list as the handler left it.
    TButton other;
    bool freed = false;
    other.OnClick = [&](TObject *) {
        QVERIFY(!launcher->replay());
        QCOMPARE(window->view()->picture().count(), 0);
        emptyList();
        freed = true;
    };
    QTest::mouseClick(&other, Qt::LeftButton);
    QVERIFY(freed);
    QVERIFY(!window->replay());
    QVERIFY(!launcher->replay());
    QVERIFY(!window->stepBar()->isVisible());
    QCOMPARE(window->view()->picture().count(), 0);
    // Stepping reads nothing of the freed nodes (the sanitized build checks).
    window->stepBar()->setPosition(1);
    QTest::keyClick(window->stepBar()->findChild<QSlider *>(), Qt::Key_Home);
    QCOMPARE(window->view()->picture().count(), 0);

    // The next command is recorded again.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY(window->replay());
    QCOMPARE(window->view()->picture().count(), 3);
}

void DiagramTest::predictTheNextStep()
{
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, "a\nb\nc", "b");
    StepBar *bar = window->stepBar();
    auto *slider = bar->findChild<QSlider *>();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // P turns it on and off wherever the keys are, as the button does.
    for (QWidget *at : std::initializer_list<QWidget *>{slider, window->view(), window->codePanel()}) {
        at->setFocus();
        QTest::keyClick(at, Qt::Key_P);
        QVERIFY(bar->predicting());
        QTest::keyClick(at, Qt::Key_P);
        QVERIFY(!bar->predicting());
    }
    QTest::keyClick(slider, Qt::Key_P);
    QVERIFY(bar->predicting());
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(window->asking(), 0);

    // `probe = head;`: held back until the learner picks; the list's first
    // node, picked by keys, is right. The step keys step again after it.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->asking(), 1);
    QCOMPARE(bar->position(), 0);
    QCOMPARE(QApplication::focusWidget(), window->view());
    QTest::keyClick(window->view(), Qt::Key_Home);
    QTest::keyClick(window->view(), Qt::Key_Return);
    QCOMPARE(bar->position(), 1);
    QCOMPARE(window->rightAnswers(), 1);
    QCOMPARE(QApplication::focusWidget(), slider);
    // `cursor = head;`: null is wrong, and the step is shown all the same.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(window->asking(), 2);
    QTest::keyClick(window->view(), Qt::Key_N);
    QCOMPARE(bar->position(), 2);
    QCOMPARE(QApplication::focusWidget(), slider);
    QCOMPARE(window->answers(), 2);
    QCOMPARE(window->rightAnswers(), 1);
    QCOMPARE(window->view()->picture().tags[ListSource::Cursor], 0);
    // E = …: not a pointer, not asked.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->asking(), 0);
    QCOMPARE(bar->position(), 3);
    // `probe = probe->next;`: asked as it stands in the code, which shows it.
    for (int k = 4; k <= 7; ++k)
        QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->asking(), 7);
    const QLabel *line = window->findChild<ReplayPanel *>()->stepText();
    QVERIFY2(CodePanel::asWritten(line->text()).contains(QStringLiteral("«probe = probe->next;»")), qPrintable(line->text()));
    QCOMPARE(line->textFormat(), Qt::PlainText);
    QVERIFY2(window->codePanel()->highlightedText().contains(QStringLiteral("probe = probe->next;")),
             qPrintable(window->codePanel()->highlightedText()));
    // Null is wrong: the verdict says which pointer points where, and what was picked.
    QTest::keyClick(window->view(), Qt::Key_N);
    const QString b = addressText(window->view()->picture().nodes[1]);
    QVERIFY2(line->text().startsWith(QStringLiteral("Not so: probe points to node «b» (%1), and you picked null.").arg(b)),
             qPrintable(line->text()));
    // Turned off with a question waiting: the question goes, unanswered and
    // unscored, and the line says the step shown.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->asking(), 8);
    const int answered = window->answers();
    QTest::keyClick(slider, Qt::Key_P);
    QVERIFY(!bar->predicting());
    QCOMPARE(window->asking(), 0);
    QVERIFY2(!line->text().startsWith(QStringLiteral("Predict")), qPrintable(line->text()));
    QTest::keyClick(window->view(), Qt::Key_N);
    QCOMPARE(window->answers(), answered);
    QCOMPARE(bar->position(), 7);
    // Off, it steps as before.
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(bar->position(), window->replay()->count());
}

void DiagramTest::everyQuestionNamesItsPointer()
{
    // Both presses, every question: it names what the statement stores into,
    // and so does its verdict; answered by N each time, from the keys alone.
    struct Press { bool transform; std::set<QString> named; };
    for (const Press &press : {Press{false, {"probe", "newNode", "cursor", "cursor->next", "head"}},
                               Press{true, {"probe", "cursor", "newNode->next", "cursor->next"}}}) {
        FreshForm form;
        DiagramLauncher *launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
        form->Memo1->setPlainText(QStringLiteral("a\nb"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        if (press.transform) {
            form->Edit1->setText(QStringLiteral("x"));
            form->Edit2->setText(QStringLiteral("b"));
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        }
        launcher->open();
        DiagramWindow *window = launcher->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *slider = window->stepBar()->findChild<QSlider *>();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        QTest::keyClick(slider, Qt::Key_P);
        const QLabel *line = window->findChild<ReplayPanel *>()->stepText();
        const QRegularExpression question(QStringLiteral("^Predict: where will (\\S+) point after «(.+)»\\? Pick its node: "
                                                         "click it, or the arrow keys and Return; N for null\\.$"));
        std::set<QString> named;
        while (window->stepBar()->position() < window->replay()->count()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            if (!window->asking())
                continue;
            const int k = window->asking();
            // Shown unbroken inside its tokens; read as written.
            const QRegularExpressionMatch asked = question.match(CodePanel::asWritten(line->text()));
            QVERIFY2(asked.hasMatch(), qPrintable(line->text()));
            const QString name = asked.captured(1), at = QStringLiteral("step %1: %2").arg(k).arg(line->text());
            QCOMPARE(name, window->replay()->storedInto(k));
            QCOMPARE(asked.captured(2), window->codePanel()->highlightedText());
            QVERIFY2(asked.captured(2).contains(name + QStringLiteral(" = ")), qPrintable(at));
            named.insert(name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
            const QString verdict = CodePanel::asWritten(line->text());
            QVERIFY2(verdict.startsWith(QStringLiteral("Right: %1 points to null.").arg(name))
                         || verdict.startsWith(QStringLiteral("Not so: %1 points to node «").arg(name)),
                     qPrintable(line->text()));
            QCOMPARE(QApplication::focusWidget(), slider);
        }
        QCOMPARE(named, press.named);
    }
}

void DiagramTest::eachTagSaysWhatItIsFor()
{
    // Over a tag, its tooltip says the pointer's job; the legend gives each
    // pointer's, by its tag's colour.
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("a\nb\nc"), QStringLiteral("b"));
    window->stepBar()->setPosition(window->replay()->count());
    DiagramView *view = window->view();
    const ListPicture &p = view->picture();
    QStringList legend;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("Marks in values")))
            legend << label->text();
    QCOMPARE(legend.size(), 1);
    int tipped = 0;
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto which = ListSource::Pointer(k);
        const QString job = p.source->job(which);
        QVERIFY2(job.startsWith(ListSource::name(which) + QStringLiteral(": ")), qPrintable(job));
        QVERIFY2(legend[0].contains(job.toHtmlEscaped()), qPrintable(legend[0]));
        const int at = p.tags[which];
        if (at < 0)
            continue;
        for (const auto &[tag, rect] : view->painter().tagsUnder(p, view->painter().boxOf(at), p.tags, at)) {
            if (tag != which)
                continue;
            QCOMPARE(view->painter().tagAt(p, rect.center()), std::optional(which));
            view->reveal({rect});
            const QPoint shown = ((rect.center() - view->visiblePart().topLeft()) * view->zoom()).toPoint();
            QHelpEvent help(QEvent::ToolTip, shown, view->viewport()->mapToGlobal(shown));
            QApplication::sendEvent(view->viewport(), &help);
            QTRY_COMPARE(QToolTip::text(), job);
            ++tipped;
        }
    }
    QCOMPARE(tipped, 3); // head, probe and newNode; cursor ends null
    // Below a tag, a node's own tooltip.
    QCOMPARE(view->painter().tagAt(p, view->painter().boxOf(0).center()), std::nullopt);
}

void DiagramTest::everyToolIsInSight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("zoomIns");
    QTest::newRow("wide") << 1100 << 0;
    QTest::newRow("beside the main window on 1366x768") << 470 << 0;
    QTest::newRow("narrow") << 360 << 0;
    QTest::newRow("narrow, zoomed in") << 360 << 3;
}

// However narrow the window, each tool has a button in sight: the bars
// wrap into rows rather than hide tools behind their extensions.
void DiagramTest::everyToolIsInSight()
{
    QFETCH(int, width);
    QFETCH(int, zoomIns);
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("a\nb"), QStringLiteral("b"));
    window->resize(width, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (int i = 0; i < zoomIns; ++i)
        window->zoomBy(DiagramView::zoomStep);
    int tools = 0;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const QWidget *button = bar->widgetForAction(action);
            QTRY_VERIFY2(button && button->isVisible() && bar->rect().contains(button->geometry()),
                         qPrintable(action->text()));
            ++tools;
        }
    }
    QCOMPARE(tools, 10); // save, four of the zoom, three jumps, find, help
}

void DiagramTest::stepBarStaysPutAsTheLineWraps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("zoomIns");
    QTest::newRow("narrow") << QSize(400, 500) << 0;
    QTest::newRow("narrow, zoomed in") << QSize(456, 600) << 5;
}

void DiagramTest::stepBarStaysPutAsTheLineWraps()
{
    QFETCH(QSize, size);
    QFETCH(int, zoomIns);
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText(QStringLiteral("a\n") + QString(60, u'w') + QStringLiteral("\nc"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    launcher->open();
    DiagramWindow *window = launcher->window();
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    for (int i = 0; i < zoomIns; ++i)
        QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    const QLabel *line = window->findChild<ReplayPanel *>()->stepText();
    StepBar *bar = window->stepBar();
    std::set<int> barTops, lineHeights;
    for (int k = 0; k <= window->replay()->count(); ++k) {
        bar->setPosition(k);
        // The layouts settle, from the label up to the window.
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        barTops.insert(bar->mapTo(window, QPoint(0, 0)).y());
        lineHeights.insert(line->height());
        // The slider's handle, at either end, keeps clear of the position.
        const QSlider *slider = bar->findChild<QSlider *>();
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                                 .translated(slider->mapTo(bar, QPoint(0, 0)));
        const QLabel *position = nullptr;
        for (const QLabel *label : bar->findChildren<QLabel *>())
            position = label->text().startsWith(QStringLiteral("step ")) ? label : position;
        QVERIFY(position);
        const QRect text = QRect(position->mapTo(bar, QPoint(0, 0)), position->size());
        QVERIFY2(!handle.adjusted(-4, -2, 4, 2).intersects(text),
                 qPrintable(QStringLiteral("step %1: the handle at %2,%3 %4x%5, the position at %6,%7 %8x%9")
                                .arg(k).arg(handle.x()).arg(handle.y()).arg(handle.width()).arg(handle.height())
                                .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
    }
    QVERIFY2(lineHeights.size() > 1, "some step's line wraps, some does not");
    QCOMPARE(barTops.size(), std::size_t(1));
}

void DiagramTest::theMatchIsMarkedWhenFound()
{
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, "a\nb\nc", "b");
    const Replay *replay = static_cast<const Replay *>(window->replay());
    int found = 0;
    for (int k = 1; k <= replay->count() && !found; ++k)
        if (const auto *c = std::get_if<Unit1::Compared>(&replay->step(k).event); c && c->equal)
            found = k;
    QVERIFY(found > 1);
    // c, b, a: b is found, after c was passed; marked from then to the end,
    // and c stays passed.
    for (int k : {found - 1, found, found + 1, replay->count()}) {
        window->stepBar()->setPosition(k);
        const ListPicture &p = window->view()->picture();
        const QString at = QStringLiteral("step %1 of %2, found at %3").arg(k).arg(replay->count()).arg(found);
        QVERIFY2(p.matched == (k < found ? ListPicture::null : 1), qPrintable(at));
        QVERIFY2(p.visited == 1, qPrintable(at));
    }
}

void DiagramTest::theOutcomeEndsTheLastStepsLine_data()
{
    QTest::addColumn<QString>("memo1");
    QTest::addColumn<QString>("e");
    QTest::addColumn<QString>("then"); // E of a second press, if one
    QTest::addColumn<QString>("outcome");
    QTest::newRow("found") << "a\nb" << "a" << "" << "Found a node equal to E; a node holding E1 was linked in after it.";
    QTest::newRow("nowhere") << "a\nb" << "z" << "" << "No node equals E: the list has not changed.";
    QTest::newRow("empty list") << "" << "a" << "" << "The list is empty: there was nowhere to look for E.";
    // newNode's tag stays on the node the first press added: said why.
    QTest::newRow("nowhere after an insertion") << "a\nb" << "a" << "z"
        << "No node equals E: the list has not changed. newNode still points to the node an earlier press added.";
}

// Where the student looks, even with the panel folded away.
void DiagramTest::theOutcomeEndsTheLastStepsLine()
{
    QFETCH(QString, memo1);
    QFETCH(QString, e);
    QFETCH(QString, then);
    QFETCH(QString, outcome);
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, memo1, e);
    if (!then.isEmpty()) {
        form->Edit2->setText(then);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    }
    const QLabel *line = window->findChild<ReplayPanel *>()->stepText();
    QVERIFY2(line->text().endsWith(QLatin1Char(' ') + outcome), qPrintable(line->text()));
    window->stepBar()->setPosition(window->replay()->count() - 1);
    QVERIFY2(!line->text().contains(outcome), qPrintable(line->text()));
}

void DiagramTest::helpOpensByF1InBothWindows()
{
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get());
    launcher->open();
    DiagramWindow *window = launcher->window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // From a window in the screen's corner, the help opens whole on the screen.
    QTest::keyClick(window->windowHandle(), Qt::Key_Shift); // the user's window now, where they put it
    const QRect area = window->screen()->availableGeometry();
    window->move(area.bottomRight() - QPoint(window->frameGeometry().width(), window->frameGeometry().height())
                 + QPoint(1, 1));
    QTRY_COMPARE(window->frameGeometry().bottomRight(), area.bottomRight());
    QTest::keyClick(window, Qt::Key_F1);
    auto *help = window->findChild<HelpWindow *>();
    QVERIFY(help && help->isVisible());
    QVERIFY(help->guide()->toPlainText().contains(QStringLiteral("E1")));
    QVERIFY2(area.contains(help->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(help->x()).arg(help->y())
                                                                .arg(help->width()).arg(help->height())));
    QVERIFY(help->frameGeometry().intersects(window->frameGeometry())); // near it
    help->close();

    // From the main window: the one help window, shown again near it.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.form.get()));
    QTest::keyClick(form->Memo1, Qt::Key_F1);
    QVERIFY(help->isVisible());
    QCOMPARE(help->frameGeometry().topLeft(), form->frameGeometry().topLeft() + QPoint(40, 40));
}

void DiagramTest::helpTakesTheKeysEveryWindowTakes()
{
    // Tab reaches the guide and each button, Return presses the focused
    // button, Escape closes the window; the guide says what this build saves.
    FreshForm form;
    [[maybe_unused]] const auto launcher = attachDiagram(form.form.get());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.form.get()));
    QTest::keyClick(form->Memo1, Qt::Key_F1);
    HelpWindow *help = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *shown = qobject_cast<HelpWindow *>(w); shown && shown->isVisible())
            help = shown;
    QVERIFY(help);
    QTRY_COMPARE(QApplication::activeWindow(), help);
    const QString guide = help->guide()->toPlainText();
    QCOMPARE(guide.contains(QStringLiteral("SVG")), Export::formats().contains(Export::Format::Svg));
    QVERIFY(guide.contains(QStringLiteral("PDF")) && guide.contains(QStringLiteral("PNG")));

    auto *buttons = help->findChild<QDialogButtonBox *>();
    QAbstractButton *close = buttons->button(QDialogButtonBox::Close), *about = nullptr;
    for (QAbstractButton *b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::ActionRole)
            about = b;
    QVERIFY(close && about);
    QSet<QWidget *> reached;
    help->guide()->setFocus();
    for (int i = 0; i < 4; ++i) {
        reached << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached, (QSet<QWidget *>{help->guide(), close, about}));

    // Return on «About» opens its box; Return on «Close» closes the window.
    QString aboutSaid;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            aboutSaid = box->text();
            box->accept();
        }
    });
    about->setFocus();
    QTest::keyClick(about, Qt::Key_Return);
    QVERIFY2(aboutSaid.contains(QStringLiteral("listlab")), qPrintable(aboutSaid));
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    QVERIFY(!help->isVisible());

    // Escape, from the guide as from a button.
    for (QWidget *from : {static_cast<QWidget *>(help->guide()), static_cast<QWidget *>(about)}) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.form.get()));
        QTest::keyClick(form->Memo1, Qt::Key_F1);
        QVERIFY(help->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), help);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }
}

void DiagramTest::aListLongerThanIsKeptSaysOneTruth()
{
    // A replay draws the first nodes of the list a press started from; what
    // lies beyond them is said alike everywhere.
    const int lines = Recording::nodesKept + 10'000;
    QStringList typed;
    for (int i = 0; i < lines; ++i)
        typed << QStringLiteral("n%1").arg(i);
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, typed.join(u'\n'), QStringLiteral("n5"));
    // The label whose text starts so, or its styled block's (the variables').
    auto said = [&](const QString &start) {
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->text().startsWith(start) || label->text().contains(QStringLiteral("'>") + start))
                return label->text();
        return QString();
    };
    // A creation lets that list go: at its first step probe holds the node
    // found, beyond those drawn.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    window->stepBar()->setPosition(0);
    const ListPicture *p = &window->view()->picture();
    QCOMPARE(p->count(), Recording::nodesKept);
    QCOMPARE(p->tags[ListSource::Probe], ListPicture::notKept);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->view(), Qt::Key_P, Qt::AltModifier);
    const QString drawn = QLocale().toString(Recording::nodesKept);
    QCOMPARE(said(QStringLiteral("probe ")), QStringLiteral("probe points to a node of the old list beyond the %1 drawn.").arg(drawn));
    const QString counted = said(QStringLiteral("<b>E</b>"));
    QVERIFY2(counted.contains(QStringLiteral("nodes in the list: %1, of which %2 are drawn")
                                  .arg(QLocale().toString(lines + 1), drawn)),
             qPrintable(counted));
}

LISTLAB_TEST_MAIN(DiagramTest)
#include "tst_diagram.moc"

// Opened beside the main window, where the main window leaves it room or
// where it fills the screen (the test runs again with fonts three times as
// large, as a screen of 427x341), the diagram shows a node whole and stays on
// the screen, whether it was opened before the press or after it (the
// replay's controls make its least size larger).
void DiagramTest::opensWithANodeInSight()
{
    for (const bool openedFirst : {false, true}) {
        FreshForm form;
        const auto launcher = attachDiagram(form.form.get());
        const QRect area = TForm::KeptArea(*form->screen());
        QTRY_VERIFY(area.contains(form->frameGeometry()));
        form->Memo1->setPlainText("a");
        if (openedFirst)
            launcher->open();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        launcher->open();
        DiagramWindow *window = launcher->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const DiagramView *view = window->view();
        const QString at = QStringLiteral("opened %1 the press: a view of %2x%3 in a window at %4,%5 %6x%7")
                               .arg(openedFirst ? "before" : "after").arg(view->width()).arg(view->height())
                               .arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height());
        QTRY_VERIFY2(area.contains(window->frameGeometry()), qPrintable(at));
        QVERIFY2(view->visiblePart().contains(view->painter().boxOf(0)), qPrintable(at));
    }
}
