/*
 * Feeds malformed table files to the readers. Each must end with a named error instead of hanging,
 * exhausting memory or turning the whole file into a heading. The fixture files go through the
 * full read, the limited preview read and NoRowsReason. Other tests build a zip bomb with QuaZip
 * and cover unclosed CSV quotes, a hundred thousand equal headings, and component expressions that
 * overflow to infinity during import.
 */
#include "support/TestPaths.h"
#include "tables/NoRowsReason.h"
#include "tables/TableColumns.h"
#include "tables/TableFile.h"
#include "tables/TableImport.h"
#include "tables/WorkbookXml.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace morvane {
namespace {

// Made by tests/fixtures/hostile/make_hostile.py; each once made a reader hang, ask for
// gigabytes or turn the whole file into one heading.
struct HostileCase {
    // A file name under the fixtures' hostile folder.
    std::string file;
    // Matched as a substring, so a case can give only the stable part of the message.
    std::string says; // part of the reader's answer
};

class HostileTables : public testing::TestWithParam<HostileCase> {};

// The full read must fail with a message containing says. The preview read may then fail only with
// the identical message; otherwise it must return no more than previewRows rows per sheet. For
// workbooks, NoRowsReason must report the same text and say that no import would find rows.
TEST_P(HostileTables, EndWithWhatIsWrong) {
    const HostileCase& hostile = GetParam();
    const std::filesystem::path path = test::fixturesDir() / "hostile" / hostile.file;
    const TableReadResult read = TableFile::read(path);
    EXPECT_FALSE(read) << hostile.file << " read";
    EXPECT_NE(read.error.find(hostile.says), std::string::npos)
        << hostile.file << ": " << read.error;
    // The import dialog's quick preview ends too: with the same answer, or with its few rows.
    constexpr std::size_t previewRows = 200;
    const TableReadResult preview = TableFile::read(path, 0, previewRows);
    if (!preview) {
        EXPECT_EQ(preview.error, read.error);
    }
    for (const Sheet& sheet : preview.table.sheets) {
        EXPECT_LE(sheet.rowCount(), previewRows) << hostile.file;
    }
    // "morvane list" and "Open textfile..." pass the answer on for a workbook.
    if (!hostile.file.ends_with(".csv")) {
        const auto finding = NoRowsReason::explain(path);
        ASSERT_TRUE(finding) << hostile.file;
        EXPECT_NE(finding->reason.find(hostile.says), std::string::npos) << finding->reason;
        EXPECT_FALSE(finding->importable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileTables,
    testing::Values(
        HostileCase{"damaged_deflate.xlsx",
                    "part xl/worksheets/sheet1.xml cannot be unpacked: the archive is damaged"},
        HostileCase{"damaged_deflate.ods", "part content.xml cannot be unpacked"},
        HostileCase{"false_size.xlsx", "sheet1.xml cannot be unpacked"},
        HostileCase{"false_size.ods", "content.xml cannot be unpacked"},
        HostileCase{"repeated_cells.ods", "sheet \"Data\" has a cell beyond column 16,384"},
        HostileCase{"repeated_rows.ods", "sheet \"Data\" is too large for memory"},
        HostileCase{"pending_empty.ods", "sheet \"Data\" has a cell beyond column 16,384"},
        HostileCase{"many_spaces.ods", "sheet \"Data\" is too large for memory"},
        HostileCase{"far_column.xlsx", "sheet \"Data\" has a cell beyond column XFD (16,384)"},
        HostileCase{"millionth_column.xlsx", "beyond column XFD"},
        HostileCase{"wide_rows.xlsx", "sheet \"Data\" is too large for memory"},
        HostileCase{"shared_copies.xlsx", "sheet \"Data\" is too large for memory"},
        HostileCase{"unclosed_quote.csv", "line 3: a quote opens a field that is never closed"}),
    [](const testing::TestParamInfo<HostileCase>& param) {
        // googletest allows only letters, digits and underscores in parameter names, so
        // "false_size.xlsx" becomes "false_size_xlsx".
        std::string name = param.param.file;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Only the read succeeding and the one cell's text are checked.
TEST(HostileTables, DeeplyNestedTextIsReadWithoutRecursion) {
    const TableReadResult read =
        TableFile::read(test::fixturesDir() / "hostile" / "nested_text.xlsx");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.table.sheets.front().cell(3, 0), "x");
}

// Written with QuaZip: a part that unpacks to a megabyte more than the readers hold whole.
void writeZipBomb(const std::filesystem::path& path) {
    // ASSERT in a void function or lambda returns only from that function or lambda. So a failed
    // write stops the zip from being completed, and the calling test continues.
    QuaZip zip(QString::fromStdString(path.string()));
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    // Each part is deflated at level 1. Its bytes are written copies times, and every write must
    // report the full length.
    const auto add = [&zip](const char* name, const QByteArray& bytes, int copies) {
        QuaZipFile part(&zip);
        ASSERT_TRUE(
            part.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 1));
        for (int i = 0; i < copies; ++i) {
            ASSERT_EQ(part.write(bytes), bytes.size());
        }
    };
    add("xl/workbook.xml", "<workbook/>", 1);
    add("xl/_rels/workbook.xml.rels", "<Relationships/>", 1);
    // A block of 1 MiB of blanks written (limit in MiB) + 1 times, so the part unpacks to one MiB
    // more than the limit rounded down to whole MiB. For a 64 MiB limit that is 65 writes, 65 MiB.
    // Blanks deflate to very little, so the file on disk stays small.
    add("xl/sharedStrings.xml", QByteArray(1 << 20, ' '),
        static_cast<int>(Workbook::maximumPartBytes >> 20) + 1);
}

TEST(HostileTables, APartBeyondItsSizeLimitIsTooLarge) {
    test::TemporaryFolder folder;
    writeZipBomb(folder / "bomb.xlsx");
    const TableReadResult read = TableFile::read(folder / "bomb.xlsx");
    // The message gives the limit in whole MiB, with the same shift used to size the bomb.
    EXPECT_EQ(read.error, "the workbook's part xl/sharedStrings.xml unpacks to more than " +
                              std::to_string(Workbook::maximumPartBytes >> 20) + " MiB: too large");
}

struct QuoteCase {
    std::string text;
    std::string error; // empty: the text reads
};

class UnclosedQuotes : public testing::TestWithParam<QuoteCase> {};

// The line named is where the quote opened, whatever the line ends; a quote that the field's
// end closes is no error, nor one that libcsv reads as part of a field.
TEST_P(UnclosedQuotes, NameTheLineWhereTheQuoteOpened) {
    const TableReadResult read = TableFile::readText(GetParam().text, ',');
    // Only the message's start is compared, so a case names just the line. For an empty
    // expectation, substr(0, 0) is empty and always matches, and the next check then requires that
    // no error occurred.
    EXPECT_EQ(read.error.substr(0, GetParam().error.size()), GetParam().error) << read.error;
    EXPECT_EQ(read.error.empty(), GetParam().error.empty()) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnclosedQuotes,
    testing::Values(QuoteCase{"a,b\n1,\"x\"", ""}, QuoteCase{"a,b\n1,x\"y\n", ""},
                    QuoteCase{"a,b\n1,\"x\"\"", "line 2: "},
                    QuoteCase{"a,b\n1,\"x\"y,2\n3,4\n", "line 2: "},
                    QuoteCase{"a,b\r2,3\r\"open\r3,4", "line 3: "},
                    QuoteCase{"a,b\r\n\"c\r\nd\",e\r\n\r\n  \"f,g\r\n", "line 5: "}));

// Headings made unique as before, " (2)", " (3)" ...; a hundred thousand equal ones as well.
TEST(HostileTables, EqualHeadingsGetNumbersInOnePass) {
    // The third "a (2)" is already taken by the second heading's new name, so it becomes "a (2)
    // (2)". Empty headings become "Spalte" plus the column counted from 1. " a " is numbered as a
    // repeat of "a", giving "a (4)".
    const std::vector<std::string> headings{"a", "a", "a (2)", "", "a", " a ", "b", ""};
    const std::vector<std::string> expected{"a",     "a (2)", "a (2) (2)", "Spalte 4",
                                            "a (3)", "a (4)", "b",         "Spalte 8"};
    Sheet sheet;
    for (const std::string& heading : headings) {
        sheet.addCell(heading);
    }
    sheet.endRow();
    EXPECT_EQ(TableColumns::names(sheet), expected);

    // A hundred thousand copies of one heading; the last must end up as "SiO2 (100000)".
    constexpr std::size_t many = 100'000;
    Sheet wide;
    for (std::size_t i = 0; i < many; ++i) {
        wide.addCell("SiO2");
    }
    wide.endRow();
    const std::vector<std::string> names = TableColumns::names(wide);
    ASSERT_EQ(names.size(), many);
    EXPECT_EQ(names[1], "SiO2 (2)");
    EXPECT_EQ(names.back(), "SiO2 (" + std::to_string(many) + ")");
}

struct NotFiniteCase {
    std::string expression;
    std::string overflowing; // a value of column A that overflows it
    std::string fine;        // one that does not
    double result;           // what the fine value gives
};

class NotFiniteComponents : public testing::TestWithParam<NotFiniteCase> {};

TEST_P(NotFiniteComponents, SkipTheRowWithTheReason) {
    const NotFiniteCase& component = GetParam();
    Sheet sheet;
    // One cell per row. The first row, "A", is the heading, followed by the overflowing value and
    // then the fine one.
    for (const std::string& cell : {std::string("A"), component.overflowing, component.fine}) {
        sheet.addCell(cell);
        sheet.endRow();
    }
    TableImport::Settings settings;
    // Four components. Only the second uses the expression, and it is named "huge" so the reason
    // can name it. The other three read column A directly.
    settings.components = {{{"A", ""}, {component.expression, "huge"}, {"A", ""}, {"A", ""}}};
    const TableImport::Result result = TableImport::run(sheet, settings);
    ASSERT_TRUE(result.dataset) << result.error;
    EXPECT_EQ(result.imported, 1u);
    EXPECT_EQ(result.skipped, 1u);
    ASSERT_EQ(result.reasons.size(), 1u);
    EXPECT_EQ(result.reasons[0].reason, TableImport::Reason::NotFinite);
    EXPECT_EQ(result.reasons[0].column, "huge");
    EXPECT_EQ(result.reasons[0].firstRow, 2u);
    // Only the fine row is imported, and its second component must equal the expected result
    // exactly.
    EXPECT_EQ(result.dataset->row(1).b, component.result);
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, NotFiniteComponents,
    testing::Values(NotFiniteCase{"1e308 * A", "10", "1", 1e308},               // inf
                    NotFiniteCase{"1e308*A - 1e308*A", "10", "1", 0.0},         // inf - inf
                    NotFiniteCase{"1e308*A + 1e308*A", "1", "0.25", 0.5e308})); // inf

} // namespace
} // namespace morvane
