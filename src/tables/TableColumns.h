#pragma once

#include "tables/CellNumber.h"
#include "tables/Sheet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The columns of a sheet as the import names them: by the heading in the first row, blanks
// around it removed; an empty heading becomes "Spalte N" (N from 1), a heading that occurs
// again gets " (2)", " (3)" and so on.
namespace morvane::TableColumns {

std::vector<std::string> names(const Sheet& sheet);

// The column of that name: the exact name, else the one name that differs only in case.
std::optional<std::size_t> find(const std::vector<std::string>& names, std::string_view name);

// Up to `count` names closest to `name` (fewest edits, ignoring case), closest first.
std::vector<std::string> closest(const std::vector<std::string>& names, std::string_view name,
                                 std::size_t count = 3);

// How many of the column's data cells (rows after the first) are numbers.
std::size_t numberCount(const Sheet& sheet, std::size_t column, CellNumber::Decimal decimal);

} // namespace morvane::TableColumns
