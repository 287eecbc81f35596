#pragma once

#include "data/MeasurementFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace morvane::NoRowsReason {

struct Finding {
    // What was found, e.g. "The file has 24 lines below its header, but none is a measurement
    // line (sample number, four values and a colour, separated by tabs). It reads as
    // comma-separated text, UTF-8 with 31 columns: Sample, SiO2, TiO2, ...".
    std::string reason;
    // True when the table reader finds rows below a heading row, so that the import dialog
    // has something to offer.
    bool importable = false;
};

// Why a file that "Open textfile..." reads gives no rows. None when it reads as a measurement
// file with rows, or has nothing below its header line (a plain empty list), or cannot be read
// at all (the reader's own error says why).
std::optional<Finding> explain(const std::filesystem::path& path);
// The same for a file already read as a measurement file (`loaded`).
std::optional<Finding> explain(const std::filesystem::path& path,
                               const MeasurementFile::LoadResult& loaded);

} // namespace morvane::NoRowsReason
