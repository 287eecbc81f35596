/*
 * Qt Test checks of DataWindow, the list of a measurement file. They cover its column headings and
 * cell texts in the raw and the normalised view, the size limits of each view, the menu rule, the
 * graph openers, saving and the save question on closing, and file drops. init gives every test
 * function, and every data row, a fresh temporary folder, and openCopy loads a copy of the example
 * from it, so saves never touch the example itself. cleanup deletes the window and clears both
 * graph openers, which are set on the class and would otherwise carry into later tests.
 * ModalAnswers answers the dialogs in order.
 */
#include "windows/data/DataWindow.h"

#include "draw/qt/BundledFonts.h"
#include "support/ModalAnswers.h"
#include "support/RecordingMenuItems.h"
#include "support/TestPaths.h"
#include "support/WindowTestMain.h"
#include "windows/common/FileDrops.h"
#include "windows/common/SaveQuestionDialog.h"

#include <QFileOpenEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QWindow>
#include <clocale>

namespace morvane {
namespace {

namespace fs = std::filesystem;

using test::evaluate;
using test::RecordingMenuItems;

// Headings are the DisplayRole header texts of the list's model, in column order.
QStringList headings(const DataWindow& window) {
    QStringList result;
    const QAbstractItemModel* model = window.Liste()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        result << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return result;
}

// Cells are read in their default role, which gives the text shown, such as 1,00.
QStringList rowCells(const DataWindow& window, int row) {
    QStringList result;
    const QAbstractItemModel* model = window.Liste()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        result << model->index(row, column).data().toString();
    }
    return result;
}

} // namespace

class DataWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TemporaryFolder> m_folder;
    // A QPointer, so cleanup's delete does nothing when no window was made or when it is already
    // gone.
    QPointer<DataWindow> m_window;

    fs::path example() const { return test::examplesDir() / "gesteine.txt"; }

    // A copy of the example in the temporary folder, loaded into a fresh, shown window.
    DataWindow& openCopy(const std::string& name = "gesteine.txt") {
        const fs::path copy = *m_folder / name;
        fs::copy_file(example(), copy, fs::copy_options::overwrite_existing);
        m_window = new DataWindow();
        // qFatal ends the whole run, as every later step needs the loaded window.
        if (!m_window->loadfile(copy)) {
            qFatal("cannot load the example copy");
        }
        m_window->show();
        return *m_window;
    }

private slots:
    void init() { m_folder = std::make_unique<test::TemporaryFolder>(); }

    void cleanup() {
        delete m_window;
        // An empty function removes the opener, so the graph items are disabled again in the next
        // test.
        DataWindow::setGraphOpener(DataWindow::GraphKind::Tetrahedron3D, {});
        DataWindow::setGraphOpener(DataWindow::GraphKind::Triangle2D, {});
        m_folder.reset();
    }

    void startsUntitledWithTheLayoutOfAnEmptyList() {
        m_window = new DataWindow();
        QCOMPARE(m_window->windowTitle(), QString("untitled"));
        QVERIFY(!m_window->isVisible());
        m_window->show();
        QCOMPARE(m_window->content()->size(), QSize(300, 400));
        // The list reaches one pixel past the left, top and right edges (302 = 300 + 2 wide) and
        // ends at 386, 14 pixels above the bottom; theListKeepsItsDistanceToTheEdges checks the
        // same distances after a resize.
        QCOMPARE(m_window->Liste()->geometry(), QRect(-1, -1, 302, 387));
        QCOMPARE(headings(*m_window), QStringList({"Anr", "A", "B", "C", "D", "Farbe"}));
        QCOMPARE(m_window->Liste()->model()->rowCount(), 0);
    }

    void theListShowsGenevaOrHelveticasFaceAtTenPixels() {
        m_window = new DataWindow();
        const QFontInfo font(m_window->Liste()->font());
        QCOMPARE(font.pixelSize(), 10);
        // Either of two families is accepted, the second as resolveFontFamily maps it on this
        // system.
        QVERIFY2(font.family() == "Geneva" || font.family() == resolveFontFamily("Helvetica"),
                 qPrintable(font.family()));
    }

    void headingsComeFromTheHeaderInBothViews() {
        DataWindow& window = openCopy();
        QCOMPARE(window.windowTitle(), QString("gesteine.txt"));
        QCOMPARE(headings(window), QStringList({"Anr", "SiO2", "Al2O3", "FeO", "MgO", "Farbe"}));
        // Switching adds one n-prefixed column per component and the Summe column; switching again
        // returns to the six raw columns.
        window.switchView();
        QCOMPARE(headings(window), QStringList({"Anr", "SiO2", "Al2O3", "FeO", "MgO", "Farbe",
                                                "nSiO2", "nAl2O3", "nFeO", "nMgO", "Summe"}));
        QVERIFY(window.showsNormalisedValues());
        window.switchView();
        QCOMPARE(headings(window).size(), 6);
    }

    void namedClassesAndSamplesGetColumnsOfTheirOwnInBothViews() {
        const fs::path file = *m_folder / "named.txt";
        test::writeBytes(file, "Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe\n"
                               "12\t1\t1\t1\t1\t3\tBasalt\t26_1\n"
                               "13\t0\t0\t0\t0\t3\t\t\n"
                               "14\t2\t2\t2\t2\t0\t\tÖland\n");
        m_window = new DataWindow();
        QVERIFY(m_window->loadfile(file));
        QCOMPARE(headings(*m_window),
                 QStringList({"Anr", "A", "B", "C", "D", "Farbe", "Klasse", "Probe"}));
        // Numbers show with a decimal comma and two places.
        QCOMPARE(rowCells(*m_window, 0),
                 QStringList({"12", "1,00", "1,00", "1,00", "1,00", "3", "Basalt", "26_1"}));
        // Row 13's empty class shows Basalt, the class of row 12, which shares its colour 3, while
        // its empty sample stays empty. Row 14, with colour 0, shows no class.
        QCOMPARE(rowCells(*m_window, 1).mid(5), QStringList({"3", "Basalt", ""}));
        QCOMPARE(rowCells(*m_window, 2).mid(5), QStringList({"0", "", "Öland"}));
        // Wide enough for the two name columns beside the numbers, in both views.
        QCOMPARE(m_window->content()->minimumWidth(), 520);
        QVERIFY(m_window->content()->width() >= 520);
        m_window->switchView();
        // The normalised view needs 200 more: 720 against 520.
        QCOMPARE(m_window->content()->minimumWidth(), 720);
        QVERIFY(m_window->showsNormalisedValues());
        QCOMPARE(headings(*m_window).mid(9), QStringList({"nD", "Summe", "Klasse", "Probe"}));
        QCOMPARE(rowCells(*m_window, 2).mid(11), QStringList({"", "Öland"}));
        m_window->switchView();
        QCOMPARE(headings(*m_window).size(), 8);
    }

    void listsEveryRowWithTheCellsOfTheList_data() {
        // The user's locale, which Qt sets for the process, never changes the decimal comma.
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8");
        QTest::newRow("Pashto") << QByteArray("ps_AF.UTF-8"); // printf writes "1٫00"
    }

    void listsEveryRowWithTheCellsOfTheList() {
        QFETCH(QByteArray, locale);
        // The name is copied into a std::string because the pointer setlocale returns may be
        // overwritten by the next setlocale call.
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, locale.constData())) {
            QSKIP("this locale is not installed (Debian: locales-all)");
        }
        // The guard restores the locale also when a QCOMPARE fails and returns early.
        const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, previous.c_str()); });
        const fs::path file = *m_folder / "rows.txt";
        // The last row has five fields and no colour, which shows as 0.
        test::writeBytes(file, "Nr\tA\tB\tC\tD\tFarbe\n12\t1\t1\t1\t1\t9\n13\t0\t0\t0\t0\t3\n"
                               "0\t5\t5\t5\t5\t1\n14\t2,5\t0\t0\t7,5\n");
        m_window = new DataWindow();
        QVERIFY(m_window->loadfile(file));
        m_window->switchView();
        QCOMPARE(m_window->Liste()->model()->rowCount(), 3); // the row numbered 0 is dropped
        QCOMPARE(rowCells(*m_window, 0), QStringList({"12", "1,00", "1,00", "1,00", "1,00", "9",
                                                      "25,0", "25,0", "25,0", "25,0", "100"}));
        // An all-zero row has no composition to normalise, so each normalised cell and the sum
        // read n.d.
        QCOMPARE(rowCells(*m_window, 1), QStringList({"13", "0,00", "0,00", "0,00", "0,00", "3",
                                                      "n.d.", "n.d.", "n.d.", "n.d.", "n.d."}));
        // Normalised values are percentages of the row's total with one place: 2,5 of 10 is 25,0
        // and 7,5 is 75,0.
        QCOMPARE(rowCells(*m_window, 2), QStringList({"14", "2,50", "0,00", "0,00", "7,50", "0",
                                                      "25,0", "0,0", "0,0", "75,0", "100"}));
        const QVariant alignment =
            m_window->Liste()->model()->index(0, 3).data(Qt::TextAlignmentRole);
        // Number cells are right-aligned.
        QVERIFY(alignment.value<Qt::Alignment>() & Qt::AlignRight);
    }

    void titlesShowTheFileNameAsItIs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "gesteine.txt";
        // These names contain the window-modified marker [*], which the title must show as typed.
        QTest::newRow("marker") << "a[*].txt";
        QTest::newRow("two markers") << "[*][*]b[*]";
        QTest::newRow("brackets") << "c[*.txt";
    }

    void titlesShowTheFileNameAsItIs() {
        QFETCH(QString, name);
        DataWindow& window = openCopy(name.toStdString());
        window.setWindowModified(true); // the marker must not appear in its place either
        QCOMPARE(window.windowHandle()->title(), name);
        // Saving under a new name retitles the window with that name, marker and all.
        QVERIFY(window.saveinfile(*m_folder / ("neu " + name.toStdString())));
        QCOMPARE(window.windowHandle()->title(), "neu " + name);
    }

    void aFileWithoutRowsGivesAnEmptyListAndDefaultNames() {
        const fs::path file = *m_folder / "empty.txt";
        test::writeBytes(file, "Nr\tSiO2\n");
        m_window = new DataWindow();
        QVERIFY(m_window->loadfile(file));
        QCOMPARE(m_window->Liste()->model()->rowCount(), 0);
        // The first column is named Anr whatever the header says. Components the header does not
        // name keep the defaults B, C and D.
        QCOMPARE(headings(*m_window), QStringList({"Anr", "SiO2", "B", "C", "D", "Farbe"}));
    }

    void aMissingFileLoadsNothingAndSaysWhy() {
        m_window = new DataWindow();
        std::string error;
        // The failed load leaves no data set and the title untitled, but fills in the reason.
        QVERIFY(!m_window->loadfile(*m_folder / "missing.txt", &error));
        QVERIFY(!error.empty());
        QVERIFY(!m_window->data());
        QCOMPARE(m_window->windowTitle(), QString("untitled"));
    }

    void theNormalisedViewWidensANarrowWindow() {
        DataWindow& window = openCopy();
        QCOMPARE(window.width(), 300);
        window.switchView();
        // Switching widens 300 to 600, and the normalised view refuses less than 500.
        QCOMPARE(window.width(), 600);
        window.resize(300, window.height());
        QCOMPARE(window.width(), 500); // the normalised view needs 500
        window.resize(700, window.height());
        window.switchView();
        QCOMPARE(window.width(), 700); // switching back keeps the width...
        window.resize(200, 200);
        // In the raw view the minimum is 300 by 300 again, and the content stops at 32000 by
        // 32000.
        QCOMPARE(window.content()->size(), QSize(300, 300)); // ...and allows 300 x 300 again
        window.resize(40000, 40000);
        QCOMPARE(window.content()->size(), QSize(32000, 32000));
    }

    void theListKeepsItsDistanceToTheEdges() {
        DataWindow& window = openCopy();
        window.resize(450, window.height() + 100);
        QCOMPARE(window.Liste()->geometry(), QRect(-1, -1, 452, 487));
    }

    void theRuleEnablesSaveOnlyForChangedData() {
        DataWindow& window = openCopy();
        RecordingMenuItems fresh = evaluate(window);
        // Freshly loaded, unchanged data enables just these three items; FileSave2, whose caption
        // is checked here, stays off.
        QCOMPARE(fresh.enabled, (std::set<std::string, std::less<>>{"FileClose", "FileSave",
                                                                    "ViewNormierteWertezeigen"}));
        QCOMPARE(fresh.captions["FileSave2"], QString("Save..."));
        QCOMPARE(fresh.checked["ViewNormierteWertezeigen"], false);

        window.data()->changed = 1;
        window.switchView();
        RecordingMenuItems changed = evaluate(window);
        QVERIFY(changed.enabled.contains("FileSave2"));
        // The check mark follows the view.
        QCOMPARE(changed.checked["ViewNormierteWertezeigen"], true);

        // An imported set has no file yet: Save asks where, as Save as... does.
        window.data()->file.reset();
        QVERIFY(evaluate(window).enabled.contains("FileSave2"));
        // Without changes FileSave2 stays off, even with no file.
        window.data()->changed = 0;
        QVERIFY(!evaluate(window).enabled.contains("FileSave2"));
    }

    void graphItemsNeedAnOpenerThatGetsTheSharedDataset() {
        DataWindow& window = openCopy();
        std::shared_ptr<Dataset> handedOver;
        int opened2D = 0;
        DataWindow::setGraphOpener(DataWindow::GraphKind::Tetrahedron3D,
                                   [&](std::shared_ptr<Dataset> data) { handedOver = data; });
        RecordingMenuItems items = evaluate(window);
        QVERIFY(items.enabled.contains("View3DGraph"));
        // Each item needs its own opener: with only the 3D one set, the 2D item stays off.
        QVERIFY(!items.enabled.contains("View2DGraph"));
        QVERIFY(window.runMenuHandler("View3DGraph"));
        // The opener receives the window's own data set, not a copy.
        QCOMPARE(handedOver.get(), window.data().get());

        DataWindow::setGraphOpener(DataWindow::GraphKind::Triangle2D,
                                   [&](std::shared_ptr<Dataset>) { ++opened2D; });
        QVERIFY(evaluate(window).enabled.contains("View2DGraph"));
        window.runMenuHandler("View2DGraph");
        window.runMenuHandler("View2DGraph");
        // The 2D opener is called once per choice of the item, also for the same window.
        QCOMPARE(opened2D, 2);
    }

    void printPassesTheCommandOn() {
        DataWindow& window = openCopy();
        QVERIFY(window.hasMenuHandler("FilePrint"));
        // The print handler exists yet returns false, leaving the command unhandled here.
        QVERIFY(!window.runMenuHandler("FilePrint"));
    }

    void comingToTheFrontShowsARecolouredRow() {
        DataWindow& window = openCopy();
        auto* other = new QWidget();
        other->show();
        other->activateWindow();
        // QTRY_VERIFY polls, as activation goes through the window system and may take a while.
        QTRY_VERIFY(!window.isActiveWindow());
        window.data()->row(1).farbe = 9;
        window.data()->changed = 2;
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        // Coming to the front turned the changed mark 2 into 1 and refilled the list, whose colour
        // column, 5, shows the new 9.
        QCOMPARE(window.data()->changed, 1);
        QCOMPARE(window.Liste()->model()->index(0, 5).data().toString(), QString("9"));
        delete other;
    }

    void saveAsWritesTheNewFileAndRenamesTheWindow() {
        DataWindow& window = openCopy();
        window.data()->row(1).farbe = 11;
        window.data()->changed = 1;
        const fs::path target = *m_folder / "neu.txt";
        test::ModalAnswers answers;
        QStringList filters;
        answers.expect(
            test::ModalAnswers::chooseFile(QString::fromStdString(target.string()), &filters));
        // FileSave acts as Save as...: it asks for a file through the chooser that ModalAnswers
        // fills in.
        QVERIFY(window.runMenuHandler("FileSave"));
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(window.windowTitle(), QString("neu.txt"));
        QCOMPARE(window.data()->file, std::optional<fs::path>(target));
        QCOMPARE(window.data()->changed, 0);
        // Row 101 is written with its new colour 11, tab-separated and with decimal commas.
        QVERIFY(test::readBytes(target).find("\n101\t56,38\t16,29\t6,69\t3,25\t11\n") !=
                std::string::npos);
        QVERIFY(filters.first().startsWith("Text files (*.txt) (*.asc"));
        QCOMPARE(filters.last(), QString("All files (*)"));

        // The plain save now writes to the new file.
        window.data()->row(1).farbe = 4;
        window.data()->changed = 1;
        // FileSave2 saves without asking, now into neu.txt; the example copy still holds colour 5.
        QVERIFY(window.runMenuHandler("FileSave2"));
        QVERIFY(test::readBytes(target).find("\t3,25\t4\n") != std::string::npos);
        QVERIFY(test::readBytes(*m_folder / "gesteine.txt").find("\t3,25\t5\n") !=
                std::string::npos);
        QVERIFY(answers.unexpected().isEmpty());
    }

    void cancellingTheSaveDialogChangesNothing() {
        DataWindow& window = openCopy();
        window.data()->changed = 1;
        test::ModalAnswers answers;
        answers.expect(test::ModalAnswers::cancel());
        // savefile without a path asks for one, and cancelling that returns Cancelled.
        QCOMPARE(window.savefile(std::nullopt), DataWindow::SaveOutcome::Cancelled);
        QCOMPARE(window.data()->changed, 1);
        QCOMPARE(window.windowTitle(), QString("gesteine.txt"));
    }

    void theSaveQuestionLooksAsLaidOut() {
        SaveQuestionDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Sichern?"));
        QCOMPARE(dialog.size(), QSize(350, 120));
        QCOMPARE(dialog.SaveButton->text(), QString("Sichern"));
        QCOMPARE(dialog.SaveButton->geometry(), QRect(240, 80, 90, 20));
        QCOMPARE(dialog.DontButton->text(), QString("Nicht sichern"));
        QCOMPARE(dialog.DontButton->geometry(), QRect(125, 80, 100, 20));
        QCOMPARE(dialog.CancelButton->text(), QString("Abbrechen"));
        QCOMPARE(dialog.CancelButton->geometry(), QRect(20, 80, 90, 20));
        // The Save button is the default, which the Return row of the next test depends on.
        QVERIFY(dialog.SaveButton->isDefault());
        auto* icon = dialog.findChild<QLabel*>("Canvas1");
        QVERIFY(icon && !icon->pixmap().isNull());
        QCOMPARE(icon->geometry(), QRect(20, 14, 32, 32));
        auto* text = dialog.findChild<QLabel*>("StaticText1");
        QCOMPARE(text->text(), QString::fromUtf8("Sie haben die Daten geändert. Wollen Sie die "
                                                 "Änderungen sichern?"));
        QCOMPARE(text->geometry(), QRect(64, 14, 216, 40));
    }

    void theSaveQuestionDecidesAboutClosing_data() {
        QTest::addColumn<int>("kind"); // 0 click the button, 1 press the key
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Sichern") << 0 << "SaveButton" << true << true;
        QTest::newRow("Return") << 1 << "Return" << true << true;
        QTest::newRow("Nicht sichern") << 0 << "DontButton" << true << false;
        QTest::newRow("Abbrechen") << 0 << "CancelButton" << false << false;
        QTest::newRow("Escape") << 1 << "Escape" << false << false;
    }

    void theSaveQuestionDecidesAboutClosing() {
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        DataWindow& window = openCopy();
        window.data()->row(1).farbe = 13;
        window.data()->changed = 1;
        test::ModalAnswers answers;
        // Kind 0 clicks the named button in the question. Kind 1 presses the key, with Return
        // taking the default Save button and Escape cancelling.
        if (kind == 0) {
            answers.expect(test::ModalAnswers::clickButton(answer));
        } else {
            answers.expect(
                test::ModalAnswers::pressKey(answer == "Return" ? Qt::Key_Return : Qt::Key_Escape));
        }
        // close() answers whether the window closed; colour 13 in the file shows whether Sichern
        // wrote the data.
        QCOMPARE(window.close(), closed);
        QCOMPARE(answers.pending(), 0);
        QVERIFY(answers.unexpected().isEmpty());
        const bool written =
            test::readBytes(*m_folder / "gesteine.txt").find("\t3,25\t13\n") != std::string::npos;
        QCOMPARE(written, saved);
        // A cancelled close keeps the window shown and its changes marked.
        if (!closed) {
            QVERIFY(window.isVisible());
            QCOMPARE(window.data()->changed, 1);
        }
    }

    void unchangedDataClosesWithoutAQuestion() {
        DataWindow& window = openCopy();
        test::ModalAnswers answers;
        QVERIFY(window.close());
        // Unchanged data asks nothing: an unexpected dialog would show up in unexpected().
        QVERIFY(answers.unexpected().isEmpty());
    }

    void aFailedSaveNamesFileAndReasonAndKeepsTheWindow() {
        // The file's folder disappears, so nothing can be created there.
        const fs::path folder = *m_folder / "gone";
        fs::create_directories(folder);
        fs::copy_file(example(), folder / "gesteine.txt");
        m_window = new DataWindow();
        QVERIFY(m_window->loadfile(folder / "gesteine.txt"));
        m_window->show();
        // Removing the folder after loading makes every later save there fail.
        fs::remove_all(folder);
        m_window->data()->changed = 1;

        test::ModalAnswers answers;
        QString plainSave;
        answers.expect(test::ModalAnswers::acknowledgeMessage(&plainSave));
        QVERIFY(m_window->runMenuHandler("FileSave2"));
        QVERIFY2(plainSave.contains("gesteine.txt"), qPrintable(plainSave));
        // The message names both the file and the system's reason, and the data stays marked
        // changed.
        QVERIFY2(plainSave.contains("No such file or directory"), qPrintable(plainSave));
        QCOMPARE(m_window->data()->changed, 1);

        QString onClosing;
        answers.expect(test::ModalAnswers::clickButton("SaveButton"));
        answers.expect(test::ModalAnswers::acknowledgeMessage(&onClosing));
        // Choosing Sichern on closing meets the same failure and reports it, and the window stays
        // open.
        QVERIFY(!m_window->close());
        QVERIFY(m_window && m_window->isVisible());
        QVERIFY(onClosing.contains("gesteine.txt"));
        QCOMPARE(m_window->data()->changed, 1);
        QCOMPARE(answers.pending(), 0);
        QVERIFY(answers.unexpected().isEmpty());
    }

    void droppedFilesAreHandedToTheApplication() {
        DataWindow& window = openCopy();
        struct Catcher : QObject {
            QStringList files;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (watched == qApp && event->type() == QEvent::FileOpen) {
                    // Only file-open events on the application are taken; returning true keeps
                    // them from going further.
                    files << static_cast<QFileOpenEvent*>(event)->file();
                    return true;
                }
                return false;
            }
        } catcher;
        qApp->installEventFilter(&catcher);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile("/data/a.txt"), QUrl("https://example.org/b.txt"),
                      QUrl::fromLocalFile("/data/c.txt")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        // The window accepts the drag when it enters.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        // Lets file-open events that were queued reach the filter before it is removed.
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&catcher);
        // Only local files are handed on, in drop order; the non-local URL is left out.
        QCOMPARE(catcher.files, QStringList({"/data/a.txt", "/data/c.txt"}));
    }
};

} // namespace morvane

MORVANE_QTTEST_MAIN(morvane::DataWindowTest)
#include "DataWindowTest.moc"
