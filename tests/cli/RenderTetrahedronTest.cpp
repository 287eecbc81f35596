/*
 * Checks the render command's --3d output by running the real program and comparing its files with
 * a Daten3D model drawn in this process on a RecordingGraphics of the same size. The model is
 * loaded through cli::loadForRendering and turned with WinkelPosition before draw; its centre,
 * scale, rows and tetrahedron corners then give the pixel positions to probe in the PNG. Further
 * tests check the PICT header bytes and SVG text, compare JPEG, TIFF, BMP and PDF with the PNG,
 * and fix the exact error line and exit code for each kind of mistake.
 */
#include "CommandRun.h"
#include "cli/Command.h"
#include "cli/RenderSupport.h"
#include "draw/Grafik.h"
#include "support/RealReaders.h"
#include "support/RecordingGraphics.h"
#include "support/TestPaths.h"
#include "tetra/Daten3D.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sstream>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// The example data set used by every test here; the command reports 62 rows for it.
std::string example() {
    return (test::examplesDir() / "gesteine.txt").string();
}

// A pixel counts as dark when red, green and blue are each below 128, so smoothed or tinted line
// pixels still pass: (100,100,100) is dark, (200,0,0) is not.
bool dark(QRgb pixel) {
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

// The model the command draws, drawn on a recording surface of the same size.
void drawExample(Daten3D& model, std::array<int, 3> angles, RecordingGraphics& g) {
    // An empty data pointer means the file could not be loaded; error then holds the reason, which
    // the assertion prints.
    std::string error;
    model.data = cli::loadForRendering(example(), error);
    ASSERT_NE(model.data, nullptr) << error;
    // The turn must be set before draw, and with the same three angles as the command's --angles,
    // so that model and picture place every point alike.
    model.WinkelPosition(angles[0], angles[1], angles[2]);
    // Draws without a window at factor 1; the tests read CenterX, CenterY, ScaleFactor and the
    // corner positions only after this call.
    model.draw(nullptr, g, 1);
}

} // namespace

// --no-lines and --no-labels leave only the discs, so no edge or letter crosses a disc's centre
// pixel.
TEST(RenderTetrahedron, WritesThePictureOfTheModelAsPng) {
    test::TemporaryFolder folder;
    const fs::path png = folder / "gesteine.png";
    const test::Outcome outcome =
        test::runMorvane({"render", example(), "--3d", "--angles", "55,45,90", "--no-lines",
                          "--no-labels", "-o", png.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // The report gives the file, the picture's size in pixels and the number of rows drawn.
    EXPECT_EQ(outcome.out, "wrote " + png.string() + " (637 x 486 pixels, 62 rows)\n");
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.size(), QSize(637, 486));

    // A disc that no later disc overlaps shows its colour at its centre.
    Daten3D reference;
    RecordingGraphics g(637, 486);
    drawExample(reference, {55, 45, 90}, g);
    // One FillOval per row: 62 discs, the same count as the command's report.
    ASSERT_EQ(g.callsStartingWith("FillOval").size(), 62u);
    // Maps the i-th row in drawing order to its pixel: rotated x and z times ScaleFactor plus the
    // centre, truncated to int; e.g. CenterX 300, x 0.5 and ScaleFactor 200 give column 400.
    const auto centre = [&](std::int32_t i) {
        const datarow& row = reference.data->drawn(i);
        return QPoint(static_cast<int>(reference.CenterX + row.x * reference.ScaleFactor),
                      static_cast<int>(reference.CenterY + row.z * reference.ScaleFactor));
    };
    int checked = 0;
    for (std::int32_t i = 1; i <= reference.data->anzahl(); ++i) {
        bool covered = false;
        // A disc counts as covered when any disc drawn after it has its centre within 6 pixels on
        // both axes, because that later disc may paint over the centre.
        for (std::int32_t j = i + 1; j <= reference.data->anzahl(); ++j) {
            const QPoint distance = centre(j) - centre(i);
            covered = covered || (std::abs(distance.x()) <= 6 && std::abs(distance.y()) <= 6);
        }
        if (!covered) {
            const Color colour = Grafik::GetFarbe(reference.data->drawn(i).farbe);
            EXPECT_EQ(image.pixel(centre(i)), qRgb(colour.red(), colour.green(), colour.blue()))
                << "row " << reference.data->drawn(i).anr;
            ++checked;
        }
    }
    // At least three discs must be checked, so the test cannot pass with every disc counted as
    // covered.
    EXPECT_GE(checked, 3);
}

// With --no-points only lines are drawn, so a dark pixel at each projected corner shows that the
// edges reach it.
TEST(RenderTetrahedron, EdgesEndAtTheCornersOfTheModel) {
    test::TemporaryFolder folder;
    const fs::path png = folder / "edges.png";
    const test::Outcome outcome =
        test::runMorvane({"render", example(), "--3d", "--angles", "73,345,34", "--no-points",
                          "--size", "500x400", "-o", png.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.size(), QSize(500, 400));
    Daten3D model;
    RecordingGraphics g(500, 400);
    drawExample(model, {73, 345, 34}, g);
    // PunktX and PunktY of the corners are relative to the centre; adding CenterX and CenterY
    // gives the picture's pixel.
    for (const datarow& corner : model.tet) {
        const int x = static_cast<int>(corner.PunktX + model.CenterX);
        const int y = static_cast<int>(corner.PunktY + model.CenterY);
        EXPECT_TRUE(dark(image.pixel(x, y))) << x << "," << y;
    }
    // The lower left corner of the picture stays background white.
    EXPECT_EQ(image.pixel(2, image.height() - 2), qRgb(255, 255, 255));
}

TEST(RenderTetrahedron, WritesTheVectorRecordingAsPictOrSvg) {
    test::TemporaryFolder folder;
    const fs::path pict = folder / "gesteine.PICT";
    // The upper-case suffix .PICT still selects the PICT format.
    ASSERT_EQ(test::runMorvane({"render", example(), "--3d", "-o", pict.string()}).code, 0);
    const std::string bytes = test::readBytes(pict);
    // The file must be longer than its 512 zero bytes plus picSize and picFrame.
    ASSERT_GT(bytes.size(), 512u + 12u);
    EXPECT_EQ(bytes.substr(0, 512), std::string(512, '\0'));
    // picFrame after picSize: top 0, left 0, bottom 486, right 637, big-endian.
    EXPECT_EQ(bytes.substr(514, 8), std::string("\0\0\0\0\x01\xe6\x02\x7d", 8));

    const fs::path svg = folder / "gesteine.svg";
    ASSERT_EQ(test::runMorvane({"render", example(), "--3d", "-o", svg.string()}).code, 0);
    const std::string document = test::readBytes(svg);
    EXPECT_NE(document.find("<svg"), std::string::npos);
    // Labels are drawn a character at a time: MgO at corner D.
    EXPECT_NE(document.find(">M</text>"), std::string::npos);
    EXPECT_NE(document.find(">g</text>"), std::string::npos);
}

// The other raster formats hold the PNG's pixels; the PDF is one page of one point per pixel
// that poppler shows as the PNG at 72 dpi.
TEST(RenderTetrahedron, WritesJpegTiffBmpAndPdfByTheExtension) {
    test::TemporaryFolder folder;
    // EXPECT rather than ASSERT, so a failed run still returns the path and the checks below
    // report what the file holds.
    const auto render = [&](const std::string& name) {
        const fs::path file = folder / name;
        const test::Outcome outcome = test::runMorvane(
            {"render", example(), "--3d", "--angles", "73,345,34", "-o", file.string()});
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        return file;
    };
    const QImage png(QString::fromStdString(render("pos2.png").string()));
    ASSERT_EQ(png.size(), QSize(637, 486));
    for (const char* name : {"pos2.JPG", "pos2.tiff", "pos2.bmp"}) {
        const QImage image(QString::fromStdString(render(name).string()));
        ASSERT_EQ(image.size(), png.size()) << name;
        // Fewer than 1% of the pixels may differ, which leaves room for JPEG's lossy coding.
        EXPECT_LT(test::unmatchedShare(png, image, 0), 0.01) << name;
    }
    const fs::path pdf = render("pos2.pdf");
    const test::PdfInfo info = test::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    // 637 x 486 points for a 637 x 486 pixel picture: one point per pixel.
    EXPECT_EQ(info.pageSize, QSizeF(637, 486));
    std::string log;
    const QImage page = test::popplerRaster(pdf, 72, &log);
    ASSERT_EQ(page.size(), png.size()) << log;
    // Compared in both directions, each allowing fewer than 0.1% unmatched pixels.
    EXPECT_LT(test::unmatchedShare(png, page, 1), 0.001);
    EXPECT_LT(test::unmatchedShare(page, png, 1), 0.001);
}

TEST(RenderTetrahedron, MistakesGiveOneClearErrorLine) {
    test::TemporaryFolder folder;
    const std::string png = (folder / "out.png").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    // An unreadable input gives exit code 1, a mistake in the options code 2; each gives exactly
    // one line on standard error and nothing on standard output.
    const Case cases[] = {
        {{"render", "/nonexistent/daten.txt", "--3d", "-o", png},
         1,
         "morvane render: cannot read /nonexistent/daten.txt: No such file or directory\n"},
        {{"render", example(), "--3d", "-o", (folder / "out.gif").string()},
         2,
         "morvane render: cannot tell the picture format of " + (folder / "out.gif").string() +
             ": give the output file the extension .png, .jpg, .tif, .bmp, .pdf, .svg or .pict\n"},
        {{"render", example(), "--3d", "--size", "0x10", "-o", png},
         2,
         "morvane render: --size needs WIDTHxHEIGHT in pixels, each 1 to 20000, e.g. 637x486\n"},
        {{"render", example(), "--3d", "--angles", "55,45", "-o", png},
         2,
         "morvane render: --angles needs three whole degrees W1,W2,W3 from -360 to 360, e.g. "
         "55,45,90\n"},
        {{"render", example(), "--3d", "--no-grid", "--face", "2", "-o", png},
         2,
         "morvane render: --no-grid belongs to --2d, not to --3d\n"},
    };
    for (const Case& c : cases) {
        const test::Outcome outcome = test::runMorvane(c.args);
        EXPECT_EQ(outcome.code, c.code) << c.err;
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    // None of the failed runs may leave the PNG behind.
    EXPECT_FALSE(fs::exists(png));

    const std::string unwritable = (folder / "missing-folder" / "out.png").string();
    const test::Outcome outcome = test::runMorvane({"render", example(), "--3d", "-o", unwritable});
    EXPECT_EQ(outcome.code, 1);
    // Only the start is fixed: after the colon comes the system's reason, found with rfind at
    // position 0.
    EXPECT_EQ(outcome.err.rfind("morvane render: cannot write " + unwritable + ": ", 0), 0u)
        << outcome.err;
}

} // namespace morvane
