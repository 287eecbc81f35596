#include "data/DepthSorter.h"

#include "support/PlainExchangeSort.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace morvane {

// The sorter on depths given directly: distinct depths (radix path), many ties, not-a-number,
// signed zeros, infinities, sequences already in order with not-a-number in between, and
// distinct depths with a single not-a-number.
TEST(DepthSorter, SorterMatchesThePlainExchangeSortOnEveryKindOfDepth) {
    std::mt19937 random(77);
    const double specials[] = {std::nan(""), -0.0, 0.0, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    DepthSorter sorter; // reused, as a model reuses it from drawing to drawing
    for (int round = 0; round < 500; ++round) {
        const int kind = round % 5;
        const int count = std::uniform_int_distribution<int>(0, 300)(random);
        Dataset data;
        std::vector<std::pair<double, int>> keyed;
        for (int anr = 1; anr <= count; ++anr) {
            datarow row;
            row.anr = anr;
            if (kind == 0) {
                row.y = std::uniform_real_distribution<double>(-2, 2)(random);
            } else if (kind == 1) {
                row.y = std::uniform_int_distribution<int>(-3, 3)(random) * 0.25;
            } else if (kind == 2) {
                const bool special = std::uniform_int_distribution<int>(0, 4)(random) == 0;
                row.y = special ? specials[std::uniform_int_distribution<int>(0, 4)(random)]
                                : std::uniform_int_distribution<int>(-3, 3)(random) * 0.5;
            } else if (kind == 3) {
                const bool special = std::uniform_int_distribution<int>(0, 5)(random) == 0;
                row.y = special ? std::nan("") : anr * 0.001;
            } else {
                row.y = anr == count / 2 ? std::nan("")
                                         : std::uniform_real_distribution<double>(-2, 2)(random);
            }
            data.reihen().push_back(row);
            keyed.emplace_back(row.y, anr);
        }
        Dataset reference = data;
        reference.sorty();
        sorter.sortByDepth(data);
        const std::vector<int> expected = test::exchangeSorted(keyed);
        std::vector<int> actual;
        for (std::int32_t i = 1; i <= data.anzahl(); ++i) {
            actual.push_back(data.drawn(i).anr);
            ASSERT_EQ(data.drawn(i).anr, reference.drawn(i).anr);
        }
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

// Sets large enough for the two-thread passes and for buckets grouped in two stages: evenly
// spread depths, depths crowded into a narrow range with a few far away (crowded groups and
// buckets), and depths on a coarse grid (ties in every bucket). Compared with the exact order
// computed the slow way.
TEST(DepthSorter, LargeSetsMatchTheExchangeSortOrder) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> spread(-1.7, 1.7);
    std::uniform_real_distribution<double> narrow(0.25, 0.2500001);
    std::uniform_int_distribution<int> grid(-500, 500);
    std::uniform_int_distribution<int> tenth(0, 9);
    const std::vector<std::function<double()>> kinds = {
        [&] { return spread(random); },
        [&] { return tenth(random) == 0 ? spread(random) : narrow(random); },
        [&] { return grid(random) / 256.0; },
    };
    DepthSorter sorter;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        for (const int count : {3000, 200'000}) {
            std::vector<double> depths(static_cast<std::size_t>(count));
            Dataset data;
            for (int anr = 1; anr <= count; ++anr) {
                datarow row;
                row.anr = anr;
                row.y = kinds[kind]();
                depths[static_cast<std::size_t>(anr - 1)] = row.y;
                data.reihen().push_back(row);
            }
            sorter.sortByDepth(data);
            const std::vector<std::uint32_t> expected = exchangeSortOrder(depths);
            for (std::int32_t i = 1; i <= data.anzahl(); ++i) {
                ASSERT_EQ(data.drawn(i).anr, expected[static_cast<std::size_t>(i - 1)] + 1)
                    << "kind " << kind << ", " << count << " rows, position " << i;
            }
        }
    }
}

} // namespace morvane
