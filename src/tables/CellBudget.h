#pragma once

#include <cstddef>

namespace morvane::Workbook {

// What the cells of a workbook may take in memory. Repeated cells (ODS) and shared strings
// (XLSX) let a file of a few hundred bytes describe billions of cells; real workbooks store
// every cell with more bytes of XML than its text takes spread out. So the cells may take a
// fixed allowance plus a multiple of the XML unpacked so far, and reading stops beyond that.
class CellBudget {
public:
    static constexpr std::size_t allowance = std::size_t{64} << 20;
    static constexpr std::size_t perInflatedByte = 8;
    // A cell's bookkeeping beside its text: its end in the sheet's text, its share of a row.
    static constexpr std::size_t perCell = 16;

    // inflatedTotal: the running count of bytes unpacked from the archive.
    explicit CellBudget(const std::size_t& inflatedTotal) : m_inflatedTotal(inflatedTotal) {}

    // Takes `cells` cells of `textBytes` bytes of text in all; false once over the budget.
    bool spend(std::size_t textBytes, std::size_t cells = 1);

private:
    const std::size_t& m_inflatedTotal;
    std::size_t m_spent = 0;
};

} // namespace morvane::Workbook
