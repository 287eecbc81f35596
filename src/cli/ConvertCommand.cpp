/*
 * Runs `morvane convert IN OUT`. After CommandLine has parsed the two required positionals, the
 * file is loaded, saved unchanged to OUT, and the row count is printed. Wrong arguments end with
 * exit code 2, a failed read or write with 1.
 */
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "data/MeasurementFile.h"

#include <ostream>

namespace morvane::cli {

int convertCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("convert");
    std::string input;
    std::string output;
    const std::string usage = "usage: morvane convert IN OUT";
    commandLine.explain(commandLine.app.add_option("IN", input)->required(), usage);
    commandLine.explain(commandLine.app.add_option("OUT", output)->required(), usage);
    // A third positional gets the same usage line as a missing one.
    commandLine.explainExtraArgument([&usage](const std::string&) { return usage; });
    if (const std::optional<int> end = commandLine.parse(args, out, err)) {
        return *end;
    }
    const MeasurementFile::LoadResult loaded = MeasurementFile::load(input);
    if (!loaded) {
        err << "morvane convert: cannot read " << input << ": " << loaded.error << '\n';
        return 1;
    }
    // Saving is reached only with a loaded dataset, so the output is not touched when reading
    // failed.
    const MeasurementFile::SaveResult saved = MeasurementFile::save(*loaded.dataset, output);
    if (!saved) {
        err << "morvane convert: cannot write " << output << ": " << saved.error << '\n';
        return 1;
    }
    out << "wrote " << loaded.dataset->anzahl() << " rows to " << output << '\n';
    return 0;
}

} // namespace morvane::cli
