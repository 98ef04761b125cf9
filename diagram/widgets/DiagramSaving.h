#pragma once
// Saving the diagram to a file: the dialog that asks for the file and its
// type, the picture written at the size the type says, and what the status
// line says of it, the true reason when it failed.

#include "diagram/drawing/Colors.h"
#include "diagram/drawing/Export.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class DiagramView;
class QWidget;

class DiagramSaving
{
    Q_DECLARE_TR_FUNCTIONS(DiagramSaving)
public:
    struct Choice
    {
        QString fileName;
        int pixelRatio; // a PNG's pixels to one of the diagram's
    };
    // Asks where to save and as what, over `parent`: the whole list, or the
    // part in sight when the list has more than `wholeUpTo` nodes. None when
    // the user cancels, or when the dialog cannot open, which `say` is told.
    static std::optional<Choice> ask(QWidget *parent, bool whole, int wholeUpTo,
                                     const std::function<void(const QString &)> &say);

    struct Outcome
    {
        bool saved;
        QString said;
    };
    // Saves what `view` shows, the whole list up to `wholeUpTo` nodes and
    // the part in sight above, as SVG, PNG or PDF by the file name's
    // extension (PNG for any other), titled `title`, with the caption
    // `caption` gives in the picture's colours; a PDF's rows are as long as
    // its A4 pages take. An old file there is kept
    // when the new one could not be written.
    // Why a write failed, in the user's words; empty when it did not.
    static QString reasonOf(const Export::Result &result);

    // The text under the picture, in its colours, for the list's nodes
    // [first, end) that it holds.
    using Caption = std::function<QString(const Colors::Scheme &, int first, int end)>;
    static Outcome save(const DiagramView &view, int wholeUpTo, const QString &title, const Caption &caption,
                        const QString &fileName, int pixelRatio);
};
