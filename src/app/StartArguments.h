#pragma once

#include <span>
#include <string>
#include <vector>

namespace morvane {

// What the graphical program was started with, once Qt has taken its own options (-style,
// -platform, ...) out of the arguments.
struct StartArguments {
    std::vector<std::string> files;
    // Arguments before "--" that look like options: neither Qt's nor ours.
    std::vector<std::string> options;
};

// Sorts the arguments after the program name. "--" ends the options: every argument after it is
// a file, even one named like an option or a command ("morvane -- list"). The process serial
// number that macOS's Finder passes ("-psn_0_1234") means nothing to the program and is dropped.
StartArguments startArguments(std::span<const std::string> args);

// True when the arguments name the Qt platform plugin (-platform NAME), which can show windows
// without a display variable (offscreen, vnc, ...).
bool choosesPlatform(std::span<const std::string> args);

} // namespace morvane
