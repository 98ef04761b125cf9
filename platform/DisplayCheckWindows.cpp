#include "platform/DisplayCheck.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QtGlobal>

#include <cstring>

// Windows always has a desktop to show the window on.
std::string missingDisplay()
{
    return {};
}

void chooseDisplayOptions(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return;
    // Text is drawn by Qt's own FreeType, as on Linux, not by the system's
    // rasterizer, which cut the tops off the program's own Tahoma at small
    // sizes («head» read «nead» in the diagram's tags, under Wine). With
    // FreeType the glyphs, their advances and so the lines a box wraps are the
    // same as on Linux, whatever rasterizer a Windows has.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

void chooseDisplayFont()
{
    // Qt's FreeType font list knows no aliases for the system's dialog font,
    // and would fall back to a serif face: the windows other than the main
    // one take the program's own Tahoma, as the main window does.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Tahoma")});
    QApplication::setFont(font);
}
