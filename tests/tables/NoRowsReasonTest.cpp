/*
 * Checks NoRowsReason::explain. It returns nothing when a table file yields measurement rows, has
 * only a header, or cannot be found. Otherwise it returns a reason text and an importable flag.
 * The text counts the lines below the header and describes the file as the table reader sees it:
 * separator, encoding and columns, or a workbook.
 */
#include "tables/NoRowsReason.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(NoRowsReason, TablesThatGiveNoMeasurementRowsAreExplained) {
    const auto tables = test::fixturesDir() / "tables";
    // quoted.csv reads as 5 rows of 6 columns, so 4 lines lie below the header. The whole sentence
    // is fixed here, so any change to its wording in explain must be made here too.
    const auto quoted = NoRowsReason::explain(tables / "quoted.csv");
    ASSERT_TRUE(quoted);
    EXPECT_TRUE(quoted->importable);
    EXPECT_EQ(quoted->reason,
              "The file has 4 lines below its header, but none is a measurement line (sample "
              "number, four values and a colour, separated by tabs). It reads as comma-separated "
              "text, UTF-8 with 6 columns: Sample, Description, SiO2, MgO, FeO, CaO.");
    // unicode.txt is tab-separated UTF-16 with 7 columns, and the reason has to name both the
    // encoding and that shape.
    const auto utf16 = NoRowsReason::explain(tables / "unicode.txt");
    ASSERT_TRUE(utf16);
    EXPECT_NE(utf16->reason.find("UTF-16"), std::string::npos) << utf16->reason;
    EXPECT_NE(utf16->reason.find("tab-separated text, UTF-16 with 7 columns"), std::string::npos);
    // A workbook gets its own opening sentence but still counts as importable.
    const auto workbook = NoRowsReason::explain(tables / "rocks.xlsx");
    ASSERT_TRUE(workbook);
    EXPECT_TRUE(workbook->reason.starts_with("This is a spreadsheet workbook")) << workbook->reason;
    EXPECT_TRUE(workbook->importable);
}

TEST(NoRowsReason, UsableFilesNeedNoReason) {
    test::TemporaryFolder folder;
    test::writeBytes(folder / "header.txt", "Nr\tA\tB\tC\tD\tFarbe\n");
    test::writeBytes(folder / "rows.txt", "Nr\tA\tB\tC\tD\tFarbe\n1\t1\t2\t3\t4\t0\n");
    test::writeBytes(folder / "lines.txt", "one\ntwo\nthree\n");
    // A header alone, and a header with one tab-separated six-field row, both give no reason at
    // all.
    EXPECT_FALSE(NoRowsReason::explain(folder / "header.txt"));
    EXPECT_FALSE(NoRowsReason::explain(folder / "rows.txt"));
    // Three plain lines: the first counts as the header, which leaves 2 below it. With no
    // separator found, each line is one field.
    const auto lines = NoRowsReason::explain(folder / "lines.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->reason,
              "The file has 2 lines below its header, but none is a measurement line (sample "
              "number, four values and a colour, separated by tabs). It reads as comma-separated "
              "text, UTF-8 with one field per line.");
    EXPECT_TRUE(lines->importable);
    // A file that cannot be found also yields no reason rather than an error text.
    EXPECT_FALSE(NoRowsReason::explain(folder / "missing.txt"));
}

} // namespace
} // namespace morvane
