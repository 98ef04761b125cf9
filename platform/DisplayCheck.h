#pragma once
// Whether there is a display to show the window on, asked before Qt starts:
// without one Qt aborts with several lines about platform plugins.

#include <string>

// Why no window can be shown, or an empty text when one can.
std::string missingDisplay();
