#include "diagram/widgets/DiagramSaving.h"

#include "diagram/drawing/Export.h"
#include "diagram/widgets/DiagramView.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// What the save dialog offers: each format, and PNG also at twice and three
// times the size, for slides and print.
struct Offer
{
    Export::Format format;
    int pixelRatio;
    QString filter;
};

std::vector<Offer> offers()
{
    std::vector<Offer> offered;
    for (Export::Format format : Export::formats())
        switch (format) {
        case Export::Format::Svg: offered.push_back({format, 1, DiagramSaving::tr("SVG image (*.svg)")}); break;
        case Export::Format::Png:
            offered.push_back({format, 1, DiagramSaving::tr("PNG image (*.png)")});
            offered.push_back({format, 2, DiagramSaving::tr("PNG image, twice the size (*.png)")});
            offered.push_back({format, 3, DiagramSaving::tr("PNG image, three times the size (*.png)")});
            break;
        case Export::Format::Pdf: offered.push_back({format, 1, DiagramSaving::tr("PDF document (*.pdf)")}); break;
        }
    return offered;
}

// What a save that worked says: plainly when the picture came out smaller
// than asked, how large, and how to keep it whole, or when a PDF left pages out.
QString savedText(const Export::Result &result)
{
    if (result.partial())
        return DiagramSaving::tr("The diagram was saved in part: on %L1 pages of the %L2 it needs, the most the "
                                 "program puts in a PDF; the rest of the list is left out.")
            .arg(result.pagesMade).arg(result.pagesAsked);
    // A PDF's picture fitted to its pages is whole.
    if (!result.smaller())
        return DiagramSaving::tr("The diagram was saved.");
    const QString whole = Export::formats().contains(Export::Format::Svg)
                              ? DiagramSaving::tr("Save it as SVG or PDF to keep every detail.")
                              : DiagramSaving::tr("Save it as PDF to keep every detail.");
    return DiagramSaving::tr("The diagram was saved smaller than asked: %1×%2 pixels instead of %3×%4, the largest "
                             "image the program saves (%L5 megapixels).")
               .arg(result.made.width()).arg(result.made.height()).arg(result.asked.width()).arg(result.asked.height())
               .arg(qRound(Export::maxPixels / 1e6))
           + QLatin1Char(' ') + whole;
}

} // namespace

QString DiagramSaving::reasonOf(const Export::Result &result)
{
    switch (result.failure) {
    case Export::Failure::None: break;
    case Export::Failure::NoSpace: return DiagramSaving::tr("No space left on the disk.");
    case Export::Failure::ReadOnly: return DiagramSaving::tr("The folder is read-only.");
    case Export::Failure::NoFolder: return DiagramSaving::tr("There is no such folder.");
    case Export::Failure::NameTooLong: return DiagramSaving::tr("The file's name is too long.");
    case Export::Failure::TooManyFiles: return DiagramSaving::tr("Too many files are open.");
    case Export::Failure::TooLarge: return DiagramSaving::tr("The file would be larger than the system lets the program write.");
    case Export::Failure::Drawing: return DiagramSaving::tr("The picture could not be drawn.");
    case Export::Failure::Other: return DiagramSaving::tr("The file could not be written: %1").arg(result.systemText);
    }
    return {};
}

std::optional<DiagramSaving::Choice> DiagramSaving::ask(QWidget *parent, bool whole, int wholeUpTo,
                                                       const std::function<void(const QString &)> &say)
{
    // The dialog's threads and buffers take files of their own, and Qt and
    // GLib end the program when they cannot have them.
    if (!Files::canOpen(32)) {
        say(tr("The diagram was not saved. %1").arg(reasonOf({Export::Failure::TooManyFiles})));
        return std::nullopt;
    }
    const QString title = whole ? tr("Save diagram")
                                : tr("Save the visible part of the diagram (the list has more than %L1 nodes)").arg(wholeUpTo);
    const std::vector<Offer> offered = offers();
    QStringList filters;
    for (const Offer &offer : offered)
        filters << offer.filter;
    auto chosen = [&](const QString &filter) { return offered[std::size_t(std::max<qsizetype>(0, filters.indexOf(filter)))]; };
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // A name typed without an extension gets the chosen type's before the
    // dialog asks whether to replace a file of that name.
    dialog.setDefaultSuffix(Export::suffix(offered.front().format));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&](const QString &filter) { dialog.setDefaultSuffix(Export::suffix(chosen(filter).format)); });
    dialog.selectFile(QStringLiteral("list.") + Export::suffix(offered.front().format));
    // Qt's own dialog greys out Save for a name longer than a file's name
    // may be, without a word: the status line says why. Its name completion
    // goes: it opens a window of its own as a name is typed, without asking
    // for room first, and dies where there is none.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        name->setCompleter(nullptr);
        QObject::connect(name, &QLineEdit::textChanged, &dialog, [&say](const QString &typed) {
            const QString last = typed.section(u'/', -1);
            if (last.size() > 255 || QFile::encodeName(last).size() > 255)
                say(tr("A file's name can be at most 255 bytes long; this one is %1.")
                        .arg(QFile::encodeName(last).size()));
        });
    }
    if (Dialogs::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const Offer choice = chosen(dialog.selectedNameFilter());
    // A larger PNG only where the name is a PNG's: a typed ".svg" is saved as SVG.
    const QString fileName = Export::target(dialog.selectedFiles().first(), choice.format);
    return Choice{fileName, Export::formatOf(fileName) == choice.format ? choice.pixelRatio : 1};
}

DiagramSaving::Outcome DiagramSaving::save(const DiagramView &view, int wholeUpTo, const QString &title,
                                           const Caption &caption, const QString &fileName, int pixelRatio)
{
    const ListPicture &picture = view.picture();
    DiagramPainter painter(DiagramPainter::scalable(view.font()));
    painter.setLooseRow(view.painter().looseRow());
    painter.setTrimmed(true);
    painter.setLoose(picture);
    const Export::Format format = Export::formatOf(fileName).value_or(Export::Format::Png);
    // A PDF's rows are as long as its page takes.
    const int most = format == Export::Format::Pdf ? Export::pageColumns(painter) : 40;
    QRectF part;
    // The nodes saved: the whole list, or those of the rows in sight.
    int first = 0, end = picture.count();
    if (picture.count() <= wholeUpTo) {
        // Rows about as long as the picture is tall.
        const int columns = std::clamp(int(std::ceil(std::sqrt(picture.count() * painter.cells().height()
                                                               / painter.cells().width()))),
                                       view.painter().columns(), 40);
        painter.setColumns(std::min(columns, most));
        part = QRectF(QPointF(0, 0), painter.size(picture.count()));
    } else {
        const auto [firstRow, lastRow] = view.painter().rowsIn(view.visiblePart(), picture.count());
        const int columns = view.painter().columns();
        first = firstRow * columns;
        end = std::min(picture.count(), (lastRow + 1) * columns);
        if (format == Export::Format::Pdf) {
            // In rows that fit the page: the first and last rows filled up
            // with the nodes beside them.
            painter.setColumns(std::min(columns, most));
            part = QRectF(QPointF(0, painter.boxOf(first).top() - painter.cells().addressHeight),
                          QPointF(painter.size(picture.count()).width(), painter.boxOf(end - 1).bottom()));
        } else {
            painter.setColumns(columns);
            part = view.visiblePart();
        }
    }
    const Export::Result result =
        Export::write({picture, painter, part, title, caption(painter.colors(), first, end), pixelRatio}, fileName, format);
    return {result.ok(), result.ok() ? savedText(result)
                                     : tr("The diagram was not saved. %1").arg(reasonOf(result))};
}
