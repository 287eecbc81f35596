#pragma once

#include "tables/Sheet.h"

#include <optional>
#include <string_view>

// Numbers in table cells: digits with a decimal point or a decimal comma (one or the other per
// table, never thousands separators), an optional sign and exponent, blanks around them.
namespace morvane::CellNumber {

enum class Decimal { Point, Comma };

// The separator that more cells of the data rows (all rows after the first) use, among those
// that read as a number with only one of the two; Point on a tie.
Decimal detect(const Sheet& sheet);

// The number the whole cell holds, or none (empty, text, "<0.01", "1.234,5").
std::optional<double> parse(std::string_view cell, Decimal decimal);

// True when the cell holds nothing but blanks.
bool isBlank(std::string_view cell);

std::string_view name(Decimal decimal); // "point", "comma"

} // namespace morvane::CellNumber
