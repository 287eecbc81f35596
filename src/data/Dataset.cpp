#include "data/Dataset.h"

#include "data/DepthSorter.h"
#include "data/ExchangeSortOrder.h"
#include "data/TabFields.h"

#include <array>
#include <string_view>

namespace morvane {

void Dataset::addrow(const datarow& row) {
    if (row.anr <= 0) {
        return;
    }
    settle();
    m_reihen.push_back(row);
    m_reihen.back().calc();
}

void Dataset::getmenunames() {
    std::array<std::string_view, 5> fields{};
    splitTabFields(headline, fields);
    std::string* const names[] = {&a, &b, &c, &d};
    const char* const defaults[] = {"A", "B", "C", "D"};
    for (std::size_t i = 0; i < 4; ++i) {
        *names[i] = fields[i + 1].empty() ? defaults[i] : std::string(fields[i + 1]);
    }
}

void Dataset::sorty() {
    DepthSorter().sortByDepth(*this);
}

void Dataset::reorder(std::vector<std::uint32_t>& order) {
    bool inPlace = true;
    if (m_storedAt.empty()) {
        for (std::size_t p = 0; p < order.size(); ++p) {
            inPlace = inPlace && order[p] == p;
        }
    } else {
        for (std::size_t p = 0; p < order.size(); ++p) {
            order[p] = m_storedAt[order[p]];
            inPlace = inPlace && order[p] == p;
        }
    }
    m_storedAt.swap(order);
    if (inPlace) {
        m_storedAt.clear();
    }
}

void Dataset::moveRowsIntoPlace() const {
    applyOrder<datarow>(m_storedAt, m_reihen.data() + 1);
    m_storedAt.clear();
}

} // namespace morvane
