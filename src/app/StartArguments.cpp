/*
 * Sorts the program's arguments into files and unknown options, and checks them for a Qt platform
 * choice.
 */
#include "app/StartArguments.h"

#include <algorithm>

namespace morvane {

StartArguments startArguments(std::span<const std::string> args) {
    StartArguments sorted;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded) {
            sorted.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with("-psn_")) {
            continue;
        } else if (arg.size() > 1 && arg.starts_with('-')) {
            sorted.options.push_back(arg);
        } else {
            sorted.files.push_back(arg);
        }
    }
    return sorted;
}

bool choosesPlatform(std::span<const std::string> args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), end, [](const std::string& arg) {
        // Qt reads "--platform" as "-platform".
        return arg == "-platform" || arg == "--platform";
    });
}

} // namespace morvane
