#pragma once

#include "draw/Color.h"

#include <array>
#include <string>

namespace morvane {
class Graphics;
}

namespace morvane::movie {

// The legend of a movie: up to 16 entries, each a coloured disc and a description. Entries with
// an empty description are left out without a gap.
inline constexpr int legendEntries = 16;

// Where the legend sits in the frame; the names are the palette's pop-up texts.
enum class LegendPosition { RechtsOben, RechtsUnten, LinksOben, LinksUnten };

struct Legend {
    std::array<std::string, legendEntries> Beschreibung; // UTF-8
    std::array<Color, legendEntries> Farbe{};
    LegendPosition position = LegendPosition::RechtsUnten;
};

// What CalcLegende measured: the widest description in whole pixels, the number of non-empty
// descriptions and the top left of the legend in the frame.
struct LegendLayout {
    int textbreite = 0;
    int Anzahl = 0;
    int posx = 0;
    int posy = 0;

    bool operator==(const LegendLayout&) const = default;
};

// Measures the legend with g's default text size in Helvetica and places it in a frame of
// width x height: "rechts ..." ends 40 pixels before the right edge (after the widest text),
// "links ..." starts at 10; "... oben" starts at 10, "... unten" ends 20 pixels per entry above
// the bottom.
LegendLayout CalcLegende(Graphics& g, const Legend& legend, int width, int height);

// Draws the non-empty entries one below the other, 20 pixels apart, from the layout's top
// left: a 16 x 16 disc in the entry's colour framed in black, the description in black with its
// left end 30 pixels right of the disc's left edge and its baseline one line height below the
// entry's top. Nothing when the layout has no entry.
void DrawLegende(Graphics& g, const Legend& legend, const LegendLayout& layout);

} // namespace morvane::movie
