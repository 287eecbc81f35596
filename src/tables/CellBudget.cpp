/*
 * Charges cells against an allowance that grows with the bytes unpacked so far.
 */
#include "tables/CellBudget.h"

namespace morvane::Workbook {

bool CellBudget::spend(std::size_t textBytes, std::size_t cells) {
    m_spent += textBytes + cells * perCell;
    return m_spent <= allowance + perInflatedByte * m_inflatedTotal;
}

} // namespace morvane::Workbook
