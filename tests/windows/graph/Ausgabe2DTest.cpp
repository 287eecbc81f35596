/*
 * Drives the 2D triangle-diagram window through its Qt widgets and checks what reaches the shared
 * Daten2D model, the rendered picture and the canvas. Each slot opens a window through open(),
 * which registers it with m_run, so init() and cleanup() can start and finish the run around every
 * slot. The counting services make each render bump m_run.drawings. A test reads that counter
 * before an action and compares it afterwards to prove exactly how many renders the action caused.
 * Points are given in canvas coordinates, and the constants below are where the three standard
 * rows land at 100 % on the first face.
 */
#include "windows/graph/Ausgabe2D.h"

#include "GraphTestSupport.h"
#include "draw/qt/QtPicture.h"
#include "support/RecordingMenuItems.h"
#include "support/WindowTestMain.h"
#include "windows/common/SystemBeep.h"
#include "windows/controls/Farbbutton.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/graph/Ausgabe3D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

namespace morvane {
namespace {

using test::control;

// Canvas colour outside the picture when the picture is smaller than the canvas, as the half-zoom
// test checks.
constexpr Color marginGrey = RGB(240, 240, 240);
// On the 625 x 449 canvas the triangle has the side 349, its left corner at x 138 and its base
// at y 352.234; face A - B - C puts row 12 (all A) on the left corner, row 11 (B and D) on the
// right corner at x 487 and row 10 (A and C) at 225, 201.
constexpr QPoint leftCorner{138, 352};
constexpr QPoint rightCorner{487, 352};
constexpr QPoint halfwayUp{225, 201};

// Collects the combo box entries in order, so that a whole list can be compared in one step; an
// empty box gives an empty list.
QStringList items(const QComboBox& popup) {
    QStringList result;
    for (int i = 0; i < popup.count(); ++i) {
        result << popup.itemText(i);
    }
    return result;
}

} // namespace

class Ausgabe2DTest : public QObject {
    Q_OBJECT

private:
    // Per-slot harness holding the run folder, the opened windows, and the render and beep
    // counters the tests read; init() starts it and cleanup() finishes it.
    test::GraphTestRun m_run;

    // Writes test::threeRows to rows.txt in the run folder and loads it again on each call.
    std::shared_ptr<Dataset> rows() {
        return test::loadRows(*m_run.folder, "rows.txt", test::threeRows);
    }

    // A window opened as the data window opens it, shown and in front.
    Ausgabe2D& open(std::shared_ptr<Dataset> data = nullptr) {
        // Without data the three standard rows are used; the counting services point at
        // m_run.drawings, so every render of this window is counted.
        Ausgabe2D* window = Ausgabe2D::open(data ? std::move(data) : rows(),
                                            test::countingServices(&m_run.drawings));
        m_run.windows << window;
        window->activateWindow();
        // Activation is awaited because the window renders again on coming to the front; a test
        // reading m_run.drawings before that render had happened would be off by one.
        if (!QTest::qWaitForWindowActive(window)) {
            qFatal("the 2D window did not come to the front");
        }
        return *window;
    }

    // Clicks in canvas coordinates, relative to the ausgabe widget and not to the window.
    static void click(Ausgabe2D& window, QPoint at) {
        QTest::mouseClick(window.ausgabe(), Qt::LeftButton, {}, at);
    }

private slots:
    void init() { m_run.start(); }

    void cleanup() { m_run.finish(); }

    // Each row names one child widget and its geometry in its parent, so a misplaced control is
    // reported by name.
    void everyControlSitsAtItsBox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        const std::vector<std::pair<const char*, QRect>> boxes{
            {"ScrollBarX", {150, 494, 625, 16}}, {"ausgabe", {150, 46, 625, 449}},
            {"StaticText6", {496, 14, 93, 20}},  {"PopupProjektion", {601, 14, 162, 20}},
            {"StaticText5", {20, 46, 120, 20}},  {"StaticText7", {20, 71, 66, 20}},
            {"Faktortext", {71, 71, 44, 20}},    {"LittleArrows1", {127, 70, 13, 23}},
            {"FaktorSlider", {20, 99, 120, 16}}, {"ScrollBarY", {775, 46, 16, 449}},
            {"Checkraster", {20, 127, 118, 20}}, {"CheckText", {20, 159, 118, 20}},
            {"CheckRand", {20, 191, 118, 20}},   {"CheckData", {20, 223, 118, 20}},
            {"StaticText1", {20, 256, 73, 20}},  {"Kreisdicke", {105, 255, 33, 22}},
            {"punktname", {20, 475, 118, 20}}};
        for (const auto& [name, box] : boxes) {
            QTest::newRow(name) << QString(name) << box;
        }
    }

    void everyControlSitsAtItsBox() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        const Ausgabe2D& window = open();
        QCOMPARE(window.windowTitle(), QString("Grafische Darstellung in 2D"));
        // Besides the control's box, the content area's opening size and its limits are checked;
        // the 1000 maximum width is what the colour-button test runs into.
        QCOMPARE(window.content()->size(), QSize(790, 510));
        QCOMPARE(window.content()->minimumSize(), QSize(400, 350));
        QCOMPARE(window.content()->maximumWidth(), 1000);
        const auto* found = window.findChild<QWidget*>(name);
        QVERIFY(found);
        QCOMPARE(found->geometry(), box);
    }

    // The face names come from the headers of the four value columns, three at a time in the order
    // listed; the first face is chosen on opening.
    void theFaceChoicesAreTheFourNameTriples() {
        auto data = test::loadRows(*m_run.folder, "named.txt",
                                   "Nr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe\n1\t1\t1\t1\t1\t0\n");
        Ausgabe2D& window = open(data);
        QCOMPARE(window.data()->data, data);
        const auto& faces = control<QComboBox>(window, "PopupProjektion");
        QCOMPARE(items(faces), QStringList({"SiO2 - Al2O3 - FeO", "Al2O3 - FeO - MgO",
                                            "SiO2 - FeO - MgO", "SiO2 - Al2O3 - MgO"}));
        QCOMPARE(faces.currentIndex(), 0);
        QCOMPARE(window.data()->which, 0);
        QCOMPARE(control<QLabel>(window, "punktname").text(), QString(" "));
        QCOMPARE(control<QLabel>(window, "Faktortext").text(), QString("100%"));
        for (int i = 0; i < GraphWindow::colourCount; ++i) {
            // Buttons sit eight to a row, each 62 x 20 at the opening width, so button 9 lies at
            // 62, 20.
            QCOMPARE(window.Farben(i)->geometry(), QRect(62 * (i % 8), 20 * (i / 8), 62, 20));
        }
    }

    // Choosing index 2 renders once; its text comes from the headers of the standard rows.
    void theThirdFaceIsCDA() {
        Ausgabe2D& window = open();
        auto& faces = control<QComboBox>(window, "PopupProjektion");
        const int before = m_run.drawings;
        faces.setCurrentIndex(2);
        QCOMPARE(faces.currentText(), QString("A - C - D"));
        QCOMPARE(window.data()->which, 2);
        QCOMPARE(m_run.drawings, before + 1);
        // On face C - D - A, row 12 (all A) lies on the left corner, row 10 (A and C) halfway
        // along the base.
        QCOMPARE(test::hitAnr(window, leftCorner.x(), leftCorner.y()), 12);
        // 312 is halfway along the base: 138 + 349 / 2 = 312.5, truncated.
        QCOMPARE(test::hitAnr(window, 312, 352), 10);
    }

    void opensWithThePictureOfItsCanvas() {
        Ausgabe2D& window = open();
        // At 100 % the picture has the canvas's 625 x 449, so nothing scrolls and one page step
        // spans the whole height.
        QCOMPARE(window.bild()->Width(), 625);
        QCOMPARE(window.bild()->Height(), 449);
        QCOMPARE(control<QScrollBar>(window, "ScrollBarX").maximum(), 0);
        QCOMPARE(control<QScrollBar>(window, "ScrollBarY").pageStep(), 449);
    }

    void tripleZoomScrollsThePicture() {
        Ausgabe2D& window = open();
        control<QSlider>(window, "FaktorSlider").setValue(300);
        // Zoom multiplies both sides: 625 x 3 = 1875 and 449 x 3 = 1347; the scroll ranges are
        // what is left over, 1875 - 625 = 1250 and 1347 - 449 = 898.
        QCOMPARE(window.bild()->Width(), 1875);
        QCOMPARE(window.bild()->Height(), 1347);
        QCOMPARE(control<QScrollBar>(window, "ScrollBarX").maximum(), 1250);
        QCOMPARE(control<QScrollBar>(window, "ScrollBarY").maximum(), 898);
        QCOMPARE(control<QLabel>(window, "Faktortext").text(), QString("300%"));
    }

    void halfZoomLeavesGreyMargins() {
        Ausgabe2D& window = open();
        control<QSlider>(window, "FaktorSlider").setValue(50);
        // 625 x 0.5 = 312.5 and 449 x 0.5 = 224.5 are truncated; from x 312 and from y 224 the
        // canvas shows margin, while x 311 still shows the white picture.
        QCOMPARE(window.bild()->Width(), 312);
        QCOMPARE(window.bild()->Height(), 224);
        QCOMPARE(control<QScrollBar>(window, "ScrollBarY").maximum(), 0);
        const QImage canvas = test::grabbed(*window.ausgabe());
        QCOMPARE(test::pixel(canvas, 312, 10), marginGrey);
        QCOMPARE(test::pixel(canvas, 10, 224), marginGrey);
        QCOMPARE(test::pixel(canvas, 311, 5), RGB(255, 255, 255));
    }

    void comingToTheFrontRendersAgainWithColoursChangedElsewhere() {
        Ausgabe2D& window = open();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Another window recolours row 12 while this one is behind.
        test::rowNumbered(*window.data()->data, 12)->farbe = 9;
        // The colour was changed in the shared rows without any call on this window, so only the
        // render on activation can put it into the picture.
        const int before = m_run.drawings;
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(m_run.drawings, before + 1);
        QCOMPARE(test::pixel(*pictureImage(*window.bild()), leftCorner.x(), leftCorner.y()),
                 RGB(255, 0, 0));
    }

    void aClickGivesThePointTheSelectedColour() {
        Ausgabe2D& window = open();
        const Dataset& data = *window.data()->data;
        QTest::mouseClick(window.Farben(9), Qt::LeftButton);
        const int before = m_run.drawings;
        // Three right and four up of row 12 is still within the hit tolerance, so row 12 takes
        // colour 9 with one render.
        click(window, leftCorner + QPoint(3, -4));
        QCOMPARE(test::rowNumbered(data, 12)->farbe, 9);
        QCOMPARE(data.changed, 2);
        QCOMPARE(m_run.drawings, before + 1);
        QCOMPARE(test::pixel(*pictureImage(*window.bild()), leftCorner.x(), leftCorner.y()),
                 RGB(255, 0, 0));
        // 600, 20 is far from every point, so the click beeps.
        click(window, QPoint(600, 20));
        QCOMPARE(m_run.beeps, 1);
        // With the palette hidden, recolouring is off: row 11 keeps its colour 2, and the click on
        // nothing does not beep, so beeps stays at 1.
        window._ViewFarbpalette_Action();
        click(window, rightCorner);
        click(window, QPoint(600, 20));
        QCOMPARE(test::rowNumbered(data, 11)->farbe, 2);
        QCOMPARE(m_run.beeps, 1);
    }

    void theMouseNamesThePointUnderIt() {
        Ausgabe2D& window = open();
        const auto& name = control<QLabel>(window, "punktname");
        test::moveMouse(*window.ausgabe(), halfwayUp);
        QCOMPARE(name.text(), QString("10"));
        // Four left and four down of row 11 still hits it, while five to the right misses and
        // empties the label.
        test::moveMouse(*window.ausgabe(), rightCorner + QPoint(-4, 4));
        QCOMPARE(name.text(), QString("11"));
        test::moveMouse(*window.ausgabe(), rightCorner + QPoint(5, 0));
        QCOMPARE(name.text(), QString());
    }

    // Row 10 carries a Probe value, which the label shows instead of the row number; row 11 has
    // none.
    void aNamedSampleIsNamedByItsName() {
        Ausgabe2D& window = open(test::loadRows(*m_run.folder, "named.txt",
                                                "Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe\n"
                                                "10\t1\t0\t1\t0\t1\tBasalt\tÖland 26_1\n"
                                                "11\t0\t1\t0\t1\t2\n"
                                                "12\t1\t0\t0\t0\t3\n"));
        const auto& name = control<QLabel>(window, "punktname");
        test::moveMouse(*window.ausgabe(), halfwayUp);
        QCOMPARE(name.text(), QString("Öland 26_1"));
        test::moveMouse(*window.ausgabe(), rightCorner + QPoint(-4, 4));
        QCOMPARE(name.text(), QString("11")); // no name: the number
    }

    void theHitTestFollowsThePictureShownWhateverElseWasDrawn() {
        auto data = rows();
        Ausgabe2D& window = open(data);
        // A 3D window projecting the rows onto a face, and this diagram drawn at another size
        // (as for a print-out), both rewrite the positions stored in the shared rows.
        Ausgabe3D* solid = Ausgabe3D::open(data, test::countingServices());
        m_run.windows << solid;
        control<QComboBox>(*solid, "PopupProjektion").setCurrentIndex(1);
        QVERIFY(window.data()->makepicture(300, 300, nullptr));
        // Proves the other drawings really overwrote the stored position, so the hits below cannot
        // come from PunktX.
        QVERIFY(test::rowNumbered(*data, 12)->PunktX != leftCorner.x());
        QCOMPARE(test::hitAnr(window, leftCorner.x(), leftCorner.y()), 12);
        QCOMPARE(test::hitAnr(window, halfwayUp.x(), halfwayUp.y()), 10);
        // Scrolled, the canvas position is a position in the picture plus the scroll values.
        control<QSlider>(window, "FaktorSlider").setValue(200);
        control<QScrollBar>(window, "ScrollBarX").setValue(100);
        control<QScrollBar>(window, "ScrollBarY").setValue(300);
        // At 200 % (1250 x 898) the side is 798, the left corner at 226, 741.068.
        QCOMPARE(test::hitAnr(window, 126, 441), 12);
    }

    void rowsWithoutAPlaceOnTheFaceAreNeverHit() {
        Ausgabe2D& window = open();
        control<QComboBox>(window, "PopupProjektion").setCurrentIndex(1); // B - C - D
        // Row 12 has none of B, C and D: the drawing leaves it where the face before put it,
        // and that is no place on this face.
        const datarow* row = test::rowNumbered(*window.data()->data, 12);
        QVERIFY(row);
        // PunktY is truncated to an int to compare it with the corner.
        QCOMPARE(QPoint(row->PunktX, static_cast<int>(row->PunktY)), leftCorner);
        // The stored position still equals the corner, yet the hit test gives no row.
        QCOMPARE(window.Punktobject(leftCorner.x(), leftCorner.y()), nullptr);
    }

    void theCircleSizeAndSwitchesReachTheModel() {
        Ausgabe2D& window = open();
        auto& field = control<QLineEdit>(window, "Kreisdicke");
        field.clear();
        QTest::keyClicks(&field, "7.9");
        QTest::keyClick(&field, Qt::Key_Return);
        // 7.9 is cut to its leading whole number 7, and the field is rewritten with the stored
        // value.
        QCOMPARE(window.data()->kreisdicke, 7);
        QCOMPARE(field.text(), QString("7"));
        const std::vector<std::pair<const char*, bool Daten2D::*>> switches{
            {"Checkraster", &Daten2D::showraster},
            {"CheckRand", &Daten2D::showrand},
            {"CheckText", &Daten2D::showtext},
            {"CheckData", &Daten2D::showdata}};
        // Every box starts checked; unchecking one clears its flag, read through the member
        // pointer, and renders once.
        for (const auto& [name, flag] : switches) {
            const int before = m_run.drawings;
            control<QCheckBox>(window, name).setChecked(false);
            QVERIFY2(!(window.data()->*flag), name);
            QCOMPARE(m_run.drawings, before + 1);
        }
    }

    void theMenuRuleLooksAtThePicture() {
        Ausgabe2D& window = open();
        // items records which menu entries the window's rule enabled, checked and captioned.
        test::RecordingMenuItems items = test::evaluate(window);
        // One screen here: no slide on a second one.
        QCOMPARE(items.enabled,
                 (std::set<std::string, std::less<>>{
                     "FileClose", "ViewFarbpalette", "FilePrint", "FileSave2", "EditCopyimage",
                     "EditCopyvectorimage", "ViewBildauferstenBildschirm"}));
        QCOMPARE(items.captions.at("FileSave2"), QString("Save graphic..."));
        QVERIFY(items.checked.at("ViewFarbpalette"));
        for (const char* item : {"FilePrint", "FileSave2", "EditCopyimage", "EditCopyvectorimage",
                                 "ViewBildauferstenBildschirm", "ViewBildaufzweitenBildschirm"}) {
            QVERIFY2(window.hasMenuHandler(item), item);
        }
        // Built without a data set, the window has no picture: the picture commands drop out, and
        // only closing and the palette remain enabled.
        auto* empty = new Ausgabe2D(test::countingServices());
        m_run.windows << empty;
        empty->update();
        QCOMPARE(empty->bild(), nullptr);
        const test::RecordingMenuItems without = test::evaluate(*empty);
        QVERIFY(!without.captions.contains("FileSave2"));
        QCOMPARE(without.enabled,
                 (std::set<std::string, std::less<>>{"FileClose", "ViewFarbpalette"}));
    }

    void theColourButtonsFollowTheWidthUpToItsLimit() {
        Ausgabe2D& window = open();
        const int before = m_run.drawings;
        // The canvas keeps 790 - 625 = 165 pixels for the controls, so a width of 400 gives a
        // picture 235 wide, and 1000 gives a canvas 835 wide; the buttons narrow to 13 and widen
        // to 88 with it.
        window.resize(400, window.height());
        QTRY_COMPARE(window.content()->width(), 400);
        QVERIFY(m_run.drawings > before);
        QCOMPARE(window.bild()->Width(), 235);
        QCOMPARE(window.Farben(1)->geometry(), QRect(13, 0, 13, 20));
        window.resize(1200, window.height());
        // Asked for 1200, the content stops at its maximum of 1000.
        QTRY_COMPARE(window.content()->width(), 1000);
        QCOMPARE(window.Farben(1)->geometry(), QRect(88, 0, 88, 20));
        QCOMPARE(window.ausgabe()->width(), 835);
    }
};

} // namespace morvane

MORVANE_QTTEST_MAIN(morvane::Ausgabe2DTest)
#include "Ausgabe2DTest.moc"
