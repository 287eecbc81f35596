/*
 * Tests the legend's layout and drawing against a recording graphics surface that logs each call
 * as text. legendWith fills every colour slot from the palette but sets descriptions only for the
 * chosen indices, so each test decides which entries exist. CalcLegende is called first to size
 * and place the legend within the bounds passed in. Its layout then goes to DrawLegende, and
 * clearing the recorded calls in between leaves only the drawing calls to compare.
 */
#include "movie/Legend.h"

#include "draw/Grafik.h"
#include "support/RecordingGraphics.h"

#include <gtest/gtest.h>

namespace morvane::movie {
namespace {

// The recording surface measures 6 pixels per character at the default size, lines 15 high.
Legend legendWith(std::initializer_list<std::pair<int, const char*>> entries,
                  LegendPosition position) {
    Legend legend;
    // Every slot gets a colour, so only a non-empty description decides whether an entry is shown.
    for (int i = 0; i < legendEntries; ++i) {
        legend.Farbe[static_cast<std::size_t>(i)] = Grafik::GetFarbe(i);
    }
    for (const auto& [index, text] : entries) {
        legend.Beschreibung[static_cast<std::size_t>(index)] = text;
    }
    legend.position = position;
    return legend;
}

TEST(Legend, EachPositionPlacesTheLegendFromTheWidestTextAndTheEntryCount) {
    struct Case {
        LegendPosition position;
        LegendLayout expected;
    };
    // Widest "Granodiorit" is 11 characters: 66 pixels; three entries are 60 pixels high.
    for (const Case& c : {Case{LegendPosition::RechtsOben, {66, 3, 637 - 66 - 40, 10}},
                          Case{LegendPosition::RechtsUnten, {66, 3, 637 - 66 - 40, 486 - 60}},
                          Case{LegendPosition::LinksOben, {66, 3, 10, 10}},
                          Case{LegendPosition::LinksUnten, {66, 3, 10, 486 - 60}}}) {
        // The surface's own size plays no part here: the bounds come from the 637 x 486 passed to
        // CalcLegende.
        RecordingGraphics g(1, 1);
        const Legend legend =
            legendWith({{0, "Basalt"}, {3, "Granodiorit"}, {15, "Tuff"}}, c.position);
        // Traced for RechtsOben, the text starts 30 pixels right of the legend's x and a 10 pixel
        // margin keeps it off the edge: x = 637 - (30 + 66) - 10 = 531. The bottom positions end
        // flush with the bound: y = 486 - 60 = 426.
        EXPECT_EQ(CalcLegende(g, legend, 637, 486), c.expected);
        EXPECT_EQ(g.font(), "Helvetica");
        EXPECT_EQ(g.textSize(), 12); // the default size
    }
}

TEST(Legend, AnEntryAloneIsDrawnInTheFirstRowInItsOwnColour) {
    RecordingGraphics g(637, 486);
    const Legend legend = legendWith({{5, "Sandstein"}}, LegendPosition::LinksOben);
    const LegendLayout layout = CalcLegende(g, legend, 637, 486);
    // Sandstein is 9 characters, so 54 pixels wide, and there is one entry.
    EXPECT_EQ(layout, (LegendLayout{54, 1, 10, 10}));
    g.calls.clear();
    DrawLegende(g, legend, layout);
    // The disc is filled in the entry's palette colour and outlined in black, 16 pixels square at
    // the layout's corner. The text sits 30 pixels to the right and one 15-pixel line down, at 10
    // + 30 and 10 + 15.
    const std::vector<std::string> drawing{
        "ForeColor " + std::to_string(Grafik::GetFarbe(5).red()) + "," +
            std::to_string(Grafik::GetFarbe(5).green()) + "," +
            std::to_string(Grafik::GetFarbe(5).blue()),
        "FillOval 10,10,16,16",
        "ForeColor 0,0,0",
        "DrawOval 10,10,16,16",
        "DrawString \"Sandstein\" 40,25",
    };
    std::vector<std::string> drawn;
    for (const std::string& call : g.calls) {
        // rfind with position 0 tests for a prefix. Any other recorded call is left out, so only
        // colours, discs and text are compared.
        if (call.rfind("ForeColor", 0) == 0 || call.rfind("FillOval", 0) == 0 ||
            call.rfind("DrawOval", 0) == 0 || call.rfind("DrawString", 0) == 0) {
            drawn.push_back(call);
        }
    }
    EXPECT_EQ(drawn, drawing);
}

TEST(Legend, EmptyEntriesLeaveNoGapAndNoEntryDrawsNothing) {
    RecordingGraphics g(637, 486);
    const Legend legend =
        legendWith({{2, "eins"}, {9, "zwei"}, {14, "drei"}}, LegendPosition::RechtsUnten);
    const LegendLayout layout = CalcLegende(g, legend, 637, 486);
    g.calls.clear();
    DrawLegende(g, legend, layout);
    // Indices 2, 9 and 14 take consecutive rows 20 pixels apart from y = 426, and x = 637 - 24 -
    // 40 = 573 for the four-character texts.
    EXPECT_EQ(g.callsStartingWith("FillOval"),
              (std::vector<std::string>{"FillOval 573,426,16,16", "FillOval 573,446,16,16",
                                        "FillOval 573,466,16,16"}));

    RecordingGraphics empty(637, 486);
    const Legend none = legendWith({}, LegendPosition::RechtsOben);
    const LegendLayout nothing = CalcLegende(empty, none, 637, 486);
    EXPECT_EQ(nothing.Anzahl, 0);
    empty.calls.clear();
    DrawLegende(empty, none, nothing);
    // A legend without entries produces no calls at all, not even a colour change.
    EXPECT_TRUE(empty.calls.empty());
}

} // namespace
} // namespace morvane::movie
