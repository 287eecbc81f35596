/*
 * Prints a measurement file as a tab-separated table on `out`: one heading line, then one line per
 * row. The arguments go through CommandLine first. FileDecision then decides whether the path
 * holds rows, and only a loaded Dataset is printed. --normalised widens each line from the raw
 * column count to all columns of DataListColumns, and a set with names gets two more columns. Exit
 * codes are those of the parse, 1 for a file without rows, an unreadable file or a failed write,
 * and 0 otherwise.
 */
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "data/DataListColumns.h"
#include "data/MeasurementFile.h"
#include "tables/FileDecision.h"

#include <ostream>

namespace morvane::cli {

int listCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("list");
    std::string path;
    bool normalised = false;
    commandLine.explain(commandLine.app.add_option("FILE", path)->required(),
                        "which file? usage: morvane list FILE [--normalised]");
    commandLine.app.add_flag("--normalised,--normalized", normalised);
    // The message quotes `path`, the FILE already taken, beside the argument that did not fit.
    commandLine.explainExtraArgument([&path](const std::string& arg) {
        return "only one file, please (got " + path + " and " + arg + ")";
    });
    // A value means the command ends here, with the help or the usage line already printed;
    // nothing means go on.
    if (const std::optional<int> end = commandLine.parse(args, out, err)) {
        return *end;
    }
    const FileDecision decision = FileDecision::about(path, FileDecision::TableNames::Read);
    if (decision.kind == FileDecision::Kind::NoRows) {
        // A table in another form reads as no rows: say what it is, and how to import it.
        err << "morvane list: " << path << " gives no rows. " << decision.finding.reason << '\n';
        if (decision.finding.importable) {
            err << "morvane list: import it with: morvane import " << path << " --columns\n";
        }
        return 1;
    }
    if (!decision.loaded) {
        err << "morvane list: cannot read " << path << ": " << decision.loaded.error << '\n';
        return 1;
    }
    const Dataset& data = *decision.loaded.dataset;
    const int columns =
        normalised ? DataListColumns::allColumnCount : DataListColumns::rawColumnCount;
    for (int column = 0; column < columns; ++column) {
        out << (column ? "\t" : "") << DataListColumns::heading(data, column);
    }
    // A set with names lists them as the data window shows them.
    const bool names = data.hasNames();
    out << (names ? "\tKlasse\tProbe\n" : "\n");
    // One buffer, cleared for each row, so each row reaches `out` in a single write.
    std::string line;
    // Rows are numbered from 1 up to anzahl() inclusive; an empty set prints only the heading
    // line.
    for (std::int32_t i = 1; i <= data.anzahl(); ++i) {
        line.clear();
        for (int column = 0; column < columns; ++column) {
            if (column) {
                line += '\t';
            }
            line += DataListColumns::cell(data.row(i), column);
        }
        if (names) {
            // The class name comes from the row's farbe, the sample name from the row's index.
            line += '\t' + data.className(data.row(i).farbe) + '\t' + data.sampleName(i);
        }
        line += '\n';
        out << line;
    }
    out.flush();
    // Checking after flush also catches failures of output that was still buffered.
    if (!out) {
        err << "morvane list: could not write the list\n";
        return 1;
    }
    return 0;
}

} // namespace morvane::cli
