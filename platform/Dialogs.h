#pragma once
// A modal dialog the system may draw (the native file dialog on Windows),
// run to its end with the keys back in the window it was opened over.

class QDialog;

namespace Dialogs {

// dialog.exec(): the dialog's result.
int exec(QDialog &dialog);

} // namespace Dialogs
