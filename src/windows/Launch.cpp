/*
 * Opens a file in the desktop's viewer unless a handler has been installed, in which case the
 * handler gets the path instead. The handler is one function-local static shared by open and
 * setHandler; the result of openUrl is not passed on.
 */
#include "windows/Launch.h"

#include <QDesktopServices>
#include <QUrl>

namespace morvane::Launch {
namespace {

std::function<void(const QString&)>& handler() {
    static std::function<void(const QString&)> installed;
    return installed;
}

} // namespace

void open(const QString& path) {
    if (handler()) {
        handler()(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::function<void(const QString&)> setHandler(std::function<void(const QString&)> replacement) {
    // The old handler is moved out before the replacement is stored, so the caller gets it back
    // intact.
    std::function<void(const QString&)> previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

} // namespace morvane::Launch
