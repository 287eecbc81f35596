#pragma once

#include <QString>
#include <functional>

// Opening a finished file in the desktop's viewer, with a way for tests to catch it.
namespace morvane::Launch {

// Opens the file with the application the desktop chooses for it, or hands it to the handler
// when one is set.
void open(const QString& path);
// Replaces the handler (an empty function restores the desktop); returns the previous one.
std::function<void(const QString&)> setHandler(std::function<void(const QString&)> handler);

} // namespace morvane::Launch
