/*
 * A Qt Test case that loads a three-row measurement file into a DataWindow and opens Ausgabe3D and
 * Ausgabe2D windows through its menu commands. Openers installed in init record every new graph
 * window in m_graphs, and cleanup removes them. The tests move sliders and click the canvas, then
 * check three things: graph windows share the list's dataset, the list shows changes only after it
 * rebuilds on activation, and closing the last holder of a changed set asks through a
 * SaveQuestionDialog. Helpers read the list model as text, find a clickable sample, and reload
 * rows.txt to count colour-9 samples.
 */
#include "GraphTestSupport.h"
#include "data/DataListColumns.h"
#include "data/MeasurementFile.h"
#include "support/ModalAnswers.h"
#include "support/WindowTestMain.h"
#include "windows/common/SaveQuestionDialog.h"
#include "windows/controls/Farbbutton.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/data/DataWindow.h"
#include "windows/graph/Ausgabe2D.h"
#include "windows/graph/Ausgabe3D.h"

#include <QSlider>
#include <QTableView>
#include <vector>

namespace morvane {

// The data window opens graph windows on its own data set, and sees what they change.
class GraphOpeningTest : public QObject {
    Q_OBJECT

private:
    // A fresh folder for each test function; it is reset last in cleanup, after every window using
    // its file is deleted.
    std::unique_ptr<test::TemporaryFolder> m_folder;
    // Held as a QPointer, so it reads null once the window has deleted itself after closing, which
    // aRecolouredPointShowsInTheListAndAsksToSave waits for.
    QPointer<DataWindow> m_list;
    // Filled in opening order by the openers from init; an entry reads null once its window is
    // destroyed.
    QList<QPointer<GraphWindow>> m_graphs;

    // Yields null when the index is out of range, because value() then returns an empty QPointer,
    // or when the window is of another type.
    template <typename Window>
    Window* graph(int index) const {
        return qobject_cast<Window*>(m_graphs.value(index).data());
    }

    // The cell of the list row with sample number `anr` in `column`; empty when there is none.
    QString cell(int anr, int column) const {
        // Column 0 is matched as text against the number, and the first matching row wins.
        const QAbstractItemModel& rows = *m_list->Liste()->model();
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (rows.index(row, 0).data().toString() == QString::number(anr)) {
                return rows.index(row, column).data().toString();
            }
        }
        return {};
    }

    // Every cell of the list, line by line.
    QList<QStringList> listed() const {
        // Uses the default display role, so cells compare exactly as shown on screen.
        const QAbstractItemModel& rows = *m_list->Liste()->model();
        QList<QStringList> lines;
        for (int row = 0; row < rows.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < rows.columnCount(); ++column) {
                cells << rows.index(row, column).data().toString();
            }
            lines << cells;
        }
        return lines;
    }

    // The cells of these rows, in their order, as the list's columns show them.
    QList<QStringList> cellsOf(const std::vector<datarow>& rows) const {
        QList<QStringList> lines;
        // Starts at 1, so element 0 of the vector never appears; the list model it is compared
        // with lines up with elements 1 onward.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            QStringList cells;
            for (int column = 0; column < m_list->Liste()->model()->columnCount(); ++column) {
                // DataListColumns::cell gives the text the list uses for that column, so the
                // result compares directly with listed().
                cells << QString::fromStdString(DataListColumns::cell(rows[i], column));
            }
            lines << cells;
        }
        return lines;
    }

    // A canvas place where the window finds a sample; (-1, -1) when there is none.
    static QPoint somePoint(GraphWindow& window) {
        // Tries every second pixel in both directions, row by row from the top left, and takes the
        // first hit. On a 400 by 300 canvas that is at most 200 × 150 = 30000 calls to
        // Punktobject.
        const QSize size = window.ausgabe()->size();
        for (int y = 0; y < size.height(); y += 2) {
            for (int x = 0; x < size.width(); x += 2) {
                if (window.Punktobject(x, y)) {
                    return {x, y};
                }
            }
        }
        return {-1, -1};
    }

    // Opens a graph window by its command; none when it did not show.
    GraphWindow* openedGraph(const char* command) {
        // Counts as opened only if the command succeeded and exactly one window was appended;
        // waiting for exposure makes later clicks land on a drawn canvas.
        const qsizetype before = m_graphs.size();
        if (!m_list || !m_list->runMenuHandler(command) || m_graphs.size() != before + 1) {
            return nullptr;
        }
        GraphWindow* window = m_graphs.back();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
    // Chooses colour button 9, then clicks the first sample somePoint finds, which recolours one
    // sample of the shared set.
    static void recolour(GraphWindow& window) {
        QTest::mouseClick(window.Farben(9), Qt::LeftButton);
        QTest::mouseClick(window.ausgabe(), Qt::LeftButton, {}, somePoint(window));
    }
    // How many samples of the file have colour 9.
    int savedInColour9() const {
        // Reads the file back from disk, so only what a save wrote is counted, not the set in
        // memory. A failed load stops the loop at once and gives 0.
        const MeasurementFile::LoadResult loaded = MeasurementFile::load(*m_folder / "rows.txt");
        int count = 0;
        for (std::int32_t i = 1; loaded && i <= loaded.dataset->anzahl(); ++i) {
            count += loaded.dataset->row(i).farbe == 9;
        }
        return count;
    }

private slots:
    void init() {
        m_folder = std::make_unique<test::TemporaryFolder>();
        test::writeBytes(*m_folder / "rows.txt", test::threeRows);
        m_list = new DataWindow();
        // The list must hold a loaded set before any opener can be handed one.
        QVERIFY(m_list->loadfile(*m_folder / "rows.txt"));
        m_list->show();
        // Openers are registered on the DataWindow class, not on this window, and they capture
        // this; cleanup must clear them before the test object moves on.
        DataWindow::setGraphOpener(
            DataWindow::GraphKind::Tetrahedron3D, [this](std::shared_ptr<Dataset> data) {
                m_graphs << Ausgabe3D::open(std::move(data), test::countingServices());
            });
        DataWindow::setGraphOpener(
            DataWindow::GraphKind::Triangle2D, [this](std::shared_ptr<Dataset> data) {
                m_graphs << Ausgabe2D::open(std::move(data), test::countingServices());
            });
    }

    void cleanup() {
        DataWindow::setGraphOpener(DataWindow::GraphKind::Tetrahedron3D, {});
        DataWindow::setGraphOpener(DataWindow::GraphKind::Triangle2D, {});
        // Deleting through a null QPointer does nothing, so windows that are already gone are
        // skipped.
        for (const QPointer<GraphWindow>& window : m_graphs) {
            delete window.data();
        }
        m_graphs.clear();
        delete m_list.data();
        m_folder.reset();
    }

    void everyCommandOpensAWindowOnTheSameSet() {
        // Running the same command twice gives two windows; it does not reuse the first one.
        QVERIFY(m_list->runMenuHandler("View3DGraph"));
        QVERIFY(m_list->runMenuHandler("View3DGraph"));
        QVERIFY(m_list->runMenuHandler("View2DGraph"));
        QCOMPARE(m_graphs.size(), 3);
        for (int i = 0; i < 3; ++i) {
            GraphWindow* window = m_graphs[i];
            QVERIFY(window->isVisible());
            QVERIFY(window->bild());
        }
        // Every window must point at the very set the list holds, not a copy.
        QCOMPARE(graph<Ausgabe3D>(0)->data()->data, m_list->data());
        QCOMPARE(graph<Ausgabe3D>(1)->data()->data, m_list->data());
        QCOMPARE(graph<Ausgabe2D>(2)->data()->data, m_list->data());
        QCOMPARE(graph<Ausgabe2D>(2)->windowTitle(), QString("Grafische Darstellung in 2D"));
    }

    void theListShowsTheRowsAsOfItsLastRebuild() {
        // The example file is copied in because this test needs more rows than the three-row file.
        test::writeBytes(*m_folder / "gesteine.txt",
                         test::readBytes(test::examplesDir() / "gesteine.txt"));
        QVERIFY(m_list->loadfile(*m_folder / "gesteine.txt"));
        m_list->switchView();
        const std::vector<datarow> rebuilt = m_list->data()->reihen();
        QCOMPARE(listed(), cellsOf(rebuilt));

        // Drawing re-sorts the shared rows by depth, each new angle again; a click recolours one.
        QVERIFY(m_list->runMenuHandler("View3DGraph"));
        auto* window = graph<Ausgabe3D>(0);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Turning the view makes the window re-sort the shared rows for drawing, so drawn(1) no
        // longer matches row 1 of the file.
        test::control<QSlider>(*window, "Slider1").setValue(40);
        test::control<QSlider>(*window, "Slider2").setValue(75);
        QVERIFY(m_list->data()->drawn(1).anr != rebuilt[1].anr);
        QCOMPARE(m_list->data()->reihen()[1].anr, rebuilt[1].anr); // the list keeps the file's
        QTest::mouseClick(window->Farben(9), Qt::LeftButton);
        const QPoint point = somePoint(*window);
        QVERIFY(point.x() >= 0);
        QTest::mouseClick(window->ausgabe(), Qt::LeftButton, {}, point);
        // Right after the click the count is 2; it drops to 1 once the list rebuilds on
        // activation.
        QCOMPARE(m_list->data()->changed, 2);
        // Scrolling alone does not rebuild, so the list still shows the snapshot taken before
        // drawing.
        m_list->Liste()->scrollToBottom();
        QCOMPARE(listed(), cellsOf(rebuilt));

        // Coming to the front rebuilds the list: the rows as they stand now, in their order.
        m_list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_list));
        QCOMPARE(m_list->data()->changed, 1);
        QCOMPARE(listed(), cellsOf(m_list->data()->reihen()));
        // Makes sure the rebuild really changed what is listed, so the comparison above proves
        // something.
        QVERIFY(listed() != cellsOf(rebuilt));
    }

    // Whatever the order windows close in, the last one holding a changed set asks, and
    // "Sichern" writes the file.
    void theLastWindowOfAChangedSetAsks_data() {
        // Each row is a comma-separated series of steps, run left to right.
        QTest::addColumn<QString>("order");
        QTest::newRow("data window first") << "list, recolour, 3D, 2D";
        QTest::newRow("graphs one by one") << "3D, list, recolour, 2D";
        QTest::newRow("graphs first") << "recolour, 2D, 3D, list";
    }
    void theLastWindowOfAChangedSetAsks() {
        QFETCH(QString, order);
        const QPointer<GraphWindow> threeD = openedGraph("View3DGraph");
        const QPointer<GraphWindow> twoD = openedGraph("View2DGraph");
        QVERIFY(threeD && twoD);
        test::ModalAnswers answers;
        const QStringList steps = order.split(", ");
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i] == "recolour") {
                // Recolours through threeD while it is still open, and otherwise through twoD. In
                // "graphs one by one", 3D is closed before recolouring.
                recolour(threeD ? *threeD : *twoD);
                continue;
            }
            // The dialog is expected only at the last close; a modal at any earlier close would be
            // reported by unexpected().
            if (i == steps.size() - 1) {
                answers.expect([](QWidget& modal) {
                    QVERIFY(qobject_cast<SaveQuestionDialog*>(&modal));
                    test::ModalAnswers::clickButton("SaveButton")(modal);
                });
            }
            QWidget* window = steps[i] == "list" ? static_cast<QWidget*>(m_list.data())
                              : steps[i] == "3D" ? threeD.data()
                                                 : twoD.data();
            QVERIFY(window->close());
            QCOMPARE(answers.unexpected(), QStringList());
            // Destroys windows that scheduled their own deletion on close, so their QPointers read
            // null before the next step.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(answers.pending(), 0);
        // Exactly the one recoloured sample reached the file.
        QCOMPARE(savedInColour9(), 1);
    }

    void theLastGraphKeepsItsChangesUntilTheUserLetsThemGo() {
        const QPointer<GraphWindow> graph = openedGraph("View3DGraph");
        QVERIFY(graph);
        // Closes without a question, because the recolouring comes only after this.
        QVERIFY(m_list->close()); // nothing changed yet
        recolour(*graph);
        test::ModalAnswers answers;
        answers.expect(test::ModalAnswers::clickButton("CancelButton"));
        // Cancel refuses the close and leaves the change in place, so changed stays 2.
        QVERIFY(!graph->close());
        QVERIFY(graph->isVisible());
        QCOMPARE(graph->heldDataset()->changed, 2);
        answers.expect(test::ModalAnswers::clickButton("DontButton"));
        QVERIFY(graph->close());
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        // Don't-save leaves the file as it was, with no sample in colour 9.
        QCOMPARE(savedInColour9(), 0);
    }

    void nothingIsAskedAgainAfterNichtSichern() {
        const QPointer<GraphWindow> graph = openedGraph("View2DGraph");
        QVERIFY(graph);
        recolour(*graph);
        test::ModalAnswers answers;
        answers.expect(test::ModalAnswers::clickButton("DontButton"));
        // After this answer, closing the graph must ask nothing more, which the empty unexpected()
        // list confirms.
        QVERIFY(m_list->close()); // the list asks, even while the graph holds the set
        QVERIFY(graph->close());
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        QCOMPARE(savedInColour9(), 0);
    }

    void aRecolouredPointShowsInTheListAndAsksToSave_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QPoint>("point"); // of row 12 on the canvas
        QTest::newRow("3D") << "View3DGraph" << QPoint(197, 364);
        QTest::newRow("2D") << "View2DGraph" << QPoint(138, 352);
    }

    void aRecolouredPointShowsInTheListAndAsksToSave() {
        QFETCH(QString, command);
        QFETCH(QPoint, point);
        test::ModalAnswers answers;
        QVERIFY(m_list->runMenuHandler(command.toStdString()));
        // Only one window is opened in this test, so it is the front entry.
        GraphWindow* window = m_graphs.front();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->Farben(9), Qt::LeftButton);
        QTest::mouseClick(window->ausgabe(), Qt::LeftButton, {}, point);
        QCOMPARE(m_list->data()->changed, 2);

        m_list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_list));
        // Column 5 of the row for sample 12 shows the colour chosen in the graph.
        QCOMPARE(cell(12, 5), QString("9"));
        QCOMPARE(m_list->data()->changed, 1);
        answers.expect([](QWidget& modal) {
            QVERIFY(qobject_cast<SaveQuestionDialog*>(&modal));
            test::ModalAnswers::clickButton("DontButton")(modal);
        });
        m_list->close();
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        // Polls until the deferred deletion of the closed list has run.
        QTRY_VERIFY(!m_list);
        // The graph window keeps the set alive and goes on drawing it.
        window->update();
        QVERIFY(window->bild());
    }
};

} // namespace morvane

// Supplies main for the test; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
MORVANE_QTTEST_MAIN(morvane::GraphOpeningTest)
#include "GraphOpeningTest.moc"
