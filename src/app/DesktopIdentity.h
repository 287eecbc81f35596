#pragma once

#include <QIcon>

namespace morvane {

// The program's icon, drawn from its SVG at the sizes desktops ask for (16 to 256 pixels).
QIcon programIcon();

// Tells Qt who the program is: its name, version, icon for every window, and the desktop entry
// under which the desktop groups its windows. Needs the QGuiApplication.
void applyDesktopIdentity();

} // namespace morvane
