/*
 * Lets windows take dropped files by posting one QFileOpenEvent per local file to the application
 * object, so drops take the same opening path as files the desktop hands over. A drag is accepted
 * only when at least one of its URLs is a local file. Other URLs in a mixed drop are skipped.
 */
#include "windows/common/FileDrops.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace morvane::FileDrops {
namespace {

bool carriesLocalFiles(const QMimeData* mime) {
    // Missing mime data, or mime data without URLs, is never accepted.
    if (!mime || !mime->hasUrls()) {
        return false;
    }
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

} // namespace

void acceptFiles(QDragEnterEvent& event) {
    if (carriesLocalFiles(event.mimeData())) {
        event.acceptProposedAction();
    }
}

void openFiles(QDropEvent& event) {
    if (!carriesLocalFiles(event.mimeData())) {
        return;
    }
    for (const QUrl& url : event.mimeData()->urls()) {
        if (url.isLocalFile()) {
            // Posted rather than sent, so the files open from the event loop after the drop
            // handler has returned; Qt takes ownership of the posted event.
            QCoreApplication::postEvent(QCoreApplication::instance(),
                                        new QFileOpenEvent(url.toLocalFile()));
        }
    }
    event.acceptProposedAction();
}

} // namespace morvane::FileDrops
