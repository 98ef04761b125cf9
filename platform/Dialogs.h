#pragma once
// A modal dialog the system may draw (the native file dialog on Windows),
// run to its end with the keys back in the window it was opened over.

#include <QFileDialog>
#include <QString>

namespace Dialogs {

// dialog.exec(): the dialog's result.
int exec(QDialog &dialog);

// The file chosen in a file dialog over `parent`, as QFileDialog's own
// getOpenFileName() and getSaveFileName() ask for it (`start`: a folder, or
// a file to propose); empty when none was chosen.
QString fileName(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title, const QString &start,
                 const QString &filters);

} // namespace Dialogs
