/*
 * Runs `morvane import`: it reads a table file, picks a sheet, and either lists the sheet's
 * columns or turns the sheet into a measurement file through TableImport. importCommand declares
 * the options on a CommandLine, checks the combinations it refuses after parsing, and hands the
 * filled ImportOptions to runImport. runImport reads the table and resolves the sheet and decimal
 * separator. It then builds TableImport::Settings, runs the import and saves, and report and
 * reasonText turn the result into lines. Exit codes are 0 when done; 1 when reading fails, nothing
 * is imported or writing fails; and 2 for wrong arguments, an unknown sheet or settings
 * TableImport refuses.
 */
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "data/MeasurementFile.h"
#include "tables/TableColumns.h"
#include "tables/TableFile.h"
#include "tables/TableImport.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

namespace morvane::cli {
namespace {

// An empty string means the option was not given; empty starts at "skip", and decimal stays empty
// to ask for detection.
struct ImportOptions {
    std::string table;
    std::string sheet;
    bool columns = false;
    std::string components;
    std::string number;
    std::string colour;
    std::string classes;
    std::string empty = "skip";
    std::string decimal;
    std::string output;
};

// "A=EXPR,B=EXPR,C=EXPR,D=EXPR", each "NAME=" optional; commas inside [ ] belong to names.
bool splitComponents(const std::string& text, std::array<TableImport::Component, 4>& components,
                     std::string& error) {
    // parts starts with one string, so text without a comma gives one part and an empty text gives
    // one empty part, reported as "got 1". depth counts brackets, so in "A=x,[p,q],C=y,D=z" the
    // comma inside [p,q] stays in the second part.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : text) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == ',' && depth == 0) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (parts.size() != 4) {
        error = "--components needs four components separated by commas, got " +
                std::to_string(parts.size());
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        depth = 0;
        std::size_t equals = std::string::npos;
        // Finds the first '=' outside brackets and stops there: "Alk=Na2O + K2O" gives the name
        // "Alk" and the expression "Na2O + K2O", while "[a=b]" has none and becomes an expression
        // with an empty name.
        for (std::size_t k = 0; k < parts[i].size() && equals == std::string::npos; ++k) {
            depth += parts[i][k] == '[' ? 1 : parts[i][k] == ']' ? -1 : 0;
            if (parts[i][k] == '=' && depth == 0) {
                equals = k;
            }
        }
        components[i] =
            equals == std::string::npos
                ? TableImport::Component{parts[i], ""}
                : TableImport::Component{parts[i].substr(equals + 1), parts[i].substr(0, equals)};
    }
    return true;
}

// The sheet by name, else by number from 1.
const Sheet* findSheet(const Table& table, const std::string& wanted, std::string& error) {
    // Without --sheet, the first sheet is used.
    if (wanted.empty()) {
        return &table.sheets.front();
    }
    // Names are tried before numbers, so --sheet 2 finds a sheet named "2" even when it is not the
    // second sheet.
    for (const Sheet& sheet : table.sheets) {
        if (sheet.name == wanted) {
            return &sheet;
        }
    }
    // A value of digits only is read as a position counted from 1; "0" or a number past the last
    // sheet falls through to the error.
    if (!wanted.empty() && std::all_of(wanted.begin(), wanted.end(), ::isdigit)) {
        const std::size_t number = std::stoul(wanted);
        if (number >= 1 && number <= table.sheets.size()) {
            return &table.sheets[number - 1];
        }
    }
    error = "no sheet \"" + wanted + "\"; the sheets are:";
    // The error lists every sheet by number and quoted name, so the user can pick either.
    for (std::size_t i = 0; i < table.sheets.size(); ++i) {
        error += " " + std::to_string(i + 1) + " \"" + table.sheets[i].name + "\"";
    }
    return nullptr;
}

void listColumns(const Table& table, const Sheet& sheet, CellNumber::Decimal decimal,
                 std::ostream& out) {
    out << table.description << '\n';
    for (std::size_t i = 0; i < table.sheets.size(); ++i) {
        const Sheet& each = table.sheets[i];
        // The first row holds the headings and is not counted; an empty sheet shows 0 instead of
        // wrapping below zero. The chosen sheet is marked with a star.
        out << "sheet " << i + 1 << ": " << each.name << " ("
            << (each.rowCount() > 0 ? each.rowCount() - 1 : 0) << " rows below the headings)"
            << (&each == &sheet ? " *" : "") << '\n';
    }
    out << "column\tnumbers\n";
    const std::vector<std::string> names = TableColumns::names(sheet);
    const std::size_t rows = sheet.rowCount() > 0 ? sheet.rowCount() - 1 : 0;
    for (std::size_t column = 0; column < names.size(); ++column) {
        // For each column: its name, then how many cells numberCount finds to be numbers with the
        // chosen separator, against the number of rows below the headings.
        out << names[column] << '\t' << TableColumns::numberCount(sheet, column, decimal) << " of "
            << rows << '\n';
    }
}

std::string reasonText(const TableImport::ReasonCount& reason) {
    using TableImport::Reason;
    std::string what;
    switch (reason.reason) {
    case Reason::EmptyComponent:
        what = "an empty cell in ";
        break;
    case Reason::TextComponent:
        what = "no number in ";
        break;
    case Reason::BadNumber:
        what = "no whole sample number above 0 in ";
        break;
    case Reason::BadColour:
        what = "a colour outside 0 to 15 (given 0) in ";
        break;
    case Reason::NotFinite:
        what = "no finite result (inf or nan) for ";
        break;
    }
    // Example: 3 rows, EmptyComponent, column "SiO2" and first row 7 give "3 rows with an empty
    // cell in SiO2 (first: row 7)"; a single row takes the singular.
    return std::to_string(reason.rows) + (reason.rows == 1 ? " row" : " rows") + " with " + what +
           reason.column + " (first: row " + std::to_string(reason.firstRow) + ")";
}

void report(const TableImport::Result& result, const ImportOptions& options, std::ostream& out) {
    // Printed only after the file was saved, so every count describes what was written.
    out << result.imported << (result.imported == 1 ? " row" : " rows") << " written to "
        << options.output << '\n';
    if (result.numbersAreNames) {
        out << "sample names from " << options.number << ", rows numbered from 1\n";
    }
    if (result.skipped > 0) {
        out << result.skipped << (result.skipped == 1 ? " row" : " rows") << " skipped\n";
    }
    for (const TableImport::ReasonCount& reason : result.reasons) {
        out << "  " << reasonText(reason) << '\n';
    }
    if (!result.classes.empty()) {
        out << "class\tcolour\trows\n";
        for (const TableImport::ClassColour& entry : result.classes) {
            out << entry.name << '\t' << entry.colour << '\t' << entry.rows << '\n';
        }
    }
    if (result.classesWithoutColour > 0) {
        out << result.classesWithoutColour << " classes beyond the "
            << TableImport::classColourCount << "th got colour 0\n";
    }
}

int runImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
    const TableReadResult read = TableFile::read(options.table);
    if (!read) {
        err << "morvane import: cannot read " << options.table << ": " << read.error << '\n';
        return 1;
    }
    std::string error;
    const Sheet* sheet = findSheet(read.table, options.sheet, error);
    if (!sheet) {
        err << "morvane import: " << error << '\n';
        return 2;
    }
    // --decimal wins over detection on the chosen sheet; the option's check admits only point or
    // comma, so any value but comma means point.
    const CellNumber::Decimal decimal =
        options.decimal.empty() ? CellNumber::detect(*sheet)
                                : (options.decimal == "comma" ? CellNumber::Decimal::Comma
                                                              : CellNumber::Decimal::Point);
    // --columns ends here, before the components are looked at, so it needs only TABLE and perhaps
    // --sheet.
    if (options.columns) {
        listColumns(read.table, *sheet, decimal, out);
        return 0;
    }
    TableImport::Settings settings;
    settings.decimal = decimal;
    // Components are split only after the table was read and the sheet found, so read and sheet
    // errors are reported before a malformed --components.
    if (!splitComponents(options.components, settings.components, error)) {
        err << "morvane import: " << error << '\n';
        return 2;
    }
    if (!options.number.empty()) {
        settings.numberColumn = options.number;
    }
    // --colour is checked first; giving both was already refused in importCommand, so the else
    // branch never hides a given --class.
    if (!options.colour.empty()) {
        settings.colourSource = TableImport::ColourSource::Column;
        settings.colourColumn = options.colour;
    } else if (!options.classes.empty()) {
        settings.colourSource = TableImport::ColourSource::Class;
        settings.colourColumn = options.classes;
    }
    settings.emptyCells =
        options.empty == "zero" ? TableImport::EmptyCells::Zero : TableImport::EmptyCells::Skip;
    TableImport::Result result = TableImport::run(*sheet, settings);
    // A missing dataset means TableImport refused the settings, which exits with 2. A dataset with
    // no imported rows exits with 1 below, printing the reasons without writing, so an existing
    // OUT stays as it was.
    if (!result.dataset) {
        err << "morvane import: " << result.error << '\n';
        return 2;
    }
    if (result.imported == 0) {
        err << "morvane import: no row could be imported; nothing written\n";
        for (const TableImport::ReasonCount& reason : result.reasons) {
            err << "  " << reasonText(reason) << '\n';
        }
        return 1;
    }
    const MeasurementFile::SaveResult saved =
        MeasurementFile::save(*result.dataset, options.output);
    if (!saved) {
        err << "morvane import: cannot write " << options.output << ": " << saved.error << '\n';
        return 1;
    }
    report(result, options, out);
    return 0;
}

} // namespace

int importCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("import");
    CLI::App& app = commandLine.app;
    ImportOptions options;
    // The message for a missing TABLE points to --columns, the first step of an import.
    commandLine.explain(app.add_option("TABLE", options.table)->required(),
                        "which table? usage: morvane import TABLE --columns");
    commandLine.explain(app.add_option("--sheet", options.sheet),
                        "--sheet needs a sheet's name or number");
    // A flag takes no value, so it gets no explanation; its pointer serves the exclusion check
    // below.
    auto* columns = app.add_flag("--columns", options.columns);
    auto* components = commandLine.explain(app.add_option("--components", options.components),
                                           "--components needs \"A=EXPR,B=EXPR,C=EXPR,D=EXPR\"");
    commandLine.explain(app.add_option("--number", options.number), "--number needs a column");
    // Two spellings of one option, so --color also works.
    auto* colour = commandLine.explain(app.add_option("--colour,--color", options.colour),
                                       "--colour needs a column of colour indices");
    auto* classes = commandLine.explain(app.add_option("--class", options.classes),
                                        "--class needs a column of classes");
    commandLine.explain(
        app.add_option("--empty", options.empty)->check(CLI::IsMember({"skip", "zero"})),
        "--empty is skip or zero");
    commandLine.explain(
        app.add_option("--decimal", options.decimal)->check(CLI::IsMember({"point", "comma"})),
        "--decimal is point or comma");
    commandLine.explain(app.add_option("-o,--output", options.output),
                        "-o needs the measurement file to write");
    commandLine.explainExtraArgument([&options](const std::string& arg) {
        return "one table, please (got " + options.table + " and " + arg + ")";
    });
    if (const std::optional<int> end = commandLine.parse(args, out, err)) {
        return *end;
    }
    // count() tells whether an option appeared at all; these exclusions are checked after parsing
    // and end with exit code 2 through fail.
    if (colour->count() > 0 && classes->count() > 0) {
        return commandLine.fail(err, "--colour and --class exclude each other");
    }
    if (columns->count() > 0 && components->count() > 0) {
        return commandLine.fail(err, "--columns and --components exclude each other");
    }
    // Empty strings count as not given, so --components "" without --columns also lands here.
    if (!options.columns && (options.components.empty() || options.output.empty())) {
        return commandLine.fail(err, "say --columns, or --components ... -o OUT");
    }
    return runImport(options, out, err);
}

} // namespace morvane::cli
