/*
 * Marks covered pixels in rows of 64-bit words and keeps two summaries over 8 x 8 tiles: a bit for
 * each full tile, and a byte for each full tile whose eight neighbours are full or off the
 * surface. add first answers from the surrounded byte. Otherwise a narrow stamp lying wholly
 * inside is checked against the full-tile bits, ORed in word by word, and the tiles under its box
 * are re-examined, which may mark tiles surrounded. Stamps that are wide or cross an edge go
 * through addClipped, which sets bits only and leaves the tile summaries as they are. reset must
 * precede any add.
 */
#include "draw/PixelCoverage.h"

#include <algorithm>

namespace morvane {

PixelCoverage::Stamp::Stamp(std::vector<PixelRun> runs) : m_runs(std::move(runs)) {
    // Empty runs are dropped, so a stamp made only of them is empty and never adds anything.
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                [](const PixelRun& run) { return run.left >= run.right; }),
                 m_runs.end());
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const PixelRun& run = m_runs[i];
        const long long width = static_cast<long long>(run.right) - run.left;
        m_narrow = m_narrow && width < 64;
        // A 5-pixel run gives (1 << 5) - 1 = 0b11111. A run of 64 or more takes all ones and
        // clears m_narrow, which sends every add of this stamp through addClipped.
        m_masks.push_back(width < 64 ? (std::uint64_t{1} << width) - 1 : ~std::uint64_t{0});
        // The box keeps right exclusive and bottom as the last row, as the runs do.
        m_top = i == 0 ? run.y : std::min(m_top, run.y);
        m_bottom = i == 0 ? run.y : std::max(m_bottom, run.y);
        m_left = i == 0 ? run.left : std::min(m_left, run.left);
        m_right = i == 0 ? run.right : std::max(m_right, run.right);
    }
    // From an origin anywhere in its tile, the shape then reaches at most one tile further on
    // each side.
    m_nearOrigin = !m_runs.empty() && m_left >= -tileSide && m_right <= tileSide + 1 &&
                   m_top >= -tileSide && m_bottom <= tileSide;
}

void PixelCoverage::reset(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // One spare word a row: width 100 gives 2 + 1 = 3 words, and width 64 gives 2.
    m_wordsPerRow = (static_cast<std::size_t>(m_width) + 63) / 64 + 1;
    m_bits.assign(m_wordsPerRow * static_cast<std::size_t>(m_height), 0);
    // Columns beyond the width count as covered, so that a tile at the right edge can be full.
    for (std::size_t row = 0; row < static_cast<std::size_t>(m_height); ++row) {
        std::uint64_t* words = m_bits.data() + row * m_wordsPerRow;
        const std::size_t fullWords = static_cast<std::size_t>(m_width) / 64;
        const unsigned rest = static_cast<unsigned>(m_width % 64);
        // For width 100, fullWords is 1 and rest is 36, so bits 36 .. 63 of word 1 and all of word
        // 2 are set; width 64 sets all of word 1.
        words[fullWords] = ~std::uint64_t{0} << rest;
        for (std::size_t word = fullWords + 1; word < m_wordsPerRow; ++word) {
            words[word] = ~std::uint64_t{0};
        }
    }
    const std::size_t tilesAcross = (static_cast<std::size_t>(m_width) + tileSide - 1) / tileSide;
    const std::size_t tilesDown = (static_cast<std::size_t>(m_height) + tileSide - 1) / tileSide;
    // Width 100 gives 13 tiles across, held in 13 / 64 + 1 = 1 word a row.
    m_tileWordsPerRow = tilesAcross / 64 + 1;
    m_tiles.assign(m_tileWordsPerRow * tilesDown, 0);
    m_tilesAcross = static_cast<int>(tilesAcross);
    m_tilesDown = static_cast<int>(tilesDown);
    m_surrounded.assign(tilesAcross * tilesDown, 0);
}

bool PixelCoverage::tilesFull(int left, int top, int right, int bottom) const {
    // Right is exclusive and bottom inclusive, so the last tile column is (right - 1) / 8 and the
    // last tile row is bottom / 8.
    const int firstX = left / tileSide;
    const int lastX = (right - 1) / tileSide;
    const auto firstWord = static_cast<std::size_t>(firstX / 64);
    if (firstWord != static_cast<std::size_t>(lastX / 64)) {
        for (int tileY = top / tileSide; tileY <= bottom / tileSide; ++tileY) {
            for (int tileX = firstX; tileX <= lastX; ++tileX) {
                const std::uint64_t word =
                    m_tiles[static_cast<std::size_t>(tileY) * m_tileWordsPerRow +
                            static_cast<std::size_t>(tileX / 64)];
                if ((word >> (tileX % 64) & 1) == 0) {
                    return false;
                }
            }
        }
        return true;
    }
    // For tile columns 3 .. 5, (~0 >> 58) keeps bits 0 .. 5 and (~0 << 3) keeps bits 3 .. 63,
    // leaving bits 3, 4 and 5.
    const std::uint64_t mask =
        (~std::uint64_t{0} >> (63 - lastX % 64)) & (~std::uint64_t{0} << (firstX % 64));
    for (int tileY = top / tileSide; tileY <= bottom / tileSide; ++tileY) {
        if ((m_tiles[static_cast<std::size_t>(tileY) * m_tileWordsPerRow + firstWord] & mask) !=
            mask) {
            return false;
        }
    }
    return true;
}

bool PixelCoverage::tileFull(int tileX, int tileY) const {
    // A tile's columns start at a multiple of 8, so they form one whole byte of a word: tile 9 is
    // bits 8 .. 15 of word 1.
    const int shift = (tileX * tileSide) % 64;
    const std::size_t word = static_cast<std::size_t>(tileX * tileSide / 64);
    const int lastRow = std::min((tileY + 1) * tileSide, m_height); // rows below do not exist
    for (int row = tileY * tileSide; row < lastRow; ++row) {
        const std::uint64_t bits = m_bits[static_cast<std::size_t>(row) * m_wordsPerRow + word];
        if ((bits >> shift & 0xFF) != 0xFF) {
            return false;
        }
    }
    return true;
}

void PixelCoverage::noteFullTiles(int left, int top, int right, int bottom) {
    for (int tileY = top / tileSide; tileY <= bottom / tileSide; ++tileY) {
        std::uint64_t* words = m_tiles.data() + static_cast<std::size_t>(tileY) * m_tileWordsPerRow;
        for (int tileX = left / tileSide; tileX <= (right - 1) / tileSide; ++tileX) {
            const std::uint64_t bit = std::uint64_t{1} << (tileX % 64);
            // Only tiles not yet marked are examined, so noteSurrounded runs once per tile, when
            // that tile turns full.
            if ((words[tileX / 64] & bit) == 0 && tileFull(tileX, tileY)) {
                words[tileX / 64] |= bit;
                noteSurrounded(tileX, tileY);
            }
        }
    }
}

// Full, or beyond the surface's edge, where no shape that is wholly inside reaches.
bool PixelCoverage::tileNoted(int tileX, int tileY) const {
    if (tileX < 0 || tileY < 0 || tileX >= m_tilesAcross || tileY >= m_tilesDown) {
        return true;
    }
    const std::uint64_t word = m_tiles[static_cast<std::size_t>(tileY) * m_tileWordsPerRow +
                                       static_cast<std::size_t>(tileX / 64)];
    return (word >> (tileX % 64) & 1) != 0;
}

// A tile just became full: it and its neighbours may now be surrounded.
void PixelCoverage::noteSurrounded(int tileX, int tileY) {
    // Only the new tile and its eight neighbours can become surrounded. Bytes are set here and
    // cleared only by reset.
    for (int y = std::max(tileY - 1, 0); y <= std::min(tileY + 1, m_tilesDown - 1); ++y) {
        for (int x = std::max(tileX - 1, 0); x <= std::min(tileX + 1, m_tilesAcross - 1); ++x) {
            bool surrounded = true;
            for (int dy = -1; dy <= 1 && surrounded; ++dy) {
                for (int dx = -1; dx <= 1 && surrounded; ++dx) {
                    surrounded = tileNoted(x + dx, y + dy);
                }
            }
            if (surrounded) {
                m_surrounded[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_tilesAcross) +
                             static_cast<std::size_t>(x)] = 1;
            }
        }
    }
}

bool PixelCoverage::addUnsurrounded(const Stamp& shape, int x, int y) {
    if (shape.m_runs.empty()) {
        return false;
    }
    const long long top = static_cast<long long>(y) + shape.m_top;
    const long long bottom = static_cast<long long>(y) + shape.m_bottom;
    const long long left = static_cast<long long>(x) + shape.m_left;
    const long long right = static_cast<long long>(x) + shape.m_right;
    // Wide runs, or a box past any edge (right exclusive, bottom inclusive), go to the clipped
    // path, which bounds-checks each run.
    if (!shape.m_narrow || top < 0 || bottom >= m_height || left < 0 || right > m_width) {
        return addClipped(shape, x, y);
    }
    const int boxLeft = static_cast<int>(left);
    const int boxTop = static_cast<int>(top);
    const int boxRight = static_cast<int>(right);
    const int boxBottom = static_cast<int>(bottom);
    // If every tile under the box is full, no pixel can be new, so the bits are left untouched.
    if (tilesFull(boxLeft, boxTop, boxRight, boxBottom)) {
        return false;
    }
    // Wholly inside: each run covers bits in at most two neighbouring words of its row (the
    // spare word at the row's end takes any overhang, which is never read as a pixel).
    std::uint64_t missing = 0;
    for (std::size_t i = 0; i < shape.m_runs.size(); ++i) {
        const PixelRun& run = shape.m_runs[i];
        const auto column = static_cast<std::size_t>(x + run.left);
        std::uint64_t* word =
            m_bits.data() + static_cast<std::size_t>(y + run.y) * m_wordsPerRow + column / 64;
        const unsigned offset = column % 64;
        // With offset 60 and a 10-bit mask, low keeps bits 60 .. 63 and high = mask >> 4 holds
        // bits 0 .. 5 of the next word. Offset 0 sets high to 0 because a shift by 64 is
        // undefined.
        const std::uint64_t low = shape.m_masks[i] << offset;
        const std::uint64_t high = offset == 0 ? 0 : shape.m_masks[i] >> (64 - offset);
        // Collects bits the shape sets that were not yet in the words; any one of them means the
        // add covered something new.
        missing |= (low & ~word[0]) | (high & ~word[1]);
        word[0] |= low;
        word[1] |= high;
    }
    if (missing == 0) {
        return false;
    }
    // Tile bits only change when a pixel did.
    noteFullTiles(boxLeft, boxTop, boxRight, boxBottom);
    return true;
}

bool PixelCoverage::addClipped(const Stamp& shape, int x, int y) {
    bool fresh = false;
    for (const PixelRun& run : shape.m_runs) {
        const long long row = static_cast<long long>(y) + run.y;
        if (row < 0 || row >= m_height) {
            continue;
        }
        // Clips the run to the row's columns 0 .. width - 1, in long long so that adding x cannot
        // overflow.
        const long long left = std::max(static_cast<long long>(x) + run.left, 0LL);
        const long long right =
            std::min(static_cast<long long>(x) + run.right, static_cast<long long>(m_width));
        if (left >= right) {
            continue;
        }
        std::uint64_t* words = m_bits.data() + static_cast<std::size_t>(row) * m_wordsPerRow;
        const auto first = static_cast<std::size_t>(left / 64);
        const auto last = static_cast<std::size_t>((right - 1) / 64);
        for (std::size_t word = first; word <= last; ++word) {
            const long long wordStart = static_cast<long long>(word) * 64;
            const int from = static_cast<int>(std::max(left - wordStart, 0LL));
            const int to = static_cast<int>(std::min(right - wordStart, 64LL));
            // From 3 to 10, ((1 << 10) - 1) & ~((1 << 3) - 1) keeps bits 3 .. 9. When to is 64 the
            // code takes all ones, to avoid shifting by 64.
            const std::uint64_t mask =
                (to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1) &
                ~((std::uint64_t{1} << from) - 1);
            // Stays true once any masked bit was clear, even in an earlier run.
            fresh = fresh || (words[word] & mask) != mask;
            words[word] |= mask;
        }
    }
    return fresh;
}

namespace PixelShapes {

std::vector<PixelRun> unite(std::vector<PixelRun> first, const std::vector<PixelRun>& second) {
    first.insert(first.end(), second.begin(), second.end());
    // Sorting by row, then by left, puts each row's runs together from left to right for the merge
    // below.
    std::sort(first.begin(), first.end(), [](const PixelRun& a, const PixelRun& b) {
        return a.y != b.y ? a.y < b.y : a.left < b.left;
    });
    std::vector<PixelRun> merged;
    for (const PixelRun& run : first) {
        if (run.left >= run.right) {
            continue;
        }
        // Right is exclusive, so touching runs merge just as overlapping ones do: [2, 5) and [5,
        // 8) become [2, 8).
        if (!merged.empty() && merged.back().y == run.y && run.left <= merged.back().right) {
            merged.back().right = std::max(merged.back().right, run.right);
        } else {
            merged.push_back(run);
        }
    }
    return merged;
}

std::vector<PixelRun> shifted(std::vector<PixelRun> shape, int dx, int dy) {
    for (PixelRun& run : shape) {
        run.y += dy;
        run.left += dx;
        run.right += dx;
    }
    return shape;
}

} // namespace PixelShapes
} // namespace morvane
