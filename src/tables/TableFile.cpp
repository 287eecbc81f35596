/*
 * Reads a table from a file or from memory, and picks the reader by the file's first bytes rather
 * than its name. A zip archive goes to Workbook::read by its path, and anything else is decoded
 * and split as delimited text. A preview (rowLimit above 0) reads only about previewBytes and cuts
 * the text back to its last whole line. Both entry points run inside guarded. The table is named
 * after the file stem, and so is every sheet that has no name of its own.
 */
#include "tables/TableFile.h"

#include "tables/DelimitedText.h"
#include "tables/TableText.h"
#include "tables/Workbook.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace morvane::TableFile {
namespace {

// Each byte passes through unsigned char, as std::tolower requires, so "Data.CSV" gives ".csv".
std::string lowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Text read for a preview: enough for a few hundred rows of even very wide tables.
constexpr std::size_t previewBytes = 4 << 20;

bool readBytes(const std::filesystem::path& path, std::string& bytes, std::string& error,
               std::size_t limit) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = "this is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    // When the size is known, one read of min(size, limit) bytes is made. gcount then shrinks the
    // buffer to what actually arrived, and reaching the limit ends the read.
    const auto size = std::filesystem::file_size(path, code);
    if (!code) {
        bytes.resize(std::min(static_cast<std::size_t>(size), limit));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (bytes.size() >= limit) {
            return true;
        }
    }
    // Whatever the size said (a pipe, a growing file): read on to the end.
    char buffer[65536];
    // Each pass appends up to 64 KiB, so the result may pass the limit by nearly one chunk. The
    // last short chunk is still kept through gcount, even though that read failed at end of file.
    while (bytes.size() < limit && (in.read(buffer, sizeof buffer) || in.gcount() > 0)) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "the file cannot be read";
        return false;
    }
    return true;
}

// The limits of the readers keep hostile files small in memory; a file that still asks for more
// than there is gets an answer instead of ending the program.
template <typename Read>
TableReadResult guarded(Read&& read) {
    // Only std::bad_alloc becomes a result; any other exception still leaves the call.
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return {{}, "too large for memory"};
    }
}

TableReadResult readTextUnguarded(std::string bytes, char separator) {
    if (bytes.starts_with("\xD0\xCF\x11\xE0")) {
        return {{},
                "an Excel 97-2003 workbook (.xls), which is not read: save it as .xlsx, "
                ".ods or CSV"};
    }
    TableText::Decoded decoded = TableText::decode(std::move(bytes));
    if (separator == 0) {
        separator = DelimitedText::detectSeparator(decoded.text);
    }
    DelimitedText::Parsed parsed = DelimitedText::parse(decoded.text, separator);
    if (!parsed.error.empty()) {
        return {{}, std::move(parsed.error)};
    }
    TableReadResult result;
    result.table.sheets.push_back(std::move(parsed.sheet));
    result.table.description = std::string(DelimitedText::separatorName(separator)) +
                               "-separated text, " + decoded.encoding;
    // A table without rows is still returned, along with the error.
    if (result.table.sheets.front().rowCount() == 0) {
        result.error = "the file holds no text";
    }
    return result;
}

TableReadResult readUnguarded(const std::filesystem::path& path, char separator,
                              std::size_t rowLimit) {
    std::string bytes;
    std::string error;
    // npos makes readBytes read everything; 4 << 20, that is 4,194,304 bytes, limits only
    // previews.
    const std::size_t limit = rowLimit > 0 ? previewBytes : std::string::npos;
    if (!readBytes(path, bytes, error, limit)) {
        return {{}, error};
    }
    TableReadResult result;
    if (Workbook::isZipArchive(bytes)) {
        // The workbook readers open the file again by its path, so the bytes served only for this
        // check and are freed first.
        bytes.clear();
        result = Workbook::read(QString::fromStdString(path.string()), rowLimit);
    } else {
        // Reaching the limit means the file may go on past it. Without any newline the length is
        // rounded down to even, e.g. 4,194,305 to 4,194,304.
        if (bytes.size() >= limit) {
            // A preview ends with the last whole line (an even length keeps UTF-16 whole).
            const std::size_t end = bytes.find_last_of('\n');
            bytes.resize(end == std::string::npos ? bytes.size() & ~std::size_t{1} : end + 1);
        }
        result = readTextUnguarded(std::move(bytes), separator);
    }
    result.table.name = path.stem().string();
    for (Sheet& sheet : result.table.sheets) {
        if (sheet.name.empty()) {
            sheet.name = result.table.name;
        }
    }
    return result;
}

} // namespace

TableReadResult readText(std::string bytes, char separator) {
    return guarded([&] { return readTextUnguarded(std::move(bytes), separator); });
}

TableReadResult read(const std::filesystem::path& path, char separator, std::size_t rowLimit) {
    return guarded([&] { return readUnguarded(path, separator, rowLimit); });
}

bool isTableFileName(const std::filesystem::path& path) {
    const std::string extension = lowerExtension(path);
    return extension == ".csv" || extension == ".tsv" || extension == ".tab" ||
           extension == ".xlsx" || extension == ".ods";
}

} // namespace morvane::TableFile
