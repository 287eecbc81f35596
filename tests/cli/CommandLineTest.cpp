/*
 * Runs the command line through test::runMorvane, which gives back the exit code, standard output
 * and standard error of each run. The tests check three things: the help of every command in
 * cli::commands(), the exact single error line and exit code 2 for wrong arguments, and the
 * spellings that options accept. Arguments that name no command must come back with code -1 and no
 * output; the graphical program handles those.
 */
#include "CommandRun.h"
#include "cli/Command.h"
#include "support/TestPaths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// The example measurement file, used as a valid input wherever a test needs a real file.
std::string example() {
    return (test::examplesDir() / "gesteine.txt").string();
}

// Text up to the first newline; with no newline, find gives npos and substr keeps the whole text.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

TEST(CommandLine, EveryCommandHasItsOwnHelp) {
    for (const cli::Command& command : cli::commands()) {
        const std::string name(command.name);
        // Three spellings ask for one command's help, and each must print the same usage line and
        // summary, with exit code 0 and nothing on standard error.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, {name, "-h"}, {"help", name}}) {
            const test::Outcome help = test::runMorvane(args);
            EXPECT_EQ(help.code, 0) << args[0] << ' ' << args[1];
            EXPECT_EQ(help.err, "");
            // Only the first line of command.usage is compared, prefixed with "Usage: morvane ",
            // against the first printed line.
            EXPECT_EQ(firstLine(help.out),
                      "Usage: morvane " + firstLine(std::string(command.usage)));
            EXPECT_NE(help.out.find(std::string(command.summary)), std::string::npos);
        }
    }
}

TEST(CommandLine, MistakesGiveOneLineNamingTheCommand) {
    test::TemporaryFolder folder;
    const std::string png = (folder / "out.png").string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each mistake is paired with the complete error text, newline included, so that the wording,
    // the command name and the single line are all checked at once.
    const Case cases[] = {
        {{"list", example(), "--bogus"}, "morvane list: unknown option --bogus\n"},
        {{"list", "-x", example()}, "morvane list: unknown option -x\n"},
        {{"list"}, "morvane list: which file? usage: morvane list FILE [--normalised]\n"},
        {{"list", "a.txt", "b.txt"}, "morvane list: only one file, please (got a.txt and b.txt)\n"},
        {{"convert", "only-one"}, "morvane convert: usage: morvane convert IN OUT\n"},
        {{"convert", "a", "b", "c"}, "morvane convert: usage: morvane convert IN OUT\n"},
        {{"convert", "a", "--bogus", "b"}, "morvane convert: unknown option --bogus\n"},
        {{"render", example(), "--3d", "-o"},
         "morvane render: -o needs the output file (.png, .jpg, .tif, .bmp, .pdf, .svg, .pict)\n"},
        {{"render", example(), "--3d", "--circle", "abc", "-o", png},
         "morvane render: --circle needs a point diameter in pixels from 0 to 1000\n"},
        {{"render", example(), "--3d", "--circle", "0x10", "-o", png},
         "morvane render: --circle needs a point diameter in pixels from 0 to 1000\n"},
        {{"render", example(), "--2d", "--face=4", "-o", png},
         "morvane render: --face needs 0 (ABC), 1 (BCD), 2 (CDA) or 3 (DAB)\n"},
        {{"render", example(), "--3d", "--projection-color", "12345", "-o", png},
         "morvane render: --projection-color needs a colour RRGGBB in hexadecimal, e.g. FF0000\n"},
        {{"render", example(), "--3d", "--angles", "1,2,3,4", "-o", png},
         "morvane render: --angles needs three whole degrees W1,W2,W3 from -360 to 360, e.g. "
         "55,45,90\n"},
        {{"render", example(), "-o", png},
         "morvane render: choose the diagram: --3d (tetrahedron) or --2d (triangle of one face)\n"},
        {{"render", example(), "--2d"},
         "morvane render: where to? give the picture file with -o OUT.png (or .jpg, .tif, .bmp, "
         ".pdf, .svg, .pict)\n"},
        {{"render", example(), "other.txt", "--2d", "-o", png},
         "morvane render: only one measurement file, please (got " + example() +
             " and other.txt)\n"},
        {{"render", "--2d", "-o", png},
         "morvane render: which file? usage: morvane render FILE --3d|--2d [options] -o OUT\n"},
    };
    for (const Case& c : cases) {
        const test::Outcome outcome = test::runMorvane(c.args);
        // Every mistake exits with 2, and standard output stays empty even when the message is
        // long.
        EXPECT_EQ(outcome.code, 2) << c.err;
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    // Several render cases name out.png as their output, yet none may create it: the arguments are
    // rejected before anything is drawn.
    EXPECT_FALSE(fs::exists(png));
}

TEST(CommandLine, OptionsTakeTheirValuesInEveryUsualSpelling) {
    test::TemporaryFolder folder;
    const fs::path png = folder / "spelled.png";
    // --opt=value, -oVALUE, a repeated option (the last holds), a later --2d over --3d, and a
    // whole number with a leading zero, which is decimal.
    const test::Outcome outcome =
        test::runMorvane({"render", example(), "--3d", "--size=100x80", "--size", "120x90",
                          "--circle", "010", "--2d", "--face=1", "-o" + png.string()});
    // The repeated --size leaves 120x90, and the later --2d with --face=1 replaces --3d; "010"
    // must be read as ten, not as octal, or the run would fail.
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // The report names the size of the last --size and the row count of the example file, and the
    // written picture must really have that size.
    EXPECT_EQ(outcome.out, "wrote " + png.string() + " (120 x 90 pixels, 62 rows)\n");
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).size(), QSize(120, 90));

    // A file whose name starts with "-" follows "--".
    const fs::path dashed = folder / "-daten.txt";
    // The copy's name begins with '-', so without the "--" before it the name would be taken for
    // an option.
    fs::copy_file(example(), dashed);
    const fs::path before = fs::current_path();
    // The run uses a relative name, so the working directory is switched to the folder and put
    // back at once, so that later runs resolve example() paths as before.
    fs::current_path(folder.path());
    const test::Outcome listed = test::runMorvane({"list", "--normalised", "--", "-daten.txt"});
    fs::current_path(before);
    EXPECT_EQ(listed.code, 0) << listed.err;
    // The dashed copy must list byte for byte like the example itself; "--normalised", given
    // before "--", still takes effect.
    EXPECT_EQ(listed.out, test::runMorvane({"list", example(), "--normalised"}).out);
}

TEST(CommandLine, ArgumentsThatAreNoCommandGoToTheWindows) {
    // Files (also one named like a command, after "--" or with its folder), Qt's own options
    // and the process number macOS's Finder passes: the graphical program sorts them.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"daten.txt"},
                                                 {"./list"},
                                                 {"--", "list"},
                                                 {"-style", "Fusion", "daten.txt"},
                                                 {"-platform", "offscreen"},
                                                 {"--bogus"},
                                                 {"-psn_0_1234567"}}) {
        const test::Outcome outcome = test::runMorvane(args);
        // Code -1 with no output at all means the command line leaves these arguments alone, even
        // "--bogus" and a file named like a command.
        EXPECT_EQ(outcome.code, -1) << args[0];
        EXPECT_EQ(outcome.out + outcome.err, "");
    }
}

} // namespace morvane
