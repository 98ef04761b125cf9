/*
 * Asks the gsettings tool once and keeps the answer for the program's life.
 */
#include "platform/Motion.h"

#include <QProcess>
#include <QStandardPaths>

bool Motion::reduced()
{
    // GNOME's and its kin's "animations" switch, where the desktop has one.
    static const bool off = [] {
        const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
        if (gsettings.isEmpty())
            return false;
        QProcess p;
        p.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                            QStringLiteral("enable-animations")});
        // A timeout after 500 ms, a nonzero exit code or output other than "false" leaves motion
        // on; trimming drops the newline.
        return p.waitForFinished(500) && p.exitCode() == 0 && p.readAllStandardOutput().trimmed() == "false";
    }();
    return off;
}
