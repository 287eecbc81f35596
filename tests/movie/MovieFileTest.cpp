/*
 * Tests writing movies through MovieFile, reading them back with a probe and a frame extractor to
 * check codec, size, frame count, rate and duration. A movie is made in a fixed sequence:
 * CreateMovie, NewVideoTrack, an optional setCompression, AppendPicture for each frame, then
 * finish; writeMovie runs that sequence. TestFrame yields pictures whose colours vary with
 * position and frame number, so altered pixels or mixed-up frames show. Further tests cover
 * fractional rates, empty movies, scaling, abandoned movies, refused input and which codecs each
 * container takes.
 */
#include "movie/MovieFile.h"

#include "support/MovieProbe.h"
#include "support/TestPaths.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace morvane::movie {
namespace {

// A frame whose colour changes from frame to frame and across the picture.
struct TestFrame {
    std::vector<std::uint32_t> pixels;
    int width;
    int height;

    // Each pixel is opaque ARGB, with every channel wrapped to 8 bits. Red follows x and the frame
    // number, green follows y, and blue follows the frame number. For example, frame 2 at x = 3, y
    // = 4 gives red 61, green 20 and blue 80.
    TestFrame(int w, int h, int number)
        : pixels(static_cast<std::size_t>(w * h)), width(w), height(h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const auto r = static_cast<std::uint32_t>((x * 7 + number * 20) & 0xFF);
                const auto g = static_cast<std::uint32_t>((y * 5) & 0xFF);
                const auto b = static_cast<std::uint32_t>((number * 40) & 0xFF);
                pixels[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | r << 16 | g << 8 | b;
            }
        }
    }
    // The 32-bit pixels are handed over as raw bytes, four per pixel, so the row stride is width *
    // 4.
    FramePixels view() const {
        return {reinterpret_cast<const std::uint8_t*>(pixels.data()), width * 4, width, height};
    }
};

// Writes `count` frames of width x height into `path`; fails the test on any error.
void writeMovie(const std::filesystem::path& path, Codec codec, int width, int height, double rate,
                int count, int quality = 75) {
    // CreateMovie returns null and the other steps return false on failure, each filling `error`,
    // which the assertions print.
    std::string error;
    std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(path, error);
    ASSERT_TRUE(movie) << error;
    ASSERT_TRUE(movie->NewVideoTrack(width, height, rate, error)) << error;
    movie->setCompression({codec, quality});
    for (int i = 0; i < count; ++i) {
        // A fresh TestFrame for each index makes every frame differ from the one before.
        ASSERT_TRUE(movie->AppendPicture(TestFrame(width, height, i).view(), error)) << error;
    }
    ASSERT_TRUE(movie->finish(error)) << error;
}

// Expected probe results for each file; the file's extension picks the container.
struct CodecCase {
    const char* file;
    Codec codec;
    const char* probedCodec;
    int width; // encoded size of a 37 x 25 track
    int height;
};

TEST(MovieFile, EveryCodecOfferedWritesTwelveFramesThatLastOneSecond) {
    const test::TemporaryFolder folder;
    for (const CodecCase& c : {
             CodecCase{"h264.mov", Codec::H264, "h264", 38, 26}, // colour at half size: even
             CodecCase{"prores.mov", Codec::ProRes, "prores", 38, 25},
             CodecCase{"mjpeg.mov", Codec::MotionJpeg, "mjpeg", 38, 26},
             CodecCase{"png.mov", Codec::Png, "png", 37, 25},
             CodecCase{"qtrle.mov", Codec::Animation, "qtrle", 37, 25},
             CodecCase{"h264.mp4", Codec::H264, "h264", 38, 26},
             CodecCase{"animated.gif", Codec::Gif, "gif", 37, 25},
         }) {
        SCOPED_TRACE(c.file);
        // 12 frames at 12 per second should last exactly one second.
        writeMovie(folder / c.file, c.codec, 37, 25, 12, 12);
        const std::optional<test::MovieProbe> probe = test::probeMovie(folder / c.file);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->codec, c.probedCodec);
        EXPECT_EQ(probe->width, c.width);
        EXPECT_EQ(probe->height, c.height);
        EXPECT_EQ(probe->frames, 12);
        // 1/12 s is 8.33 hundredths, so the sum of whole-hundredth delays can miss one second by
        // up to a hundredth, which the tolerance of 0.0101 admits.
        if (c.codec == Codec::Gif) {
            // A GIF has no frame rate, only delays in hundredths of a second: 8 or 9 here, and
            // its last frame keeps the delay before it.
            EXPECT_NEAR(probe->duration, 1.0, 0.0101);
        } else {
            // Other containers keep the exact rational rate, so the duration is 12 / 12 = 1 s.
            EXPECT_EQ(probe->frameRate, "12/1");
            EXPECT_NEAR(probe->duration, 1.0, 1e-3);
        }
        // A finished movie leaves no `.part` file beside it.
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(c.file) + ".part")));
    }
}

TEST(MovieFile, ARealRateAndAMovieWithoutFrames) {
    const test::TemporaryFolder folder;
    // 12.5 frames per second is stored as the fraction 25/2, and 25 frames at that rate last 25 /
    // 12.5 = 2 s.
    writeMovie(folder / "pal.mov", Codec::H264, 64, 48, 12.5, 25);
    const std::optional<test::MovieProbe> pal = test::probeMovie(folder / "pal.mov");
    ASSERT_TRUE(pal);
    EXPECT_EQ(pal->frameRate, "25/2");
    EXPECT_EQ(pal->frames, 25);
    EXPECT_NEAR(pal->duration, 2.0, 1e-3);

    // At 10 per second every GIF delay is a whole 10 hundredths, so 25 frames last exactly 2.5 s.
    writeMovie(folder / "tenth.gif", Codec::Gif, 64, 48, 10, 25);
    const std::optional<test::MovieProbe> gif = test::probeMovie(folder / "tenth.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frames, 25);
    EXPECT_NEAR(gif->duration, 2.5, 1e-3);

    // Finishing with no pictures still leaves a file at the path.
    writeMovie(folder / "empty.mov", Codec::Png, 64, 48, 12, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "empty.mov"));
}

TEST(MovieFile, LosslessFramesKeepEveryPixelAndOtherSizesAreScaledToTheTrack) {
    const test::TemporaryFolder folder;
    for (const char* name : {"png.mov", "qtrle.mov"}) {
        SCOPED_TRACE(name);
        const Codec codec = std::string(name) == "png.mov" ? Codec::Png : Codec::Animation;
        // Three frames are written, and frame index 2 is compared with TestFrame number 2.
        writeMovie(folder / name, codec, 37, 25, 12, 3);
        const auto png = folder / (std::string(name) + ".png");
        ASSERT_TRUE(test::extractFrame(folder / name, 2, png));
        // Converting to RGB32 forces alpha to 0xFF, matching the opaque expected values, so whole
        // 32-bit pixels can be compared.
        const QImage frame =
            QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
        const TestFrame expected(37, 25, 2);
        ASSERT_EQ(frame.size(), QSize(37, 25));
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 37; ++x) {
                // The assertion stops at the first differing pixel and prints its position.
                ASSERT_EQ(frame.pixel(x, y), expected.pixels[static_cast<std::size_t>(y * 37 + x)])
                    << x << "," << y;
            }
        }
    }

    std::string error;
    const auto path = folder / "scaled.mov";
    std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(path, error);
    ASSERT_TRUE(movie && movie->NewVideoTrack(20, 10, 12, error)) << error;
    movie->setCompression({Codec::Png, 0});
    // An 80 x 40 picture goes into a 20 x 10 track. A flat colour survives the scaling, so the
    // centre pixel keeps 0x3366CC once alpha is masked off.
    TestFrame flat(80, 40, 0);
    std::fill(flat.pixels.begin(), flat.pixels.end(), 0xFF3366CCu);
    ASSERT_TRUE(movie->AppendPicture(flat.view(), error)) << error;
    ASSERT_TRUE(movie->finish(error)) << error;
    ASSERT_TRUE(test::extractFrame(path, 0, folder / "scaled.png"));
    const QImage scaled(QString::fromStdString((folder / "scaled.png").string()));
    EXPECT_EQ(scaled.size(), QSize(20, 10));
    EXPECT_EQ(scaled.pixel(10, 5) & 0xFFFFFFu, 0x3366CCu);
}

TEST(MovieFile, AMovieGivenUpLeavesNoFileAndAnOlderOneUntouched) {
    const test::TemporaryFolder folder;
    const auto path = folder / "kept.mov";
    // An existing file at the path, with content known to the test.
    test::writeBytes(path, "older movie");
    {
        std::string error;
        std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(path, error);
        ASSERT_TRUE(movie && movie->NewVideoTrack(32, 32, 12, error)) << error;
        ASSERT_TRUE(movie->AppendPicture(TestFrame(32, 32, 0).view(), error)) << error;
    }
    // The movie was destroyed at the closing brace without finish. The older file keeps its bytes
    // and is the only entry in the folder, so no partial movie remains.
    EXPECT_EQ(test::readBytes(path), "older movie");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(MovieFile, WhatCannotBeMadeIsRefusedWithAReason) {
    const test::TemporaryFolder folder;
    std::string error;
    // The extension is checked at creation, and the message names the accepted ones.
    EXPECT_FALSE(MovieFile::CreateMovie(folder / "film.avi", error));
    EXPECT_NE(error.find(".mov, .mp4 or .gif"), std::string::npos) << error;
    error.clear();
    // A path inside a missing folder fails at creation, before any track is added.
    EXPECT_FALSE(MovieFile::CreateMovie(folder / "no-such-folder" / "film.mov", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

    std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(folder / "film.mov", error);
    ASSERT_TRUE(movie);
    // Zero or negative sizes, an oversized width, and a zero, negative or NaN rate are each
    // refused with a message.
    for (const auto& [w, h, rate] :
         {std::tuple{0, 10, 12.0}, std::tuple{10, -1, 12.0}, std::tuple{20000, 10, 12.0},
          std::tuple{10, 10, 0.0}, std::tuple{10, 10, -12.0}, std::tuple{10, 10, std::nan("")}}) {
        error.clear();
        EXPECT_FALSE(movie->NewVideoTrack(w, h, rate, error)) << w << "x" << h << "@" << rate;
        EXPECT_FALSE(error.empty());
    }
    // Dropping a movie that never got a track leaves the folder empty.
    movie.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MovieFile, ContainersTakeTheirOwnCodecs) {
    // Extensions match regardless of case, and an unknown one yields no container.
    EXPECT_EQ(containerFor("a.MOV"), Container::QuickTime);
    EXPECT_EQ(containerFor("a.mp4"), Container::Mp4);
    EXPECT_EQ(containerFor("a.Gif"), Container::Gif);
    EXPECT_EQ(containerFor("a.mpg"), std::nullopt);
    // QuickTime takes the five codecs written to .mov files above.
    EXPECT_EQ(codecsFor(Container::QuickTime).size(), 5u);
    EXPECT_EQ(codecsFor(Container::Mp4).front(), Codec::H264);
    EXPECT_EQ(codecNamed("qtrle"), Codec::Animation);
    EXPECT_EQ(codecNamed("h265"), std::nullopt);

    const test::TemporaryFolder folder;
    std::string error;
    std::unique_ptr<MovieFile> mp4 = MovieFile::CreateMovie(folder / "a.mp4", error);
    ASSERT_TRUE(mp4);
    // An .mp4 does not take ProRes: after asking for it, the compression reads H264.
    mp4->setCompression({Codec::ProRes, 50});
    EXPECT_EQ(mp4->compression().codec, Codec::H264);
}

} // namespace
} // namespace morvane::movie
