/*
 * Recognises numbers in table cells. separatorOf classifies a cell by its one separator, and
 * detect counts those over the first data rows to choose point or comma. parse then converts a
 * cell under that choice with std::from_chars, after turning the chosen separator into a point.
 * trimmed strips blanks, including no-break spaces, for all of them.
 */
#include "tables/CellNumber.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace morvane::CellNumber {
namespace {

// At most this many data rows are probed; the + 1 in detect accounts for the header row it skips.
constexpr std::size_t probedRows = 2000;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
}

std::string_view trimmed(std::string_view cell) {
    while (!cell.empty() && isSpace(cell.front())) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && isSpace(cell.back())) {
        cell.remove_suffix(1);
    }
    // A no-break space in UTF-8 (C2 A0) around a number.
    while (cell.starts_with("\xC2\xA0")) {
        cell.remove_prefix(2);
    }
    while (cell.ends_with("\xC2\xA0")) {
        cell.remove_suffix(2);
    }
    return cell;
}

// The one separator character in a number-like cell ('.' or ','), '\0' for none, 'x' when the
// cell is no plain number.
char separatorOf(std::string_view cell) {
    cell = trimmed(cell);
    char separator = '\0';
    bool digit = false;
    // Signs and exponents pass without checking where they stand, so only the separator decides
    // the vote: "-1,5" counts as comma, "1.2.3" as no plain number.
    for (const char c : cell) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' || c == ',') {
            if (separator) {
                return 'x';
            }
            separator = c;
        } else if (c != '-' && c != '+' && c != 'e' && c != 'E') {
            return 'x';
        }
    }
    return digit ? separator : 'x';
}

} // namespace

Decimal detect(const Sheet& sheet) {
    std::size_t points = 0;
    std::size_t commas = 0;
    // Row 0 is the header and is skipped, so rows 1 to 2000 are probed at most.
    const std::size_t rows = std::min(sheet.rowCount(), probedRows + 1);
    for (std::size_t row = 1; row < rows; ++row) {
        for (std::size_t column = 0; column < sheet.cellCount(row); ++column) {
            const char separator = separatorOf(sheet.cell(row, column));
            points += separator == '.';
            commas += separator == ',';
        }
    }
    // Cells with no separator or no plain number count for neither side; a tie, even 0 to 0, picks
    // Point.
    return commas > points ? Decimal::Comma : Decimal::Point;
}

std::optional<double> parse(std::string_view cell, Decimal decimal) {
    cell = trimmed(cell);
    if (cell.starts_with('+')) {
        cell.remove_prefix(1);
    }
    // Longer cells are refused so that every character fits the 64-byte buffer below.
    if (cell.empty() || cell.size() > 64) {
        return std::nullopt;
    }
    const char wanted = decimal == Decimal::Comma ? ',' : '.';
    const char other = decimal == Decimal::Comma ? '.' : ',';
    std::array<char, 64> buffer{};
    std::size_t length = 0;
    for (const char c : cell) {
        // The other separator anywhere rejects the cell: under Comma, "1.234,5" gives none rather
        // than a misread number.
        if (c == other) {
            return std::nullopt;
        }
        const bool allowed =
            (c >= '0' && c <= '9') || c == wanted || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) {
            return std::nullopt; // also keeps out "inf" and "nan", which no table means
        }
        // from_chars reads only a point, so the chosen separator is rewritten: under Comma, "3,25"
        // becomes "3.25" and reads 3.25.
        buffer[length++] = c == wanted ? '.' : c;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + length, value);
    // The whole text must be used: "1-2" stops after the 1 and is refused. Out-of-range text such
    // as "1e999" gives an error and none.
    if (error != std::errc() || end != buffer.data() + length) {
        return std::nullopt;
    }
    return value;
}

bool isBlank(std::string_view cell) {
    return trimmed(cell).empty();
}

std::string_view name(Decimal decimal) {
    return decimal == Decimal::Comma ? "comma" : "point";
}

} // namespace morvane::CellNumber
