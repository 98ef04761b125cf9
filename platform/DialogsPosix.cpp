#include "platform/Dialogs.h"

#include <QDialog>

int Dialogs::exec(QDialog &dialog)
{
    return dialog.exec();
}
