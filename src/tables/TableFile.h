#pragma once

#include "tables/Table.h"

#include <filesystem>

// Opens any table the import reads: XLSX and ODS workbooks (found by their content, whatever
// the extension), otherwise comma-, semicolon- or tab-separated text in any of the encodings of
// TableText.
namespace morvane::TableFile {

// separator: 0 detects it from the first lines. rowLimit: a preview of about that many rows of
// each sheet, read quickly however large the file (0: everything).
TableReadResult read(const std::filesystem::path& path, char separator = 0,
                     std::size_t rowLimit = 0);

// Text already in memory (bytes as on disk).
TableReadResult readText(std::string bytes, char separator = 0);

// True for the file names the import is meant for: .csv, .tsv, .tab, .xlsx, .ods (any case).
bool isTableFileName(const std::filesystem::path& path);

} // namespace morvane::TableFile
