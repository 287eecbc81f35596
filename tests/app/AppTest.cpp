/*
 * Drives the whole application from start to quit with Qt Test. Each test starts a fresh App on
 * copies of the example measurement file in a temporary folder, and ModalAnswers answers, in
 * queued order, each modal window the App opens, beginning with the about screen. The tests find
 * the visible data and graph windows through the menu's window list, trigger menu actions and
 * shortcuts, and check titles, enabled and checked items, saved files and the preferences file.
 * cleanup() demands that every queued answer was used and no unexpected modal appeared; init()
 * removes the preferences file so no test sees another's settings.
 */
#include "app/App.h"

#include "app/Menu.h"
#include "app/MenuTimer.h"
#include "app/PreferencesFile.h"
#include "app/SplashScreen.h"
#include "data/MeasurementFile.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/WindowTestMain.h"
#include "windows/common/MenuHost.h"
#include "windows/data/DataWindow.h"
#include "windows/graph/Ausgabe2D.h"
#include "windows/graph/Ausgabe3D.h"
#include "windows/importing/ImportDialog.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileOpenEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <random>

namespace morvane {
namespace {

namespace fs = std::filesystem;

QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Presses Return on the about screen after checking that it is one.
test::ModalAnswers::Answer closeAboutScreen() {
    // A failing check returns from the answer before the key is pressed, leaving the screen open
    // and the test failed.
    return [](QWidget& modal) {
        QVERIFY2(qobject_cast<SplashScreen*>(&modal), modal.metaObject()->className());
        test::ModalAnswers::pressKey(Qt::Key_Return)(modal);
    };
}

// A document window that serves "FileOpen" itself, passing it on when asked to.
class ServingWindow : public QMainWindow, public MenuHandlers {
public:
    // The handler returns true to keep "FileOpen" for itself and false to pass it on to the
    // application, counting each call either way.
    explicit ServingWindow(bool passOn) {
        MenuHost::attachTo(*this);
        addMenuHandler("FileOpen", [this, passOn] {
            ++calls;
            return !passOn;
        });
    }
    // Enables only "FileClose", so the test can see that this window's rule replaces the data
    // window's.
    void enableMenuItems(MenuItems& items) override { items.enable("FileClose"); }

    int calls = 0;
};

} // namespace

class AppTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TemporaryFolder> m_folder;
    std::unique_ptr<test::ModalAnswers> m_answers;
    std::unique_ptr<App> m_app;
    QList<QUrl> m_mailLinks;

    // Overwrites an earlier copy of the same name, so a test can start the App several times on
    // "gesteine.txt".
    fs::path copyOfExample(const std::string& name = "gesteine.txt") {
        const fs::path copy = *m_folder / name;
        fs::copy_file(test::examplesDir() / "gesteine.txt", copy,
                      fs::copy_options::overwrite_existing);
        return copy;
    }

    // A new App started with the files; the about screen is closed with Return, the dialogs
    // that follow get the answers given.
    App& start(const QStringList& files, const QList<test::ModalAnswers::Answer>& then = {}) {
        // The old App is destroyed before the new one is built, so two never run at once.
        m_app.reset();
        m_app = std::make_unique<App>();
        // Answers are queued before start() because start() itself shows the about screen and then
        // any dialogs.
        m_answers->expect(closeAboutScreen());
        for (const test::ModalAnswers::Answer& answer : then) {
            m_answers->expect(answer);
        }
        m_app->start(files);
        return *m_app;
    }

    QList<DataWindow*> dataWindows() const {
        QList<DataWindow*> result;
        for (QMainWindow* window : m_app->menu().windows()) {
            // Windows the menu still lists but that are hidden are left out.
            if (auto* data = qobject_cast<DataWindow*>(window); data && data->isVisible()) {
                result << data;
            }
        }
        return result;
    }

    QAction& action(const char* name) {
        QAction* item = m_app->menu().item(name);
        if (!item) {
            // A missing item aborts the whole test run rather than just this test.
            qFatal("no menu item %s", name);
        }
        return *item;
    }

    static void deleteClosedWindows() {
        // Deletes the objects whose deleteLater() is pending, so closed windows really disappear
        // from the menu's list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static bool preferencesExist() { return QFile::exists(PreferencesFile::path()); }

    static void writePreferences(const QByteArray& bytes) {
        QFile file(PreferencesFile::path());
        // Creates the preferences folder first, in case this is the first file written there.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

public slots:
    void openMailLink(const QUrl& url) { m_mailLinks << url; }

private slots:
    void initTestCase() {
        // Any "unknown menu item" warning fails the running test.
        QTest::failOnWarning(QRegularExpression("unknown menu item"));
        // mailto links come to openMailLink instead of opening a mail program.
        QDesktopServices::setUrlHandler("mailto", this, "openMailLink");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("mailto"); }

    void init() {
        m_folder = std::make_unique<test::TemporaryFolder>();
        m_answers = std::make_unique<test::ModalAnswers>();
        QFile::remove(PreferencesFile::path());
        m_mailLinks.clear();
    }

    void cleanup() {
        // The App goes first, then the windows it closed, and only then are the answers checked
        // for being all used and none unexpected.
        m_app.reset();
        deleteClosedWindows();
        QCOMPARE(m_answers->pending(), 0);
        QCOMPARE(m_answers->unexpected(), QStringList());
        m_answers.reset();
        m_folder.reset();
    }

    void opensAFileGivenOnTheCommandLine() {
        start({text(copyOfExample())});
        QCOMPARE(dataWindows().size(), 1);
        DataWindow* window = dataWindows().front();
        QCOMPARE(window->windowTitle(), QString("gesteine.txt"));
        QCOMPARE(window->Liste()->model()->headerData(1, Qt::Horizontal).toString(),
                 QString("SiO2"));
        // The example file yields 62 rows, with "SiO2" as the heading of column 1.
        QCOMPARE(window->Liste()->model()->rowCount(), 62);
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }

    void theSameFileTwiceGivesTwoWindows() {
        const QString file = text(copyOfExample());
        start({file, file});
        const QList<DataWindow*> windows = dataWindows();
        QCOMPARE(windows.size(), 2);
        // Opening one file twice gives each window its own data set.
        QVERIFY(windows[0]->data() != windows[1]->data());
    }

    void unreadableFilesOpenNoWindow() {
        // The missing file is passed over and the second file still opens.
        start({text(*m_folder / "missing.txt"), text(copyOfExample())});
        QCOMPARE(dataWindows().size(), 1);
    }

    void aTableHandedOverOpensTheImportAndItsResultSavesAsANewFile() {
        const fs::path table = *m_folder / "quoted.csv";
        fs::copy_file(test::fixturesDir() / "tables" / "quoted.csv", table);
        start({text(table)}, {[](QWidget& modal) {
                  auto* dialog = qobject_cast<ImportDialog*>(&modal);
                  QVERIFY2(dialog, modal.metaObject()->className());
                  // Evaluates the table at once instead of waiting, then accepts the import.
                  dialog->evaluateNow();
                  dialog->accept();
              }});
        QCOMPARE(dataWindows().size(), 1);
        DataWindow* window = dataWindows().front();
        QCOMPARE(window->windowTitle(), QString("quoted (import)"));
        QCOMPARE(window->data()->anzahl(), 4);
        // The imported set has no file yet, which is what makes "Save" ask for a place.
        QVERIFY(!window->data()->file);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // No file yet, but changed: "Save" asks where, as "Save as..." does.
        QVERIFY(action("FileSave2").isEnabled());
        const fs::path saved = *m_folder / "quoted.txt";
        QString proposed;
        m_answers->expect([&proposed, saved](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            QVERIFY(dialog);
            proposed = dialog->selectedFiles().value(0);
            test::ModalAnswers::chooseFile(text(saved))(modal);
        });
        action("FileSave2").trigger();
        QCOMPARE(proposed, text(saved)); // named after the table, beside it
        QCOMPARE(window->windowTitle(), QString("quoted.txt"));
        QCOMPARE(window->data()->changed, 0);
        // The saved file is tab-separated and writes numbers with a decimal comma.
        QVERIFY(test::readBytes(saved).starts_with("Nr\tSiO2\tMgO\tFeO\tCaO\tFarbe\n1\t49,1\t"));
    }

    void aTextFileWithoutRowsSaysWhyAndOffersTheImport() {
        // A comma-separated table named like a measurement file.
        const fs::path file = *m_folder / "analyses.txt";
        fs::copy_file(test::fixturesDir() / "tables" / "quoted.csv", file);
        QString message;
        // First the message about the missing rows is acknowledged, then the import dialog it
        // offers is cancelled, so no window opens.
        start({text(file)}, {test::ModalAnswers::acknowledgeMessage(&message),
                             test::ModalAnswers::cancel()}); // the import dialog
        QVERIFY2(message.contains(QString::fromUtf8("„analyses.txt“ enthält keine Messdaten.")),
                 qPrintable(message));
        QVERIFY2(message.contains("It reads as comma-separated text, UTF-8 with 6 columns"),
                 qPrintable(message));
        QCOMPARE(dataWindows().size(), 0);
    }

    void theAboutScreenIsLaidOutAndClosesWithReturnOrEscape() {
        SplashScreen splash;
        QCOMPARE(splash.size(), QSize(500, 350));
        QCOMPARE(splash.palette().color(QPalette::Window), QColor(0x99, 0x99, 0xFF));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.StaticText1->text(), QString("Morvane"));
        QCOMPARE(splash.StaticText1->geometry(), QRect(20, 14, 460, 40));
        QCOMPARE(splash.StaticText1->font().pixelSize(), 24);
        QCOMPARE(splash.StaticText2->geometry(), QRect(20, 66, 460, 189));
        const QStringList lines = splash.StaticText2->text().split('\n');
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[3], QString("\"Nummer - Wert 1- Wert 2 - Wert 3 - Wert 4 - Farbe\""));
        QCOMPARE(lines[6], QString("Version: 24. November 2002"));
        QCOMPARE(splash.PushButton1->text(), QString("Weiter"));
        QCOMPARE(splash.PushButton1->geometry(), QRect(404, 310, 76, 20));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // The answer is queued before exec(), which only returns once the pressed key has
            // closed the screen.
            m_answers->expect(test::ModalAnswers::pressKey(key));
            SplashScreen shown;
            shown.exec(); // returns only once the key has closed it
            QVERIFY(!shown.isVisible());
        }
    }

    void theMenuBarHasEveryMenuAndItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        // Each row names an item, its caption and its shortcut; an empty QKeySequence means the
        // item has none.
        QTest::newRow("FileNew") << "FileNew"
                                 << "New" << QKeySequence("Ctrl+N");
        QTest::newRow("FileImporttable") << "FileImporttable"
                                         << "Import table..." << QKeySequence("Ctrl+Shift+O");
        QTest::newRow("FileClose") << "FileClose"
                                   << "Close..." << QKeySequence("Ctrl+W");
        QTest::newRow("FileSave") << "FileSave"
                                  << "Save as..." << QKeySequence("Ctrl+Shift+S");
        QTest::newRow("FilePageSetup") << "FilePageSetup"
                                       << "Page Setup..." << QKeySequence("Ctrl+Shift+P");
        QTest::newRow("FileQuit") << "FileQuit"
                                  << "Quit" << QKeySequence("Ctrl+Q");
        QTest::newRow("EditCopyvectorimage") << "EditCopyvectorimage"
                                             << "Copy vector image" << QKeySequence("Ctrl+Alt+C");
        QTest::newRow("EditClear") << "EditClear"
                                   << "Clear" << QKeySequence();
        QTest::newRow("View2DGraph") << "View2DGraph"
                                     << "&2D Graph" << QKeySequence("Ctrl+2");
        QTest::newRow("ViewNormierteWertezeigen")
            << "ViewNormierteWertezeigen"
            << "&Normierte Werte zeigen" << QKeySequence("Ctrl+Alt+N");
        QTest::newRow("ViewLinienglatten")
            << "ViewLinienglatten" << QString::fromUtf8("Linien glätten")
            << QKeySequence("Ctrl+Alt+L");
        QTest::newRow("ViewBildaufzweitenBildschirm")
            << "ViewBildaufzweitenBildschirm"
            << "Bild auf zweiten Bildschirm" << QKeySequence("Ctrl+Shift+F");
        QTest::newRow("HelpEmailanAuthorProgrammierung")
            << "HelpEmailanAuthorProgrammierung"
            << "Email an Tarnewik, Programmierung" << QKeySequence();
        QTest::newRow("AppleAbout")
            << "AppleAbout" << QString::fromUtf8("Über dieses Programm...") << QKeySequence();
    }

    void theMenuBarHasEveryMenuAndItem() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        // A Menu built on its own, without an App, already carries every item.
        Menu menu;
        const QAction* action = menu.item(item.toStdString());
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        QVERIFY(!action->isChecked());
    }

    void everyWindowShowsTheSameItems() {
        const QString file = text(copyOfExample());
        start({file, file});
        const QList<DataWindow*> windows = dataWindows();
        QStringList titles;
        QList<QList<QAction*>> itemsPerWindow;
        for (DataWindow* window : windows) {
            QList<QAction*> items;
            // Cleared for each window, so only the last window's menu titles are compared.
            titles.clear();
            for (QAction* menuAction : window->menuBar()->actions()) {
                titles << menuAction->text();
                items << menuAction->menu()->actions();
            }
            itemsPerWindow << items;
        }
        QCOMPARE(titles, QStringList({"File", "Edit", "&View", "Help"}));
        // Both windows list the very same QAction pointers, so their menus share one set of
        // actions.
        QCOMPARE(itemsPerWindow[0], itemsPerWindow[1]);
        QStringList fileMenu;
        for (QAction* item : windows[0]->menuBar()->actions().front()->menu()->actions()) {
            fileMenu << item->objectName();
        }
        QCOMPARE(fileMenu, QStringList({"FileNew", "FileOpen", "FileImporttable", "FileClose",
                                        "FileSave2", "FileSave", "UntitledMenu8", "FilePageSetup",
                                        "FilePrint", "UntitledMenu7", "FileQuit"}));
        QVERIFY(m_app->menu().item("UntitledMenu8")->isSeparator());
    }

    void saveIsEnabledOnlyAfterAChange() {
        start({text(copyOfExample())});
        DataWindow* window = dataWindows().front();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        for (const char* enabled : {"FileClose", "FileSave", "FileOpen", "FilePageSetup",
                                    "ViewNormierteWertezeigen", "ViewLinienglatten", "AppleAbout",
                                    "FileQuit", "HelpEmailanAuthorGeologie", "View3DGraph"}) {
            QVERIFY2(action(enabled).isEnabled(), enabled);
        }
        for (const char* disabled :
             {"FileSave2", "FileNew", "FilePrint", "EditCopy", "EditCopyimage", "ViewFilmen",
              "ViewFarbpalette", "ViewBildauferstenBildschirm"}) {
            QVERIFY2(!action(disabled).isEnabled(), disabled);
        }
        // With a data window in front, "FileSave2" reads "Save...".
        QCOMPARE(action("FileSave2").text(), QString("Save..."));

        // A graph recolours a row while another window is in front; the data window comes
        // back to the front.
        QWidget graph;
        graph.show();
        graph.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &graph);
        // row(1) is shown in model row 0, so the new colour 9 appears at index (0, 5) below.
        window->data()->row(1).farbe = 9;
        window->data()->changed = 2;
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QVERIFY(action("FileSave2").isEnabled());
        // Coming to the front turns the changed value 2 into 1 and brings the new colour into the
        // list.
        QCOMPARE(window->data()->changed, 1);
        QCOMPARE(window->Liste()->model()->index(0, 5).data().toString(), QString("9"));
    }

    void theGraphShortcutsOpenGraphWindowsOnTheSameData() {
        start({text(copyOfExample())});
        DataWindow* list = dataWindows().front();
        QTRY_COMPARE(QApplication::activeWindow(), list);
        QTest::keyClick(list->Liste(), Qt::Key_3, Qt::ControlModifier);
        // Each graph opens in front, so the list is brought back before the next shortcut reaches
        // it.
        list->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), list);
        QTest::keyClick(list->Liste(), Qt::Key_3, Qt::ControlModifier);
        list->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), list);
        QTest::keyClick(list->Liste(), Qt::Key_2, Qt::ControlModifier);
        QList<Ausgabe3D*> graphs;
        QList<Ausgabe2D*> triangles;
        for (QMainWindow* window : m_app->menu().windows()) {
            if (auto* graph = qobject_cast<Ausgabe3D*>(window)) {
                graphs << graph;
            } else if (auto* triangle = qobject_cast<Ausgabe2D*>(window)) {
                triangles << triangle;
            }
        }
        // Ctrl+3 twice gives two 3D windows, Ctrl+2 once a single 2D window, all on the list's
        // data set.
        QCOMPARE(graphs.size(), 2);
        QCOMPARE(triangles.size(), 1);
        QVERIFY(triangles.front()->isVisible());
        QCOMPARE(triangles.front()->windowTitle(), QString("Grafische Darstellung in 2D"));
        QCOMPARE(triangles.front()->data()->data, list->data());
        for (Ausgabe3D* graph : graphs) {
            QVERIFY(graph->isVisible());
            QCOMPARE(graph->windowTitle(), QString("Grafische Darstellung in 3D"));
            QCOMPARE(graph->data()->data, list->data());
            QVERIFY(graph->bild());
        }

        // In front, a graph window serves closing, its colour buttons, its picture output (on one
        // screen: no slide on a second one) and the movie palette.
        Ausgabe3D* graph = graphs.back();
        graph->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), graph);
        QVERIFY(action("FileClose").isEnabled());
        QVERIFY(action("ViewFarbpalette").isEnabled());
        QVERIFY(action("ViewFarbpalette").isChecked());
        QVERIFY(action("ViewFilmen").isEnabled());
        // With a graph in front, "FileSave2" reads "Save graphic...".
        QCOMPARE(action("FileSave2").text(), QString("Save graphic..."));
        for (const char* enabled : {"FileSave2", "FilePrint", "EditCopyimage",
                                    "EditCopyvectorimage", "ViewBildauferstenBildschirm"}) {
            QVERIFY2(action(enabled).isEnabled(), enabled);
        }
        for (const char* disabled : {"ViewBildaufzweitenBildschirm", "View3DGraph", "View2DGraph",
                                     "FileSave", "ViewNormierteWertezeigen"}) {
            QVERIFY2(!action(disabled).isEnabled(), disabled);
        }
        // Ctrl+Alt+F hides the colour palette and unchecks its item.
        QTest::keyClick(graph, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!graph->farbenvisible());
        QVERIFY(!action("ViewFarbpalette").isChecked());
        // The QPointer becomes null once the window closed with Ctrl+W has been deleted.
        const QPointer<Ausgabe3D> closing(graph);
        QTest::keyClick(graph, Qt::Key_W, Qt::ControlModifier);
        deleteClosedWindows();
        QVERIFY(!closing);
        QVERIFY(list->isVisible());
    }

    void shortcutsReachTheWindowInFront() {
        const fs::path file = copyOfExample();
        start({text(file)});
        DataWindow* window = dataWindows().front();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keyClick(window->Liste(), Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(window->showsNormalisedValues());
        QCOMPARE(window->width(), 600);
        QVERIFY(action("ViewNormierteWertezeigen").isChecked());
        // Ctrl+S writes nothing while the data are unchanged (the item is disabled), and
        // writes the file once they have changed.
        fs::remove(file);
        QTest::keyClick(window->Liste(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!fs::exists(file));
        window->data()->changed = 1;
        // The change is not announced, so the menus are re-evaluated by hand before Ctrl+S is
        // enabled.
        MenuHost::refresh();
        QTest::keyClick(window->Liste(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fs::exists(file));
        QCOMPARE(window->data()->changed, 0);
        QTest::keyClick(window->Liste(), Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!window->showsNormalisedValues());
        QVERIFY(!action("ViewNormierteWertezeigen").isChecked());
    }

    void theWindowInFrontServesFirstAndMayPassOn() {
        start({text(copyOfExample())});
        for (const bool passOn : {false, true}) {
            ServingWindow window(passOn);
            window.show();
            window.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            if (passOn) {
                // Only the window that passes the command on lets the application's open dialog
                // appear, and it is cancelled; pending() being 0 confirms it appeared.
                m_answers->expect(test::ModalAnswers::cancel()); // the application's dialog
            }
            action("FileOpen").trigger();
            QCOMPARE(window.calls, 1);
            QCOMPARE(m_answers->pending(), 0);
            window.activateWindow(); // back from the dialog
            QTRY_VERIFY(action("FileClose").isEnabled());
            // Its rule replaced the data window's: "Save as..." is not enabled here.
            QVERIFY(!action("FileSave").isEnabled());
        }
    }

    void theHelpItemsOpenMailLinks() {
        start({text(copyOfExample())});
        action("HelpEmailanAuthorGeologie").trigger();
        action("HelpEmailanAuthorProgrammierung").trigger();
        // The links arrive in the order the two items were triggered.
        QCOMPARE(m_mailLinks, QList<QUrl>({QUrl("mailto:brisolt@example.org"),
                                           QUrl("mailto:tarnewik@example.org")}));
    }

    void theAboutItemShowsTheAboutScreenAndStartsTheMenuTimer() {
        start({text(copyOfExample())});
        DataWindow* window = dataWindows().front();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        m_answers->expect(closeAboutScreen());
        action("AppleAbout").trigger();
        QCOMPARE(m_answers->pending(), 0);
        const MenuTimer* timer = m_app->menutimer();
        QVERIFY(timer && timer->isSingleShot());
        // The timer fires once, after 100 ms.
        QCOMPARE(timer->interval(), 100);
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QVERIFY(action("FileSave").isEnabled());
        // A change nobody announces shows once the timer has re-evaluated the menus.
        window->data()->changed = 1;
        // Restarted by hand, since the test only holds a const pointer to it.
        const_cast<MenuTimer*>(timer)->start();
        QTRY_VERIFY(action("FileSave2").isEnabled());
    }

    void toggledSmoothingSurvivesARestart() {
        start({text(copyOfExample())});
        // The returned function still answers after its App is gone, as checked after the reset.
        const std::function<bool()> smoothing = m_app->smoothing();
        QVERIFY(!smoothing());
        action("ViewLinienglatten").trigger();
        QVERIFY(action("ViewLinienglatten").isChecked());
        QVERIFY(smoothing());
        action("ViewLinienglatten").trigger();
        action("ViewLinienglatten").trigger(); // twice leaves it as it was
        // quit() writes the preferences file that the next start reads.
        QVERIFY(m_app->quit());
        QVERIFY(preferencesExist());
        m_app.reset();
        QVERIFY(smoothing()); // the flag outlives the application

        start({text(copyOfExample())});
        QVERIFY(action("ViewLinienglatten").isChecked());
        QVERIFY(m_app->smoothing()());
        // Switched off before quitting, so the third start must show it unchecked.
        action("ViewLinienglatten").trigger();
        QVERIFY(m_app->quit());
        start({text(copyOfExample())});
        QVERIFY(!action("ViewLinienglatten").isChecked());
    }

    void thePageSetupSurvivesARestart_data() {
        QTest::addColumn<QPageLayout>("layout");
        // One layout with a standard size in millimetres and one with a custom size in points, so
        // both the size and its units must survive.
        QTest::newRow("Letter landscape, millimetres")
            << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                           QMarginsF(12.5, 20, 7, 9), QPageLayout::Millimeter);
        QTest::newRow("custom size, points")
            << QPageLayout(QPageSize(QSizeF(123.4, 210), QPageSize::Millimeter),
                           QPageLayout::Portrait, QMarginsF(30, 31, 32, 33), QPageLayout::Point);
    }

    void thePageSetupSurvivesARestart() {
        QFETCH(QPageLayout, layout);
        start({text(copyOfExample())});
        QVERIFY(m_app->printer()->setPageLayout(layout));
        QVERIFY(m_app->quit());
        start({text(copyOfExample())});
        const QPageLayout restored = m_app->printer()->pageLayout();
        // isEquivalentTo accepts the same page in other units, so the units are compared
        // separately.
        QVERIFY2(restored.isEquivalentTo(layout), qPrintable(restored.pageSize().name()));
        QCOMPARE(restored.units(), layout.units());
    }

    void preferenceFilesReadAsFarAsTheyMakeSense_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("smoothing");
        // A fixed seed gives the same noise bytes on every run.
        std::mt19937 random(4711);
        QByteArray noise(300, '\0');
        for (char& byte : noise) {
            byte = static_cast<char>(random());
        }
        const QByteArray validLength = QByteArray::fromHex("00000005");
        QTest::newRow("5 bytes, Length 0, smoothing 1")
            << QByteArray::fromHex("0000000001") << true;
        QTest::newRow("smoothing byte 2 is off") << QByteArray::fromHex("0000000002") << false;
        QTest::newRow("negative Length") << QByteArray::fromHex("fffffffb01") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("3 bytes") << QByteArray::fromHex("000000") << false;
        QTest::newRow("Length 0 without smoothing byte")
            << QByteArray::fromHex("00000000") << false;
        QTest::newRow("Length past the end")
            << QByteArray::fromHex("0000006468656c6c6f01") << false;
        QTest::newRow("huge Length") << QByteArray::fromHex("7fffffff01") << false;
        // A length of 5 followed by 5 unreadable setup bytes and the smoothing byte: the setup
        // falls back to the default while smoothing is kept.
        QTest::newRow("garbage setup, smoothing kept") << validLength + "abcde" + '\1' << true;
        QTest::newRow("noise") << noise << false;
    }

    void preferenceFilesReadAsFarAsTheyMakeSense() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, smoothing);
        writePreferences(bytes);
        start({text(copyOfExample())});
        QCOMPARE(action("ViewLinienglatten").isChecked(), smoothing);
        // Whatever the bytes, the page layout comes back as a fresh printer's.
        QVERIFY(m_app->printer()->pageLayout().isEquivalentTo(QPrinter().pageLayout()));
    }

    void theFileIsLengthSetupAndSmoothing() {
        start({text(copyOfExample())});
        action("ViewLinienglatten").trigger();
        QVERIFY(m_app->quit());
        QFile file(PreferencesFile::path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file is a 4-byte big-endian length, that many setup bytes and one smoothing byte, so
        // a length of 120 means a 125-byte file.
        const qint32 length = qFromBigEndian<qint32>(bytes.constData());
        QVERIFY(length > 0);
        QCOMPARE(bytes.size(), length + 5);
        QCOMPARE(bytes.back(), '\1');
    }

    void quittingStopsWhenTheQuestionIsCancelled() {
        start({text(copyOfExample())});
        DataWindow* window = dataWindows().front();
        window->data()->changed = 1;
        // Cancelling the question about the changed window stops quitting before the preferences
        // are written.
        m_answers->expect(test::ModalAnswers::clickButton("CancelButton"));
        QVERIFY(!m_app->quit());
        QVERIFY(window->isVisible());
        QVERIFY(!m_app->hasEnded());
        QVERIFY(!preferencesExist());

        // "Don't save" lets the application end and write its preferences.
        m_answers->expect(test::ModalAnswers::clickButton("DontButton"));
        action("FileQuit").trigger();
        QVERIFY(m_app->hasEnded());
        QVERIFY(preferencesExist());
        deleteClosedWindows();
        QVERIFY(dataWindows().isEmpty());
    }

    void quittingAsksEveryChangedWindow() {
        const QString file = text(copyOfExample());
        start({file, file, file});
        const QList<DataWindow*> windows = dataWindows();
        windows[0]->data()->changed = 1;
        windows[2]->data()->changed = 2;
        // Of three windows, only the two with changes ask, so exactly two answers are queued.
        m_answers->expect(test::ModalAnswers::clickButton("DontButton"));
        m_answers->expect(test::ModalAnswers::clickButton("DontButton"));
        QVERIFY(m_app->quit());
        deleteClosedWindows();
        QVERIFY(dataWindows().isEmpty());
    }

    void quittingWithOnlyGraphsOpenAsksForEveryChangedSet() {
        start({text(copyOfExample("a.txt")), text(copyOfExample("b.txt"))});
        QList<Ausgabe3D*> graphs;
        for (DataWindow* list : dataWindows()) {
            QVERIFY(list->runMenuHandler("View3DGraph"));
            for (QMainWindow* window : m_app->menu().windows()) {
                auto* graph = qobject_cast<Ausgabe3D*>(window);
                if (graph && graph->data()->data == list->data()) {
                    graphs << graph;
                }
            }
            // Unchanged lists close without a question while their graphs keep the data sets open.
            QVERIFY(list->close()); // unchanged: closes without a question
        }
        QCOMPARE(graphs.size(), 2);
        for (Ausgabe3D* graph : graphs) {
            // Both sets are changed through their graphs, so quitting asks once for each set and
            // saves both.
            graph->data()->data->row(2).farbe = 9; // as a click in the graph does
            graph->data()->data->changed = 2;
        }
        m_answers->expect(test::ModalAnswers::clickButton("SaveButton"));
        m_answers->expect(test::ModalAnswers::clickButton("SaveButton"));
        QVERIFY(m_app->quit());
        for (const char* name : {"a.txt", "b.txt"}) {
            const MeasurementFile::LoadResult saved = MeasurementFile::load(*m_folder / name);
            QVERIFY(saved);
            QCOMPARE(saved.dataset->row(2).farbe, 9);
        }
    }

    void aFailedSaveStopsQuittingAndKeepsTheChanges() {
        const fs::path folder = *m_folder / "gone";
        fs::create_directories(folder);
        fs::copy_file(test::examplesDir() / "gesteine.txt", folder / "gesteine.txt");
        start({text(folder / "gesteine.txt")});
        // The folder is removed after the file was opened, so saving it on quit fails.
        fs::remove_all(folder);
        DataWindow* window = dataWindows().front();
        window->data()->row(2).farbe = 3;
        window->data()->changed = 1;
        QString message;
        m_answers->expect(test::ModalAnswers::clickButton("SaveButton"));
        m_answers->expect(test::ModalAnswers::acknowledgeMessage(&message));
        // The failed save shows a message naming the file, stops quitting and leaves the changes
        // in memory.
        QVERIFY(!m_app->quit());
        QVERIFY(message.contains("gesteine.txt"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->data()->changed, 1);
        QCOMPARE(window->data()->row(2).farbe, 3);
        QVERIFY(!m_app->hasEnded());
    }

    void filesHandedOverLaterOpenToo() {
        start({text(copyOfExample())});
        // The event is posted to the application, and the count is retried until it has been
        // handled.
        QCoreApplication::postEvent(qApp, new QFileOpenEvent(text(copyOfExample("b.txt"))));
        QTRY_COMPARE(dataWindows().size(), 2);
        QCOMPARE(dataWindows().back()->windowTitle(), QString("b.txt"));
    }

    void aFileHandedOverDuringTheAboutScreenClosesIt() {
        m_app.reset();
        m_app = std::make_unique<App>();
        const QString file = text(copyOfExample());
        // Instead of closing the about screen, the answer hands over a file, and the application
        // closes the screen itself and opens it.
        m_answers->expect([file](QWidget& modal) {
            QVERIFY(qobject_cast<SplashScreen*>(&modal));
            QCoreApplication::postEvent(qApp, new QFileOpenEvent(file));
        });
        m_app->start({});
        QCOMPARE(dataWindows().size(), 1);
        QCOMPARE(dataWindows().front()->windowTitle(), QString("gesteine.txt"));
    }

    void withoutFilesTheOpenDialogOffersTextFiles() {
        QStringList filters;
        m_app.reset();
        m_app = std::make_unique<App>();
        m_answers->expect(closeAboutScreen());
        // The open dialog's name filters are caught while the copied file is chosen.
        m_answers->expect(test::ModalAnswers::chooseFile(text(copyOfExample()), &filters));
        m_app->start({});
        QCOMPARE(dataWindows().size(), 1);
        QCOMPARE(filters.size(), 3);
        QCOMPARE(filters[0], QString("Measurement files and tables (*.asc *.ascii *.bas *.c "
                                     "*.class *.cp *.cpp *.h *.hp *.hpp *.i3 *.java *.m2 *.m3 "
                                     "*.mak *.text *.txt *.csv *.tsv *.tab *.xlsx *.ods)"));
        QCOMPARE(filters[1], QString("Text files (*.txt) (*.asc *.ascii *.bas *.c *.class *.cp "
                                     "*.cpp *.h *.hp *.hpp *.i3 *.java *.m2 *.m3 *.mak *.text "
                                     "*.txt)"));
        QCOMPARE(filters[2], QString("All files (*)"));
        // "New" with a window open would do nothing, so it is disabled and does nothing.
        QVERIFY(!action("FileNew").isEnabled());
        // Called directly although its item is disabled, to show that it does nothing.
        m_app->Event_NewDocument();
    }

    void withoutWindowsTheProgramEnds() {
        // With a global menu bar the program stays reachable without windows, so this test cannot
        // apply.
        if (Menu::hasGlobalMenuBar()) {
            QSKIP("the global menu bar keeps the program reachable without windows");
        }
        m_app.reset();
        m_app = std::make_unique<App>();
        m_answers->expect(closeAboutScreen());
        // Cancelling the open dialog leaves no window, so the program ends and writes its
        // preferences.
        m_answers->expect(test::ModalAnswers::cancel());
        m_app->start({});
        QVERIFY(m_app->hasEnded());
        QVERIFY(preferencesExist());

        start({text(copyOfExample())});
        QVERIFY(!m_app->hasEnded());
        QTRY_COMPARE(QApplication::activeWindow(), dataWindows().front());
        // Closing the last data window ends the program too.
        action("FileClose").trigger();
        QTRY_VERIFY(m_app->hasEnded());
    }
};

} // namespace morvane

MORVANE_QTTEST_MAIN(morvane::AppTest)
#include "AppTest.moc"
