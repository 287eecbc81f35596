#pragma once

#include "data/Dataset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Reader and writer of measurement text files: a header line, then one tab-separated line per
// sample (number, four values with decimal comma, colour index, and for a set with names the
// class name and the sample name). A reader that knows only the first six fields reads the same
// rows from a file with names.
namespace morvane::MeasurementFile {

struct LoadResult {
    std::shared_ptr<Dataset> dataset; // none when the file could not be read
    std::string error;                // readable reason when dataset is none

    explicit operator bool() const { return dataset != nullptr; }
};

struct SaveResult {
    bool ok = false;
    std::string error; // readable reason when !ok

    explicit operator bool() const { return ok; }
};

// Reads the file in a streaming pass. The data set comes back in state 0 with `file` set and
// component names from the header. Lines may end in LF, CRLF or a lone CR; valid UTF-8 (with or
// without BOM) is read as UTF-8, anything else as Mac Roman (lone-CR files) or Windows-1252.
// A file that starts with a UTF-16 byte order mark is refused.
LoadResult load(const std::filesystem::path& path);

// Parses file contents already in memory (same rules as load, `file` stays unset).
std::shared_ptr<Dataset> parse(std::string_view bytes);

// Bytes that save() writes: the header as read, then every row in file order as
// anr, a, b, c, d, farbe; every line ends with the line end and encoding the set was read with.
// A set with class or sample names (Dataset::hasNames) adds the fields Klasse and Probe to the
// first six of the header and the row's class name and sample name to every row.
std::string serialise(const Dataset& data);

// Writes the set through FileWriting::write: to a temporary file beside the target, flushed to
// disk and renamed over the target, so the old file survives any failure. A replaced file keeps
// its permissions (a symbolic link is followed), a new one gets what the umask allows; a
// write-protected file is refused; a device or FIFO is written through. When no temporary file
// can be made in the folder (a writable file in a folder the user may not write), the file is
// overwritten in place instead, from bytes made completely in memory beforehand and only once
// the disk has room for them. On success sets `changed` to 0 and `file` to the path; on failure
// changes nothing and says why.
SaveResult save(Dataset& data, const std::filesystem::path& path);

} // namespace morvane::MeasurementFile
