/*
 * Starts the graphical program. The arguments from "--" on are kept away from Qt, QApplication
 * takes its options from the rest, and what is left goes through startArguments before the files
 * reach App and the event loop.
 */
#include "app/Program.h"

#include "app/App.h"
#include "app/DesktopIdentity.h"
#include "app/StartArguments.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace morvane {

bool canShowWindows() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    return true;
#else
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            return true;
        }
    }
    return false;
#endif
}

int runProgram(int argc, char** argv) {
    // Qt takes its own options out of the arguments before "--"; after it, every argument is a
    // file name, however it looks.
    const auto mark = std::find_if(argv + 1, argv + argc,
                                   [](const char* arg) { return std::strcmp(arg, "--") == 0; });
    // Copied before QApplication exists, since Qt may rearrange argv. With prog -style x -- -a,
    // mark is at index 3, qtArgc is 3 and afterMark holds "--" and "-a". The kept "--" later tells
    // startArguments that the options end.
    const std::vector<std::string> afterMark(mark, argv + argc);
    int qtArgc = static_cast<int>(mark - argv);
    QApplication application(qtArgc, argv);
    applyDesktopIdentity();

    std::vector<std::string> left(argv + 1, argv + qtArgc);
    left.insert(left.end(), afterMark.begin(), afterMark.end());
    const StartArguments start = startArguments(left);
    if (!start.options.empty()) {
        std::cerr << "morvane: unknown option " << start.options.front()
                  << " (see morvane --help)\n";
        return 2;
    }
    QStringList files;
    for (const std::string& file : start.files) {
        files.append(QFile::decodeName(file.c_str()));
    }
    App app;
    app.start(files);
    // Skips the event loop when start has already ended the program.
    if (app.hasEnded()) {
        return 0;
    }
    return QApplication::exec();
}

} // namespace morvane
