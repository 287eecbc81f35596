#include "data/DepthSorter.h"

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

// A depth gathered into its group: where it came from (low half) and its bucket within the group.
std::uint64_t groupedDepth(std::uint32_t index, std::uint32_t bucket) {
    return std::uint64_t{bucket} << 32 | index;
}
std::uint32_t indexOf(std::uint64_t grouped) {
    return static_cast<std::uint32_t>(grouped);
}
std::uint32_t bucketWithin(std::uint64_t grouped) {
    return static_cast<std::uint32_t>(grouped >> 32);
}

// Sorts the indices of one bucket by their keys; equal keys keep their order. True when two keys
// are equal.
bool sortBucket(const std::uint64_t* keys, std::uint32_t* order, std::size_t count) {
    bool tied = false;
    if (count > 32) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs(count);
        for (std::size_t i = 0; i < count; ++i) {
            pairs[i] = {keys[order[i]], order[i]};
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = 0; i < count; ++i) {
            order[i] = pairs[i].second;
            tied = tied || (i > 0 && pairs[i].first == pairs[i - 1].first);
        }
        return tied;
    }
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint32_t index = order[i];
        const std::uint64_t key = keys[index];
        std::size_t j = i;
        for (; j > 0 && keys[order[j - 1]] > key; --j) {
            order[j] = order[j - 1];
        }
        order[j] = index;
        tied = tied || (j > 0 && keys[order[j - 1]] == key);
    }
    return tied;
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
        m_counts = {};
        m_scratch = {};
        order = exchangeSortOrder(m_nanDepths);
        m_nanDepths = {};
        return true;
    }
    if (bucketSort(n, lowest, highest, order)) {
        if (m_bucketsTied) {
            orderTiedGroupsOfKeys(m_keys, order); // the keys stayed where they were
        }
        return true;
    }
    order.resize(n);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<std::uint64_t> keyScratch;
    std::vector<std::uint32_t> orderScratch;
    radixSortByKey(m_keys, order, keyScratch, orderScratch);
    if (hasEqualKeys()) {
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
    m_scratch.resize(n);
    std::uint64_t* const grouped = m_scratch.data();
    const auto distribute = [=](std::size_t begin, std::size_t end, std::uint32_t* places) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t bucket = buckets[i];
            const std::uint32_t target = places[bucket >> groupShift]++;
            grouped[target] = groupedDepth(static_cast<std::uint32_t>(i), bucket & bucketMask);
        }
    };
    both([&] { distribute(0, middle, firstPlaces); }, [&] { distribute(middle, n, secondPlaces); });
    // Group g now runs from where group g - 1 ended to secondPlaces[g]. The groups are split into
    // two runs of about n / 2 depths.
    std::size_t splitGroup = 0;
    while (splitGroup < groupCount && secondPlaces[splitGroup] < n / 2) {
        ++splitGroup;
    }
    const std::size_t bucketsPerGroup = std::size_t{bucketMask} + 1;
    bool firstTied = false;
    bool secondTied = false;
    const auto sortGroups = [&](std::size_t from, std::size_t to, bool& tied) {
        std::vector<std::uint32_t> bucketEnds(bucketsPerGroup);
        std::size_t start = from == 0 ? 0 : secondPlaces[from - 1];
        for (std::size_t group = from; group < to; ++group) {
            const std::size_t end = secondPlaces[group];
            tied =
                sortGroup(keys, grouped + start, order.data() + start, end - start, bucketEnds) ||
                tied;
            start = end;
        }
    };
    both([&] { sortGroups(0, splitGroup, firstTied); },
         [&] { sortGroups(splitGroup, groupCount, secondTied); });
    m_bucketsTied = firstTied || secondTied;
    return true;
}

// Sorts the `size` depths of one group, each with its bucket within the group, by bucket and
// within every bucket by key, into `sorted`. The keys are fetched ahead while the buckets are
// counted: by the time the buckets are sorted, the group's keys are in the cache. True when two
// depths are equal.
bool DepthSorter::sortGroup(const std::uint64_t* keys, const std::uint64_t* group,
                            std::uint32_t* sorted, std::size_t size,
                            std::vector<std::uint32_t>& bucketEnds) {
    // Few depths: one bucket sort of the whole group does.
    constexpr std::size_t fewDepths = 16;
    if (bucketEnds.size() == 1 || size <= fewDepths) {
        for (std::size_t i = 0; i < size; ++i) {
            sorted[i] = indexOf(group[i]);
        }
        return size > 1 && sortBucket(keys, sorted, size);
    }
    std::fill(bucketEnds.begin(), bucketEnds.end(), 0);
    for (std::size_t i = 0; i < size; ++i) {
        __builtin_prefetch(&keys[indexOf(group[i])]);
        ++bucketEnds[bucketWithin(group[i])];
    }
    std::uint32_t place = 0;
    for (std::uint32_t& bucket : bucketEnds) {
        place += std::exchange(bucket, place);
    }
    for (std::size_t i = 0; i < size; ++i) {
        sorted[bucketEnds[bucketWithin(group[i])]++] = indexOf(group[i]);
    }
    bool tied = false;
    std::uint32_t bucketStart = 0;
    for (const std::uint32_t bucketEnd : bucketEnds) {
        const std::uint32_t depths = bucketEnd - bucketStart;
        if (depths == 2) {
            // The most common crowd where depths are spread evenly: sorted in place.
            std::uint32_t* const pair = sorted + bucketStart;
            const std::uint64_t first = keys[pair[0]];
            const std::uint64_t second = keys[pair[1]];
            if (second < first) {
                std::swap(pair[0], pair[1]);
            }
            tied = tied || first == second;
        } else if (depths > 2) {
            tied = sortBucket(keys, sorted + bucketStart, depths) || tied;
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
