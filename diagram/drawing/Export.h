#pragma once
// Saving the diagram as a file, SVG, PNG or PDF: the file is replaced only by
// a whole new one (QSaveFile), and a failure says why in terms the user can act on.

#include "diagram/drawing/DiagramPainter.h"
#include "diagram/replay/ListPicture.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

namespace Export {

enum class Format { Svg, Png, Pdf };

// The formats this build writes, the one offered first first. SVG needs Qt SVG.
QList<Format> formats();
// "svg", "png" or "pdf".
QString suffix(Format format);
// The format a file name's extension names, if this build writes it.
std::optional<Format> formatOf(const QString &fileName);
// The file to write when `typed` was accepted in the save dialog with
// `chosen` selected: the extension of a format this build writes decides;
// any other name is of the chosen type and gets its extension.
QString target(const QString &typed, Format chosen);

// What is saved: the part `part` of `picture` as `painter` lays it out, in
// the picture's coordinates at zoom 1, with `caption` (rich text: the step,
// the legend) under it. A PDF has the part's rows whole.
struct Drawing
{
    const ListPicture &picture;
    DiagramPainter painter;
    QRectF part;
    QString title;
    QString caption = {};
    // A PNG's pixels to one of the picture's: 2 or 3 for a slide or print.
    int pixelRatio = 1;
};

// Why a save failed.
enum class Failure { None, NoSpace, ReadOnly, NoFolder, NameTooLong, TooManyFiles, TooLarge, Drawing, Other };

// The most pixels a PNG is drawn with (128 MB while it is drawn): a larger
// picture is saved smaller.
constexpr qreal maxPixels = 32e6;

// A PDF is pages of A4, the picture fitted to their width and broken between
// whole rows, drawn no smaller than this: the addresses are drawn at 85% of
// the font, so at 70% of a usual 10-point font they come to 6 points on
// paper, about the smallest print meant to be read. A picture that would
// have to be smaller to go on one page takes more pages instead.
constexpr qreal legibleScale = 0.7;
// The most pages a PDF has, two reams of paper: a whole list at the usual
// font takes a few hundred; the rest of a larger one is left out.
constexpr int maxPages = 1000;
// The most nodes a row of a PDF's page holds, drawn at legibleScale on a
// portrait page (fewer, larger, on a landscape one).
int pageColumns(const DiagramPainter &painter);

struct Result
{
    Failure failure = Failure::None;
    QString systemText = {}; // the system's (or Qt's) words, for Failure::Other
    // A PNG's size in pixels as asked and as made, kept within maxPixels;
    // empty for an SVG or a PDF.
    QSize asked = {}, made = {};
    // A PDF's pages as the picture needs them and as written, kept within
    // maxPages; 0 for an SVG or a PNG. A page fitted smaller is still whole.
    int pagesAsked = 0, pagesMade = 0;
    bool ok() const { return failure == Failure::None; }
    bool smaller() const { return made.width() < asked.width() || made.height() < asked.height(); }
    bool partial() const { return pagesMade < pagesAsked; }
};

// Writes `drawing` to `fileName` as `format`. An old file there stays as it
// was unless the new one was written whole, and nothing is left behind.
// Throws std::bad_alloc, before anything is written, when the memory the
// format needs is not there.
Result write(const Drawing &drawing, const QString &fileName, Format format);

// Writes `bytes` to `fileName` the same way: whole, or the old file kept.
Result writeBytes(const QByteArray &bytes, const QString &fileName);

} // namespace Export
