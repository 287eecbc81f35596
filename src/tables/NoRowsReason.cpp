/*
 * Explains why a file gives no measurement rows by reading it a second time with the table reader
 * and describing what that finds. The measurement load result decides first: rows mean there is
 * nothing to explain, and a text file with a header alone stays a plain empty list. The reason
 * opens with the kind of failure, and describeTable then adds the layout of the first sheet. The
 * file counts as importable when any sheet has a row below its first.
 */
#include "tables/NoRowsReason.h"

#include "data/MeasurementFile.h"
#include "tables/TableColumns.h"
#include "tables/TableFile.h"
#include "tables/Workbook.h"

#include <fstream>

namespace morvane::NoRowsReason {
namespace {

// At most this many names are listed; e.g. 31 columns list eight names, then ", ...".
constexpr std::size_t namedColumns = 8;

// Only the first sheet is described. Its names come from TableColumns::names, so blank headings
// appear with a default name and repeated headings are numbered.
std::string describeTable(const Table& table) {
    const Sheet& sheet = table.sheets.front();
    std::string text = "It reads as " + table.description;
    if (sheet.columnCount() <= 1) {
        return text + " with one field per line.";
    }
    text += " with " + std::to_string(sheet.columnCount()) + " columns: ";
    const std::vector<std::string> names = TableColumns::names(sheet);
    for (std::size_t i = 0; i < std::min(names.size(), namedColumns); ++i) {
        text += (i ? ", " : "") + names[i];
    }
    return text + (names.size() > namedColumns ? ", ..." : ".");
}

// Reads four bytes at most; a shorter file leaves the rest of the buffer as zero bytes.
bool startsAsZipArchive(const std::filesystem::path& path) {
    std::string first(4, '\0');
    std::ifstream(path, std::ios::binary).read(first.data(), 4);
    return Workbook::isZipArchive(first);
}

} // namespace

std::optional<Finding> explain(const std::filesystem::path& path) {
    return explain(path, MeasurementFile::load(path));
}

std::optional<Finding> explain(const std::filesystem::path& path,
                               const MeasurementFile::LoadResult& loaded) {
    if (loaded && loaded.dataset->anzahl() > 0) {
        return std::nullopt;
    }
    const TableReadResult table = TableFile::read(path);
    if (!table) {
        // A damaged or hostile workbook: what is wrong with it is the only reason to give.
        if (loaded && startsAsZipArchive(path)) {
            return Finding{"This is a spreadsheet workbook, not a measurement text file, and it "
                           "cannot be read: " +
                               table.error + ".",
                           false};
        }
        // Otherwise the measurement reader's own error, or its empty list, stands unexplained.
        return std::nullopt;
    }
    const std::size_t rows = table.table.sheets.front().rowCount();
    // Workbooks are told apart by their description, e.g. "ODS workbook" from the ODS reader.
    const bool workbook = table.table.description.find("workbook") != std::string::npos;
    if (!workbook && rows <= 1 && loaded) {
        return std::nullopt; // a header line alone: an empty list, as any such file
    }
    Finding finding;
    if (workbook) {
        finding.reason = "This is a spreadsheet workbook, not a measurement text file. ";
    } else if (!loaded) {
        finding.reason = "The file cannot be read as a measurement file: " + loaded.error + ". ";
    } else {
        // rows includes the heading, so 25 rows give "The file has 24 lines", and exactly 2 rows
        // give the singular "line".
        finding.reason = "The file has " + std::to_string(rows - 1) +
                         (rows == 2 ? " line" : " lines") +
                         " below its header, but none is a measurement line (sample number, "
                         "four values and a colour, separated by tabs). ";
    }
    finding.reason += describeTable(table.table);
    for (const Sheet& sheet : table.table.sheets) {
        // Any sheet with a row below its heading makes the file importable, not only the first
        // sheet that is described.
        finding.importable = finding.importable || sheet.rowCount() > 1;
    }
    return finding;
}

} // namespace morvane::NoRowsReason
