#include "platform/Motion.h"

#include <windows.h>

bool Motion::reduced()
{
    // "Show animations in Windows" in the settings.
    static const bool off = [] {
        BOOL animate = TRUE;
        return SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0) && !animate;
    }();
    return off;
}
