/*
 * Keeps a sheet as one text buffer, with the end offset of every cell and the index of every row's
 * first cell. Cells are appended to an open row, which endRow either commits or, when all its
 * cells are empty, rolls back.
 */
#include "tables/Sheet.h"

#include <algorithm>

namespace morvane {

std::size_t Sheet::cellCount(std::size_t row) const {
    const std::size_t end =
        row + 1 < m_rowFirstCell.size() ? m_rowFirstCell[row + 1] : m_openRowFirstCell;
    return end - m_rowFirstCell[row];
}

std::string_view Sheet::cell(std::size_t row, std::size_t column) const {
    if (row >= m_rowFirstCell.size() || column >= cellCount(row)) {
        return {};
    }
    const std::size_t index = m_rowFirstCell[row] + column;
    // e.g. for cells "ab", "", "c", m_text is "abc" and m_cellEnd is 2, 2, 3; cell 2 then spans
    // from 2 to 3.
    const std::size_t begin = index == 0 ? 0 : m_cellEnd[index - 1];
    return std::string_view(m_text).substr(begin, m_cellEnd[index] - begin);
}

void Sheet::addCell(std::string_view text) {
    m_text.append(text);
    m_cellEnd.push_back(m_text.size());
    m_openRowHasText = m_openRowHasText || !text.empty();
}

void Sheet::endRow() {
    if (!m_openRowHasText) {
        // Nothing but empty cells: forget them.
        const std::size_t begin = m_openRowFirstCell == 0 ? 0 : m_cellEnd[m_openRowFirstCell - 1];
        // Text and offsets go back to where the open row began, so the next row reuses the same
        // positions.
        m_text.resize(begin);
        m_cellEnd.resize(m_openRowFirstCell);
        return;
    }
    m_rowFirstCell.push_back(m_openRowFirstCell);
    // Only committed rows widen columnCount; dropped rows never count.
    m_columnCount = std::max(m_columnCount, m_cellEnd.size() - m_openRowFirstCell);
    m_openRowFirstCell = m_cellEnd.size();
    m_openRowHasText = false;
}

void Sheet::reserve(std::size_t textBytes, std::size_t cells) {
    m_text.reserve(textBytes);
    m_cellEnd.reserve(cells);
}

} // namespace morvane
