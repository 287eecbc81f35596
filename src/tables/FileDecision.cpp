/*
 * Sorts a path into one of four kinds, in a fixed order. In Import mode a table file name wins
 * without the file being read. Otherwise the file is loaded as a measurement file, and
 * NoRowsReason is asked about it only when that yields no rows.
 */
#include "tables/FileDecision.h"

#include "tables/TableFile.h"

namespace morvane {

FileDecision FileDecision::about(const std::filesystem::path& path, TableNames tableNames) {
    FileDecision decision;
    if (tableNames == TableNames::Import && TableFile::isTableFileName(path)) {
        decision.kind = Kind::Table;
        return decision;
    }
    decision.loaded = MeasurementFile::load(path);
    if (decision.loaded && decision.loaded.dataset->anzahl() > 0) {
        decision.kind = Kind::Measurements;
        return decision;
    }
    // A table in another form (comma-separated, UTF-16, a workbook) reads as no rows.
    if (std::optional<NoRowsReason::Finding> finding =
            NoRowsReason::explain(path, decision.loaded)) {
        decision.kind = Kind::NoRows;
        decision.finding = std::move(*finding);
        // The finding replaces the load result, so a NoRows decision carries neither a dataset nor
        // a load error.
        decision.loaded = {};
        return decision;
    }
    // No finding means either a header alone, which is kept as an empty list, or the reader's own
    // failure.
    decision.kind = decision.loaded ? Kind::Measurements : Kind::Unreadable;
    return decision;
}

} // namespace morvane
