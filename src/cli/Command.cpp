/*
 * Keeps the table of command-line commands and routes the program's arguments to them. commands()
 * builds the table once, on its first call, and printHelp, isCommand and dispatch all read it, so
 * its order is the order the help text shows. dispatch answers help and version itself and passes
 * the arguments after a command's name to that command's run. For everything else it returns -1,
 * so that the caller starts the graphical program instead.
 */
#include "cli/Command.h"

#include "base/Version.h"
#include "cli/CommandLine.h"
#include "cli/RenderCommand.h"

#include <algorithm>
#include <ostream>

namespace morvane::cli {

const std::vector<Command>& commands() {
    // A function-local static, built on first use and kept for the program's life; the name, usage
    // and summary views point into string literals, so they stay valid wherever the table is read.
    static const std::vector<Command> all{
        {"list", "list FILE [--normalised]",
         "Prints the rows of a measurement file as the data window lists them: a line of\n"
         "headings, then one tab-separated line per row (decimal comma). --normalised adds the\n"
         "normalised components in percent and their sum.",
         listCommand},
        {"convert", "convert IN OUT",
         "Reads IN and writes it to OUT as \"Save as...\" does (header unchanged, six fields per\n"
         "row, shortest exact numbers). OUT is replaced only after it was written completely.",
         convertCommand},
        {"import",
         "import TABLE [--sheet NAME|N] --columns\n"
         "         import TABLE [--sheet NAME|N] --components \"A=EXPR,B=EXPR,C=EXPR,D=EXPR\"\n"
         "         [--number COLUMN] [--colour COLUMN | --class COLUMN] [--empty skip|zero]\n"
         "         [--decimal point|comma] -o OUT",
         "Reads a CSV, semicolon- or tab-separated text, XLSX or ODS table. --columns lists its\n"
         "sheets and, per column, its name and how many cells are numbers. Otherwise writes a\n"
         "measurement file: each component a column or a sum of columns with factors\n"
         "(\"Alk=Na2O + K2O\", \"FeO + 0.8998*Fe2O3\", [Name with signs]), the sample number\n"
         "running or from a column, the colour from a column of indices or from a class\n"
         "column (classes get colours 1 to 15 in order of appearance). Rows with an empty or\n"
         "non-numeric component cell are skipped (or read as 0 with --empty zero).",
         importCommand},
        {"render",
         "render FILE --3d|--2d [--size WxH] [--circle N] [--no-points] [--no-labels]\n"
         "         [--smooth] -o OUT",
         "Draws a diagram of the file into a picture, by the extension of OUT: .png, .jpg,\n"
         ".tif, .bmp, .pdf (one point per pixel), or the vector recording as .pict or .svg.\n"
         "Default size 637x486 (3D), 625x449 (2D).\n"
         "--3d: [--angles W1,W2,W3] [--projection 0-4] [--projection-color RRGGBB] [--no-lines]\n"
         "--2d: [--face 0-3] [--no-grid] [--no-border]",
         renderCommand},
    };
    return all;
}

void printHelp(std::ostream& out) {
    out << "Morvane: four-component measurement data in a rotatable tetrahedron and on its faces.\n"
           "\n"
           "Usage:\n"
           "  morvane [FILE...]          open the files in the graphical program\n";
    // One usage line per command, each prefixed with "  morvane "; the continuation lines of a
    // usage are printed as they stand in the table.
    for (const Command& command : commands()) {
        out << "  morvane " << command.usage << '\n';
    }
    out << "  morvane -- FILE...         open files named like a command or an option\n"
           "  morvane --version          the version and its date\n"
           "  morvane --help             this text; morvane COMMAND --help: one command\n"
           "\nQt's options for the windows (-style NAME, -platform NAME, ...) may come before the\n"
           "files.\n\nCommands:\n";
    for (const Command& command : commands()) {
        out << "  " << command.name << ":\n";
        std::string_view text = command.summary;
        // Prints the summary line by line, each indented by four spaces. On the last line find
        // gives npos, substr(0, npos) prints the rest, and text becomes empty, which ends the
        // loop. Example: "a\nb" prints "    a" and "    b".
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            out << "    " << text.substr(0, end) << '\n';
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
    }
    out << "\nMeasurement files are tab-separated text: a header line naming the four components,\n"
           "then per sample: number, four values with decimal comma, colour index 0-15.\n";
}

void printVersion(std::ostream& out) {
    out << "morvane " << version::number() << " (" << version::date() << ")\n";
}

// Exact, case-sensitive comparison with every name in the table, so "List" is no command.
bool isCommand(std::string_view name) {
    return std::any_of(commands().begin(), commands().end(),
                       [name](const Command& command) { return command.name == name; });
}

int dispatch(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // No arguments means the graphical program without files.
    if (args.empty()) {
        return -1;
    }
    // Only the word help looks at a second argument: "morvane --help list" prints the general
    // help, while "morvane help list" prints the command's own.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // "morvane help list" is "morvane list --help".
        if (args.size() > 1 && args[0] == "help" && isCommand(args[1])) {
            CommandLine(args[1]).printHelp(out);
        } else {
            printHelp(out);
        }
        return 0;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        printVersion(out);
        return 0;
    }
    // Only the first argument names a command; a file named like a command needs "--" before it,
    // and "--" falls through to -1.
    for (const Command& command : commands()) {
        if (args[0] == command.name) {
            // subspan(1) drops the command's name; the command's return value becomes the exit
            // code.
            return command.run(args.subspan(1), out, err);
        }
    }
    // Files, "--", and options for Qt: the graphical program sorts them.
    return -1;
}

} // namespace morvane::cli
