/*
 * Drives TableImport::run over sheets read by TableFile. The Settings name four component
 * expressions, the number column, the colour source and how empty or text cells count. Each test
 * reads the Result: the built Dataset or an error, the imported and skipped counts, the skip
 * reasons grouped by kind and column, and the class list with its colours. fixtureSheet reads a
 * fixture and takes one sheet, and germanSettings gives the components and decimal comma that
 * german.csv needs. The later tests follow sample and class names through MeasurementFile save and
 * load, and check when the number column is read as names.
 */
#include "tables/TableImport.h"

#include "data/MeasurementFile.h"
#include "support/TestPaths.h"
#include "tables/TableFile.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using TableImport::Reason;

// A failed read is recorded as a test failure but the helper goes on. sheets.at then throws if the
// sheet index is out of range, which ends the test.
Sheet fixtureSheet(const std::string& name, std::size_t sheet = 0) {
    const TableReadResult read = TableFile::read(test::fixturesDir() / "tables" / name);
    EXPECT_TRUE(read) << read.error;
    return read.table.sheets.at(sheet);
}

// An empty second entry keeps the expression itself as the column title, as the headline check
// shows with "Na2O + K2O". A non-empty one renames it, here to FeOt.
TableImport::Settings germanSettings() {
    TableImport::Settings settings;
    settings.components = {
        {{"SiO2", ""}, {"Al2O3", ""}, {"FeO + 0.8998*Fe2O3", "FeOt"}, {"Na2O + K2O", ""}}};
    // german.csv writes numbers like 48,2. The CellNumber test shows that "1,5" gives no value
    // under Decimal::Point, so the comma has to be set here.
    settings.decimal = CellNumber::Decimal::Comma;
    return settings;
}

TEST(TableImport, RowsWithAnEmptyOrTextComponentAreSkippedAndCounted) {
    const TableImport::Result result =
        TableImport::run(fixtureSheet("german.csv"), germanSettings());
    ASSERT_TRUE(result.dataset) << result.error;
    const Dataset& data = *result.dataset;
    // Row 3 lacks Na2O, row 5 says "n.b." for K2O; the empty remark of row 2 does not matter.
    EXPECT_EQ(result.imported, 4u);
    EXPECT_EQ(result.skipped, 2u);
    ASSERT_EQ(result.reasons.size(), 2u);
    // Reasons are grouped: each one names its kind, the column and firstRow, the sheet row where
    // that kind first occurred.
    EXPECT_EQ(result.reasons[0].reason, Reason::EmptyComponent);
    EXPECT_EQ(result.reasons[0].column, "Na2O");
    EXPECT_EQ(result.reasons[0].firstRow, 4u);
    EXPECT_EQ(result.reasons[1].reason, Reason::TextComponent);
    EXPECT_EQ(result.reasons[1].column, "K2O");
    ASSERT_EQ(data.anzahl(), 4);
    EXPECT_EQ(data.headline, "Nr\tSiO2\tAl2O3\tFeOt\tNa2O + K2O\tFarbe");
    EXPECT_EQ(data.c, "FeOt");
    EXPECT_EQ(data.d, "Na2O + K2O");
    // An imported set starts out marked as changed and without a file name.
    EXPECT_EQ(data.changed, 1);
    EXPECT_FALSE(data.file);
    // Running numbers over the imported rows; the Andesite row is the second.
    EXPECT_EQ(data.row(2).anr, 2);
    EXPECT_DOUBLE_EQ(data.row(2).a, 58.7);
    // The expression is evaluated per row: 4.8 + 0.8998 × 2.0 = 6.5996.
    EXPECT_DOUBLE_EQ(data.row(2).c, 4.8 + 0.8998 * 2.0);
    EXPECT_DOUBLE_EQ(data.row(2).d, 3.6 + 1.5);
    EXPECT_EQ(data.row(4).anr, 4); // the Phonolite row, after two skipped rows
    EXPECT_DOUBLE_EQ(data.row(4).a, 56.9);
}

TEST(TableImport, EmptyAndTextCellsMayReadAsZero) {
    TableImport::Settings settings = germanSettings();
    // With EmptyCells::Zero an empty or text component counts as 0 instead of skipping the row, so
    // all 6 rows import and no reasons are kept.
    settings.emptyCells = TableImport::EmptyCells::Zero;
    // Probe is the sample column of german.csv, as cell 0,0 of the reader test shows. The numbers
    // come from it, so row 3 keeps number 3.
    settings.numberColumn = "Probe";
    const TableImport::Result result = TableImport::run(fixtureSheet("german.csv"), settings);
    ASSERT_TRUE(result.dataset);
    EXPECT_EQ(result.imported, 6u);
    EXPECT_TRUE(result.reasons.empty());
    EXPECT_EQ(result.dataset->row(3).anr, 3);
    EXPECT_DOUBLE_EQ(result.dataset->row(3).d, 2.5); // Na2O empty: 0 + K2O
    EXPECT_DOUBLE_EQ(result.dataset->row(5).d, 5.8); // K2O "n.b.": Na2O + 0
}

TEST(TableImport, SeventeenClassesFillFifteenColours) {
    TableImport::Settings settings;
    settings.components = {{{"SiO2", ""}, {"CaO", ""}, {"MgO", ""}, {"Al2O3", ""}}};
    settings.colourSource = TableImport::ColourSource::Class;
    settings.colourColumn = "rock type";
    // Only Andesite has a chosen colour, and the choice does not stop another class from getting 9
    // by order. The last two of the 17 classes get colour 0, which is counted in
    // classesWithoutColour.
    settings.classColours = {{"Andesite", 9}};
    settings.emptyCells = TableImport::EmptyCells::Zero;
    // The same rock table as ODS, XLSX and UTF-16 text must give identical classes, so the three
    // readers have to agree cell by cell.
    for (const char* file : {"rocks.ods", "rocks.xlsx", "unicode.txt"}) {
        const TableImport::Result result = TableImport::run(fixtureSheet(file), settings);
        ASSERT_TRUE(result.dataset) << file << ": " << result.error;
        ASSERT_EQ(result.classes.size(), 17u) << file;
        EXPECT_EQ(result.classesWithoutColour, 2u) << file;
        EXPECT_EQ(result.classes[0].name, "Basalt");
        EXPECT_EQ(result.classes[0].colour, 1);
        EXPECT_EQ(result.classes[0].rows, 3u);
        EXPECT_EQ(result.classes[1].colour, 9); // the user's choice for Andesite
        EXPECT_EQ(result.classes[14].colour, 15);
        EXPECT_EQ(result.classes[15].colour, 0);
        EXPECT_EQ(result.classes[16].name, "Nephelinite");
        const Dataset& data = *result.dataset;
        EXPECT_EQ(data.row(1).farbe, 1);
        EXPECT_EQ(data.row(2).farbe, 9);
        // Row 17 holds Nephelinite, one of the two classes left without a colour.
        EXPECT_EQ(data.row(17).farbe, 0);
        EXPECT_EQ(data.row(19).farbe, 9);
        // classNames is indexed by colour: 16 entries for colours 0 to 15. Entry 0 stays empty
        // because classes without a colour are not listed there. Names that share a colour are
        // joined with ", ".
        ASSERT_EQ(data.classNames.size(), 16u);
        EXPECT_EQ(data.classNames[1], "Basalt");
        EXPECT_EQ(data.classNames[9], "Andesite, Picrite"); // Picrite got 9 by order
        EXPECT_EQ(data.classNames[0], "");
    }
}

TEST(TableImport, NumberAndColourColumnsAreChecked) {
    const Sheet sheet = TableFile::readText("Nr,Farbe,A,B,C,D\n"
                                            "7,3,1,2,3,4\n"
                                            "0,2,1,2,3,4\n"
                                            "2.5,1,1,2,3,4\n"
                                            "9,17,1,2,3,4\n"
                                            "10,,1,2,3,4\n")
                            .table.sheets.front();
    TableImport::Settings settings;
    settings.components = {{{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}}};
    // 0 and 2.5 are refused as sample numbers, so both rows are skipped and counted once as
    // BadNumber with rows 2. The colour 17 is recorded as BadColour, but its row is kept with
    // colour 0. That is why three rows import and skipped stays 2.
    settings.numberColumn = "Nr";
    settings.colourSource = TableImport::ColourSource::Column;
    settings.colourColumn = "Farbe";
    const TableImport::Result result = TableImport::run(sheet, settings);
    ASSERT_TRUE(result.dataset);
    ASSERT_EQ(result.dataset->anzahl(), 3);
    EXPECT_EQ(result.dataset->row(1).anr, 7);
    EXPECT_EQ(result.dataset->row(1).farbe, 3);
    EXPECT_EQ(result.dataset->row(2).farbe, 0); // 17 is no colour index
    EXPECT_EQ(result.dataset->row(3).farbe, 0); // an empty colour cell is colour 0
    ASSERT_EQ(result.reasons.size(), 2u);
    EXPECT_EQ(result.reasons[0].reason, Reason::BadNumber);
    EXPECT_EQ(result.reasons[0].rows, 2u);
    EXPECT_EQ(result.reasons[1].reason, Reason::BadColour);
    EXPECT_EQ(result.skipped, 2u);
}

TEST(TableImport, UnknownColumnsAndBadExpressionsStopTheImport) {
    TableImport::Settings settings = germanSettings();
    // Na20 is written with a zero. The error gives the component letter, the 1-based character
    // position 9 within "Al2O3 + Na20", and the three closest column names.
    settings.components[1].expression = "Al2O3 + Na20";
    EXPECT_EQ(TableImport::run(fixtureSheet("german.csv"), settings).error,
              "component B, position 9: unknown column \"Na20\" (closest: Na2O, CaO, K2O)");
    settings = germanSettings();
    settings.colourSource = TableImport::ColourSource::Class;
    // A misspelt class column also stops the import, leaving no dataset and only the error text.
    settings.colourColumn = "Gstein";
    const TableImport::Result result = TableImport::run(fixtureSheet("german.csv"), settings);
    EXPECT_FALSE(result.dataset);
    EXPECT_EQ(result.error, "unknown column \"Gstein\" (closest: Gestein, SiO2, FeO)");
}

TEST(TableImport, TextIdsAndClassesSurviveSavingAndReopening) {
    const Sheet sheet = fixtureSheet("wide.csv");
    TableImport::Settings settings;
    settings.components = {{{"SiO2", ""}, {"Al2O3", ""}, {"FeO + Fe2O3", "FeOt"}, {"MgO", ""}}};
    // Sample holds text ids, so it is read as names: anr becomes the running number and the text
    // goes to sampleNames.
    settings.numberColumn = "Sample";
    settings.colourSource = TableImport::ColourSource::Class;
    settings.colourColumn = "Rock type";
    const TableImport::Result result = TableImport::run(sheet, settings);
    ASSERT_TRUE(result.dataset) << result.error;
    const Dataset& data = *result.dataset;
    EXPECT_TRUE(result.numbersAreNames);
    ASSERT_EQ(result.skipped, 0u); // every row, so row i of the set is row i of the sheet
    ASSERT_EQ(data.anzahl() + 1, static_cast<int>(sheet.rowCount()));
    for (int i = 1; i <= data.anzahl(); ++i) {
        EXPECT_EQ(data.row(i).anr, i);
        EXPECT_EQ(data.sampleName(i), sheet.cell(static_cast<std::size_t>(i), 0));
        // Each row's colour indexes classNames back to exactly the text of its Rock type cell.
        EXPECT_EQ(data.classNames.at(static_cast<std::size_t>(data.row(i).farbe)),
                  sheet.cell(static_cast<std::size_t>(i), 1));
    }

    test::TemporaryFolder folder;
    // Saving and then loading must keep the numbers, colours, values, sample names and class
    // names.
    ASSERT_TRUE(MeasurementFile::save(*result.dataset, folder / "saved.txt"));
    const MeasurementFile::LoadResult reopened = MeasurementFile::load(folder / "saved.txt");
    ASSERT_TRUE(reopened) << reopened.error;
    const Dataset& again = *reopened.dataset;
    ASSERT_EQ(again.anzahl(), data.anzahl());
    for (int i = 1; i <= data.anzahl(); ++i) {
        EXPECT_EQ(again.row(i).anr, data.row(i).anr);
        EXPECT_EQ(again.row(i).farbe, data.row(i).farbe);
        EXPECT_DOUBLE_EQ(again.row(i).a, data.row(i).a);
        EXPECT_DOUBLE_EQ(again.row(i).d, data.row(i).d);
    }
    EXPECT_EQ(again.sampleNames, data.sampleNames);
    EXPECT_EQ(again.classNames, data.classNames);
    EXPECT_EQ(again.d, "MgO");
}

// A column is read as names when most of its filled cells are no numbers; otherwise the odd
// word is a bad number, as it always was.
TEST(TableImport, TheNumberColumnGivesNamesOnlyWhenMostlyText) {
    const struct {
        std::string column;
        bool names;
        std::vector<std::int32_t> numbers;
        std::vector<std::string> sampleNames;
    } cases[] = {
        {"Nr", false, {7, 8, 9}, {}},
        {"ID", true, {1, 2, 3, 4}, {"", "26_1", "UNIQUE_ID", "17", ""}},
    };
    const Sheet sheet = TableFile::readText("Nr,ID,A,B,C,D\n"
                                            "7,26_1,1,2,3,4\n"
                                            "8,UNIQUE_ID,1,2,3,4\n"
                                            "n.b.,17,1,2,3,4\n"
                                            "9, ,1,2,3,4\n")
                            .table.sheets.front();
    for (const auto& entry : cases) {
        TableImport::Settings settings;
        settings.components = {{{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}}};
        settings.numberColumn = entry.column;
        const TableImport::Result result = TableImport::run(sheet, settings);
        ASSERT_TRUE(result.dataset) << entry.column;
        EXPECT_EQ(result.numbersAreNames, entry.names) << entry.column;
        std::vector<std::int32_t> numbers;
        for (const datarow& row : result.dataset->storedRows()) {
            numbers.push_back(row.anr);
        }
        EXPECT_EQ(numbers, entry.numbers) << entry.column;
        EXPECT_EQ(result.dataset->sampleNames, entry.sampleNames) << entry.column;
        EXPECT_EQ(result.skipped, entry.names ? 0u : 1u) << entry.column;
    }
}

} // namespace
} // namespace morvane
