#pragma once

#include <string>
#include <unistd.h>
#include <vector>

namespace morvane::test {

// Becomes the real program, `morvane ARGS`, in a child process made by fork.
[[noreturn]] inline void execProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(MORVANE_EXECUTABLE)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(MORVANE_EXECUTABLE, argv.data());
    ::_exit(127);
}

} // namespace morvane::test
