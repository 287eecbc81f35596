#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace morvane {

// Splits a line at tab characters into its first `count` fields; fields beyond the end of the
// line are left as they are (empty when the array was). Returns how many fields the line has,
// counted up to count + 1, which is enough to tell "more than count".
template <std::size_t count>
std::size_t splitTabFields(std::string_view line, std::array<std::string_view, count>& fields) {
    // Fields are short: a plain loop finds their ends sooner than a library search per field.
    std::size_t found = 0;
    std::size_t start = 0;
    const std::size_t size = line.size();
    while (found < count) {
        std::size_t tab = start;
        while (tab < size && line[tab] != '\t') {
            ++tab;
        }
        fields[found++] = line.substr(start, tab - start);
        if (tab == size) {
            return found;
        }
        start = tab + 1;
    }
    return found + 1;
}

} // namespace morvane
