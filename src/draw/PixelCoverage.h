#pragma once

#include "draw/PixelShapes.h"

#include <cstdint>
#include <vector>

namespace morvane {

// Which pixels of a width x height surface shapes have covered so far, one bit a pixel. Lets a
// drawing that knows what comes later find the shapes that would be drawn over completely.
class PixelCoverage {
public:
    // A shape prepared for being added many times at different places.
    class Stamp {
    public:
        // Runs relative to the shape's origin, at most one run a row.
        explicit Stamp(std::vector<PixelRun> runs);

    private:
        friend class PixelCoverage;
        std::vector<PixelRun> m_runs;
        std::vector<std::uint64_t> m_masks; // the run's bits from bit 0, when narrower than 64
        bool m_narrow = true;               // every run narrower than 64 pixels
        bool m_nearOrigin = false;          // within the 3 x 3 tiles around its origin's tile
        int m_top = 0;                      // bounding box of the runs
        int m_bottom = 0;
        int m_left = 0;
        int m_right = 0;
    };

    PixelCoverage() = default;
    // Nothing covered. Sizes below 1 give a surface without pixels.
    void reset(int width, int height);

    // Covers the shape's pixels, each run shifted by (x, y) and clipped to the surface. True when
    // at least one of them on the surface was not covered before.
    bool add(const Stamp& shape, int x, int y) {
        return !surrounded(shape, x, y) && addUnsurrounded(shape, x, y);
    }

private:
    static constexpr int tileSide = 8; // a tile's row of pixels is one byte of a word

    // Whether the shape lies near its origin over a tile that is surrounded, which makes it
    // wholly covered. Most shapes of a thick drawing do: they are answered here, inline.
    bool surrounded(const Stamp& shape, int x, int y) const {
        if (!shape.m_nearOrigin || x < 0 || y < 0 || x >= m_width || y >= m_height) {
            return false;
        }
        const auto tileRow = static_cast<std::size_t>(y / tileSide);
        const auto tileColumn = static_cast<std::size_t>(x / tileSide);
        return m_surrounded[tileRow * static_cast<std::size_t>(m_tilesAcross) + tileColumn] != 0;
    }
    bool addUnsurrounded(const Stamp& shape, int x, int y);
    bool addClipped(const Stamp& shape, int x, int y);
    bool tilesFull(int left, int top, int right, int bottom) const;
    void noteFullTiles(int left, int top, int right, int bottom);
    bool tileFull(int tileX, int tileY) const;
    bool tileNoted(int tileX, int tileY) const;
    void noteSurrounded(int tileX, int tileY);

    int m_width = 0;
    int m_height = 0;
    std::size_t m_wordsPerRow = 0;
    std::vector<std::uint64_t> m_bits; // bits beyond the width are set; a spare word a row
    // One bit a tile of 8 x 8 pixels whose pixels are all covered: where shapes lie thick, a
    // shape over full tiles only is found covered without looking at its pixels.
    std::size_t m_tileWordsPerRow = 0;
    std::vector<std::uint64_t> m_tiles;
    // One byte a tile that is full and has full tiles all around it (or the surface's edge):
    // a shape near its origin that lies there is found covered with a single look.
    int m_tilesAcross = 0;
    int m_tilesDown = 0;
    std::vector<std::uint8_t> m_surrounded;
};

namespace PixelShapes {

// The union of two shapes (runs relative to a common origin) as runs in row order, none
// overlapping or touching another of its row.
std::vector<PixelRun> unite(std::vector<PixelRun> first, const std::vector<PixelRun>& second);

// The shape shifted by (dx, dy).
std::vector<PixelRun> shifted(std::vector<PixelRun> shape, int dx, int dy);

} // namespace PixelShapes
} // namespace morvane
