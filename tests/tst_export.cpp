// Saving the diagram: a file is replaced only by a whole new one and a failure
// says why; far down a long list the numbers in the file still place every
// box; the file is of the type chosen in the save dialog.

#include "Fixture.h"
#include "HandMadeList.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/DiagramLauncher.h"
#include "diagram/widgets/DiagramWindow.h"
#include "diagram/drawing/Export.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// `n` nodes holding "v0", "v1", … linked in that order, head at the first.
struct Chain : HandMadeList
{
    explicit Chain(int n) : HandMadeList(values(n)) {}
    static std::vector<Text> values(int n)
    {
        std::vector<Text> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            v[std::size_t(i)] = "v" + std::to_string(i);
        return v;
    }
};

QString translated(const char *text)
{
    return QCoreApplication::translate("DiagramWindow", text);
}

// Whether one of the window's labels, its status line among them, says `text`.
bool says(const DiagramWindow &window, const QString &text)
{
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) { return label->text() == text; });
}

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A small file system of its own at `path` while it lives (needs root).
struct Tmpfs
{
    QString path;
    bool mounted;
    explicit Tmpfs(const QString &at)
        : path(at), mounted(run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                          QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                          QStringLiteral("tmpfs"), at}))
    {
    }
    bool makeReadOnly() const
    {
        return run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), path});
    }
    ~Tmpfs()
    {
        if (mounted)
            run(QStringLiteral("umount"), {path});
    }
};

// A node box of a saved SVG, in the picture's own coordinates (the viewBox's).
struct Box
{
    QRectF rect;
    QString address; // written above it
    QString next;    // written in its next field
};

struct Svg
{
    QRectF viewBox;
    std::vector<Box> boxes;
    QStringList inexact; // numbers written with an exponent
};

// Reads the node boxes (the size `cells` gives) and the texts placed over
// them, following the groups' transforms.
Svg readSvg(const QByteArray &data, const DiagramPainter::Cells &cells, QString *error)
{
    const qreal width = cells.valueWidth + cells.nextWidth, height = cells.boxHeight;
    Svg svg;
    struct Label { QPointF at; QString text; };
    std::vector<Label> labels;
    std::vector<QTransform> groups{QTransform()};
    static const QRegularExpression exponent(QStringLiteral("\\d[eE][-+]?\\d"));
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+"));
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g")) {
            groups.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        for (const QXmlStreamAttribute &a : attributes)
            if (!a.value().startsWith(QLatin1Char('#')) && exponent.match(a.value()).hasMatch())
                svg.inexact << QStringLiteral("%1=\"%2\"").arg(a.name(), a.value());
        auto real = [&](const char *name) { return attributes.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("svg")) {
            QList<qreal> v;
            for (auto it = number.globalMatch(attributes.value(QLatin1String("viewBox"))); it.hasNext();)
                v << it.next().captured().toDouble();
            if (v.size() == 4)
                svg.viewBox = QRectF(v[0], v[1], v[2], v[3]);
        } else if (xml.name() == QLatin1String("g")) {
            QTransform t = groups.back();
            const QString matrix = attributes.value(QLatin1String("transform")).toString();
            if (!matrix.isEmpty()) {
                QList<qreal> m;
                for (auto it = number.globalMatch(matrix); it.hasNext();)
                    m << it.next().captured().toDouble();
                if (m.size() == 6)
                    t = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * t;
            }
            groups.push_back(t);
        } else if (xml.name() == QLatin1String("rect") && real("width") == width - 1 && real("height") == height - 1) {
            // Drawn on the middles of its edge pixels, half a pixel in.
            svg.boxes.push_back({groups.back().mapRect(QRectF(real("x") - 0.5, real("y") - 0.5, width, height)), {}, {}});
        } else if (xml.name() == QLatin1String("text")) {
            const QPointF at = groups.back().map(QPointF(real("x"), real("y")));
            labels.push_back({at, xml.readElementText()});
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    // The address stands just above the box, the next field's text in the
    // box's right part.
    std::sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) { return a.at.y() < b.at.y(); });
    for (Box &box : svg.boxes) {
        auto it = std::lower_bound(labels.begin(), labels.end(), box.rect.top() - cells.addressHeight,
                                   [](const Label &l, qreal y) { return l.at.y() <= y; });
        for (; it != labels.end() && it->at.y() < box.rect.bottom(); ++it) {
            if (!it->text.startsWith(QLatin1String("0x")))
                continue;
            if (it->at.y() < box.rect.top() && std::abs(it->at.x() - box.rect.left()) < 1)
                box.address = it->text;
            else if (box.rect.contains(it->at) && it->at.x() > box.rect.left() + cells.valueWidth)
                box.next = it->text;
        }
    }
    return svg;
}

// A page of a saved PDF as poppler reads it back: its size and its words,
// in points from the top left.
struct PdfWord
{
    QRectF box;
    QString text;
};

struct PdfPage
{
    QSizeF size;
    std::vector<PdfWord> words;
};

// The pages of `fileName` by pdftotext (poppler), none when it cannot read them.
std::vector<PdfPage> readPdf(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return {};
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        auto real = [&](const char *name) { return a.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page"))
            pages.push_back({QSizeF(real("width"), real("height")), {}});
        else if (xml.name() == QLatin1String("word") && !pages.empty())
            pages.back().words.push_back({QRectF(QPointF(real("xMin"), real("yMin")), QPointF(real("xMax"), real("yMax"))),
                                          xml.readElementText()});
    }
    return xml.hasError() ? std::vector<PdfPage>() : pages;
}

// The number of a chain's value ("v12"), or -1 for any other word.
int valueNumber(const QString &word)
{
    static const QRegularExpression value(QStringLiteral("^v(\\d+)$"));
    const QRegularExpressionMatch match = value.match(word);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void replacesAFileOnlyWhenWrittenWhole_data();
    void replacesAFileOnlyWhenWrittenWhole();
    void farDownALongListBoxesStayInPlace_data();
    void farDownALongListBoxesStayInPlace();
    void wholeListIsExact();
    void pdfIsPagesOfA4_data();
    void pdfIsPagesOfA4();
    void aPdfOfMorePagesThanItHoldsSaysSo();
    void savesAsWhatWasChosen_data();
    void savesAsWhatWasChosen();
    void aPictureSavedSmallerSaysSo();
    void aSavedPictureSaysWhatItShows_data();
    void aSavedPictureSaysWhatItShows();
};

void ExportTest::replacesAFileOnlyWhenWrittenWhole_data()
{
    QTest::addColumn<QString>("place"); // "full", "filled", "read-only", "missing" or "room"
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("reason"); // empty: saved
    QTest::newRow("full disk, SVG") << "full" << "svg" << "No space left on the disk.";
    QTest::newRow("full disk, PNG") << "full" << "png" << "No space left on the disk.";
    QTest::newRow("full disk, PDF") << "full" << "pdf" << "No space left on the disk.";
    QTest::newRow("disk full already") << "filled" << "svg" << "No space left on the disk.";
    QTest::newRow("read-only folder") << "read-only" << "png" << "The folder is read-only.";
    QTest::newRow("missing folder") << "missing" << "pdf" << "There is no such folder.";
    QTest::newRow("a name too long") << "long name" << "png" << "The file's name is too long.";
    QTest::newRow("a path too long") << "long path" << "svg" << "The file's name is too long.";
    QTest::newRow("room enough") << "room" << "pdf" << "";
}

void ExportTest::replacesAFileOnlyWhenWrittenWhole()
{
    QFETCH(QString, place);
    QFETCH(QString, suffix);
    QFETCH(QString, reason);
    if (suffix == QLatin1String("svg") && !Export::formats().contains(Export::Format::Svg))
        QSKIP("this build writes no SVG");
    QTemporaryDir base;
    const QString folder = base.filePath(place == QLatin1String("missing") ? "missing/folder" : "folder");
    if (place != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<Tmpfs> disk;
    if (place == QLatin1String("full") || place == QLatin1String("filled") || place == QLatin1String("read-only")) {
        disk = std::make_unique<Tmpfs>(folder);
        if (!disk->mounted && place != QLatin1String("read-only"))
            LISTLAB_SKIP_OFF_CI("a full disk needs a tmpfs mount (run as root)");
    }

    // An old file, and for "filled" no room left beside it. A name longer
    // than a file's may be, or a path of thousands of characters through
    // folders that exist.
    QString target = QDir(folder).filePath("list." + suffix);
    if (place == QLatin1String("long name")) {
        target = QDir(folder).filePath(QString(300, u'x') + "." + suffix);
    } else if (place == QLatin1String("long path")) {
        QString deep = folder;
        while (deep.size() < 4200) {
            deep += u'/' + QString(200, u'd');
            if (!QDir().mkpath(deep))
                break; // the system's own limit on a path reached
        }
        target = deep + "/list." + suffix;
    }
    const QByteArray old = QByteArray("an old picture ").repeated(70);
    if (place != QLatin1String("missing") && !place.startsWith(QLatin1String("long"))) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    if (place == QLatin1String("filled")) {
        QFile filler(QDir(folder).filePath("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (place == QLatin1String("read-only")) {
        if (disk->mounted) {
            QVERIFY(disk->makeReadOnly());
        } else {
            // Not root: the folder's permissions stop a write.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(QDir(folder).filePath("probe"));
            if (probe.open(QIODevice::WriteOnly))
                QSKIP("a read-only folder needs a tmpfs mount or a user other than root");
        }
    }
    const QStringList before = entries(folder);

    // Larger than the 64 KiB disk in every format.
    Chain chain(1500);
    DiagramWindow window;
    window.setPicture(ListPicture::of(chain.source, ListPicture::Command::Creation));
    const bool saved = window.save(target);

    if (reason.isEmpty()) {
        QVERIFY(saved);
        QVERIFY(contents(target).startsWith("%PDF"));
        QVERIFY(says(window, translated("The diagram was saved.")));
        QCOMPARE(entries(folder), before);
        return;
    }
    QVERIFY(!saved);
    QVERIFY(says(window, translated("The diagram was not saved. %1").arg(translated(reason.toUtf8().constData()))));
    if (place == QLatin1String("missing")) {
        QVERIFY(entries(base.path()).isEmpty());
    } else if (place.startsWith(QLatin1String("long"))) {
        QVERIFY(!QFile::exists(target));
    } else {
        QCOMPARE(contents(target), old);
        QCOMPARE(entries(folder), before);
    }
}

void ExportTest::farDownALongListBoxesStayInPlace_data()
{
    QTest::addColumn<int>("focus");
    QTest::newRow("near head") << 3;
    QTest::newRow("middle") << 500'000;
    QTest::newRow("far down") << 999'990;
    QTest::newRow("last node") << 999'999;
}

void ExportTest::farDownALongListBoxesStayInPlace()
{
    QFETCH(int, focus);
    if (!Export::formats().contains(Export::Format::Svg))
        QSKIP("this build writes no SVG");
    static Chain chain(1'000'000);
    DiagramWindow window;
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setPicture(ListPicture::of(chain.source, ListPicture::Command::Creation));
    DiagramView *view = window.view();
    view->focusNode(focus);
    QTemporaryDir dir;
    QVERIFY(window.save(dir.filePath("part.svg")));
    QVERIFY(window.save(dir.filePath("part.png")));

    QString error;
    const Svg svg = readSvg(contents(dir.filePath("part.svg")), view->painter().cells(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(svg.inexact.isEmpty(), qPrintable(svg.inexact.mid(0, 5).join(' ')));
    // The part in sight at zoom 1 and whole scroll positions: the file's
    // pixels are the viewport's, with the legend under them.
    const QSize seen = view->viewport()->size();
    QCOMPARE(svg.viewBox.topLeft(), QPointF(0, 0));
    QCOMPARE(svg.viewBox.width(), seen.width());
    QVERIFY(svg.viewBox.height() > seen.height());
    const QImage png(dir.filePath("part.png"));
    QCOMPARE(png.size(), svg.viewBox.size().toSize());

    int checked = 0;
    for (const Box &box : svg.boxes) {
        const QRectF &r = box.rect;
        QCOMPARE(QPointF(std::round(r.left()), std::round(r.top())), r.topLeft());
        if (!QRectF(QPointF(0, 0), seen).contains(r))
            continue;
        // The node the view has at that place is the one the file names there.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center().toPoint());
        const int i = view->focusedNode();
        QCOMPARE(box.address, addressText(&chain.nodes[std::size_t(i)]));
        QCOMPARE(box.next, i + 1 < int(chain.nodes.size()) ? addressText(&chain.nodes[std::size_t(i) + 1]) : QString());
        // The PNG has the box's left edge there, and no line a few pixels away.
        const QPoint edge(int(r.left()), int(r.top()) + 5);
        QVERIFY(qGray(png.pixel(edge)) < 0xd0);
        QCOMPARE(qGray(png.pixel(edge - QPoint(5, 0))), 0xff);
        QCOMPARE(qGray(png.pixel(edge + QPoint(5, 0))), 0xff);
        ++checked;
    }
    QVERIFY2(checked >= 4, qPrintable(QString::number(checked)));
}

void ExportTest::wholeListIsExact()
{
    if (!Export::formats().contains(Export::Format::Svg))
        QSKIP("this build writes no SVG");
    Chain chain(DiagramWindow::wholeUpTo);
    DiagramWindow window;
    window.setPicture(ListPicture::of(chain.source, ListPicture::Command::Creation));
    QTemporaryDir dir;
    QVERIFY(window.save(dir.filePath("whole.svg")));
    QString error;
    const Svg svg = readSvg(contents(dir.filePath("whole.svg")), window.view()->painter().cells(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(svg.inexact.isEmpty(), qPrintable(svg.inexact.mid(0, 5).join(' ')));
    QCOMPARE(int(svg.boxes.size()), DiagramWindow::wholeUpTo);
    QSet<QString> addresses;
    for (const Box &box : svg.boxes) {
        QVERIFY(svg.viewBox.contains(box.rect));
        addresses << box.address;
    }
    QCOMPARE(addresses.size(), DiagramWindow::wholeUpTo);
    QVERIFY(addresses.contains(addressText(&chain.nodes.back())));
    // The legend goes with the picture, under it.
    const QByteArray file = contents(dir.filePath("whole.svg"));
    const qsizetype legend = file.indexOf(QByteArrayLiteral("head: the list"));
    QVERIFY(legend > file.indexOf(addressText(&chain.nodes.back()).toUtf8()));
}

void ExportTest::pdfIsPagesOfA4_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("focus"); // the node in sight of a long list, or -1
    QTest::addColumn<QString>("orientation"); // "portrait", "landscape", or "" for either
    QTest::addColumn<bool>("severalPages");
    // At its natural size on either: upright.
    QTest::newRow("a short list") << 5 << 900 << -1 << "portrait" << false;
    QTest::newRow("a list taller than wide") << 40 << 900 << -1 << "portrait" << false;
    QTest::newRow("a wide window") << 12 << 2400 << -1 << "landscape" << false;
    QTest::newRow("a list of many pages") << 700 << 900 << -1 << "portrait" << true;
    QTest::newRow("the part in sight") << DiagramWindow::wholeUpTo + 1 << 900 << -1 << "" << false;
    QTest::newRow("the part in sight, wide, far down")
        << DiagramWindow::wholeUpTo + 1 << 2400 << DiagramWindow::wholeUpTo - 20 << "" << false;
}

void ExportTest::pdfIsPagesOfA4()
{
    // Every page A4, the picture and its legend within the margins, no node
    // drawn larger than in the window nor too small to read; a long list on
    // several pages, each of whole rows, each node on one page, and the
    // legend under the last page's picture.
    QFETCH(int, nodes);
    QFETCH(int, windowWidth);
    QFETCH(int, focus);
    QFETCH(QString, orientation);
    QFETCH(bool, severalPages);
    QTemporaryDir dir;
    Chain chain(nodes);
    DiagramWindow window;
    window.resize(windowWidth, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setPicture(ListPicture::of(chain.source, ListPicture::Command::Creation));
    if (focus >= 0)
        window.view()->focusNode(focus);
    // The nodes in sight, each of which the file has.
    const DiagramPainter &shown = window.view()->painter();
    const auto [firstRow, lastRow] = shown.rowsIn(window.view()->visiblePart(), nodes);
    const int firstSeen = nodes > DiagramWindow::wholeUpTo ? firstRow * shown.columns() : 0;
    const int lastSeen = nodes > DiagramWindow::wholeUpTo ? std::min(nodes, (lastRow + 1) * shown.columns()) - 1 : nodes - 1;
    const QString file = dir.filePath(QStringLiteral("list.pdf"));
    QVERIFY(window.save(file));
    QVERIFY(says(window, translated("The diagram was saved.")));
    const QByteArray pdf = contents(file);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));

    const std::vector<PdfPage> pages = readPdf(file);
    if (pages.empty() && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        LISTLAB_SKIP_OFF_CI("needs pdftotext (poppler-utils)");
    QVERIFY(!pages.empty());
    QCOMPARE(pages.size() > 1, severalPages);
    // 210×297 mm in points; margins of 15 mm (42.5 points), less a point for
    // the letters' boxes.
    const QSizeF a4(595.276, 841.89);
    constexpr qreal margin = 41.5;
    // Node i's page, -1 where none; the nodes' places on the page.
    std::vector<int> pageOf(std::size_t(nodes), -1);
    auto at = std::vector<QPointF>(std::size_t(nodes));
    int legendPage = -1;
    for (int p = 0; p < int(pages.size()); ++p) {
        const PdfPage &page = pages[std::size_t(p)];
        const QSizeF size = page.size;
        QVERIFY2((std::abs(size.width() - a4.width()) < 0.5 && std::abs(size.height() - a4.height()) < 0.5)
                     || (std::abs(size.width() - a4.height()) < 0.5 && std::abs(size.height() - a4.width()) < 0.5),
                 qPrintable(QStringLiteral("page %1: %2×%3").arg(p + 1).arg(size.width()).arg(size.height())));
        if (!orientation.isEmpty())
            QCOMPARE(size.width() > size.height() ? "landscape" : "portrait", orientation);
        const QRectF within = QRectF(QPointF(0, 0), size).adjusted(margin, margin, -margin, -margin);
        qreal lowestNode = 0;
        for (const PdfWord &word : page.words) {
            QVERIFY2(within.contains(word.box), qPrintable(QStringLiteral("page %1: «%2» at %3,%4")
                                                               .arg(p + 1).arg(word.text).arg(word.box.left()).arg(word.box.top())));
            const int i = valueNumber(word.text);
            if (i >= 0) {
                QVERIFY2(pageOf[std::size_t(i)] < 0, qPrintable(QStringLiteral("%1 on pages %2 and %3")
                                                                    .arg(word.text).arg(pageOf[std::size_t(i)] + 1).arg(p + 1)));
                pageOf[std::size_t(i)] = p;
                at[std::size_t(i)] = word.box.topLeft();
                lowestNode = std::max(lowestNode, word.box.bottom());
            }
        }
        for (const PdfWord &word : page.words)
            if (word.text == QLatin1String("head:")) { // the legend's first line
                QCOMPARE(legendPage, -1);
                legendPage = p;
                QVERIFY(word.box.top() > lowestNode);
            }
    }
    QCOMPARE(legendPage, int(pages.size()) - 1);

    // The nodes in sight all there, in order, page after page.
    const int first = int(std::find_if(pageOf.begin(), pageOf.end(), [](int p) { return p >= 0; }) - pageOf.begin());
    QVERIFY(first <= firstSeen);
    int last = first;
    while (last + 1 < nodes && pageOf[std::size_t(last) + 1] >= 0)
        ++last;
    QVERIFY(last >= lastSeen);
    QVERIFY2(std::all_of(pageOf.begin() + last + 1, pageOf.end(), [](int p) { return p < 0; }), "nodes left out between");
    QCOMPARE(pageOf[std::size_t(first)], 0);
    QCOMPARE(pageOf[std::size_t(last)], int(pages.size()) - 1);
    for (int i = first; i < last; ++i)
        QVERIFY(pageOf[std::size_t(i) + 1] - pageOf[std::size_t(i)] <= 1 && pageOf[std::size_t(i) + 1] >= pageOf[std::size_t(i)]);

    // Rows from the places: the nodes of the file's first row are a row's
    // length apart; a page begins with a row, at a node that begins one.
    int columns = 1;
    while (first + columns <= last && at[std::size_t(first + columns)].y() == at[std::size_t(first)].y())
        ++columns;
    QVERIFY(first % columns == 0);
    for (int i = first + 1; i <= last; ++i) {
        const bool rowBegins = i % columns == 0;
        QCOMPARE(at[std::size_t(i)].y() != at[std::size_t(i) - 1].y() || pageOf[std::size_t(i)] != pageOf[std::size_t(i) - 1],
                 rowBegins);
        if (pageOf[std::size_t(i)] != pageOf[std::size_t(i) - 1])
            QVERIFY2(rowBegins, qPrintable(QStringLiteral("page %1 begins at v%2").arg(pageOf[std::size_t(i)] + 1).arg(i)));
    }
    // The drawing's scale from the distance between neighbours (a node and
    // its arrow at zoom 1, 96 pixels an inch, in points): within the window's
    // size and what is legible.
    if (columns > 1) {
        const qreal scale = (at[std::size_t(first) + 1].x() - at[std::size_t(first)].x()) / (shown.cells().width() * 72 / 96);
        QVERIFY2(scale <= 1.001 && scale >= Export::legibleScale - 0.001, qPrintable(QString::number(scale)));
    }
}

void ExportTest::aPdfOfMorePagesThanItHoldsSaysSo()
{
    // At a very large font the whole list takes more pages than a PDF holds:
    // the first of them are saved, the legend on the last, and the status
    // line says how many of how many.
    QTemporaryDir dir;
    Chain chain(DiagramWindow::wholeUpTo);
    DiagramWindow window;
    QFont large = window.view()->font();
    large.setPixelSize(48);
    window.view()->setFont(large);
    window.setPicture(ListPicture::of(chain.source, ListPicture::Command::Creation));
    const QString file = dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(window.save(file));
    const std::vector<PdfPage> pages = readPdf(file);
    if (pages.empty() && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        LISTLAB_SKIP_OFF_CI("needs pdftotext (poppler-utils)");
    QCOMPARE(int(pages.size()), Export::maxPages);
    const auto onLast = [&](const QString &text) {
        const std::vector<PdfWord> &words = pages.back().words;
        return std::any_of(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == text; });
    };
    QVERIFY(onLast(QStringLiteral("head:"))); // the legend
    QVERIFY(!onLast(QStringLiteral("v%1").arg(DiagramWindow::wholeUpTo - 1)));

    QString said;
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->text().startsWith(QLatin1String("The diagram was saved in part")))
            said = label->text();
    static const QRegularExpression counts(QStringLiteral("on ([0-9,]+) pages of the ([0-9,]+) it needs"));
    const QRegularExpressionMatch match = counts.match(said);
    QVERIFY2(match.hasMatch(), qPrintable(said));
    QCOMPARE(QLocale().toInt(match.captured(1)), Export::maxPages);
    QVERIFY(QLocale().toInt(match.captured(2)) > Export::maxPages);
}

void ExportTest::savesAsWhatWasChosen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter"); // the filter chosen in the dialog, by its extension
    QTest::addColumn<int>("size"); // the size chosen with it: the n-th filter of that extension
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    const QByteArray svg("<?xml"), png("\x89PNG"), pdf("%PDF");
    QTest::newRow("no extension, SVG chosen") << "list" << "svg" << 1 << "list.svg" << svg;
    QTest::newRow("no extension, PNG chosen") << "list" << "png" << 1 << "list.png" << png;
    QTest::newRow("PNG, twice the size") << "list" << "png" << 2 << "list.png" << png;
    QTest::newRow("PNG, three times the size") << "list.png" << "png" << 3 << "list.png" << png;
    QTest::newRow("no extension, PDF chosen") << "list" << "pdf" << 1 << "list.pdf" << pdf;
    QTest::newRow("typed extension decides") << "list.png" << "pdf" << 1 << "list.png" << png;
    QTest::newRow("a larger PNG chosen, SVG typed") << "list.svg" << "png" << 3 << "list.svg" << svg;
    QTest::newRow("in capitals") << "list.PDF" << "svg" << 1 << "list.PDF" << pdf;
    QTest::newRow("another extension") << "list.txt" << "png" << 1 << "list.txt.png" << png;
    QTest::newRow("a dot in the folder") << "a.b/list" << "pdf" << 1 << "a.b/list.pdf" << pdf;
}

void ExportTest::savesAsWhatWasChosen()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(int, size);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    const QList<Export::Format> formats = Export::formats();
    QVERIFY(formats.contains(Export::Format::Png) && formats.contains(Export::Format::Pdf));
    if ((filter == QLatin1String("svg") || magic.startsWith("<?xml")) && !formats.contains(Export::Format::Svg))
        QSKIP("this build writes no SVG");

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("a.b"));
    Chain chain(3);
    DiagramWindow window;
    window.setPicture(ListPicture::of(chain.source, ListPicture::Command::Creation));

    // The user picks the filter in the dialog's list, types the name and accepts.
    bool seen = false;
    int offered = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (!types) {
            dialog->reject();
            return;
        }
        offered = types->count();
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (int seen = 0; types->currentIndex() + 1 < types->count(); QTest::keyClick(types, Qt::Key_Down))
            if (types->currentText().contains("*." + filter) && ++seen == size)
                break;
        dialog->selectFile(QDir(dir.path()).filePath(typed));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    closer.start(20);
    QAction *save = nullptr;
    for (QAction *action : window.findChildren<QAction *>())
        if (action->shortcut() == QKeySequence(QKeySequence::Save))
            save = action;
    QVERIFY(save);
    save->trigger();
    QVERIFY(seen);
    // One type a format this build writes (no SVG without Qt SVG), and PNG
    // at twice and three times the size.
    QCOMPARE(offered, formats.size() + 2);
    if (magic.startsWith("\x89PNG")) {
        QTemporaryDir other;
        QVERIFY(window.save(other.filePath("one.png")));
        QCOMPARE(QImage(QDir(dir.path()).filePath(written)).size(), QImage(other.filePath("one.png")).size() * size);
    }

    QVERIFY2(contents(QDir(dir.path()).filePath(written)).startsWith(magic),
             qPrintable(QDir(dir.path()).entryList().join(' ')));
    // Nothing else was written.
    QCOMPARE(entries(dir.path()).size() + entries(dir.filePath("a.b")).size(), 2);
}

void ExportTest::aPictureSavedSmallerSaysSo()
{
    // A PNG is kept within its most pixels: three times a long list's picture
    // comes out smaller, and the status line says how large, and what keeps
    // the picture whole, instead of that it was saved.
    QTemporaryDir dir;
    Chain chain(300);
    DiagramWindow window;
    window.setPicture(ListPicture::of(chain.source, ListPicture::Command::Creation));
    QVERIFY(window.save(dir.filePath("one.png")));
    QVERIFY(says(window, translated("The diagram was saved.")));
    const QSize one = QImage(dir.filePath("one.png")).size();
    QVERIFY(qreal(one.width()) * one.height() * 9 > Export::maxPixels);

    QVERIFY(window.save(dir.filePath("three.png"), 3));
    const QSize three = QImage(dir.filePath("three.png")).size();
    QVERIFY(qreal(three.width()) * three.height() <= Export::maxPixels);
    QVERIFY(three.width() < 3 * one.width() && three.width() > one.width());
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    const QString said = texts.join(u'\n');
    QVERIFY2(said.contains(QStringLiteral("%1×%2").arg(three.width()).arg(three.height()))
                 && said.contains(QStringLiteral("%1×%2").arg(3 * one.width()).arg(3 * one.height()))
                 && !says(window, translated("The diagram was saved.")),
             qPrintable(said));
}

void ExportTest::aSavedPictureSaysWhatItShows_data()
{
    QTest::addColumn<QString>("memo1");
    QTest::addColumn<QString>("marks"); // the legend's line of marks; empty: none
    QTest::newRow("plain values") << "a\nb" << "";
    QTest::newRow("a blank at the end") << "a \nb" << QString::fromUtf8("Marks in values: ␣ a blank at either end.");
    QTest::newRow("a tab and an empty line") << "a\tb\n\nc" << QString::fromUtf8("Marks in values: ⇥ a tab; (empty) an empty value.");
}

// A saved step says what it shows and no more: no empty row kept above the
// list, the marks its values have, the step and its statement with its line.
void ExportTest::aSavedPictureSaysWhatItShows()
{
    QFETCH(QString, memo1);
    QFETCH(QString, marks);
    if (!Export::formats().contains(Export::Format::Svg))
        QSKIP("this build writes no SVG");
    FreshForm form;
    DiagramLauncher *launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText(memo1);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    launcher->open();
    DiagramWindow *window = launcher->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTemporaryDir dir;
    QVERIFY(window->save(dir.filePath("step.svg")));
    const QByteArray data = contents(dir.filePath("step.svg"));
    QString text;
    for (QXmlStreamReader xml(data); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::Characters)
            text += xml.text();
    const SteppedRun *replay = window->replay();
    QVERIFY(text.contains(QStringLiteral("Step %1 of %1: cursor = null.").arg(replay->count())));
    const CodePanel *code = window->codePanel();
    QVERIFY(code->highlighted() > 0);
    QVERIFY2(text.contains(QStringLiteral("Line %1:").arg(code->highlighted())) && text.contains(code->highlightedText()),
             qPrintable(text));
    if (marks.isEmpty())
        QVERIFY2(!text.contains(QStringLiteral("Marks in values")) && !text.contains(QStringLiteral("an empty value")), qPrintable(text));
    else
        QVERIFY2(text.contains(marks), qPrintable(text));
    // The window keeps a row above the list for a node outside it; the file
    // has none where none is drawn.
    QString error;
    const Svg svg = readSvg(data, window->view()->painter().cells(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!svg.boxes.empty());
    qreal top = svg.boxes.front().rect.top();
    for (const Box &box : svg.boxes)
        top = std::min(top, box.rect.top());
    const DiagramPainter &shown = window->view()->painter();
    QVERIFY2(top < shown.boxOf(0).top() - shown.cells().height() / 2,
             qPrintable(QStringLiteral("the first box at %1 in the file, %2 in the window").arg(top).arg(shown.boxOf(0).top())));
}

LISTLAB_TEST_MAIN(ExportTest)
#include "tst_export.moc"
