// Windows always has a desktop to show the window on.
#include "platform/DisplayCheck.h"

std::string missingDisplay()
{
    return {};
}
