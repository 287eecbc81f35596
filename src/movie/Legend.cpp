/*
 * Lays out and draws a movie frame's legend through the abstract Graphics. CalcLegende measures
 * the non-empty descriptions and places the block in one of four corners, and DrawLegende uses
 * that layout to draw a disc and a text per entry. Both set the same font first, so the drawn text
 * matches the widths measured.
 */
#include "movie/Legend.h"

#include "draw/Graphics.h"

#include <algorithm>

namespace morvane::movie {
namespace {

constexpr int rowHeight = 20;
constexpr int disc = 16;
constexpr int textOffset = 30;
constexpr int margin = 10;
constexpr int rightRoom = 40;

// Text size 0 selects the surface's default size. The pen is reset to 1 × 1 so that the disc
// frames are one pixel wide.
void useLegendFont(Graphics& g) {
    g.setTextSize(0);
    g.setTextFont("Helvetica");
    g.setBold(false);
    g.setPenWidth(1);
    g.setPenHeight(1);
}

} // namespace

LegendLayout CalcLegende(Graphics& g, const Legend& legend, int width, int height) {
    useLegendFont(g);
    LegendLayout layout;
    // Only non-empty descriptions count, so Anzahl can be below legendEntries. The width is
    // truncated to whole pixels.
    for (const std::string& text : legend.Beschreibung) {
        if (!text.empty()) {
            layout.textbreite = std::max(layout.textbreite, static_cast<int>(g.StringWidth(text)));
            ++layout.Anzahl;
        }
    }
    const bool right = legend.position == LegendPosition::RechtsOben ||
                       legend.position == LegendPosition::RechtsUnten;
    const bool top = legend.position == LegendPosition::RechtsOben ||
                     legend.position == LegendPosition::LinksOben;
    // Example: a 640-wide frame with a widest text of 100 puts the legend's left edge at 640 - 100
    // - 40 = 500.
    layout.posx = right ? width - layout.textbreite - rightRoom : margin;
    // Example: a 480-high frame with 3 entries starts the legend at 480 - 3 × 20 = 420.
    layout.posy = top ? margin : height - layout.Anzahl * rowHeight;
    return layout;
}

void DrawLegende(Graphics& g, const Legend& legend, const LegendLayout& layout) {
    if (layout.Anzahl <= 0) {
        return;
    }
    useLegendFont(g);
    // A value-initialised Color is used as the black of the frames and the text.
    const Color black{};
    const int lineHeight = g.TextHeight();
    int a = 0;
    // All 16 slots are walked, but the offset a grows only for drawn entries, which closes the
    // gaps left by empty ones.
    for (int i = 0; i < legendEntries; ++i) {
        const std::string& text = legend.Beschreibung[static_cast<std::size_t>(i)];
        if (text.empty()) {
            continue;
        }
        g.setForeColor(legend.Farbe[static_cast<std::size_t>(i)]);
        g.FillOval(layout.posx, layout.posy + a, disc, disc);
        g.setForeColor(black);
        g.DrawOval(layout.posx, layout.posy + a, disc, disc);
        g.DrawString(text, layout.posx + textOffset, layout.posy + a + lineHeight);
        a += rowHeight;
    }
}

} // namespace morvane::movie
