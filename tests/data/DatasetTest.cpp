/*
 * Checks Dataset's row store through its public calls: addrow keeps only rows with a positive
 * sample number and fills in their shares, getmenunames takes the component names from the header
 * line, and sorty reorders only the drawing order. Rows are read back 1-based, through row in file
 * order and through drawn in drawing order, so each test adds rows and then reads one or both
 * views.
 */
#include "data/Dataset.h"

#include <gtest/gtest.h>

namespace morvane {

TEST(Dataset, AddrowDropsRowsWithoutPositiveSampleNumber) {
    Dataset data;
    for (int anr : {3, 0, -2, 7}) {
        datarow row;
        row.anr = anr;
        row.a = 2;
        row.b = 2;
        data.addrow(row);
    }
    // Of the sample numbers 3, 0, -2 and 7, only 3 and 7 are kept, in the order they were added.
    ASSERT_EQ(data.anzahl(), 2);
    EXPECT_EQ(data.row(1).anr, 3);
    EXPECT_EQ(data.row(2).anr, 7);
    // RelA is a over the sum of the four components, so 2 / (2 + 2) gives 0.5 only if the unset c
    // and d count as zero.
    EXPECT_EQ(data.row(2).RelA, 0.5);    // normalised on adding
    EXPECT_EQ(data.reihen().size(), 3u); // position 0 stays empty
}

struct HeaderCase {
    const char* headline;
    const char* names[4];
};

void PrintTo(const HeaderCase& headerCase, std::ostream* out) {
    *out << headerCase.names[0];
}

class ComponentNames : public ::testing::TestWithParam<HeaderCase> {};

// An empty field or a field past the end falls back to its letter, surrounding spaces are kept,
// and fields after the fifth are ignored.
TEST_P(ComponentNames, ComeFromHeaderFieldsTwoToFive) {
    Dataset data;
    data.headline = GetParam().headline;
    data.getmenunames();
    EXPECT_EQ(data.a, GetParam().names[0]);
    EXPECT_EQ(data.b, GetParam().names[1]);
    EXPECT_EQ(data.c, GetParam().names[2]);
    EXPECT_EQ(data.d, GetParam().names[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ComponentNames,
    ::testing::Values(HeaderCase{"Nr\tSiO2\tAl2O3\tFeO\tMgO", {"SiO2", "Al2O3", "FeO", "MgO"}},
                      HeaderCase{"Nr\tSiO2\t\tMgO", {"SiO2", "B", "MgO", "D"}},
                      HeaderCase{"no tabs at all", {"A", "B", "C", "D"}},
                      HeaderCase{"", {"A", "B", "C", "D"}},
                      HeaderCase{"Nr\t a \tb\tc\td\tFarbe\textra", {" a ", "b", "c", "d"}},
                      HeaderCase{"Nr\tx\ty\t", {"x", "y", "C", "D"}}),
    [](const auto& testInfo) { return "Header" + std::to_string(testInfo.index); });

// Numbers the rows 1, 2, 3 and so on in the given order, sorts them, and returns the depths in
// drawing order; an empty list must give an empty result.
std::vector<double> depthsAfterSort(std::initializer_list<double> ys) {
    Dataset data;
    int anr = 1;
    for (double y : ys) {
        datarow row;
        row.anr = anr++;
        row.y = y;
        data.addrow(row);
    }
    data.sorty();
    std::vector<double> result;
    for (int i = 1; i <= data.anzahl(); ++i) {
        result.push_back(data.drawn(i).y);
    }
    return result;
}

TEST(Dataset, SortyOrdersByAscendingDepth) {
    EXPECT_EQ(depthsAfterSort({3, 1, 2}), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(depthsAfterSort({}), std::vector<double>{});
    EXPECT_EQ(depthsAfterSort({5}), std::vector<double>{5});
}

TEST(Dataset, SortyOrdersTheDrawingAndKeepsTheFileOrderAndTheChangeState) {
    Dataset data;
    for (int anr : {1, 2, 3}) {
        datarow row;
        row.anr = anr;
        row.farbe = anr * 10;
        row.y = -anr;
        data.addrow(row);
    }
    data.changed = 1;
    data.sorty();
    EXPECT_EQ(data.drawn(1).anr, 3);
    EXPECT_EQ(data.drawn(1).farbe, 30);
    EXPECT_EQ(data.drawn(3).anr, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(data.row(i).anr, i);
    }
    EXPECT_EQ(data.changed, 1);

    // A row appended after a sort is drawn last; a second sort starts from the last drawing
    // order, as the exchange sort of the drawn rows would.
    datarow added;
    added.anr = 4;
    added.y = -2;
    data.addrow(added);
    EXPECT_EQ(data.row(4).anr, 4);
    EXPECT_EQ(data.drawn(4).anr, 4);
    data.sorty();
    std::vector<int> drawn;
    for (int i = 1; i <= 4; ++i) {
        drawn.push_back(data.drawn(i).anr);
    }
    // The depths are -3, -2 and -1 for samples 3, 2 and 1, and -2 for sample 4; in the tie of 2
    // and 4, sample 2 stays first because it came first in the last drawing order.
    EXPECT_EQ(drawn, (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(data.row(2).anr, 2);
}

} // namespace morvane
