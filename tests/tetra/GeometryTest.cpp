/*
 * Tests of Daten3D geometry: each test sets up a model, mostly with the centre row, draws it into
 * a RecordingGraphics of a given size, then checks the frame fields CenterX, CenterY and
 * ScaleFactor, the rotated corner rows in tet and the recorded calls. Corner pixels are rebuilt
 * from the centre-relative PunktX/PunktY plus the centre, truncated the way the drawing truncates
 * them, so they can be compared with DrawLine arguments. The rotation test skips drawing:
 * WinkelPosition stores the angles, rotationsmatrix builds the matrix, and only then may matrixm
 * turn a point.
 */
#include "TetraTestSupport.h"
#include "support/RecordingGraphics.h"
#include "tetra/Daten3D.h"

#include <cmath>
#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::callsBetween;
using test::centreRow;

struct CornerPixel {
    int x;
    int y;
};

// Where a corner row is drawn: its centre-relative screen fields plus the centre, truncated.
CornerPixel drawnAt(const Daten3D& model, int corner) {
    // The corner constants are ints, so they are cast to index tet.
    const datarow& row = model.tet[static_cast<std::size_t>(corner)];
    return {static_cast<int>(row.PunktX + model.CenterX),
            static_cast<int>(row.PunktY + model.CenterY)};
}

// Keeps the calls recorded between switching to grey and switching back to black, which is the
// grey edge pass.
std::vector<std::string> greyEdges(const RecordingGraphics& g) {
    return callsBetween(g, "ForeColor 100,100,100", "ForeColor 0,0,0");
}

} // namespace

// On 400x400 the centre is (200, 200) and the scale is 100, so corners at plus or minus 1 land on
// pixels 100 and 300.
TEST(Daten3DGeometry, CornersAtAnglesZeroOnASquarePicture) {
    Daten3D model;
    model.data = centreRow();
    RecordingGraphics g(400, 400);
    model.draw(nullptr, g, 1);

    EXPECT_EQ(model.CenterX, 200);
    EXPECT_EQ(model.CenterY, 200);
    EXPECT_EQ(model.ScaleFactor, 100);
    // Listed as D, C, B, A to match the expected pixels: D top left, C top right, B bottom right,
    // A bottom left.
    const int corners[] = {Daten3D::cornerD, Daten3D::cornerC, Daten3D::cornerB, Daten3D::cornerA};
    const CornerPixel expected[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    const double depth[] = {-1, 1, -1, 1}; // A and C in front
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawnAt(model, corners[i]).x, expected[i].x);
        EXPECT_EQ(drawnAt(model, corners[i]).y, expected[i].y);
        // The screen uses x and z, so y is left as the depth.
        EXPECT_EQ(model.tet[static_cast<std::size_t>(corners[i])].y, depth[i]);
    }
    // The grey edges D-C, D-B, D-A, A-C, C-B, B-A join exactly these pixels.
    EXPECT_EQ(greyEdges(g),
              (std::vector<std::string>{"DrawLine 100,100,300,100", "DrawLine 100,100,300,300",
                                        "DrawLine 100,100,100,300", "DrawLine 100,300,300,100",
                                        "DrawLine 300,100,300,300", "DrawLine 300,300,100,300"}));
}

// A is (-1, 1, 1) at angle 0; turning about x by 30 degrees gives y = cos 30 - sin 30 = 0.366 and
// z = sin 30 + cos 30 = 1.366, and D mirrors it.
TEST(Daten3DGeometry, TurningAboutXLiftsTheFrontCornerDown) {
    Daten3D model;
    model.data = centreRow();
    model.winkel1 = 30;
    RecordingGraphics g(400, 400);
    model.draw(nullptr, g, 1);

    const datarow& a = model.tet[Daten3D::cornerA];
    EXPECT_DOUBLE_EQ(a.x, -1);
    EXPECT_NEAR(a.y, 0.3660254, 1e-7);
    EXPECT_NEAR(a.z, 1.3660254, 1e-7);
    const datarow& d = model.tet[Daten3D::cornerD];
    EXPECT_DOUBLE_EQ(d.x, -1);
    EXPECT_NEAR(d.y, -0.3660254, 1e-7);
    EXPECT_NEAR(d.z, -1.3660254, 1e-7);
    // 200 + 136.6 = 336.6 truncates to 336, and 200 - 136.6 = 63.4 to 63; x stays 200 - 100 = 100.
    EXPECT_EQ(drawnAt(model, Daten3D::cornerA).x, 100);
    EXPECT_EQ(drawnAt(model, Daten3D::cornerA).y, 336);
    EXPECT_EQ(drawnAt(model, Daten3D::cornerD).x, 100);
    EXPECT_EQ(drawnAt(model, Daten3D::cornerD).y, 63);
    // Third grey edge: D to A.
    EXPECT_EQ(greyEdges(g).at(2), "DrawLine 100,63,100,336");
}

// The centre is half of each side and the scale a quarter of the shorter one, kept as fractions:
// 637x486 gives 318.5, 243 and 121.5.
TEST(Daten3DGeometry, FrameIsAQuarterOfTheShorterSide) {
    struct Case {
        int width, height;
        double centerX, centerY, scale;
    };
    for (const Case& c : {Case{300, 500, 150, 250, 75}, Case{637, 486, 318.5, 243, 121.5},
                          Case{301, 201, 150.5, 100.5, 50.25}}) {
        Daten3D model;
        model.data = centreRow();
        RecordingGraphics g(c.width, c.height);
        model.draw(nullptr, g, 1);
        EXPECT_EQ(model.CenterX, c.centerX) << c.width << "x" << c.height;
        EXPECT_EQ(model.CenterY, c.centerY) << c.width << "x" << c.height;
        EXPECT_EQ(model.ScaleFactor, c.scale) << c.width << "x" << c.height;
    }
}

TEST(Daten3DGeometry, RotationIsRxRyRzOfTheAnglesInDegrees) {
    Daten3D model;
    model.WinkelPosition(55, 45, 90);
    EXPECT_EQ(model.winkel1, 55);
    EXPECT_EQ(model.winkel2, 45);
    EXPECT_EQ(model.winkel3, 90);
    model.rotationsmatrix();
    // A point on the x axis turns first about z by 90 degrees onto y, then about y (which
    // keeps it) and about x by 55 degrees: (0, cos 55, sin 55).
    datarow point(1, 0, 0);
    // matrixm turns the point in place with the matrix built above.
    model.matrixm(point);
    const double radians = 55 * std::acos(-1.0) / 180;
    EXPECT_NEAR(point.x, 0, 1e-15);
    EXPECT_NEAR(point.y, std::cos(radians), 1e-15);
    EXPECT_NEAR(point.z, std::sin(radians), 1e-15);
    // The matrix is orthonormal: lengths survive.
    datarow other(0.3, -0.7, 0.2);
    model.matrixm(other);
    // The length before turning is 0.09 + 0.49 + 0.04 = 0.62.
    EXPECT_NEAR(other.x * other.x + other.y * other.y + other.z * other.z, 0.62, 1e-14);
}

// Each parameter is the three angles passed to WinkelPosition.
class CentreRow : public ::testing::TestWithParam<std::array<int, 3>> {};

// The 10-pixel disc at 195 and the 12-pixel ring at 194 are both centred on (200, 200), whatever
// the angles.
TEST_P(CentreRow, IsDrawnAtThePictureCentreAtEveryAngle) {
    Daten3D model;
    model.data = centreRow();
    const auto [w1, w2, w3] = GetParam();
    model.WinkelPosition(w1, w2, w3);
    RecordingGraphics g(400, 400);
    model.draw(nullptr, g, 1);
    EXPECT_EQ(g.callsStartingWith("FillOval"), std::vector<std::string>{"FillOval 195,195,10,10"});
    EXPECT_EQ(g.callsStartingWith("DrawOval"), std::vector<std::string>{"DrawOval 194,194,12,12"});
}

// Negative, full-turn and past-180 angles are included.
INSTANTIATE_TEST_SUITE_P(Angles, CentreRow,
                         ::testing::Values(std::array<int, 3>{0, 0, 0},
                                           std::array<int, 3>{30, 0, 0},
                                           std::array<int, 3>{73, 345, 34},
                                           std::array<int, 3>{55, 45, 90},
                                           std::array<int, 3>{-360, 181, 7}));

// With only the first component set, the row's rotated x, y and z must equal corner A's at an
// arbitrary angle.
TEST(Daten3DGeometry, RowOfOnlyTheFirstComponentLiesOnCornerA) {
    Daten3D model;
    model.data = test::datasetOf({{5, 0, 0, 0, 1}});
    model.WinkelPosition(73, 345, 34);
    RecordingGraphics g(400, 400);
    model.draw(nullptr, g, 1);
    const datarow& row = model.data->row(1);
    const datarow& a = model.tet[Daten3D::cornerA];
    EXPECT_NEAR(row.x, a.x, 1e-15);
    EXPECT_NEAR(row.y, a.y, 1e-15);
    EXPECT_NEAR(row.z, a.z, 1e-15);
}

} // namespace morvane
