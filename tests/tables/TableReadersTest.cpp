/*
 * Checks TableFile::read and readText against fixture files and byte strings, and checks
 * CellNumber parsing and decimal detection. Each fixture case gives the expected description,
 * sheet name, size and chosen cells, so one parameterised test covers both the text readers and
 * the workbook readers. The text tests pin down line ends, byte order marks, UTF-16, blank lines
 * and how the separator is picked from the heading row. The last test pins the error texts.
 */
#include "support/TestPaths.h"
#include "tables/CellNumber.h"
#include "tables/TableFile.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Returns the table even after a failed read, once the failure is recorded, so the later checks
// still run and report their own mismatches.
Table readFixture(const std::string& name) {
    const TableReadResult read = TableFile::read(test::fixturesDir() / "tables" / name);
    EXPECT_TRUE(read) << name << ": " << read.error;
    return read.table;
}

// Row and column are zero-based, as Sheet::cell takes them: row 0 is the heading row.
struct CellCase {
    std::size_t row;
    std::size_t column;
    std::string text;
};

struct FixtureCase {
    std::string file;
    std::string description;
    std::size_t sheet;
    std::string sheetName;
    std::size_t rows;
    std::size_t columns;
    std::vector<CellCase> cells;
};

class TableFixtures : public testing::TestWithParam<FixtureCase> {};

// The number of sheets is asserted first so the index cannot run past the end.
TEST_P(TableFixtures, ReadAsTheSpreadsheetShowsThem) {
    const FixtureCase& expected = GetParam();
    const Table table = readFixture(expected.file);
    EXPECT_EQ(table.description, expected.description);
    ASSERT_GT(table.sheets.size(), expected.sheet);
    const Sheet& sheet = table.sheets[expected.sheet];
    EXPECT_EQ(sheet.name, expected.sheetName);
    EXPECT_EQ(sheet.rowCount(), expected.rows);
    EXPECT_EQ(sheet.columnCount(), expected.columns);
    for (const CellCase& cell : expected.cells) {
        EXPECT_EQ(sheet.cell(cell.row, cell.column), cell.text)
            << "row " << cell.row << ", column " << cell.column;
    }
}

// Cells are expected as the spreadsheet shows them. Text is kept as written and decimal commas are
// not converted. Quotes and line breaks inside fields are kept, repeated ODS cells are expanded,
// and XLSX formulas give their cached result. Row counts include the heading row.
INSTANTIATE_TEST_SUITE_P(
    Files, TableFixtures,
    testing::Values(
        // Semicolons, decimal commas, Windows-1252, CRLF; a separator inside quotes.
        FixtureCase{"german.csv",
                    "semicolon-separated text, Windows-1252",
                    0,
                    "german",
                    7,
                    11,
                    {{0, 0, "Probe"},
                     {1, 2, "48,2"},
                     {1, 10, "Öland, Küste"},
                     {3, 8, ""},
                     {4, 10, "Fundort; Halde"},
                     {6, 10, "„grün“"}}},
        // Commas, doubled quotes and a line break inside quoted fields.
        FixtureCase{"quoted.csv",
                    "comma-separated text, UTF-8",
                    0,
                    "quoted",
                    5,
                    6,
                    {{1, 1, "Basalt, vesicular"},
                     {2, 1, "so-called \"black\" basalt"},
                     {3, 1, "first line\nsecond line"},
                     {3, 5, "9.9"},
                     {4, 0, "K-104"}}},
        // A spreadsheet's "Unicode text".
        FixtureCase{"unicode.txt",
                    "tab-separated text, UTF-16",
                    0,
                    "unicode",
                    21,
                    7,
                    {{0, 1, "Rock type"}, {1, 2, "45"}, {7, 4, "b.d.l."}}},
        // Repeated cells (two equal numbers side by side), empty cells, trailing empties.
        FixtureCase{"rocks.ods",
                    "ODS workbook",
                    0,
                    "rocks",
                    21,
                    7,
                    {{1, 4, "2"},
                     {1, 5, "2"},
                     {1, 6, ""},
                     {10, 3, ""},
                     {10, 4, "5.4"},
                     {7, 6, "MgO below detection"},
                     {17, 1, "Nephelinite"}}},
        // Shared strings.
        FixtureCase{"rocks.xlsx",
                    "XLSX workbook",
                    0,
                    "rocks",
                    21,
                    7,
                    {{0, 1, "Rock type"}, {1, 5, "2"}, {10, 3, ""}, {20, 1, "Basalt"}}},
        // Inline strings, an empty cell in the middle of a row.
        FixtureCase{"inline.xlsx",
                    "XLSX workbook",
                    0,
                    "Analysen",
                    6,
                    6,
                    {{0, 0, "Img. Ref. No."}, {2, 1, "Sanidine"}, {5, 2, ""}, {5, 3, "3.2"}}},
        // Cached results of formulas on the second sheet.
        FixtureCase{"formulas.xlsx",
                    "XLSX workbook",
                    1,
                    "Sums",
                    5,
                    2,
                    {{0, 1, "Alkali"}, {1, 1, "6.5"}, {2, 1, "6.5"}}}));

TEST(TableText, LineEndsEncodingsAndBlankLines) {
    // The UTF-16 string is built with an explicit length of 16 because it holds zero bytes, which
    // would end a plain C string early.
    const std::vector<std::pair<std::string, std::string>> variants{
        {"a,b\nc,d\n", "LF"},
        {"a,b\r\nc,d\r\n", "CRLF"},
        {"a,b\rc,d\r", "CR"},
        {"\xEF\xBB\xBF"
         "a,b\n\nc,d",
         "BOM, blank line, no final line end"},
        {std::string("\xFE\xFF\0a\0,\0b\0\n\0c\0,\0d", 16), "UTF-16 big-endian"},
    };
    // All five byte forms must give the same two rows. The blank line is dropped, and a missing
    // final line end still closes the last row.
    for (const auto& [bytes, label] : variants) {
        const TableReadResult read = TableFile::readText(bytes);
        ASSERT_TRUE(read) << label;
        const Sheet& sheet = read.table.sheets.front();
        ASSERT_EQ(sheet.rowCount(), 2u) << label;
        EXPECT_EQ(sheet.cell(0, 0), "a") << label;
        EXPECT_EQ(sheet.cell(1, 1), "d") << label;
    }
}

// The separator is judged from the heading row. There the semicolon wins although the value row
// holds more commas, and a separator inside quotes does not count.
TEST(TableText, SeparatorFollowsTheHeadingRow) {
    // Decimal commas in every value must not make the comma the separator.
    EXPECT_EQ(TableFile::readText("Nr;SiO2;MgO\n1;48,2;7,4\n").table.description,
              "semicolon-separated text, UTF-8");
    EXPECT_EQ(TableFile::readText("Nr\tSiO2\n1\t4,5\n").table.description,
              "tab-separated text, UTF-8");
    EXPECT_EQ(TableFile::readText("\"a;b\",c\n1,2\n").table.description,
              "comma-separated text, UTF-8");
    // Text that begins with these bytes is refused instead of being read as text.
    EXPECT_FALSE(TableFile::readText("\xD0\xCF\x11\xE0 old workbook"));
}

// parse accepts only the chosen decimal mark, plus surrounding spaces and a sign. Thousands marks,
// units, comparison signs, inf and the other decimal mark all give no value.
TEST(CellNumber, DecimalPointOrComma) {
    using CellNumber::Decimal;
    EXPECT_EQ(CellNumber::parse(" 48,25 ", Decimal::Comma), 48.25);
    EXPECT_EQ(CellNumber::parse("-1.5e3", Decimal::Point), -1500.0);
    EXPECT_EQ(CellNumber::parse("+7", Decimal::Comma), 7.0);
    for (const char* text : {"", "n.b.", "<0.01", "1.234,5", "1,5", "inf", "12 ppm"}) {
        EXPECT_FALSE(CellNumber::parse(text, Decimal::Point)) << text;
    }
    EXPECT_FALSE(CellNumber::parse("1.5", Decimal::Comma));
    // detect chooses the mark from a whole sheet: comma for german.csv, point for quoted.csv.
    EXPECT_EQ(CellNumber::detect(readFixture("german.csv").sheets.front()), Decimal::Comma);
    EXPECT_EQ(CellNumber::detect(readFixture("quoted.csv").sheets.front()), Decimal::Point);
}

// A missing file gives the system's message. A .xlsx whose bytes are not really a zip gives some
// error. An empty file gets its own text.
TEST(TableFileErrors, SayWhyNothingWasRead) {
    test::TemporaryFolder folder;
    EXPECT_EQ(TableFile::read(folder / "missing.csv").error, "No such file or directory");
    test::writeBytes(folder / "fake.xlsx", "PK\x03\x04 not really a zip");
    EXPECT_FALSE(TableFile::read(folder / "fake.xlsx").error.empty());
    test::writeBytes(folder / "empty.csv", "");
    EXPECT_EQ(TableFile::read(folder / "empty.csv").error, "the file holds no text");
}

} // namespace
} // namespace morvane
