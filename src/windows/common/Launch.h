#pragma once

#include <QString>
#include <functional>

// Opening a finished file in the desktop's viewer, with a way for tests to catch it.
namespace morvane::Launch {

using Handler = std::function<bool(const QString& path)>;

// Opens the file with the application the desktop chooses for it, or hands it to the handler
// when one is set. False when no viewer could be started (no desktop, no opener installed).
bool open(const QString& path);
// Replaces the handler (an empty function restores the desktop); returns the previous one.
Handler setHandler(Handler handler);

} // namespace morvane::Launch
