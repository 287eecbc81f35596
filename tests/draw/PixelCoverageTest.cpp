#include "draw/PixelCoverage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>

namespace morvane {

// Random discs, rings and wide bands, thick in one patch, many reaching over the edges of odd-sized
// surfaces: the coverage reports a fresh pixel exactly when a plain set of the covered pixels does.
TEST(PixelCoverage, ReportsFreshPixelsAsAPlainSetOfPixelsDoes) {
    std::mt19937 random(9);
    for (const auto& [width, height] : {std::pair{70, 37}, std::pair{637, 486}, std::pair{1, 1}}) {
        PixelCoverage coverage;
        coverage.reset(width, height);
        std::set<std::pair<int, int>> covered;
        const std::vector<PixelCoverage::Stamp> shapes{
            PixelCoverage::Stamp(PixelShapes::shifted(PixelShapes::filledOval(12, 12), -6, -6)),
            PixelCoverage::Stamp(PixelShapes::framedOval(7, 7, 2, 1)),
            PixelCoverage::Stamp(PixelShapes::filledOval(3, 3)),
            PixelCoverage::Stamp({PixelRun{0, -40, 60}, PixelRun{2, 5, 6}})};
        int fresh = 0;
        for (int i = 0; i < 4000; ++i) {
            const auto& shape = shapes[static_cast<std::size_t>(i) % shapes.size()];
            const std::vector<PixelRun>& runs =
                i % 4 == 0   ? PixelShapes::shifted(PixelShapes::filledOval(12, 12), -6, -6)
                : i % 4 == 1 ? PixelShapes::framedOval(7, 7, 2, 1)
                : i % 4 == 2 ? PixelShapes::filledOval(3, 3)
                             : std::vector<PixelRun>{PixelRun{0, -40, 60}, PixelRun{2, 5, 6}};
            // Every other shape in a small patch, which fills its tiles: those then decide.
            const bool patch = i % 2 == 1 && width > 100;
            const int x = std::uniform_int_distribution<int>(patch ? 40 : -10,
                                                             patch ? 80 : width + 10)(random);
            const int y = std::uniform_int_distribution<int>(patch ? 20 : -10,
                                                             patch ? 50 : height + 10)(random);
            bool expected = false;
            for (const PixelRun& run : runs) {
                for (int column = x + run.left; column < x + run.right; ++column) {
                    const int row = y + run.y;
                    if (column >= 0 && column < width && row >= 0 && row < height) {
                        expected = covered.insert({column, row}).second || expected;
                    }
                }
            }
            ASSERT_EQ(coverage.add(shape, x, y), expected) << "shape " << i;
            fresh += expected;
        }
        EXPECT_GE(fresh, std::min(10, width * height));
    }
}

} // namespace morvane
