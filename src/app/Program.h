#pragma once

#include <QStringList>

namespace morvane {

// True when Qt can show windows here: a display on Linux (DISPLAY or WAYLAND_DISPLAY), or a
// platform chosen with QT_QPA_PLATFORM; always on macOS and Windows.
bool canShowWindows();

// The graphical program: makes the QApplication, which takes Qt's own options, starts the App
// with the files among the rest (see startArguments), and runs until the program ends. An
// option that neither Qt nor the program knows ends it with exit code 2. Returns the exit code.
int runProgram(int argc, char** argv);

} // namespace morvane
