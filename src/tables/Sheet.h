#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// One sheet of a table: rows of text cells, stored in one buffer so that a million rows of
// thirty cells cost little more than their text. Rows that hold no text at all are not kept,
// so the first row is the first one with something in it (the column headings).
class Sheet {
public:
    std::string name;

    std::size_t rowCount() const { return m_rowFirstCell.size(); }
    // The widest row's number of cells.
    std::size_t columnCount() const { return m_columnCount; }
    std::size_t cellCount(std::size_t row) const;
    // The cell's text; empty beyond the row's last cell.
    std::string_view cell(std::size_t row, std::size_t column) const;

    // Building, row by row: cells, then endRow(). A row whose cells are all empty is dropped.
    void addCell(std::string_view text);
    void endRow();
    void reserve(std::size_t textBytes, std::size_t cells);

private:
    std::string m_text;
    std::vector<std::size_t> m_cellEnd;      // end of every cell's text in m_text
    std::vector<std::size_t> m_rowFirstCell; // index of every row's first cell in m_cellEnd
    std::size_t m_columnCount = 0;
    std::size_t m_openRowFirstCell = 0;
    bool m_openRowHasText = false;
};

} // namespace morvane
