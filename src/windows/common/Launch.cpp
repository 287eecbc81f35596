/*
 * Opens a file with the application the desktop chooses, or hands the path to an installed Handler
 * and returns its result. The handler is one function-local static shared by open and setHandler.
 */
#include "windows/common/Launch.h"

#include <QDesktopServices>
#include <QUrl>

namespace morvane::Launch {
namespace {

Handler& handler() {
    static Handler installed;
    return installed;
}

} // namespace

bool open(const QString& path) {
    if (handler()) {
        return handler()(path);
    }
    // True when Qt reports that it could start a viewer.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Handler setHandler(Handler replacement) {
    Handler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

} // namespace morvane::Launch
