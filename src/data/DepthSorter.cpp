#include "data/DepthSorter.h"

#include "base/TwoHalves.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace morvane {
namespace {

// The double that orderedKey made the key of.
double depthOf(std::uint64_t key) {
    constexpr std::uint64_t signBit = 0x8000000000000000ULL;
    return std::bit_cast<double>((key & signBit) != 0 ? key & ~signBit : ~key);
}

// Sorts one bucket by key; equal keys keep their order.
void sortBucket(std::uint64_t* keys, std::uint32_t* order, std::size_t count) {
    if (count > 32) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs(count);
        for (std::size_t i = 0; i < count; ++i) {
            pairs[i] = {keys[i], order[i]};
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = 0; i < count; ++i) {
            keys[i] = pairs[i].first;
            order[i] = pairs[i].second;
        }
        return;
    }
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint64_t key = keys[i];
        const std::uint32_t index = order[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > key; --j) {
            keys[j] = keys[j - 1];
            order[j] = order[j - 1];
        }
        keys[j] = key;
        order[j] = index;
    }
}

} // namespace

void DepthSorter::sortByDepth(Dataset& data) {
    const std::span<const datarow> rows = data.storedRows();
    const std::span<const std::uint32_t> storedAt = data.storedAt();
    std::vector<std::uint32_t> order;
    const bool moved =
        storedAt.empty()
            ? sortOrder(
                  rows.size(), [&](std::size_t p) { return rows[p].y; }, order)
            : sortOrder(
                  rows.size(), [&](std::size_t p) { return rows[storedAt[p]].y; }, order);
    if (moved) {
        data.reorder(order);
    }
}

bool DepthSorter::finishOrder(std::size_t n, double lowest, double highest, bool hasNaN,
                              std::vector<std::uint32_t>& order) {
    if (hasNaN) {
        // Not-a-number depths stay where they are, which the exact order of the exchange sort
        // handles. The sorting buffers are given back first: it needs room of its own.
        m_keys = {};
        m_keysScratch = {};
        m_counts = {};
        order = exchangeSortOrder(m_nanDepths);
        m_nanDepths = {};
        return true;
    }
    if (!bucketSort(n, lowest, highest, order)) {
        order.resize(n);
        std::iota(order.begin(), order.end(), 0u);
        std::vector<std::uint32_t> orderScratch;
        radixSortByKey(m_keys, order, m_keysScratch, orderScratch);
    }
    if (hasEqualKeys()) {
        orderTiedGroups(m_keys, order, n);
    }
    return true;
}

// Buckets by value: the bucket number grows with the depth (every step of it rounds monotonely),
// so bucket after bucket, each sorted, gives all depths in order; a stable pass into the buckets
// keeps equal depths in their order. About two depths share a bucket where they are spread
// evenly; a crowded bucket is sorted in O(k log k). False, with nothing done, when the range is
// not finite (infinite depths): the radix sort takes those.
//
// Large sets are sorted on two threads: each counts and places one half of the depths (the
// first half's depths go first within every bucket, which keeps the order of equal ones), then
// each sorts the buckets of one half of the places.
bool DepthSorter::bucketSort(std::size_t n, double lowest, double highest,
                             std::vector<std::uint32_t>& order) {
    const std::size_t bucketCount = std::bit_ceil(std::max<std::size_t>(n / 2, 1));
    const double scale = static_cast<double>(bucketCount) / (highest - lowest);
    if (!std::isfinite(highest - lowest) || !std::isfinite(scale) || !(scale > 0)) {
        return false;
    }
    const auto bucketOf = [&](std::uint64_t key) {
        const double offset = (depthOf(key) - lowest) * scale;
        return std::min(static_cast<std::size_t>(offset), bucketCount - 1);
    };
    const bool split = n >= worthASecondThread;
    const std::size_t middle = split ? n / 2 : n;
    const auto both = [split](auto&& first, auto&& second) {
        if (split) {
            bothAtOnce(first, second);
        } else {
            first();
            second();
        }
    };
    // m_counts: the first half's counts, then the second half's; afterwards where each half's
    // next depth of a bucket goes.
    m_counts.assign(2 * bucketCount, 0);
    std::uint32_t* const firstPlaces = m_counts.data();
    std::uint32_t* const secondPlaces = m_counts.data() + bucketCount;
    const auto count = [&](std::size_t begin, std::size_t end, std::uint32_t* counts) {
        for (std::size_t i = begin; i < end; ++i) {
            ++counts[bucketOf(m_keys[i])];
        }
    };
    both([&] { count(0, middle, firstPlaces); }, [&] { count(middle, n, secondPlaces); });
    std::uint32_t place = 0;
    for (std::size_t bucket = 0; bucket < bucketCount; ++bucket) {
        const std::uint32_t first = firstPlaces[bucket];
        const std::uint32_t second = secondPlaces[bucket];
        firstPlaces[bucket] = place;
        secondPlaces[bucket] = place + first;
        place += first + second;
    }
    m_keysScratch.resize(n);
    order.resize(n);
    const auto distribute = [&](std::size_t begin, std::size_t end, std::uint32_t* places) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint64_t key = m_keys[i];
            const std::uint32_t target = places[bucketOf(key)]++;
            m_keysScratch[target] = key;
            order[target] = static_cast<std::uint32_t>(i);
        }
    };
    both([&] { distribute(0, middle, firstPlaces); }, [&] { distribute(middle, n, secondPlaces); });
    // Bucket b now runs from where bucket b - 1 ended to secondPlaces[b]. The buckets are split
    // into two runs of about n / 2 depths.
    std::size_t splitBucket = 0;
    while (splitBucket < bucketCount && secondPlaces[splitBucket] < n / 2) {
        ++splitBucket;
    }
    const auto sortBuckets = [&](std::size_t from, std::size_t to) {
        std::size_t start = from == 0 ? 0 : secondPlaces[from - 1];
        for (std::size_t bucket = from; bucket < to; ++bucket) {
            const std::size_t end = secondPlaces[bucket];
            if (end - start > 1) {
                sortBucket(m_keysScratch.data() + start, order.data() + start, end - start);
            }
            start = end;
        }
    };
    both([&] { sortBuckets(0, splitBucket); }, [&] { sortBuckets(splitBucket, bucketCount); });
    m_keys.swap(m_keysScratch);
    return true;
}

bool DepthSorter::hasEqualKeys() const {
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        if (m_keys[i] == m_keys[i - 1]) {
            return true;
        }
    }
    return false;
}

} // namespace morvane
