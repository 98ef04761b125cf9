#include "diagram/drawing/Export.h"

#include "diagram/drawing/SvgExport.h"
#include "platform/Memory.h"

#include <QBuffer>
#include <QFileInfo>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <system_error>
#include <tuple>
#include <vector>

namespace {

using Paint = std::function<void(QPainter &)>;

bool writePng(QIODevice &device, QSizeF size, int pixelRatio, const Paint &paint, Export::Result &result)
{
    // A PNG of a long list is drawn smaller, so that it stays within 32
    // megapixels (128 MB while it is drawn); the result says so.
    const qreal scale = std::min<qreal>(pixelRatio, std::sqrt(Export::maxPixels / (size.width() * size.height())));
    result.asked = (size * pixelRatio).toSize();
    // Whole pixels within the most, never rounded past it.
    result.made = scale < pixelRatio ? QSize(int(size.width() * scale), int(size.height() * scale))
                                     : result.asked;
    QImage image(result.made, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&image))
        return false;
    painter.scale(scale, scale);
    paint(painter);
    if (!painter.end())
        return false;
    // Encoded in memory, a small part of the image's size: Qt's PNG writer
    // leaks a row when the device fails it.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    return device.write(png) == png.size();
}

// Passes writes on to `file` and remembers the first that fell short. Qt
// takes a short write, a disk filling up, for success: QTextStream then drops
// the rest silently and QSaveFile would commit the truncated file.
class WholeWrites : public QIODevice
{
public:
    explicit WholeWrites(QFileDevice &file) : file_(file) { open(QIODevice::WriteOnly); }
    bool failed() const { return failed_; }
    // The errno of the short write.
    int error() const { return error_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (failed_)
            return -1;
        errno = 0;
        if (file_.write(data, length) == length)
            return length;
        failed_ = true;
        error_ = errno;
        return -1;
    }

private:
    QFileDevice &file_;
    bool failed_ = false;
    int error_ = 0;
};

// True when a part of the path is longer than a file's name may be on any
// of the systems the program runs on (255 bytes on Linux, 255 UTF-16 units
// on Windows): the system's error may not say so.
bool nameTooLong(const QString &path)
{
    for (const QString &part : QFileInfo(path).absoluteFilePath().split(u'/', Qt::SkipEmptyParts))
        if (part.size() > 255 || QFile::encodeName(part).size() > 255)
            return true;
    return false;
}

// Why `file` failed. Qt reports a full disk as ResourceError only when a
// write wrote nothing; after a short write only errno tells. The rest is
// told from the folder: as root, permission bits stop nothing and a
// read-only mount does, and errno may have moved on since the failing call.
Export::Result failure(const QSaveFile &file, int error)
{
    using Export::Failure;
    const std::error_code code(error, std::generic_category());
    if (file.error() == QFileDevice::ResourceError || code == std::errc::no_space_on_device)
        return {Failure::NoSpace};
    if (code == std::errc::filename_too_long || nameTooLong(file.fileName()))
        return {Failure::NameTooLong};
    if (code == std::errc::too_many_files_open || code == std::errc::too_many_files_open_in_system)
        return {Failure::TooManyFiles};
    if (code == std::errc::file_too_large)
        return {Failure::TooLarge};
    const QFileInfo folder(QFileInfo(file.fileName()).absolutePath());
    if (!folder.isDir())
        return {Failure::NoFolder};
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isReadOnly() || !folder.isWritable())
        return {Failure::ReadOnly};
    // Where the error does not say (Windows reports a full disk as a plain
    // write error), a disk with next to nothing left is full.
    if (disk.bytesAvailable() >= 0 && disk.bytesAvailable() < 1024 * 1024)
        return {Failure::NoSpace};
    return {Failure::Other, file.errorString()};
}

// The part in coordinates of its own: its first row where row 0 goes, its
// corner on a whole pixel. Far down a long list the picture's coordinates
// run to tens of millions, more digits than SVG and PDF keep.
struct Local
{
    DiagramPainter painter;
    QRectF rect;
    int firstRow, lastRow;
    // Laid out at captionWidth, at least the picture's: a PDF's page may
    // take it narrower.
    std::shared_ptr<QTextDocument> caption;
    qreal captionWidth = 0;
    // The picture and the caption under it.
    QSizeF size() const
    {
        if (!caption)
            return rect.size();
        return {std::max(rect.width(), caption->size().width()), rect.height() + caption->size().height()};
    }
};

Local localOf(const Export::Drawing &drawing)
{
    Local local{drawing.painter, {}, 0, 0, {}, 0};
    std::tie(local.firstRow, local.lastRow) = local.painter.rowsIn(drawing.part, drawing.picture.count());
    // Lanes opened above it for nodes outside the list count too.
    const qreal shift = local.painter.rowTop(local.firstRow) - local.painter.rowTop(0);
    local.painter.setOriginRow(local.firstRow);
    const QRectF &part = drawing.part;
    local.rect = QRectF(QPointF(std::floor(part.left()), std::floor(part.top() - shift)),
                        QPointF(std::ceil(part.right()), std::ceil(part.bottom() - shift)));
    if (!drawing.caption.isEmpty()) {
        // At least as wide as a short legend line, so that it does not wrap word by word.
        auto caption = std::make_shared<QTextDocument>();
        caption->setDefaultFont(local.painter.font());
        caption->setDocumentMargin(local.painter.cells().margin);
        caption->setHtml(drawing.caption);
        local.captionWidth = std::ceil(std::max(local.rect.width(), 64 * QFontMetricsF(local.painter.font()).averageCharWidth()));
        caption->setTextWidth(local.captionWidth);
        local.caption = std::move(caption);
    }
    return local;
}

// Qt's painters and writers cannot recover from running short: the room a
// format takes at its peak is asked for first (taken generously from Qt 6.4:
// a PNG holds its pixels and their encoding; an SVG is a text of about 2.6 KB
// a node, kept as UTF-16 in a string that grows by doubling; a PDF keeps a
// page's drawing until the page is done).
void ensureRoom(Export::Format format, const Local &local)
{
    const std::size_t nodes = std::size_t(local.lastRow - local.firstRow + 1) * std::size_t(local.painter.columns());
    const std::size_t pixels = std::size_t(std::min(32e6, local.size().width() * local.size().height() * 9));
    constexpr std::size_t drawing = std::size_t(16) << 20;
    switch (format) {
    case Export::Format::Png: Memory::ensureAvailable(drawing + pixels * 8); break;
    case Export::Format::Svg: Memory::ensureAvailable(drawing + nodes * (16 << 10)); break;
    case Export::Format::Pdf: Memory::ensureAvailable(drawing + nodes * (8 << 10)); break;
    }
}

void paintCaption(QPainter &painter, const Local &local)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, local.painter.colors().ink);
    local.caption->documentLayout()->draw(&painter, context);
}

// A PDF's pixels, as on screen and in the PNG, so that the fonts keep their size.
constexpr int pdfResolution = 96;

QPageLayout a4(QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

QSizeF roomOn(const QPageLayout &page)
{
    return page.paintRectPixels(pdfResolution).size();
}

// The top of row `row` in the part's coordinates, the header's with the
// list's first row; the next row's top is a row's bottom.
qreal rowTop(const Local &local, int row)
{
    return row == 0 ? 0 : local.painter.rowTop(row);
}

// The caption's height laid out at its width, within a page's at `scale`.
qreal captionAcross(const Local &local, QSizeF room, qreal scale)
{
    if (!local.caption)
        return 0;
    local.caption->setTextWidth(std::min(local.captionWidth, room.width() / scale));
    return local.caption->size().height();
}

// How a PDF's pages hold the part: their orientation, the scale, and the
// first and last row of each page.
struct Pages
{
    QPageLayout::Orientation orientation;
    qreal scale;
    std::vector<std::pair<int, int>> rows;
    int needed; // the pages the whole part takes, maxPages or more
};

Pages pagesOn(const Local &local, QPageLayout::Orientation orientation)
{
    const QSizeF room = roomOn(a4(orientation));
    const int first = local.firstRow, last = local.lastRow;
    auto height = [&](int from, int to) { return rowTop(local, to + 1) - rowTop(local, from); };
    // Never larger than on screen: a short list looks the same as in the window.
    const qreal across = std::min(1.0, room.width() / local.rect.width());
    const qreal whole = std::min(across, room.height() / (height(first, last) + captionAcross(local, room, across)));
    if (whole >= Export::legibleScale || whole >= across)
        return {orientation, whole, {{first, last}}, 1};

    // As many whole rows a page as it holds at the width's scale.
    const qreal tall = room.height() / across;
    const qreal caption = captionAcross(local, room, across);
    Pages pages{orientation, across, {}, 0};
    for (int row = first; row <= last;) {
        int end = row;
        while (end < last && height(row, end + 1) <= tall)
            ++end;
        pages.rows.push_back({row, end});
        row = end + 1;
    }
    // The caption under the last page's rows: those it leaves no room for
    // go on a page before it.
    auto &[from, to] = pages.rows.back();
    if (height(from, to) + caption > tall && from < to) {
        int split = from + 1;
        while (split < to && height(split, to) + caption > tall)
            ++split;
        const int end = to;
        to = split - 1;
        pages.rows.push_back({split, end});
    }
    pages.needed = int(pages.rows.size());
    if (pages.needed > Export::maxPages) {
        pages.rows.resize(Export::maxPages);
        auto &[start, stop] = pages.rows.back();
        while (stop > start && height(start, stop) + caption > tall)
            --stop;
    }
    return pages;
}

// The orientation that keeps the text legible, in the fewest pages, and
// then the larger: a picture wider than tall goes on a landscape page when
// it is larger so.
Pages pagesOf(const Local &local)
{
    const Pages portrait = pagesOn(local, QPageLayout::Portrait), landscape = pagesOn(local, QPageLayout::Landscape);
    auto rank = [](const Pages &p) { return std::tuple(p.scale >= Export::legibleScale, -p.needed, p.scale); };
    return rank(landscape) > rank(portrait) ? landscape : portrait;
}

bool writePdf(QIODevice &device, const Local &local, const Export::Drawing &drawing, Export::Result &result)
{
    const Pages pages = pagesOf(local);
    result.pagesAsked = pages.needed;
    result.pagesMade = int(pages.rows.size());
    QPdfWriter pdf(&device);
    pdf.setTitle(drawing.title);
    pdf.setResolution(pdfResolution);
    if (!pdf.setPageLayout(a4(pages.orientation)))
        return false;
    const qreal caption = captionAcross(local, roomOn(pdf.pageLayout()), pages.scale);
    const Colors::Scheme &colors = local.painter.colors();
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    for (std::size_t page = 0; page < pages.rows.size(); ++page) {
        if (page > 0 && !pdf.newPage())
            return false;
        const auto [first, last] = pages.rows[page];
        const bool captioned = local.caption && page + 1 == pages.rows.size();
        const QRectF rows(local.rect.left(), rowTop(local, first), local.rect.width(),
                          rowTop(local, last + 1) - rowTop(local, first));
        painter.save();
        painter.scale(pages.scale, pages.scale);
        painter.fillRect(QRectF(0, 0, std::max(rows.width(), captioned ? local.caption->textWidth() : 0),
                                rows.height() + (captioned ? caption : 0)),
                         colors.base);
        painter.save();
        painter.translate(-rows.topLeft());
        // Only the page's rows: the link into the first comes from the page
        // before, and the last one's runs on to the next.
        painter.setClipRect(rows);
        local.painter.paint(painter, drawing.picture, first, last, -1, 1.0);
        painter.restore();
        if (captioned) {
            painter.translate(0, rows.height());
            paintCaption(painter, local);
        }
        painter.restore();
    }
    return painter.end();
}

} // namespace

int Export::pageColumns(const DiagramPainter &painter)
{
    return painter.columnsFor(roomOn(a4(QPageLayout::Portrait)).width() / legibleScale);
}

QList<Export::Format> Export::formats()
{
    if (svgWritable())
        return {Format::Svg, Format::Png, Format::Pdf};
    return {Format::Png, Format::Pdf};
}

QString Export::suffix(Format format)
{
    switch (format) {
    case Format::Svg: return QStringLiteral("svg");
    case Format::Png: return QStringLiteral("png");
    case Format::Pdf: return QStringLiteral("pdf");
    }
    return {};
}

std::optional<Export::Format> Export::formatOf(const QString &fileName)
{
    const QString typed = QFileInfo(fileName).suffix();
    for (Format format : formats())
        if (typed.compare(suffix(format), Qt::CaseInsensitive) == 0)
            return format;
    return std::nullopt;
}

QString Export::target(const QString &typed, Format chosen)
{
    if (formatOf(typed))
        return typed;
    return typed + (typed.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + suffix(chosen);
}

Export::Result Export::write(const Drawing &drawing, const QString &fileName, Format format)
{
    const Local local = localOf(drawing);
    const Paint paint = [&](QPainter &painter) {
        const Colors::Scheme &colors = local.painter.colors();
        painter.fillRect(QRectF(QPointF(0, 0), local.size()), colors.base);
        painter.save();
        painter.translate(-local.rect.topLeft());
        local.painter.paint(painter, drawing.picture, local.firstRow, local.lastRow, -1, 1.0);
        painter.restore();
        if (local.caption) {
            // Over the rows that reach below the part (not every format clips).
            const QSizeF size = local.size();
            painter.fillRect(QRectF(0, local.rect.height(), size.width(), size.height() - local.rect.height()), colors.base);
            painter.translate(0, local.rect.height());
            paintCaption(painter, local);
        }
    };

    ensureRoom(format, local);
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(file, errno);
    WholeWrites out(file);
    bool drawn = false;
    Result written;
    switch (format) {
    case Format::Svg: drawn = writeSvg(out, local.size(), drawing.title, paint); break;
    case Format::Png: drawn = writePng(out, local.size(), drawing.pixelRatio, paint, written); break;
    case Format::Pdf: drawn = writePdf(out, local, drawing, written); break;
    }
    if (out.failed())
        return failure(file, out.error());
    if (!drawn)
        return {Failure::Drawing};
    // Qt 6.4's commit() renames the file even when its last flush failed, so
    // the flush is checked first. An uncommitted QSaveFile removes its file.
    errno = 0;
    if (!file.flush())
        return failure(file, errno);
    errno = 0;
    if (!file.commit())
        return failure(file, errno);
    return written;
}

Export::Result Export::writeBytes(const QByteArray &bytes, const QString &fileName)
{
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(file, errno);
    WholeWrites out(file);
    out.write(bytes);
    if (out.failed())
        return failure(file, out.error());
    // As write() does: the flush is checked before the commit.
    errno = 0;
    if (!file.flush())
        return failure(file, errno);
    errno = 0;
    if (!file.commit())
        return failure(file, errno);
    return {};
}
