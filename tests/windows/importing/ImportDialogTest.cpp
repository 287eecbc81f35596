/*
 * Tests the table import dialog against fixture tables: the columns it proposes, the skip summary,
 * errors in component expressions, class colours, sheets of a workbook and reading a large table
 * in the background. Each test builds the dialog from a table read by `fixture`, changes its
 * controls and then calls `evaluateNow` so that the summary and the OK button are current before
 * they are checked. Where a test calls `accept`, it then checks the dataset that results, or
 * checks that no dataset exists when an expression was bad.
 */
#include "windows/importing/ImportDialog.h"

#include "support/TestPaths.h"
#include "support/WindowTestMain.h"
#include "tables/TableFile.h"
#include "windows/importing/SheetPreviewModel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace morvane {
namespace {

// Reads a fixture table from the fixtures folder and passes `rowLimit` through unchanged. The
// large-table test passes 5 to get a partial table. A failed read calls `qFatal`, which stops the
// whole run there, so a missing fixture never shows up as a confusing comparison later.
Table fixture(const std::string& name, std::size_t rowLimit = 0) {
    TableReadResult read = TableFile::read(test::fixturesDir() / "tables" / name, 0, rowLimit);
    if (!read) {
        qFatal("%s: %s", name.c_str(), read.error.c_str());
    }
    return std::move(read.table);
}

// Takes the first button box found among the dialog's children and assumes that one exists.
QPushButton* okButton(const ImportDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Collects the texts of the four expression fields, components A to D in order (index 1 is the
// "component B" of the error test).
QStringList expressions(const ImportDialog& dialog) {
    QStringList result;
    for (int i = 0; i < 4; ++i) {
        result << dialog.expression(i)->text();
    }
    return result;
}

} // namespace

class ImportDialogTest : public QObject {
    Q_OBJECT

private slots:
    // With a decimal comma and a running sample number, only the four oxide columns are proposed.
    // The summary counts each reason for skipping with the first row it hit, so 6 rows become 4
    // imported and 2 skipped. Checking "zero for empty" brings both skipped rows back, giving all
    // 6.
    void proposesNumberColumnsAndCountsSkippedRows() {
        ImportDialog dialog(fixture("german.csv"));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Tabelle importieren – german"));
        QCOMPARE(dialog.decimalChoice()->currentIndex(), 1); // decimal comma found
        // The running sample numbers in "Probe" are no component.
        QCOMPARE(expressions(dialog), QStringList({"SiO2", "Al2O3", "FeO", "Fe2O3"}));
        QCOMPARE(dialog.preview()->model()->rowCount(), 6);
        QCOMPARE(dialog.preview()->model()->headerData(2, Qt::Horizontal).toString(),
                 QString::fromUtf8("SiO2 → A"));

        dialog.expression(3)->setText("Na2O + K2O");
        dialog.componentName(3)->setText("Alk");
        dialog.evaluateNow();
        QCOMPARE(dialog.summary()->text(),
                 QString::fromUtf8("4 Zeilen werden importiert, 2 übersprungen.\n"
                                   "1 Zeile mit leerer Zelle in „Na2O“, zuerst Zeile 4\n"
                                   "1 Zeile ohne Zahl in „K2O“, zuerst Zeile 6"));
        QVERIFY(okButton(dialog)->isEnabled());

        dialog.zeroForEmpty()->setChecked(true);
        dialog.evaluateNow();
        QCOMPARE(dialog.summary()->text(),
                 QString::fromUtf8("6 Zeilen werden importiert, keine übersprungen."));

        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.dataset());
        QCOMPARE(dialog.dataset()->anzahl(), 6);
        QCOMPARE(QString::fromStdString(dialog.dataset()->d), QString("Alk"));
        QCOMPARE(dialog.dataTitle(), QString("german (import)"));
    }

    // The position is one-based within the expression text: in "Al2O3 + Na20" the N of "Na20" is
    // the ninth character. The error also suggests the closest known column name.
    void aBadExpressionSaysWhereAndBlocksOk() {
        ImportDialog dialog(fixture("german.csv"));
        dialog.expression(1)->setText("Al2O3 + Na20");
        dialog.evaluateNow();
        QVERIFY(!okButton(dialog)->isEnabled());
        QVERIFY(dialog.summary()->text().contains(
            "component B, position 9: unknown column \"Na20\" (closest: Na2O"));
        QVERIFY(!dialog.expression(1)->toolTip().isEmpty());
        // Accepting while an expression is in error leaves the dataset null.
        dialog.accept();
        QVERIFY(!dialog.dataset());
    }

    // Rock type has 17 classes, but only 15 colours are handed out, so the last two get colour 0
    // and the note names them.
    void classesGetColourButtonsAndTheFifteenColourLimitIsSaid() {
        ImportDialog dialog(fixture("rocks.ods"));
        dialog.colourSource()->setCurrentIndex(2);
        dialog.colourColumn()->setCurrentText("Rock type");
        dialog.zeroForEmpty()->setChecked(true);
        dialog.evaluateNow();
        QCOMPARE(dialog.classButtons().size(), std::size_t{17});
        QCOMPARE(dialog.classButtons().front()->text(), QString("Basalt (3)"));
        const auto* note = dialog.findChild<QLabel*>("Klassenhinweis");
        QVERIFY(note->text().startsWith(
            QString::fromUtf8("17 Klassen, aber nur 15 Farben: 2 Klassen erhalten Farbe 0 "
                              "(Shoshonite, Nephelinite)")));

        // Colours are chosen by class name; the class keeps the new colour in `counts()`.
        dialog.chooseClassColour("Nephelinite", 12);
        QCOMPARE(dialog.counts().classes.back().colour, 12);
        // The menu of a class button offers the sixteen colours.
        QCOMPARE(dialog.classButtons().back()->menu()->actions().size(), 16);
        dialog.classButtons().front()->menu()->actions().at(7)->trigger();
        QCOMPARE(dialog.counts().classes.front().colour, 7);

        dialog.accept();
        QVERIFY(dialog.dataset());
        // `classNames` is indexed by colour and joins every class that shares it. Nephelinite now
        // shares 12 with Benmoreite, and Basalt shares 7 with Tephrite.
        QCOMPARE(QString::fromStdString(dialog.dataset()->classNames[12]),
                 QString("Benmoreite, Nephelinite")); // Benmoreite is the twelfth class
        QCOMPARE(QString::fromStdString(dialog.dataset()->classNames[7]),
                 QString("Basalt, Tephrite"));
    }

    void sheetsOfAWorkbookHaveTheirOwnColumns() {
        ImportDialog dialog(fixture("formulas.xlsx"));
        QCOMPARE(dialog.sheetChoice()->count(), 2);
        QVERIFY(dialog.sheetChoice()->isEnabled());
        // Switching to the second sheet rebuilds the column choice from that sheet's own columns:
        // 3 entries means two columns besides the running number.
        QCOMPARE(dialog.numberColumn()->count(), 7); // running number and six columns
        dialog.sheetChoice()->setCurrentIndex(1);
        QCOMPARE(dialog.numberColumn()->count(), 3);
        QCOMPARE(dialog.preview()->model()->index(0, 1).data().toString(), QString("6.5"));
    }

    // The row limit of 5 gives a four-row preview. `readFully` then reads the rest without
    // blocking, so the next two checks accept either state: still reading, or already done with
    // all 20 rows. While reading, OK must stay disabled. `QTRY_VERIFY` runs the event loop until
    // reading ends.
    void aLargeTableShowsItsPreviewAndReadsTheRestMeanwhile() {
        ImportDialog dialog(fixture("rocks.xlsx", 5));
        QCOMPARE(dialog.preview()->model()->rowCount(), 4);
        dialog.readFully(test::fixturesDir() / "tables" / "rocks.xlsx");
        QVERIFY(dialog.isReading() || dialog.preview()->model()->rowCount() == 20);
        QVERIFY(!okButton(dialog)->isEnabled() || !dialog.isReading());
        QTRY_VERIFY(!dialog.isReading());
        QCOMPARE(dialog.preview()->model()->rowCount(), 20);
        QVERIFY(dialog.summary()->text().contains(QString::fromUtf8("übersprungen")));
    }
};

} // namespace morvane

// Expands to the test program's `main`, running every private slot of `ImportDialogTest`.
MORVANE_QTTEST_MAIN(morvane::ImportDialogTest)
#include "ImportDialogTest.moc"
