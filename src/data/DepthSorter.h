#pragma once

#include "base/TwoHalves.h"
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

    // The buffer of the keys, which is free between sorts: a caller may use it as working space
    // and lend it back before the next sort, so that the two need one buffer of 8 bytes a depth.
    std::vector<std::uint64_t> takeKeys() { return std::move(m_keys); }
    void lendKeys(std::vector<std::uint64_t> buffer) { m_keys = std::move(buffer); }
    // Likewise the sort's working space, which is free until the depths have been read: the
    // buffer of the depths themselves can serve, since sortOrder has read every depth before it
    // writes there.
    std::vector<std::uint64_t> takeScratch() { return std::move(m_scratch); }
    void lendScratch(std::vector<std::uint64_t> buffer) { m_scratch = std::move(buffer); }

private:
    // What one pass over a run of depths found; not-a-number depths are left out of all but
    // hasNaN.
    struct KeyScan {
        bool inOrder = true;
        bool hasNaN = false;
        bool any = false; // a depth that is a number
        double first = 0;
        double last = 0;
        double lowest = INFINITY;
        double highest = -INFINITY;

        void note(double value) {
            inOrder = inOrder && !(any && value < last);
            first = any ? first : value;
            any = true;
            last = value;
            lowest = value < lowest ? value : lowest;
            highest = value > highest ? value : highest;
        }
        // The scan of the run that directly follows this one.
        void append(const KeyScan& next) {
            inOrder = inOrder && next.inOrder && !(any && next.any && next.first < last);
            hasNaN = hasNaN || next.hasNaN;
            if (next.any) {
                first = any ? first : next.first;
                last = next.last;
                any = true;
            }
            lowest = next.lowest < lowest ? next.lowest : lowest;
            highest = next.highest > highest ? next.highest : highest;
        }
    };

    bool finishOrder(std::size_t n, double lowest, double highest, bool hasNaN,
                     std::vector<std::uint32_t>& order);
    bool bucketSort(std::size_t n, double lowest, double highest,
                    std::vector<std::uint32_t>& order);
    // Sorts one group of depths (grouped: index and bucket within the group) by bucket and by
    // key into `sorted`.
    static bool sortGroup(const std::uint64_t* keys, const std::uint64_t* grouped,
                          std::uint32_t* sorted, std::size_t size,
                          std::vector<std::uint32_t>& bucketEnds);
    bool hasEqualKeys() const;

    std::vector<std::uint64_t> m_keys;    // depth bits, ordered like the depths
    std::vector<std::uint64_t> m_scratch; // the depths grouped while bucket sorting
    std::vector<std::uint32_t> m_counts;
    bool m_bucketsTied = false;      // the bucket sort met equal depths
    std::vector<double> m_nanDepths; // only while not-a-number depths are sorted
};

template <typename Depth>
bool DepthSorter::sortOrder(std::size_t n, Depth&& depth, std::vector<std::uint32_t>& order) {
    if (n < 2) {
        return false;
    }
    m_keys.resize(n);
    const auto scan = [&](std::size_t begin, std::size_t end) {
        KeyScan result;
        for (std::size_t i = begin; i < end; ++i) {
            const double value = depth(i);
            if (std::isnan(value)) {
                result.hasNaN = true; // never compares: it does not break the order either
                m_keys[i] = 0;
                continue;
            }
            result.note(value);
            m_keys[i] = orderedKey(value);
        }
        return result;
    };
    KeyScan whole;
    if (n >= worthASecondThread) {
        KeyScan second;
        bothAtOnce([&] { whole = scan(0, n / 2); }, [&] { second = scan(n / 2, n); });
        whole.append(second);
    } else {
        whole = scan(0, n);
    }
    if (whole.inOrder) {
        return false;
    }
    if (whole.hasNaN) {
        m_nanDepths.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            m_nanDepths[i] = depth(i);
        }
    }
    return finishOrder(n, whole.lowest, whole.highest, whole.hasNaN, order);
}

} // namespace morvane
