/*
 * Tests of which tetrahedron edges Daten3D leaves out as hidden. After the grey pass, a bold pass
 * between PenHeight 2 and PenWidth 1 draws the visible edges in black; expected lines are rebuilt
 * from the corner rows with the same truncation. Mathe::ScopedLogCapture collects trace lines
 * written while drawing, which shows the crossing search ran and finished last. The last test sets
 * the frame fields by hand, runs rotationsmatrix before tetraederberechnung, and calls drawlinie
 * on single Linie objects.
 */
#include "TetraTestSupport.h"
#include "base/Mathe.h"
#include "support/RecordingGraphics.h"
#include "tetra/Daten3D.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::callsBetween;
using test::centreRow;

std::vector<std::string> boldPass(const RecordingGraphics& g) {
    return callsBetween(g, "PenHeight 2", "PenWidth 1");
}

// The ends appear in the order given, so callers that do not know the order must try both.
std::string lineBetween(const Daten3D& model, int first, int second) {
    const auto pixel = [&](int corner) {
        const datarow& row = model.tet[static_cast<std::size_t>(corner)];
        return std::to_string(static_cast<int>(row.PunktX + model.CenterX)) + "," +
               std::to_string(static_cast<int>(row.PunktY + model.CenterY));
    };
    return "DrawLine " + pixel(first) + "," + pixel(second);
}

} // namespace

TEST(HiddenEdges, AtAnglesZeroTheBackDiagonalStaysGrey) {
    Daten3D model;
    model.data = centreRow();
    RecordingGraphics g(400, 400);
    Mathe::ScopedLogCapture trace;
    model.draw(nullptr, g, 1);
    // D-B is behind A-C where they cross. The bold pass draws the other five in list order
    // (D-C, D-A, C-B, B-A, A-C), each from its left end as the crossing search left it.
    EXPECT_EQ(boldPass(g),
              (std::vector<std::string>{"ForeColor 0,0,0", "DrawLine 100,100,300,100",
                                        "DrawLine 100,100,100,300", "DrawLine 300,100,300,300",
                                        "DrawLine 100,300,300,300", "DrawLine 100,300,300,100"}));
    // Between the centre ring and the bold pass only the colour and pen width change; no line is
    // drawn.
    EXPECT_EQ(callsBetween(g, "DrawOval 194,194,12,12", "PenHeight 2"),
              (std::vector<std::string>{"ForeColor 0,0,0", "PenWidth 2"}));
    // The search ends with the crossing: its trace lines are the last ones.
    ASSERT_GE(trace.lines().size(), 8u);
    EXPECT_EQ(trace.lines().back(),
              "p2         = -0.000000000000 / +1.000000000000 / +0.000000000000");
}

// At 55, 45, 90 corner A has depth about -sqrt 3 and lies within 25 pixels of the centre, inside
// the outline of B, C and D, so D-A, C-A and B-A are left out: one colour call plus three lines.
TEST(HiddenEdges, ACornerInsideTheOutlineAndBehindHidesItsThreeEdges) {
    Daten3D model;
    model.data = centreRow();
    model.WinkelPosition(55, 45, 90);
    RecordingGraphics g(400, 400);
    model.draw(nullptr, g, 1);
    const datarow& a = model.tet[Daten3D::cornerA];
    EXPECT_NEAR(a.y, -std::sqrt(3.0), 0.01);
    EXPECT_LT(std::abs(a.PunktX), 25);
    EXPECT_LT(std::abs(a.PunktY), 25);

    const std::vector<std::string> bold = boldPass(g);
    ASSERT_EQ(bold.size(), 4u);
    EXPECT_EQ(bold[0], "ForeColor 0,0,0");
    // D-C, D-B, C-B in list order; the ends of each as the crossing search ordered them.
    const auto either = [&](const std::string& call, int first, int second) {
        return call == lineBetween(model, first, second) ||
               call == lineBetween(model, second, first);
    };
    EXPECT_TRUE(either(bold[1], Daten3D::cornerD, Daten3D::cornerC)) << bold[1];
    EXPECT_TRUE(either(bold[2], Daten3D::cornerD, Daten3D::cornerB)) << bold[2];
    EXPECT_TRUE(either(bold[3], Daten3D::cornerC, Daten3D::cornerB)) << bold[3];
}

// With showline false there is no bold pass, yet the last trace line shows the crossing search
// still ran.
TEST(HiddenEdges, AreDecidedEvenWhenNoEdgeIsDrawn) {
    Daten3D model;
    model.data = centreRow();
    model.showline = false;
    RecordingGraphics g(400, 400);
    Mathe::ScopedLogCapture trace;
    model.draw(nullptr, g, 1);
    EXPECT_TRUE(boldPass(g).empty());
    EXPECT_EQ(trace.lines().back(),
              "p2         = -0.000000000000 / +1.000000000000 / +0.000000000000");
}

TEST(HiddenEdges, AnEdgeWhoseCornerIsMarkedHiddenIsSkippedAndMarked) {
    Daten3D model;
    model.ScaleFactor = 100;
    model.CenterX = 200;
    model.CenterY = 200;
    // The corners are rotated by the matrix, so it must exist before tetraederberechnung.
    model.rotationsmatrix();
    model.tetraederberechnung();
    model.tet[Daten3D::cornerA].verdeckt = true;
    RecordingGraphics g(400, 400);
    Linie ba(model.tet[Daten3D::cornerB], model.tet[Daten3D::cornerA]);
    // B-A has corner A marked hidden, so nothing is drawn and the edge itself is marked.
    model.drawlinie(nullptr, g, ba);
    EXPECT_TRUE(g.calls.empty());
    EXPECT_TRUE(ba.verdeckt);
    Linie dc(model.tet[Daten3D::cornerD], model.tet[Daten3D::cornerC]);
    model.drawlinie(nullptr, g, dc);
    // D-C draws at the angle-zero pixels (100,100) and (300,100).
    EXPECT_EQ(g.calls, std::vector<std::string>{"DrawLine 100,100,300,100"});
    EXPECT_FALSE(dc.verdeckt);
}

} // namespace morvane
