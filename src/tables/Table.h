#pragma once

#include "tables/Sheet.h"

#include <string>
#include <vector>

namespace morvane {

// A table file as read: one sheet for text tables, every sheet of a workbook in its order.
struct Table {
    std::string name;        // the file's name without its folder and extension
    std::string description; // what was found, e.g. "semicolon-separated text, Windows-1252"
    std::vector<Sheet> sheets;
};

struct TableReadResult {
    Table table;
    std::string error; // why nothing could be read; empty on success

    explicit operator bool() const { return error.empty(); }
};

} // namespace morvane
