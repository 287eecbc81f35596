/*
 * Keeps the rows of one measurement file in file order and records a separate drawing order in
 * m_storedAt. addrow extends that order, sorty has DepthSorter compute a permutation, and reorder
 * composes it onto the recorded one. The name look-ups return a shared empty string for any
 * position out of range.
 */
#include "data/Dataset.h"

#include "base/TwoHalves.h"
#include "data/DepthSorter.h"
#include "data/TabFields.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace morvane {

void Dataset::addrow(const datarow& row) {
    if (row.anr <= 0) {
        return;
    }
    // The new row's storedRows index is the current size minus 1, since reihen keeps an empty
    // position 0, so it is drawn last. With no recorded order, file order already draws it last.
    if (!m_storedAt.empty()) {
        m_storedAt.push_back(static_cast<std::uint32_t>(m_reihen.size() - 1));
    }
    m_reihen.push_back(row);
    m_reihen.back().calc();
}

void Dataset::addrow(const datarow& row, std::string sampleName) {
    if (row.anr <= 0) {
        return;
    }
    if (!sampleName.empty() || !sampleNames.empty()) {
        // Rows added without a name (or read the quick way) are not in sampleNames yet.
        sampleNames.resize(m_reihen.size());
        sampleNames.push_back(std::move(sampleName));
    }
    addrow(row);
}

const std::string& Dataset::sampleName(std::int32_t i) const {
    static const std::string none;
    // A negative i wraps to a huge size and falls back to none.
    const auto position = static_cast<std::size_t>(i);
    return position < sampleNames.size() ? sampleNames[position] : none;
}

bool Dataset::hasNames() const {
    const auto named = [](const std::string& name) {
        return !name.empty();
    };
    return std::any_of(classNames.begin(), classNames.end(), named) ||
           std::any_of(sampleNames.begin(), sampleNames.end(), named);
}

void Dataset::getmenunames() {
    std::array<std::string_view, 5> fields{};
    splitTabFields(headline, fields);
    std::string* const names[] = {&a, &b, &c, &d};
    const char* const defaults[] = {"A", "B", "C", "D"};
    // Field 0 is skipped, and fields 1 to 4 name a to d.
    for (std::size_t i = 0; i < 4; ++i) {
        *names[i] = fields[i + 1].empty() ? defaults[i] : std::string(fields[i + 1]);
    }
}

void Dataset::sorty() {
    DepthSorter().sortByDepth(*this);
}

void Dataset::reorder(std::vector<std::uint32_t>& order) {
    // Both halves at once: for a million rows the look-ups into storedAt are scattered.
    bool firstInPlace = true;
    bool secondInPlace = true;
    inTwoHalves(order.size(), [&](std::size_t begin, std::size_t end) {
        bool inPlace = true;
        for (std::size_t p = begin; p < end; ++p) {
            if (!m_storedAt.empty()) {
                // Composes the new permutation with the recorded one: storedAt {2,0,1} with order
                // {1,2,0} gives {0,1,2}.
                order[p] = m_storedAt[order[p]];
            }
            inPlace = inPlace && order[p] == p;
        }
        (begin == 0 ? firstInPlace : secondInPlace) = inPlace;
    });
    const bool inPlace = firstInPlace && secondInPlace;
    m_storedAt.swap(order);
    // An identity order is dropped, so drawnIndex reads file positions directly.
    if (inPlace) {
        m_storedAt.clear();
    }
}

const std::string& Dataset::className(std::int32_t colour) const {
    static const std::string none;
    const auto index = static_cast<std::size_t>(colour);
    return colour >= 0 && index < classNames.size() ? classNames[index] : none;
}

} // namespace morvane
