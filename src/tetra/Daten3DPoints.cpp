// The data points of the tetrahedron: every row placed, the depth sort, the projection markers
// and the discs, on a surface and into a vector recorder.
//
// A drawing of a million rows is mostly memory traffic, so the rows are visited once, in the
// order they lie in memory (two halves at once), and what the drawing needs of them afterwards
// (depth, disc and marker centres) goes into compact arrays. The depth sort only records the new
// order in the data set (Dataset::reorder); the steps after it walk the rows in that order
// through the arrays. On a surface with exact pixels the shapes are first gone through from
// near to far, noting the pixels they cover: a marker or disc all of whose pixels a nearer one
// covers again would change nothing, so only the others are drawn, far to near as always.
#include "base/TwoHalves.h"
#include "draw/Grafik.h"
#include "draw/Graphics.h"
#include "draw/VectorRecorder.h"
#include "tetra/Daten3D.h"
#include "tetra/FacePlacement.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace morvane {
namespace {

// The pixels one marker sets: the centre pixel and the ring drawn with the pen, relative to
// the centre.
std::vector<PixelRun> markerShape(const PixelPen& pen) {
    return PixelShapes::unite(
        {PixelRun{0, 0, 1}},
        PixelShapes::shifted(PixelShapes::framedOval(3, 3, pen.width, pen.height), -1, -1));
}

// The pixels one data point sets, relative to its centre: the disc and the ring.
std::vector<PixelRun> discShape(const PixelPen& pen, int fill, int ring) {
    std::vector<PixelRun> disc;
    if (fill > 0) {
        disc = PixelShapes::shifted(PixelShapes::filledOval(fill, fill), -(fill / 2), -(fill / 2));
    }
    if (ring > 0) {
        disc = PixelShapes::unite(
            std::move(disc),
            PixelShapes::shifted(PixelShapes::framedOval(ring, ring, pen.width, pen.height),
                                 -(ring / 2), -(ring / 2)));
    }
    return disc;
}

} // namespace

void Daten3D::raumpunkte(Graphics& g) {
    drawPoints(g, false);
}

void Daten3D::RaumPunkteV(VectorRecorder& p) {
    recordPoints(p, false);
}

void Daten3D::placeRows(bool projectFirst) {
    const View3D shown = view();
    Dataset& set = *data;
    const std::span<datarow> rows = set.storedRows();
    const std::size_t count = rows.size();
    PlacedRows& placed = m_placed;
    placed.depth.resize(count);
    placed.disc.resize(count);
    const bool markers = projecting();
    placed.marker.resize(markers ? count : 0);
    // One loop for each face, with the face's placement compiled into it.
    const auto placeAll = [&](auto face) {
        inTwoHalves(count, [&](std::size_t begin, std::size_t end) {
            for (std::size_t s = begin; s < end; ++s) {
                datarow& row = rows[s];
                if constexpr (!std::is_same_v<decltype(face), std::nullptr_t>) {
                    face(row);
                    matrixm(row);
                    tetra::storeProjection(row, CenterX + row.x * ScaleFactor,
                                           CenterY + row.z * ScaleFactor);
                }
                if (markers) {
                    int px = 0;
                    int py = 0;
                    placed.marker[s] = {markerCentre(row, px, py) ? px : 0, py};
                }
                const RowPlace place = placeRow(row, shown);
                row.x = place.x;
                row.y = place.y;
                row.z = place.z;
                placed.depth[s] = std::bit_cast<std::uint64_t>(row.y);
                // No place: components summing to 0, or absurd.
                placed.disc[s] = place.placed ? PlacedRows::Centre{place.u, place.v}
                                              : PlacedRows::Centre{noPlace, 0};
            }
        });
    };
    switch (projectFirst ? which : 0) {
    case 1:
        placeAll([](datarow& row) { tetra::placeOnABC(row); });
        break;
    case 2:
        placeAll([](datarow& row) { tetra::placeOnBCD(row); });
        break;
    case 3:
        placeAll([](datarow& row) { tetra::placeOnACD(row); });
        break;
    case 4:
        placeAll([](datarow& row) { tetra::placeOnABD(row); });
        break;
    default:
        placeAll(nullptr);
        break;
    }
    // Dataset::sorty on the depths just noted, with the sorting buffers kept.
    const std::span<const std::uint32_t> storedAt = set.storedAt();
    // The sort works in the buffers of the depths and of the centres, and gives them back. The
    // depths lie in the rows' stored order: in drawing order they are scattered, fetched ahead.
    const std::uint64_t* const depths = placed.depth.data();
    const auto depthAt = [depths, storedAt, count](std::size_t p) {
        if (storedAt.empty()) {
            return std::bit_cast<double>(depths[p]);
        }
        constexpr std::size_t fetchAhead = 16;
        if (p + fetchAhead < count) {
            __builtin_prefetch(&depths[storedAt[p + fetchAhead]]);
        }
        return std::bit_cast<double>(depths[storedAt[p]]);
    };
    m_depthSorter.lendKeys(std::move(placed.inDrawingOrder));
    m_depthSorter.lendScratch(std::move(placed.depth));
    const bool moved = m_depthSorter.sortOrder(count, depthAt, placed.order);
    placed.inDrawingOrder = m_depthSorter.takeKeys();
    placed.depth = m_depthSorter.takeScratch();
    if (!keepsBuffers) {
        placed.depth = {}; // not needed again in this drawing
    }
    if (moved) {
        set.reorder(placed.order);
    }
}

// The rows' centres lie scattered in memory in drawing order: they are gathered into drawing
// order first, on both cores and fetched ahead, so that the pass from near to far reads them in
// a row.
void Daten3D::gatherInDrawingOrder(const std::vector<PlacedRows::Centre>& centres) {
    std::vector<std::uint64_t>& inOrder = m_placed.inDrawingOrder;
    inOrder.resize(centres.size());
    const std::span<const std::uint32_t> storedAt = data->storedAt();
    if (storedAt.empty()) {
        for (std::size_t k = 0; k < centres.size(); ++k) {
            inOrder[k] = std::bit_cast<std::uint64_t>(centres[k]);
        }
        return;
    }
    inTwoHalves(centres.size(), [&](std::size_t begin, std::size_t end) {
        constexpr std::size_t fetchAhead = 16;
        for (std::size_t k = begin; k < end; ++k) {
            if (k + fetchAhead < end) {
                __builtin_prefetch(&centres[storedAt[k + fetchAhead]]);
            }
            inOrder[k] = std::bit_cast<std::uint64_t>(centres[storedAt[k]]);
        }
    });
}

void Daten3D::findShowingShapes(const PixelPen& pen, int width, int height, bool markers,
                                bool discs) {
    const std::size_t count = m_placed.disc.size();
    PlacedRows& placed = m_placed;
    placed.shows.assign(count, 0);
    placed.coverage.reset(width, height);
    const auto noteShowing = [&](const std::vector<PlacedRows::Centre>& centres,
                                 const PixelCoverage::Stamp& shape, std::int32_t none,
                                 std::uint8_t what) {
        gatherInDrawingOrder(centres);
        for (std::size_t k = count; k-- > 0;) {
            const auto centre = std::bit_cast<PlacedRows::Centre>(placed.inDrawingOrder[k]);
            if (centre.x > none && placed.coverage.add(shape, centre.x, centre.y)) {
                placed.shows[k] |= what;
            }
        }
    };
    // Discs are drawn after every marker, so they are gone through first, nearest first.
    if (discs) {
        const DiscSizes size = discSizes();
        noteShowing(placed.disc, PixelCoverage::Stamp(discShape(pen, size.fill, size.ring)),
                    noPlace, discShows);
    }
    if (markers) {
        noteShowing(placed.marker, PixelCoverage::Stamp(markerShape(pen)), 0, markerShows);
    }
}

// Most shapes of a thick drawing are covered: eight drawing positions are passed over at a time.
std::size_t Daten3D::nextShowing(std::size_t k, std::uint8_t what) const {
    const std::vector<std::uint8_t>& shows = m_placed.shows;
    const std::uint64_t inEveryByte = what * std::uint64_t{0x0101010101010101};
    for (; k + 8 <= shows.size(); k += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, shows.data() + k, sizeof eight);
        if ((eight & inEveryByte) != 0) {
            break;
        }
    }
    while (k < shows.size() && (shows[k] & what) == 0) {
        ++k;
    }
    return k;
}

void Daten3D::drawPoints(Graphics& g, bool projectFirst) {
    if (!data) {
        return;
    }
    placeRows(projectFirst);
    const std::size_t count = m_placed.disc.size();
    const std::span<const datarow> rows = data->storedRows();
    const bool markers = projecting();
    const DiscSizes size = discSizes();
    // Shapes larger than this are rare and costly to note pixel by pixel: all are drawn then.
    constexpr int largestNotedShape = 2048;
    const std::optional<PixelPen> pen = g.exactPixelPen();
    const bool leaveOutCovered = pen && size.ring <= largestNotedShape;
    if (leaveOutCovered) {
        findShowingShapes(*pen, g.Width(), g.Height(), markers, showdata && size.ring > 0);
    }
    // Every drawing position whose shape shows, in order.
    const auto forEachShowing = [&](std::uint8_t what, auto&& drawAt) {
        if (!leaveOutCovered) {
            for (std::size_t k = 0; k < count; ++k) {
                drawAt(k);
            }
            return;
        }
        for (std::size_t k = nextShowing(0, what); k < count; k = nextShowing(k + 1, what)) {
            drawAt(k);
        }
    };
    if (markers) {
        g.setForeColor(Grafik::heller(projektionsfarbe));
        const Color marker = g.ForeColor();
        const int width = g.Width();
        const int height = g.Height();
        forEachShowing(markerShows, [&](std::size_t k) {
            const std::size_t s = storedIndex(k);
            const int px = m_placed.marker[s].x;
            const int py = m_placed.marker[s].y;
            if (px > 0) {
                if (px < width && py < height) {
                    g.setPixel(px, py, marker);
                }
                g.DrawOval(px - 1, py - 1, 3, 3);
            }
        });
    }
    if (showdata) {
        forEachShowing(discShows, [&](std::size_t k) {
            const std::size_t s = storedIndex(k);
            const int u = m_placed.disc[s].x;
            const int v = m_placed.disc[s].y;
            if (u == noPlace) {
                return;
            }
            g.setForeColor(Grafik::GetFarbe(rows[s].farbe));
            if (size.fill > 0) {
                g.FillOval(u - size.fill / 2, v - size.fill / 2, size.fill, size.fill);
            }
            g.setForeColor(black);
            if (size.ring > 0) {
                g.DrawOval(u - size.ring / 2, v - size.ring / 2, size.ring, size.ring);
            }
        });
    }
    g.setForeColor(black);
    giveBackBuffers();
}

void Daten3D::recordPoints(VectorRecorder& p, bool projectFirst) {
    if (!data) {
        return;
    }
    placeRows(projectFirst);
    const std::size_t count = m_placed.disc.size();
    const std::span<const datarow> rows = data->storedRows();
    if (projecting()) {
        p.setForeColor(Grafik::heller(projektionsfarbe));
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t s = storedIndex(k);
            const int px = m_placed.marker[s].x;
            if (px > 0) {
                p.FrameOval(px - 1, m_placed.marker[s].y - 1, 3, 3);
            }
        }
    }
    if (showdata) {
        const DiscSizes size = discSizes();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t s = storedIndex(k);
            const int u = m_placed.disc[s].x;
            const int v = m_placed.disc[s].y;
            if (u == noPlace) {
                continue;
            }
            p.setForeColor(Grafik::GetFarbe(rows[s].farbe));
            if (size.fill > 0) {
                p.PaintOval(u - size.fill / 2, v - size.fill / 2, size.fill, size.fill);
            }
            p.setForeColor(black);
            if (size.ring > 0) {
                p.FrameOval(u - size.ring / 2, v - size.ring / 2, size.ring, size.ring);
            }
        }
    }
    p.setForeColor(black);
    giveBackBuffers();
}

void Daten3D::giveBackBuffers() {
    if (!keepsBuffers) {
        m_placed = {};
        m_depthSorter = {};
    }
}

} // namespace morvane
