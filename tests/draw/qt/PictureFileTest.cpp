/*
 * Tests saving to files. pictureFormatFor picks a format from the file name, savePicture writes a
 * drawn picture's pixels, and saveDiagram draws the model again for SVG and PDF. The models are
 * built from the example measurement file through tetrahedron and triangle. The written files are
 * read back by Qt, by outside readers wrapped in the test support, or byte by byte.
 * writeFileAtomically is also driven into failures inside forked children that have file size or
 * permission limits; the tests check that the reason names the file and that an old file keeps its
 * content.
 */
#include "draw/qt/PictureFile.h"

#include "data/MeasurementFile.h"
#include "draw/qt/QtDiagramServices.h"
#include "draw/qt/QtPicture.h"
#include "support/LibreOfficeConversion.h"
#include "support/RealReaders.h"
#include "support/TestPaths.h"
#include "ternary/Daten2D.h"
#include "tetra/Daten3D.h"

#include <QImageReader>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Dataset> example() {
    MeasurementFile::LoadResult loaded =
        MeasurementFile::load(test::examplesDir() / "gesteine.txt");
    // A failed load is reported but does not stop the test here; the caller gets whatever dataset
    // the load left.
    EXPECT_TRUE(loaded) << loaded.error;
    return std::move(loaded.dataset);
}

// The example's tetrahedron at "Pos 2".
std::unique_ptr<Daten3D> tetrahedron() {
    auto model = std::make_unique<Daten3D>(qtDiagramServices({}));
    model->data = example();
    model->WinkelPosition(73, 345, 34);
    return model;
}

std::unique_ptr<Daten2D> triangle() {
    auto model = std::make_unique<Daten2D>(qtDiagramServices({}));
    model->data = example();
    return model;
}

QImage rasterOf(daten& model, int width, int height) {
    const std::unique_ptr<Picture> picture = model.makepicture(width, height, nullptr);
    // Gives a null image when no picture could be made, so the caller's size check fails instead
    // of dereferencing null.
    return picture ? *pictureImage(*picture) : QImage();
}

TEST(PictureFile, FormatsFollowTheSuffixInAnyCase) {
    const std::pair<const char*, std::optional<PictureFormat>> cases[] = {
        {"a.png", PictureFormat::Png},   {"a.JPG", PictureFormat::Jpeg},
        {"a.jpeg", PictureFormat::Jpeg}, {"a.tif", PictureFormat::Tiff},
        {"a.TIFF", PictureFormat::Tiff}, {"a.bmp", PictureFormat::Bmp},
        {"a.svg", PictureFormat::Svg},   {"a.pdf", PictureFormat::Pdf},
        {"a.pict", PictureFormat::Pict}, {"a.PCT", PictureFormat::Pict},
        {"a.pic", PictureFormat::Pict},  {"a.txt", std::nullopt},
        {"png", std::nullopt},           {"a.", std::nullopt},
    };
    for (const auto& [name, format] : cases) {
        // Case is ignored, while a bare suffix with no dot and an empty suffix give no format.
        EXPECT_EQ(pictureFormatFor(name), format) << name;
    }
}

TEST(PictureFile, RasterFormatsHoldThePixelsAndTheResolution) {
    test::TemporaryFolder folder;
    auto model = tetrahedron();
    const std::unique_ptr<Picture> picture = model->makepicture(400, 300, nullptr);
    ASSERT_TRUE(picture);
    // 144 dpi is set on the picture so that each file's stored resolution can be checked.
    picture->setHorizontalResolution(144);
    picture->setVerticalResolution(144);
    const QImage pixels = *pictureImage(*picture);
    for (const auto& [name, lossless] :
         {std::pair{"graph.png", true}, std::pair{"graph.jpg", false}, std::pair{"graph.tif", true},
          std::pair{"graph.bmp", true}}) {
        const fs::path file = folder / name;
        std::string error;
        ASSERT_TRUE(savePicture(*picture, file, *pictureFormatFor(file), &error)) << error;
        QImageReader reader(QString::fromStdString(file.string()));
        // Converted to RGB32 so the comparison with the picture's image is by pixels, whatever
        // format the reader returns.
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(read.size(), QSize(400, 300)) << name << reader.errorString().toStdString();
        // dotsPerMeter times 0.0254 metres per inch gives dpi; 144 dpi stored as 5669 whole dots
        // per metre reads as 143.99 and rounds to 144.
        EXPECT_EQ(qRound(read.dotsPerMeterX() * 0.0254), 144) << name;
        EXPECT_EQ(qRound(read.dotsPerMeterY() * 0.0254), 144) << name;
        if (lossless) {
            EXPECT_EQ(read, pixels) << name;
        } else {
            // JPEG loses detail, so under 1 % of pixels may differ at tolerance 0.
            EXPECT_LT(test::unmatchedShare(pixels, read, 0), 0.01) << name;
        }
    }
}

// The pixel PICT of a saved picture, read by two readers nobody here wrote.
TEST(PictureFile, PixelPictReadsBackToThePicturesPixels) {
    test::TemporaryFolder folder;
    auto model = tetrahedron();
    const std::unique_ptr<Picture> picture = model->makepicture(600, 450, nullptr);
    ASSERT_TRUE(picture);
    picture->setHorizontalResolution(144);
    picture->setVerticalResolution(144);
    const QImage pixels = *pictureImage(*picture);
    const fs::path pict = folder / "graph.pict";
    std::string error;
    ASSERT_TRUE(savePicture(*picture, pict, PictureFormat::Pict, &error)) << error;

    std::string log;
    // The first outside reader; its size must match before pixels are compared, and a failure
    // prints its log.
    const QImage magick = test::magickRaster(pict, &log);
    ASSERT_EQ(magick.size(), pixels.size()) << log;
    EXPECT_EQ(magick, pixels);

    // LibreOffice keeps a bitmap picture as the bitmap it read: its SVG export embeds it.
    const test::Conversion svg = test::convertWithLibreOffice(pict, "svg", folder.path());
    ASSERT_TRUE(svg) << svg.log;
    const std::string document = test::readBytes(svg.output);
    const std::string marker = "data:image/png;base64,";
    // The PNG is the base64 text from the marker to the next quote.
    const std::size_t start = document.find(marker);
    ASSERT_NE(start, std::string::npos) << "no embedded bitmap";
    const std::size_t end = document.find('"', start);
    const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(
        document.substr(start + marker.size(), end - start - marker.size())));
    // Decoded and converted to RGB32 so it can be compared with the picture pixel by pixel.
    const QImage office = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(office.size(), pixels.size());
    EXPECT_EQ(office, pixels);
}

// The image behind a picture keeps whole dots per metre, 143.99 dpi for 144: the file says 144
// exactly, in the picture header and in the pixel map (Fixed 0x00900000), as a reader measuring
// the printable area expects.
TEST(PictureFile, APixelPictOfA144DpiPictureSaysExactly144Dpi) {
    test::TemporaryFolder folder;
    auto model = tetrahedron();
    const std::unique_ptr<Picture> picture = model->makepicture(300, 200, nullptr);
    ASSERT_TRUE(picture);
    picture->setHorizontalResolution(144);
    picture->setVerticalResolution(144);
    std::string error;
    ASSERT_TRUE(savePicture(*picture, folder / "graph.pict", PictureFormat::Pict, &error)) << error;
    const std::string bytes = test::readBytes(folder / "graph.pict");
    // Reads four bytes big-endian from at; near the end of the file it stops at the last byte and
    // gives a smaller value.
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    // After the file header: size, frame, version, then the extended header's hRes and vRes;
    // after DefHilite and the clip region the first DirectBitsRect, whose pixel map has its own.
    constexpr std::size_t header = 512 + 2 + 8 + 4 + 2 + 4;
    // After hRes and vRes come an 8-byte source rectangle and 4 reserved bytes, then the DefHilite
    // opcode, the clip opcode with its 10-byte region, and the DirectBitsRect opcode: the pixel
    // map starts at 568.
    constexpr std::size_t pixelMap = header + 8 + 8 + 4 + 2 + 2 + 10 + 2;
    // The word just before the pixel map must be the DirectBitsRect opcode, which confirms the
    // offsets above.
    ASSERT_EQ(word(pixelMap - 2) >> 16, 0x009Au);
    // Inside the pixel map, the base address, row bytes, bounds, version, pack type and pack size
    // take 22 bytes before hRes.
    const std::uint32_t found[] = {word(header), word(header + 4), word(pixelMap + 22),
                                   word(pixelMap + 26)};
    for (const std::uint32_t resolution : found) {
        EXPECT_EQ(resolution, 0x00900000u);
    }
}

// SVG and PDF draw the diagram again as vectors; rasterised by librsvg and poppler they show
// the same edges, discs and labels at the same places as the picture (on this machine even
// pixel for pixel).
TEST(PictureFile, VectorDocumentsShowThePictureOfTheDiagram) {
    test::TemporaryFolder folder;
    struct Case {
        const char* name;
        std::unique_ptr<daten> model;
        int width;
        int height;
    };
    // Each model has its own size; the same width and height go to the raster and to both
    // documents.
    Case cases[] = {{"tetrahedron", tetrahedron(), 637, 486}, {"triangle", triangle(), 625, 449}};
    for (Case& c : cases) {
        const QImage raster = rasterOf(*c.model, c.width, c.height);
        ASSERT_EQ(raster.size(), QSize(c.width, c.height));
        const fs::path svg = folder / (std::string(c.name) + ".svg");
        const fs::path pdf = folder / (std::string(c.name) + ".pdf");
        std::string error;
        ASSERT_TRUE(saveDiagram(*c.model, c.width, c.height, 72, svg, PictureFormat::Svg, &error))
            << error;
        ASSERT_TRUE(saveDiagram(*c.model, c.width, c.height, 72, pdf, PictureFormat::Pdf, &error))
            << error;
        const std::string document = test::readBytes(svg);
        // The SVG must keep labels as text elements and hold no embedded image.
        EXPECT_NE(document.find("<text"), std::string::npos) << "texts stay texts";
        EXPECT_EQ(document.find("<image"), std::string::npos) << "no pixels in the SVG";

        std::string log;
        const QImage fromSvg = test::rsvgRaster(svg, 72, &log);
        ASSERT_EQ(fromSvg.size(), raster.size()) << log;
        const QImage fromPdf = test::popplerRaster(pdf, 72, &log);
        ASSERT_EQ(fromPdf.size(), raster.size()) << log;
        for (const auto& [reader, image] :
             {std::pair{"rsvg-convert", &fromSvg}, std::pair{"pdftoppm", &fromPdf}}) {
            // Within a pixel; a shift of the whole drawing by 3 pixels leaves 40 % unmatched.
            EXPECT_LT(test::unmatchedShare(raster, *image, 1), 0.001) << c.name << " " << reader;
            // Checked both ways, so pixels missing from either image count.
            EXPECT_LT(test::unmatchedShare(*image, raster, 1), 0.001) << c.name << " " << reader;
        }
        const test::PdfInfo info = test::pdfInfo(pdf);
        EXPECT_EQ(info.pages, 1);
        // At 72 dpi a page measures one point per pixel.
        EXPECT_EQ(info.pageSize, QSizeF(c.width, c.height));
    }
}

TEST(PictureFile, PdfAndSvgMeasureTheSizeAtTheirResolution) {
    test::TemporaryFolder folder;
    auto model = tetrahedron();
    std::string error;
    ASSERT_TRUE(saveDiagram(*model, 1190, 1684, 144, folder / "a4.pdf", PictureFormat::Pdf, &error))
        << error;
    const test::PdfInfo info = test::pdfInfo(folder / "a4.pdf");
    EXPECT_EQ(info.pages, 1);
    // 1190 by 1684 pixels at 144 dpi are 595 by 842 points: 1190 * 72 / 144 = 595.
    EXPECT_EQ(info.pageSize, QSizeF(595, 842));
    ASSERT_TRUE(saveDiagram(*model, 1190, 1684, 144, folder / "a4.svg", PictureFormat::Svg, &error))
        << error;
    std::string log;
    // Rasterised at the same 144 dpi, the SVG gives back the pixel size.
    EXPECT_EQ(test::rsvgRaster(folder / "a4.svg", 144, &log).size(), QSize(1190, 1684)) << log;
}

// Writing fails realistically: the folder is gone, a file stands where a folder should be, the
// disk fills up, the place is read-only. The reason names the file, and an old file stays.
TEST(PictureFile, FailedWritesNameTheFileAndKeepTheOldOne) {
    test::TemporaryFolder folder;
    test::writeBytes(folder / "plain", "a file");
    std::string error;
    // The missing folder's path must appear whole in the reason.
    EXPECT_FALSE(writeFileAtomically("x", folder / "gone" / "graph.png", &error));
    EXPECT_NE(error.find((folder / "gone" / "graph.png").string()), std::string::npos) << error;
    EXPECT_FALSE(writeFileAtomically("x", folder / "plain" / "graph.png", &error));
    // A plain file stands where a folder should be; the reason names the path below it.
    EXPECT_NE(error.find("plain/graph.png"), std::string::npos) << error;

    // A full disk, in a child whose files may not grow beyond 4 KB.
    const fs::path old = folder / "old.pdf";
    test::writeBytes(old, "the old picture");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string reason;
        // 100000 bytes is far beyond the 4096-byte limit.
        const bool written = writeFileAtomically(QByteArray(100000, 'x'), old, &reason);
        // _exit leaves the child without running the test framework's teardown; the exit code
        // carries the result to the parent.
        _exit(!written && reason.find("old.pdf") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write beyond the limit was not reported";
    // The parent checks that the old file is untouched after the failed replacement.
    EXPECT_EQ(test::readBytes(old), "the old picture");

    // A read-only folder; root writes anywhere, so the child gives up root first.
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    test::writeBytes(locked / "graph.svg", "the old drawing");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Others need search permission on the test folder to reach locked once the child runs as
    // another user.
    fs::permissions(folder.path(), fs::perms::others_exec, fs::perm_options::add);
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        // The group is dropped before the user, as after giving up root the group could no longer
        // be changed; exit code 2 marks a failed drop.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        std::string reason;
        const bool written = writeFileAtomically("new", locked / "graph.svg", &reason);
        _exit(!written && reason.find("graph.svg") != std::string::npos ? 0 : 1);
    }
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write into a read-only folder was not reported";
    EXPECT_EQ(test::readBytes(locked / "graph.svg"), "the old drawing");
    // Owner write is given back so the file inside can be removed again.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
}

TEST(PictureFile, RasterFormatsAreNotDrawnAndVectorFormatsNotSavedFromPixels) {
    test::TemporaryFolder folder;
    auto model = tetrahedron();
    std::string error;
    // Raster formats are not drawn, and a zero width makes the PDF save fail.
    EXPECT_FALSE(saveDiagram(*model, 100, 100, 72, folder / "a.png", PictureFormat::Png, &error));
    EXPECT_FALSE(saveDiagram(*model, 0, 100, 72, folder / "a.pdf", PictureFormat::Pdf, &error));
    const std::unique_ptr<Picture> picture = model->makepicture(50, 50, nullptr);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(savePicture(*picture, folder / "a.svg", PictureFormat::Svg, &error));
    // None of the refused saves leaves a file behind.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

} // namespace
} // namespace morvane
