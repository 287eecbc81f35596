#include "app/DesktopIdentity.h"

#include "base/Version.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, outside any namespace.
static void initialiseIconResources() {
    Q_INIT_RESOURCE(program_icon);
}

namespace morvane {

QIcon programIcon() {
    initialiseIconResources();
    // Rendered here rather than through Qt's SVG icon plug-in, which a machine may lack.
    QSvgRenderer renderer(QStringLiteral(":/morvane/icons/morvane.svg"));
    QIcon icon;
    if (!renderer.isValid()) {
        return icon;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void applyDesktopIdentity() {
    QGuiApplication::setApplicationName(QStringLiteral("Morvane"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(version::number()));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(version::applicationId()));
    QGuiApplication::setWindowIcon(programIcon());
}

} // namespace morvane
