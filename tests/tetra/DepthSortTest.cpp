/*
 * Checks the order in which Daten3D draws its points. After WinkelPosition and draw, the data
 * set's drawn order must equal test::exchangeSorted applied to the drawn order from before that
 * drawing, keyed by each row's y. The discs must also appear in exactly that order. The drawn
 * order persists in the data set between drawings, so every expectation is built from the order
 * read just before the drawing. Three data sources are used: rows built with many equal depths,
 * 3000 distinct random rows, and an example file. The file case also compares a copy laid out in
 * the last drawing order and checks that saving is unaffected.
 */
#include "TetraTestSupport.h"
#include "data/DepthSorter.h"
#include "data/MeasurementFile.h"
#include "draw/Grafik.h"
#include "support/PlainExchangeSort.h"
#include "support/RecordingGraphics.h"
#include "support/TestPaths.h"
#include "tetra/Daten3D.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>

namespace morvane {
namespace {

// Formats a colour the way RecordingGraphics records it, e.g. red as "ForeColor 255,0,0".
std::string colourCall(Color c) {
    return "ForeColor " + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
           std::to_string(c.blue());
}

// Many ties: small whole components (so that different rows share depths at the angles 0),
// duplicates of earlier rows in other colours, and a few rows of zeros (not-a-number depth).
std::shared_ptr<Dataset> rowsWithTies(std::mt19937& random, int count, bool withZeros) {
    auto data = std::make_shared<Dataset>();
    std::uniform_int_distribution<int> component(0, 3);
    std::uniform_int_distribution<int> colour(0, 15);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int anr = 1; anr <= count; ++anr) {
        datarow row;
        const int what = kind(random);
        // `kind` ranges 0 to 9. Values 0 to 3 copy a random earlier row (only once one exists), 4
        // makes an all-zero row when zeros are wanted, and the rest draw whole components 0 to 3.
        // `d` is 1 to 4 there, so those rows never sum to zero.
        if (what < 4 && data->anzahl() > 0) {
            row = data->row(std::uniform_int_distribution<int>(1, data->anzahl())(random));
        } else if (what == 4 && withZeros) {
            row.a = row.b = row.c = row.d = 0;
        } else {
            row.a = component(random);
            row.b = component(random);
            row.c = component(random);
            row.d = component(random) + 1;
        }
        // Number and colour are set after any copy, so every row has its own anr from 1 to count,
        // and a duplicate differs from its source only in these two fields.
        row.anr = anr;
        row.farbe = colour(random);
        data->addrow(row);
    }
    return data;
}

} // namespace

// Rows of equal depth are drawn in the order the exchange sort leaves them; the later covers
// the earlier. Each drawing starts from the order the previous one left.
TEST(DepthOrder, DiscsFollowThePlainExchangeSortAtThePresetAngles) {
    std::mt19937 random(20240611);
    // The last preset repeats the first, so the same angles are drawn again starting from the
    // order the other angles left.
    const std::array<std::array<int, 3>, 4> presets{
        {{0, 0, 0}, {73, 345, 34}, {55, 45, 90}, {0, 0, 0}}};
    for (int round = 0; round < 3; ++round) {
        Daten3D model;
        model.data = rowsWithTies(random, 1500, round == 0);
        // With lines and text off and kreisdicke 7, the only colour and oval calls are the 5-pixel
        // discs at u - 2, the 7-pixel rings at u - 3 and two closing black colour calls.
        model.showline = false;
        model.showtext = false;
        model.kreisdicke = 7;
        for (const auto& angles : presets) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", angles " << angles[0]
                                              << "," << angles[1] << "," << angles[2]);
            // Recorded before drawing, because the sort starts from this order.
            std::vector<int> before;
            for (std::int32_t i = 1; i <= model.data->anzahl(); ++i) {
                before.push_back(model.data->drawn(i).anr);
            }
            model.WinkelPosition(angles[0], angles[1], angles[2]);
            RecordingGraphics g(637, 486);
            model.draw(nullptr, g, 1);

            // After drawing, each row holds the x, y and z computed for these angles; rows are
            // looked up by anr because drawn and file order differ.
            std::map<int, const datarow*> byNumber;
            for (std::int32_t i = 1; i <= model.data->anzahl(); ++i) {
                byNumber[model.data->row(i).anr] = &model.data->row(i);
            }
            std::vector<std::pair<double, int>> keyed;
            for (int anr : before) {
                keyed.emplace_back(byNumber.at(anr)->y, anr);
            }
            const std::vector<int> expectedOrder = test::exchangeSorted(keyed);
            std::vector<int> actualOrder;
            for (std::int32_t i = 1; i <= model.data->anzahl(); ++i) {
                actualOrder.push_back(model.data->drawn(i).anr);
            }
            ASSERT_EQ(actualOrder, expectedOrder);

            std::vector<std::string> expectedDiscs;
            std::size_t ties = 0;
            for (std::size_t p = 0; p < expectedOrder.size(); ++p) {
                const datarow& row = *byNumber.at(expectedOrder[p]);
                // Counts neighbouring pairs in the expected order that share a depth; the bool
                // adds as 0 or 1.
                ties += p > 0 && row.y == byNumber.at(expectedOrder[p - 1])->y;
                // A NaN x marks a row that cannot be placed (e.g. all zeros); it takes its place
                // in the order but draws no disc.
                if (std::isnan(row.x)) {
                    continue;
                }
                // The screen position is the centre plus the scaled x (across) and z (down),
                // truncated to int.
                const int u = static_cast<int>(model.CenterX + row.x * model.ScaleFactor);
                const int v = static_cast<int>(model.CenterY + row.z * model.ScaleFactor);
                expectedDiscs.push_back(colourCall(Grafik::GetFarbe(row.farbe)));
                expectedDiscs.push_back("FillOval " + std::to_string(u - 2) + "," +
                                        std::to_string(v - 2) + ",5,5");
                expectedDiscs.push_back("ForeColor 0,0,0");
                expectedDiscs.push_back("DrawOval " + std::to_string(u - 3) + "," +
                                        std::to_string(v - 3) + ",7,7");
            }
            // Requires more than 300 ties so that the result really checks the ordering of equal
            // depths.
            EXPECT_GT(ties, 300u);                      // the case is about ties
            expectedDiscs.push_back("ForeColor 0,0,0"); // end of the points
            expectedDiscs.push_back("ForeColor 0,0,0"); // credit line
            EXPECT_EQ(test::callsOf(g, {"ForeColor", "FillOval", "DrawOval"}), expectedDiscs);
        }
    }
}

TEST(DepthOrder, DistinctDepthsOfManyRowsAtThePresetAngles) {
    // Random real compositions: no two depths alike, the radix path of every drawing.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> value(0, 100);
    auto data = std::make_shared<Dataset>();
    // Real values from 0 to 100 make equal depths practically impossible, so only the ordering of
    // distinct keys is checked.
    for (int anr = 1; anr <= 3000; ++anr) {
        datarow row;
        row.anr = anr;
        row.a = value(random);
        row.b = value(random);
        row.c = value(random);
        row.d = value(random);
        data->addrow(row);
    }
    Daten3D model;
    model.data = data;
    for (const auto& angles : {std::array<int, 3>{0, 0, 0}, std::array<int, 3>{73, 345, 34},
                               std::array<int, 3>{55, 45, 90}}) {
        // The model keeps one data set across the three angles, so each drawing starts from the
        // order the previous one left.
        std::vector<int> before;
        for (std::int32_t i = 1; i <= data->anzahl(); ++i) {
            before.push_back(data->drawn(i).anr);
        }
        model.WinkelPosition(angles[0], angles[1], angles[2]);
        RecordingGraphics g(637, 486);
        model.draw(nullptr, g, 1);
        std::map<int, double> depth;
        for (std::int32_t i = 1; i <= data->anzahl(); ++i) {
            depth[data->row(i).anr] = data->row(i).y;
        }
        std::vector<std::pair<double, int>> keyed;
        for (int anr : before) {
            keyed.emplace_back(depth.at(anr), anr);
        }
        std::vector<int> actual;
        for (std::int32_t i = 1; i <= data->anzahl(); ++i) {
            actual.push_back(data->drawn(i).anr);
        }
        ASSERT_EQ(actual, test::exchangeSorted(keyed));
    }
}

// The rows keep the file's order while each drawing starts from the order the last one left:
// every drawing equals that of the same rows laid out in the last drawing order, as drawings
// once left them, and saving writes the file as it was read.
TEST(DepthOrder, DrawingsFollowTheLastDrawingOrderWhileTheRowsKeepTheFileOrder) {
    const std::string text = test::readBytes(test::examplesDir() / "gesteine.txt");
    Daten3D kept;
    kept.data = MeasurementFile::parse(text);
    ASSERT_TRUE(kept.data);
    for (const auto& angles : {std::array<int, 3>{0, 0, 0}, std::array<int, 3>{73, 345, 34},
                               std::array<int, 3>{55, 45, 90}, std::array<int, 3>{56, 45, 90},
                               std::array<int, 3>{0, 0, 0}}) {
        // A fresh data set holding kept's rows in its current drawn order, with the same headline
        // and menu names. Identical calls show that a drawing depends on the last drawing order
        // and not on the file order.
        Daten3D laidOut;
        laidOut.data = std::make_shared<Dataset>();
        laidOut.data->headline = kept.data->headline;
        laidOut.data->getmenunames();
        for (std::int32_t i = 1; i <= kept.data->anzahl(); ++i) {
            laidOut.data->addrow(kept.data->drawn(i));
        }
        RecordingGraphics keptDrawing(637, 486);
        RecordingGraphics laidOutDrawing(637, 486);
        kept.WinkelPosition(angles[0], angles[1], angles[2]);
        laidOut.WinkelPosition(angles[0], angles[1], angles[2]);
        kept.draw(nullptr, keptDrawing, 1);
        laidOut.draw(nullptr, laidOutDrawing, 1);
        ASSERT_EQ(keptDrawing.calls, laidOutDrawing.calls) << angles[0] << "," << angles[1];
    }
    // After these drawings, the first row drawn is no longer the first row of the file, while row
    // order itself is unchanged.
    EXPECT_NE(kept.data->drawn(1).anr, kept.data->row(1).anr);
    // Saving after the drawings gives the same text as saving a fresh parse, so drawing does not
    // change what is written.
    EXPECT_EQ(MeasurementFile::serialise(*kept.data),
              MeasurementFile::serialise(*MeasurementFile::parse(text)));
}

} // namespace morvane
