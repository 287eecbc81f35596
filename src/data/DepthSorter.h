#pragma once

#include "data/Dataset.h"
#include "data/ExchangeSortOrder.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace morvane {

// Sorts depths ascending into exactly the order of the classic exchange sort (ties and
// not-a-number depths included), by the cheapest way that is exact:
// - depths already in order (a redraw at the same angles) are found so in one pass and left;
// - otherwise the depths are bucket sorted in O(n) (buckets by value, each bucket sorted, so
//   equal depths keep their order); without equal depths every correct sort gives the one
//   permutation, and runs of equal depths are rearranged as the exchange sort leaves them;
// - infinite depths fall back to a radix sort, not-a-number depths go the way of
//   exchangeSortOrder, O(n log n).
// The buffers are kept, so a sorter that lives from drawing to drawing allocates nothing once
// they have grown to the data set's size.
class DepthSorter {
public:
    // Dataset::sorty: the rows by ascending y (a pending reordering, see Dataset::reorder).
    void sortByDepth(Dataset& data);

    // The order of the depths depth(0) .. depth(n - 1). False when the exchange sort would swap
    // nothing; otherwise true with `order` filled: position p receives the element at order[p].
    template <typename Depth>
    bool sortOrder(std::size_t n, Depth&& depth, std::vector<std::uint32_t>& order);

private:
    bool finishOrder(std::size_t n, double lowest, double highest, bool hasNaN,
                     std::vector<std::uint32_t>& order);
    bool bucketSort(std::size_t n, double lowest, double highest,
                    std::vector<std::uint32_t>& order);
    bool hasEqualKeys() const;

    std::vector<std::uint64_t> m_keys; // depth bits, ordered like the depths
    std::vector<std::uint64_t> m_keysScratch;
    std::vector<std::uint32_t> m_counts;
    std::vector<double> m_nanDepths; // only while not-a-number depths are sorted
};

template <typename Depth>
bool DepthSorter::sortOrder(std::size_t n, Depth&& depth, std::vector<std::uint32_t>& order) {
    if (n < 2) {
        return false;
    }
    m_keys.resize(n);
    bool inOrder = true;
    bool hasNaN = false;
    double previous = -INFINITY;
    double lowest = INFINITY;
    double highest = -INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        const double value = depth(i);
        if (std::isnan(value)) {
            hasNaN = true; // never compares: it does not break the order either
            m_keys[i] = 0;
            continue;
        }
        inOrder = inOrder && !(value < previous);
        previous = value;
        lowest = value < lowest ? value : lowest;
        highest = value > highest ? value : highest;
        m_keys[i] = orderedKey(value);
    }
    if (inOrder) {
        return false;
    }
    if (hasNaN) {
        m_nanDepths.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            m_nanDepths[i] = depth(i);
        }
    }
    return finishOrder(n, lowest, highest, hasNaN, order);
}

} // namespace morvane
