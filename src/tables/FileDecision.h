#pragma once

#include "data/MeasurementFile.h"
#include "tables/NoRowsReason.h"

#include <filesystem>
#include <string>

namespace morvane {

// What a file handed to the program is: the one decision behind opening a file in the windows
// and `morvane list`.
struct FileDecision {
    enum class Kind {
        Measurements, // read as a measurement file (rows, or a header alone: an empty list)
        Table,        // named as a table (.csv, .tsv, .tab, .xlsx, .ods): for the import; not read
        NoRows,       // readable, but no measurement rows: `finding` says what it holds instead
        Unreadable,   // cannot be read at all: `loaded.error` says why
    };
    Kind kind = Kind::Unreadable;
    MeasurementFile::LoadResult loaded; // Measurements: the set; Unreadable: the reason
    NoRowsReason::Finding finding;      // NoRows: what the file holds, whether it imports

    // Whether a table's name alone decides (the windows import such a file at once) or its
    // content does (`morvane list` lists a table named file that holds measurement rows).
    enum class TableNames { Import, Read };

    static FileDecision about(const std::filesystem::path& path,
                              TableNames tableNames = TableNames::Import);
};

} // namespace morvane
