#include "data/DepthSorter.h"

#include "base/TwoHalves.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

namespace morvane {
namespace {

// The double that orderedKey made the key of.
double depthOf(std::uint64_t key) {
    constexpr std::uint64_t signBit = 0x8000000000000000ULL;
    return std::bit_cast<double>((key & signBit) != 0 ? key & ~signBit : ~key);
}

bool hasEqualNeighbours(const std::uint64_t* keys, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        if (keys[i] == keys[i - 1]) {
            return true;
        }
    }
    return false;
}

// Sorts one bucket by key; equal keys keep their order. True when two keys are equal.
bool sortBucket(std::uint64_t* keys, std::uint32_t* order, std::size_t count) {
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
        return hasEqualNeighbours(keys, count);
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
    return hasEqualNeighbours(keys, count);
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
        m_orderScratch = {};
        m_bucketsScratch = {};
        order = exchangeSortOrder(m_nanDepths);
        m_nanDepths = {};
        return true;
    }
    bool tied = false;
    if (bucketSort(n, lowest, highest, order)) {
        tied = m_bucketsTied;
    } else {
        order.resize(n);
        std::iota(order.begin(), order.end(), 0u);
        radixSortByKey(m_keys, order, m_keysScratch, m_orderScratch);
        tied = hasEqualKeys();
    }
    if (tied) {
        orderTiedGroups(m_keys, order, n);
    }
    return true;
}

// Buckets by value: the bucket number grows with the depth (every step of it rounds monotonely),
// so bucket after bucket, each sorted, gives all depths in order; stable passes into the buckets
// keep equal depths in their order. About two depths share a bucket where they are spread
// evenly; a crowded bucket is sorted in O(k log k). False, with nothing done, when the range is
// not finite (infinite depths): the radix sort takes those.
//
// The depths go into their buckets in two stable passes, so that each pass writes to few places
// at once and stays within the processor's caches: first into about a thousand groups of
// neighbouring buckets, then, group by group, into the buckets themselves. Equal depths share a
// bucket, so equal neighbours within the sorted buckets are all the ties there are.
//
// Large sets are sorted on two threads: each places one half of the depths into the groups (the
// first half's depths go first within every group, which keeps the order of equal ones), then
// each sorts the groups of one half of the places.
bool DepthSorter::bucketSort(std::size_t n, double lowest, double highest,
                             std::vector<std::uint32_t>& order) {
    const std::size_t bucketCount = std::bit_ceil(std::max<std::size_t>(n / 2, 1));
    const double scale = static_cast<double>(bucketCount) / (highest - lowest);
    if (!std::isfinite(highest - lowest) || !std::isfinite(scale) || !(scale > 0)) {
        return false;
    }
    const auto bucketOf = [lowest, scale, bucketCount](std::uint64_t key) {
        const double offset = (depthOf(key) - lowest) * scale;
        return static_cast<std::uint32_t>(
            std::min(static_cast<std::size_t>(offset), bucketCount - 1));
    };
    // Within a group, a bucket's number fits 16 bits.
    constexpr std::size_t fewestGroups = 1024;
    const std::size_t groupCount = std::min(bucketCount, std::max(fewestGroups, bucketCount >> 16));
    const int groupShift = std::countr_zero(bucketCount / groupCount);
    const auto bucketMask = static_cast<std::uint32_t>(bucketCount / groupCount - 1);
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
    // Until the groups are sorted, `order` holds every depth's bucket. m_counts: the first half's
    // counts, then the second half's; afterwards where each half's next depth of a group goes.
    order.resize(n);
    m_counts.assign(2 * groupCount, 0);
    std::uint32_t* const firstPlaces = m_counts.data();
    std::uint32_t* const secondPlaces = m_counts.data() + groupCount;
    const std::uint64_t* const keys = m_keys.data();
    std::uint32_t* const buckets = order.data();
    const auto count = [=](std::size_t begin, std::size_t end, std::uint32_t* counts) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t bucket = bucketOf(keys[i]);
            buckets[i] = bucket;
            ++counts[bucket >> groupShift];
        }
    };
    both([&] { count(0, middle, firstPlaces); }, [&] { count(middle, n, secondPlaces); });
    std::uint32_t place = 0;
    for (std::size_t group = 0; group < groupCount; ++group) {
        const std::uint32_t first = firstPlaces[group];
        const std::uint32_t second = secondPlaces[group];
        firstPlaces[group] = place;
        secondPlaces[group] = place + first;
        place += first + second;
    }
    m_keysScratch.resize(n);
    m_orderScratch.resize(n);
    m_bucketsScratch.resize(n);
    const GroupedDepths grouped{m_keysScratch.data(), m_orderScratch.data(),
                                m_bucketsScratch.data()};
    const auto distribute = [=](std::size_t begin, std::size_t end, std::uint32_t* places) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t bucket = buckets[i];
            const std::uint32_t target = places[bucket >> groupShift]++;
            grouped.keys[target] = keys[i];
            grouped.order[target] = static_cast<std::uint32_t>(i);
            grouped.buckets[target] = static_cast<std::uint16_t>(bucket & bucketMask);
        }
    };
    both([&] { distribute(0, middle, firstPlaces); }, [&] { distribute(middle, n, secondPlaces); });
    // Group g now runs from where group g - 1 ended to secondPlaces[g]. The groups are split into
    // two runs of about n / 2 depths.
    std::size_t splitGroup = 0;
    while (splitGroup < groupCount && secondPlaces[splitGroup] < n / 2) {
        ++splitGroup;
    }
    const SortedDepths sorted{m_keys.data(), order.data()};
    const std::size_t bucketsPerGroup = std::size_t{bucketMask} + 1;
    bool firstTied = false;
    bool secondTied = false;
    const auto sortGroups = [&](std::size_t from, std::size_t to, bool& tied) {
        std::vector<std::uint32_t> bucketEnds(bucketsPerGroup);
        std::size_t start = from == 0 ? 0 : secondPlaces[from - 1];
        for (std::size_t group = from; group < to; ++group) {
            const std::size_t end = secondPlaces[group];
            tied =
                sortGroup(grouped.from(start), sorted.from(start), end - start, bucketEnds) || tied;
            start = end;
        }
    };
    both([&] { sortGroups(0, splitGroup, firstTied); },
         [&] { sortGroups(splitGroup, groupCount, secondTied); });
    m_bucketsTied = firstTied || secondTied;
    return true;
}

// Sorts `size` depths of one group, each with its bucket within the group, by bucket and within
// every bucket by key. True when two depths are equal.
bool DepthSorter::sortGroup(GroupedDepths group, SortedDepths sorted, std::size_t size,
                            std::vector<std::uint32_t>& bucketEnds) {
    // Few depths: one bucket sort of the whole group does.
    constexpr std::size_t fewDepths = 16;
    if (bucketEnds.size() == 1 || size <= fewDepths) {
        std::copy(group.keys, group.keys + size, sorted.keys);
        std::copy(group.order, group.order + size, sorted.order);
        return size > 1 && sortBucket(sorted.keys, sorted.order, size);
    }
    std::fill(bucketEnds.begin(), bucketEnds.end(), 0);
    for (std::size_t i = 0; i < size; ++i) {
        ++bucketEnds[group.buckets[i]];
    }
    std::uint32_t place = 0;
    for (std::uint32_t& bucket : bucketEnds) {
        place += std::exchange(bucket, place);
    }
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t target = bucketEnds[group.buckets[i]]++;
        sorted.keys[target] = group.keys[i];
        sorted.order[target] = group.order[i];
    }
    bool tied = false;
    std::uint32_t bucketStart = 0;
    for (const std::uint32_t bucketEnd : bucketEnds) {
        const std::uint32_t depths = bucketEnd - bucketStart;
        if (depths == 2) {
            // The most common crowd where depths are spread evenly: sorted in place.
            std::uint64_t* const key = sorted.keys + bucketStart;
            if (key[1] < key[0]) {
                std::swap(key[0], key[1]);
                std::swap(sorted.order[bucketStart], sorted.order[bucketStart + 1]);
            }
            tied = tied || key[0] == key[1];
        } else if (depths > 2) {
            tied =
                sortBucket(sorted.keys + bucketStart, sorted.order + bucketStart, depths) || tied;
        }
        bucketStart = bucketEnd;
    }
    return tied;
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
