#pragma once

#include "tables/Table.h"

#include <QString>

// Spreadsheet workbooks: every sheet with the text of its cells (shared and inline strings,
// numbers in full precision, the cached results of formulas), repeated and empty cells spread
// out as the spreadsheet shows them.
namespace morvane::Workbook {

// True when the file is a zip archive (both workbook formats are).
bool isZipArchive(std::string_view firstBytes);

// Office Open XML (.xlsx).
TableReadResult readXlsx(const QString& path);
// OpenDocument spreadsheet (.ods).
TableReadResult readOds(const QString& path);
// Either, by what the archive holds.
TableReadResult read(const QString& path);

} // namespace morvane::Workbook
