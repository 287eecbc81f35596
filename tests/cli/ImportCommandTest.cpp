/*
 * Runs the import command on CSV and workbook fixtures and checks its report, the measurement file
 * it writes and its errors. A successful import writes a tab-separated file with the columns Nr,
 * the four components, Farbe, Klasse and Probe, and decimal commas; MeasurementFile::load must
 * read it back. The exit codes tell the kinds of failure apart: 2 for wrong arguments and 1 for
 * files that cannot be read. The same reader messages must also reach the list command.
 */
#include "CommandRun.h"
#include "data/MeasurementFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The path of a table fixture by file name; missing.csv deliberately names no existing file.
std::string table(const std::string& name) {
    return (test::fixturesDir() / "tables" / name).string();
}

TEST(ImportCommand, WritesAMeasurementFileAndSaysWhatItSkipped) {
    test::TemporaryFolder folder;
    const std::string output = (folder / "rocks.txt").string();
    // Components may be column names or named formulas such as FeOt=FeO + 0.8998*Fe2O3; the four
    // of them become the columns A to D of the written file.
    const test::Outcome run = test::runMorvane({"import", table("german.csv"), "--components",
                                                "SiO2,Al2O3,FeOt=FeO + 0.8998*Fe2O3,Alk=Na2O+K2O",
                                                "--class", "Gestein", "-o", output});
    ASSERT_EQ(run.code, 0) << run.err;
    // The report gives the rows written, then the skipped rows grouped by reason with the first
    // row of each, then for each class its colour number and row count.
    EXPECT_EQ(run.out, "4 rows written to " + output +
                           "\n2 rows skipped\n"
                           "  1 row with an empty cell in Na2O (first: row 4)\n"
                           "  1 row with no number in K2O (first: row 6)\n"
                           "class\tcolour\trows\nBasalt\t1\t1\nAndesit\t2\t1\nRhyolith\t3\t1\n"
                           "Phonolith\t4\t1\n");
    // Each class has received a colour number of its own (Basalt 1 to Phonolith 4), rows are
    // renumbered from 1, and Probe stays empty because no --number column was given.
    EXPECT_EQ(test::readBytes(output), "Nr\tSiO2\tAl2O3\tFeOt\tAlk\tFarbe\tKlasse\tProbe\n"
                                       "1\t48,2\t15,1\t10,96954\t3,5\t1\tBasalt\t\n"
                                       "2\t58,7\t17,2\t6,5996\t5,1\t2\tAndesit\t\n"
                                       "3\t73,4\t13,1\t1,91984\t8,3\t3\tRhyolith\t\n"
                                       "4\t56,9\t20,4\t3,2497\t14\t4\tPhonolith\t\n");
    const MeasurementFile::LoadResult back = MeasurementFile::load(output);
    ASSERT_TRUE(back);
    // The fourth component is read back as the name of column D, so the formula's name, not its
    // expression, becomes the heading.
    EXPECT_EQ(back.dataset->d, "Alk");
}

TEST(ImportCommand, TextIdsBecomeSampleNamesInTheWrittenFile) {
    test::TemporaryFolder folder;
    // The IDs are text, so they cannot serve as row numbers; the same columns may also appear more
    // than once among the components.
    test::writeBytes(folder / "ids.csv", "ID,A,B\n26_1,1,2\nUNIQUE_ID,3,4\n");
    const std::string output = (folder / "out.txt").string();
    const test::Outcome run =
        test::runMorvane({"import", (folder / "ids.csv").string(), "--components", "A,B,A,B",
                          "--number", "ID", "-o", output});
    ASSERT_EQ(run.code, 0) << run.err;
    // With text IDs the rows are numbered from 1 and the report says that the IDs became sample
    // names.
    EXPECT_EQ(run.out,
              "2 rows written to " + output + "\nsample names from ID, rows numbered from 1\n");
    // Without --class the colour is 0 and Klasse stays empty, while each ID lands in Probe.
    EXPECT_EQ(test::readBytes(output), "Nr\tA\tB\tA\tB\tFarbe\tKlasse\tProbe\n"
                                       "1\t1\t2\t1\t2\t0\t\t26_1\n"
                                       "2\t3\t4\t3\t4\t0\t\tUNIQUE_ID\n");
}

TEST(ImportCommand, ListsSheetsAndColumnsOfAWorkbook) {
    const test::Outcome run =
        test::runMorvane({"import", table("inline.xlsx"), "--columns", "--sheet", "Analysen"});
    ASSERT_EQ(run.code, 0) << run.err;
    // --columns lists every sheet with its row count, marks the chosen sheet with *, and counts
    // how many of the rows below the headings hold a number in each column.
    EXPECT_EQ(run.out, "XLSX workbook\n"
                       "sheet 1: Analysen (5 rows below the headings) *\n"
                       "sheet 2: Sums (4 rows below the headings)\n"
                       "column\tnumbers\n"
                       "Img. Ref. No.\t5 of 5\nPhase\t0 of 5\nNa2O\t4 of 5\nK2O\t5 of 5\n"
                       "CaO\t5 of 5\nMgO\t5 of 5\n");
    const test::Outcome second =
        test::runMorvane({"import", table("formulas.xlsx"), "--columns", "--sheet", "2"});
    // --sheet also takes a 1-based index, here the second sheet of formulas.xlsx.
    EXPECT_NE(second.out.find("Alkali\t4 of 4\n"), std::string::npos) << second.out;
}

TEST(ImportCommand, MistakesGiveOneClearLine) {
    test::TemporaryFolder folder;
    const std::string output = (folder / "out.txt").string();
    // Positions count characters within one component's text from 1: in "FeO *" the factor is
    // missing at position 6, just past the end. Unknown names list the three closest columns.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"import", table("german.csv"), "--components", "SiO2,Al2O3,FeO,Na20", "-o", output},
         "morvane import: component D, position 1: unknown column \"Na20\" (closest: Na2O, CaO, "
         "K2O)\n"},
        {{"import", table("german.csv"), "--components", "SiO2,Al2O3,FeO *,MgO", "-o", output},
         "morvane import: component C, position 6: expected a factor after *\n"},
        {{"import", table("german.csv"), "--components", "SiO2,Al2O3,MgO", "-o", output},
         "morvane import: --components needs four components separated by commas, got 3\n"},
        {{"import", table("inline.xlsx"), "--sheet", "Sheet9", "--columns"},
         "morvane import: no sheet \"Sheet9\"; the sheets are: 1 \"Analysen\" 2 \"Sums\"\n"},
        {{"import", table("german.csv"), "--components", "SiO2,Al2O3,FeO,MgO", "--class", "Gstein",
          "-o", output},
         "morvane import: unknown column \"Gstein\" (closest: Gestein, SiO2, FeO)\n"},
        {{"import", table("german.csv")},
         "morvane import: say --columns, or --components ... -o OUT\n"},
    };
    for (const auto& [args, message] : cases) {
        const test::Outcome run = test::runMorvane(args);
        EXPECT_EQ(run.code, 2) << message;
        EXPECT_EQ(run.err, message);
    }
    // None of the cases got far enough to create the output file.
    EXPECT_FALSE(std::filesystem::exists(output));
    // Giving --colour and --class together with --columns is refused with the usage code 2.
    EXPECT_EQ(test::runMorvane(
                  {"import", table("german.csv"), "--colour", "a", "--class", "b", "--columns"})
                  .code,
              2);
    // An input file that cannot be read gives 1, not 2, since the arguments themselves are in
    // order.
    EXPECT_EQ(test::runMorvane({"import", table("missing.csv"), "--columns"}).code, 1);
}

// Files that once made both commands hang or abort (tests/fixtures/hostile/make_hostile.py).
TEST(ImportCommand, HostileFilesGiveTheReadersAnswer) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"damaged_deflate.xlsx", "cannot be unpacked: the archive is damaged"},
        {"false_size.ods", "holds another size than the archive declares"},
        {"repeated_rows.ods", "is too large for memory"},
        {"shared_copies.xlsx", "is too large for memory"},
        {"unclosed_quote.csv", "line 3: a quote opens a field that is never closed"},
    };
    for (const auto& [name, says] : cases) {
        // The fixtures live under tests/fixtures/hostile, and the error message must name this
        // exact path.
        const std::string path = (test::fixturesDir() / "hostile" / name).string();
        const test::Outcome columns = test::runMorvane({"import", path, "--columns"});
        EXPECT_EQ(columns.code, 1) << name;
        // The reader's own message follows a fixed prefix that names the file.
        EXPECT_TRUE(columns.err.starts_with("morvane import: cannot read " + path + ": "))
            << columns.err;
        EXPECT_NE(columns.err.find(says), std::string::npos) << columns.err;
        // The CSV case is checked through import only; for the workbooks, list must fail with code
        // 1 and the same reader message.
        if (!name.ends_with(".csv")) {
            const test::Outcome list = test::runMorvane({"list", path});
            EXPECT_EQ(list.code, 1) << name;
            EXPECT_NE(list.err.find(says), std::string::npos) << list.err;
        }
    }
}

TEST(ImportCommand, InfiniteComponentsSkipTheirRow) {
    test::TemporaryFolder folder;
    // With A = 10, big = 1e308 * 10 exceeds the double range and becomes infinite, so that row is
    // skipped; with A = 1, big = 1e308 is finite and the row is kept.
    test::writeBytes(folder / "huge.csv", "Sample,A\n1,10\n2,1\n");
    const std::string output = (folder / "out.txt").string();
    const test::Outcome run =
        test::runMorvane({"import", (folder / "huge.csv").string(), "--components",
                          "A,big=1e308*A,A,A", "--number", "Sample", "-o", output});
    ASSERT_EQ(run.code, 0) << run.err;
    // The skipped row is reported as row 2 because the header counts as row 1.
    EXPECT_EQ(run.out, "1 row written to " + output +
                           "\n1 row skipped\n"
                           "  1 row with no finite result (inf or nan) for big (first: row 2)\n");
    const MeasurementFile::LoadResult back = MeasurementFile::load(output);
    ASSERT_TRUE(back);
    ASSERT_EQ(back.dataset->anzahl(), 1);
    // row() counts from 1; the one row left has the number 2, taken from its Sample column.
    EXPECT_EQ(back.dataset->row(1).anr, 2);
    // Column B holds big, which stays exactly 1e308 for A = 1.
    EXPECT_EQ(back.dataset->row(1).b, 1e308);
}

TEST(ListCommand, TablesThatGiveNoRowsSayWhyAndFail) {
    // quoted.csv has lines below its header, but none of them is a measurement line, so list exits
    // with 1, leaves standard output empty and explains why.
    const test::Outcome run = test::runMorvane({"list", table("quoted.csv")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("gives no rows. The file has 4 lines below its header, but none is a "
                           "measurement line"),
              std::string::npos)
        << run.err;
    // The message also points to the import command as the way to read such a table.
    EXPECT_NE(run.err.find("import it with: morvane import"), std::string::npos);
    // unicode.txt must fail to list too; only its exit code is checked.
    EXPECT_EQ(test::runMorvane({"list", table("unicode.txt")}).code, 1);
}

} // namespace
} // namespace morvane
