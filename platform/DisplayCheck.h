#pragma once
// The display, before Qt starts: whether there is one to show the window on
// (without one Qt aborts with several lines about platform plugins), and what
// the window system's plugin is asked for.

#include <string>

// Why no window can be shown, or an empty text when one can.
std::string missingDisplay();

// Chooses the plugin's options where the system's defaults do not serve,
// unless the user chose a platform (QT_QPA_PLATFORM or -platform).
void chooseDisplayOptions(int argc, char **argv);

// Once Qt has started: the application's font, where the system's does not serve.
void chooseDisplayFont();
