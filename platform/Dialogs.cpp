#include "platform/Dialogs.h"

QString Dialogs::fileName(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title, const QString &start,
                          const QString &filters)
{
    QFileDialog dialog(parent, title, start, filters);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
