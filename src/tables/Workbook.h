#pragma once

#include "tables/Table.h"

#include <QString>

// Spreadsheet workbooks: every sheet with the text of its cells (shared and inline strings,
// numbers in full precision, the cached results of formulas), repeated and empty cells spread
// out as the spreadsheet shows them.
namespace morvane::Workbook {

// True when the file is a zip archive (both workbook formats are).
bool isZipArchive(std::string_view firstBytes);

// rowLimit: read at most that many rows of each sheet (0: all), for a quick preview.
// Office Open XML (.xlsx).
TableReadResult readXlsx(const QString& path, std::size_t rowLimit = 0);
// OpenDocument spreadsheet (.ods).
TableReadResult readOds(const QString& path, std::size_t rowLimit = 0);
// Either, by what the archive holds.
TableReadResult read(const QString& path, std::size_t rowLimit = 0);

} // namespace morvane::Workbook
