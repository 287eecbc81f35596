/*
 * Checks that applyDesktopIdentity names the program to the desktop and gives its windows a drawn
 * icon. The first test compares the desktop entry name, version and display name with the values
 * from version; the second opens a plain widget and inspects the icon it gets. Each test calls
 * applyDesktopIdentity itself, so neither depends on the order the slots run in.
 */
#include "app/DesktopIdentity.h"

#include "base/Version.h"
#include "support/WindowTestMain.h"

#include <QWidget>

namespace morvane {

class DesktopIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void namesTheDesktopEntryAndTheVersion() {
        applyDesktopIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), QString::fromUtf8(version::applicationId()));
        // The desktop file name is the entry's base name only, without the ".desktop" suffix.
        QVERIFY(!QGuiApplication::desktopFileName().endsWith(".desktop"));
        QCOMPARE(QGuiApplication::applicationVersion(), QString::fromUtf8(version::number()));
        QCOMPARE(QGuiApplication::applicationName(), QString("Morvane"));
    }

    // Every window takes the program's icon, at each size a panel or task switcher asks for.
    void windowsCarryTheDrawnIcon() {
        applyDesktopIdentity();
        // A widget with no icon of its own shows the application's icon, so this checks what
        // applyDesktopIdentity set.
        QWidget window;
        const QIcon icon = window.windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 32, 48, 256}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
        }
        const QImage image = icon.pixmap(QSize(256, 256)).toImage();
        QCOMPARE(image.size(), QSize(256, 256));
        // Transparent around the tetrahedron, black on its edges, and the red sample inside.
        QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
        // Every pixel is scanned, so black and pure red each need to appear at least once,
        // anywhere in the picture.
        bool black = false;
        bool red = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                black = black || colour == QColor(0, 0, 0);
                red = red || colour == QColor(255, 0, 0);
            }
        }
        QVERIFY(black);
        QVERIFY(red);
    }
};

} // namespace morvane

MORVANE_QTTEST_MAIN(morvane::DesktopIdentityTest)
#include "DesktopIdentityTest.moc"
