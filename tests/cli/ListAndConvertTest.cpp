/*
 * Checks the list and convert commands through test::runMorvane. list prints the headings and rows
 * as tab-separated text with decimal commas; with --normalised it adds the normalised components
 * and their sum. convert must write a file whose listing equals the original's for every example
 * and fixture file, whether listed plainly or normalised. The general help must include the usage
 * of every command.
 */
#include "CommandRun.h"
#include "cli/Command.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Every entry of the example folder and of the files and nasty fixture folders, unfiltered, so a
// new fixture is converted without any change here; the order follows directory_iterator and is
// not fixed.
std::vector<fs::path> exampleAndFixtureFiles() {
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {test::examplesDir(), test::fixturesDir() / "files", test::fixturesDir() / "nasty"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

} // namespace

TEST(ListCommand, PrintsHeadingsAndRowsAsTheDataWindow) {
    const test::Outcome raw =
        test::runMorvane({"list", (test::examplesDir() / "gesteine.txt").string()});
    ASSERT_EQ(raw.code, 0) << raw.err;
    // The first line holds the headings, and the values keep the decimal comma.
    EXPECT_EQ(raw.out.substr(0, raw.out.find('\n')), "Anr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe");
    EXPECT_NE(raw.out.find("\n101\t56,38\t16,29\t6,69\t3,25\t5\n"), std::string::npos);

    const test::Outcome normalised =
        test::runMorvane({"list", (test::examplesDir() / "gesteine.txt").string(), "--normalised"});
    ASSERT_EQ(normalised.code, 0);
    // Normalising adds one n-column per component and their sum as Summe.
    EXPECT_EQ(normalised.out.substr(0, normalised.out.find('\n')),
              "Anr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe\tnSiO2\tnAl2O3\tnFeO\tnMgO\tSumme");
    // 56.38 / 82.61 = 68.25 %.
    EXPECT_NE(
        normalised.out.find("\n101\t56,38\t16,29\t6,69\t3,25\t5\t68,2\t19,7\t8,1\t3,9\t100\n"),
        std::string::npos);
}

TEST(ListCommand, NamesOfClassesAndSamplesFollowTheNumbers) {
    test::TemporaryFolder folder;
    test::writeBytes(folder / "named.txt", "Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe\n"
                                           "12\t1\t1\t1\t1\t3\tBasalt\t26_1\n"
                                           "13\t2\t2\t2\t2\t3\t\t\n"
                                           "14\t2\t2\t2\t2\t0\t\tOeland\n");
    const test::Outcome listed = test::runMorvane({"list", (folder / "named.txt").string()});
    ASSERT_EQ(listed.code, 0) << listed.err;
    // Row 13 has no class but the same colour 3 as row 12, so it is listed as Basalt; row 14, with
    // colour 0, keeps its empty class and only its sample name. Numbers are printed with two
    // decimals.
    EXPECT_EQ(listed.out, "Anr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe\n"
                          "12\t1,00\t1,00\t1,00\t1,00\t3\tBasalt\t26_1\n"
                          "13\t2,00\t2,00\t2,00\t2,00\t3\tBasalt\t\n"
                          "14\t2,00\t2,00\t2,00\t2,00\t0\t\tOeland\n");
}

TEST(ListCommand, MissingFilesAndBadArgumentsGiveOneErrorLine) {
    const test::Outcome missing = test::runMorvane({"list", "/nonexistent/daten.txt"});
    EXPECT_EQ(missing.code, 1);
    // A missing file exits 1 with the system's message after the file name.
    EXPECT_EQ(missing.err,
              "morvane list: cannot read /nonexistent/daten.txt: No such file or directory\n");
    EXPECT_EQ(test::runMorvane({"list"}).code, 2);
    EXPECT_EQ(test::runMorvane({"list", "a", "--bogus"}).code, 2);
    // No arguments, or a single one that is no command, give -1: not handled by the command line.
    EXPECT_EQ(test::runMorvane({}).code, -1);
    EXPECT_EQ(test::runMorvane({"some-file.txt"}).code, -1);
}

TEST(ConvertCommand, ConvertedFilesListExactlyAsTheOriginals) {
    test::TemporaryFolder folder;
    // Each file is converted into the temporary folder, then listed plainly and normalised next to
    // its copy.
    for (const fs::path& file : exampleAndFixtureFiles()) {
        const fs::path converted = folder / (file.filename().string() + ".converted");
        const test::Outcome conversion =
            test::runMorvane({"convert", file.string(), converted.string()});
        ASSERT_EQ(conversion.code, 0) << file << conversion.err;
        for (const char* option : {"", "--normalised"}) {
            std::vector<std::string> original{"list", file.string()};
            std::vector<std::string> copy{"list", converted.string()};
            // The empty string stands for no option, so the plain listing gets no extra argument.
            if (*option) {
                original.emplace_back(option);
                copy.emplace_back(option);
            }
            const test::Outcome listed = test::runMorvane(original);
            const std::string copyListed = test::runMorvane(copy).out;
            // An original that gives no rows fails with code 1; its copy has lost those lines, so
            // it lists its headings alone, a single newline.
            if (listed.code == 1 && listed.err.find("gives no rows") != std::string::npos) {
                // Lines that are no rows say so; converted, they are gone: headings alone.
                EXPECT_EQ(std::count(copyListed.begin(), copyListed.end(), '\n'), 1) << file;
                continue;
            }
            // Otherwise the copy's output must match the original's byte for byte.
            EXPECT_EQ(copyListed, listed.out) << file << option;
        }
    }
}

TEST(ConvertCommand, UnwritableTargetFailsClearly) {
    const test::Outcome result =
        test::runMorvane({"convert", (test::examplesDir() / "gesteine.txt").string(),
                          "/nonexistent/folder/out.txt"});
    // A missing target folder is a write failure, code 1, with the system's reason after the path.
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err,
              "morvane convert: cannot write /nonexistent/folder/out.txt: No such file or "
              "directory\n");
    // Too few arguments to convert remain a usage error, code 2.
    EXPECT_EQ(test::runMorvane({"convert", "only-one"}).code, 2);
}

TEST(Help, DescribesEveryCommand) {
    const test::Outcome help = test::runMorvane({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const cli::Command& command : cli::commands()) {
        // The general help must contain each command's complete usage text, not only its first
        // line.
        EXPECT_NE(help.out.find(std::string(command.usage)), std::string::npos) << command.name;
    }
}

} // namespace morvane
