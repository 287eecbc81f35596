#pragma once

#include "tables/Sheet.h"

#include <string>
#include <string_view>

// Comma-, semicolon- and tab-separated text with quoting after RFC 4180: a field in double
// quotes may hold separators, line breaks and doubled quotes. Lines end in LF, CRLF or CR.
namespace morvane::DelimitedText {

// The separator that splits the first lines (outside quotes) most consistently into the same
// number of fields as the first line: tab, semicolon or comma, in this order on a tie. Comma
// when no line holds any of them.
char detectSeparator(std::string_view text);

struct Parsed {
    Sheet sheet;
    // Why the text does not split as it should, e.g. "line 3: a quote opens a field that is
    // never closed, so all the rest of the file would be that one field"; empty when it does.
    std::string error;
};

// Splits UTF-8 text into a sheet (empty lines are left out).
Parsed parse(std::string_view text, char separator);

// "comma", "semicolon", "tab".
std::string_view separatorName(char separator);

} // namespace morvane::DelimitedText
