/*
 * Drives the movie command end to end: it renders a film from key view angles, test::probeMovie
 * reads back the codec, size, frame count, rate and duration, and test::extractFrame pulls out
 * single frames to compare with stills drawn by render. The expected reports tie the frame count
 * to the keys: --frames frames for each pair of neighbouring keys, so three keys with --frames 3
 * give 6 frames. Every mistake must leave one error line on standard error and no file behind.
 */
#include "CommandRun.h"
#include "draw/Grafik.h"
#include "support/MovieProbe.h"
#include "support/TestPaths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

std::string example() {
    return (test::examplesDir() / "gesteine.txt").string();
}

// Extracts the frame with this index into png and reads it back as RGB32; if extraction fails, a
// null QImage is returned, whose size then matches no expected size.
QImage frameOf(const fs::path& movie, long long index, const fs::path& png) {
    if (!test::extractFrame(movie, index, png)) {
        return {};
    }
    return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
}

TEST(MovieCommand, EveryCodecGivesTheFramesSizeRateAndDurationAsked) {
    struct Case {
        const char* file;
        const char* codec; // none: the file's default
        const char* probed;
        int width; // of a 101 x 75 canvas at 1:1
        int height;
    };
    const test::TemporaryFolder folder;
    // The expected sizes show rounding per codec: h264 and mjpeg round 101 x 75 up to the even 102
    // x 76, prores only the width to 102, while png, qtrle and gif keep 101 x 75.
    for (const Case& c :
         {Case{"default.mov", nullptr, "h264", 102, 76},
          Case{"prores.mov", "prores", "prores", 102, 75},
          Case{"mjpeg.mov", "mjpeg", "mjpeg", 102, 76}, Case{"png.mov", "png", "png", 101, 75},
          Case{"qtrle.mov", "qtrle", "qtrle", 101, 75}, Case{"film.mp4", nullptr, "h264", 102, 76},
          Case{"film.gif", nullptr, "gif", 101, 75}}) {
        SCOPED_TRACE(c.file);
        const fs::path out = folder / c.file;
        // Three keys with --frames 3 give 2 x 3 = 6 frames, which at --fps 6 last exactly one
        // second.
        std::vector<std::string> args{"movie",    example(), "--keys", "0,0,0:90,0,0:90,45,10",
                                      "--frames", "3",       "--fps",  "6",
                                      "--size",   "101x75",  "-o",     out.string()};
        if (c.codec) {
            args.insert(args.end(), {"--codec", c.codec});
        }
        const test::Outcome outcome = test::runMorvane(args);
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "wrote " + out.string() +
                                   " (6 frames of 101 x 75 pixels at 6 fps, " +
                                   (c.codec ? c.codec : c.probed) + ")\n");
        EXPECT_EQ(outcome.err, ""); // no progress bar when standard error is no terminal
        const std::optional<test::MovieProbe> probe = test::probeMovie(out);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->codec, c.probed);
        EXPECT_EQ(probe->width, c.width);
        EXPECT_EQ(probe->height, c.height);
        EXPECT_EQ(probe->frames, 6);
        // A GIF has no fixed frame rate, so only its duration is checked, with a tolerance of one
        // hundredth of a second.
        if (std::string(c.probed) == "gif") {
            // Delays in hundredths of a second: 17 or 16 at 6 fps.
            EXPECT_NEAR(probe->duration, 1.0, 0.0101);
        } else {
            // The other formats must carry the exact rate 6/1 and a duration within a millisecond
            // of one second.
            EXPECT_EQ(probe->frameRate, "6/1");
            EXPECT_NEAR(probe->duration, 1.0, 1e-3);
        }
    }
}

TEST(MovieCommand, TheLosslessFrameOnAKeyIsThePictureThatRenderDraws) {
    const test::TemporaryFolder folder;
    const fs::path movie = folder / "keys.mov";
    const test::Outcome made = test::runMorvane(
        {"movie", example(), "--keys", "0,0,0:350,20,10:55,45,90", "--frames", "4", "--codec",
         "png", "--size", "320x240", "--projection", "2", "-o", movie.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    // With three keys and --frames 4, frames 3 and 7 are expected to show the second and third
    // keys exactly.
    for (const auto& [index, angles] : {std::pair{3LL, "350,20,10"}, std::pair{7LL, "55,45,90"}}) {
        SCOPED_TRACE(angles);
        const fs::path still = folder / "still.png";
        const test::Outcome drawn =
            test::runMorvane({"render", example(), "--3d", "--angles", angles, "--projection", "2",
                              "--size", "320x240", "-o", still.string()});
        ASSERT_EQ(drawn.code, 0) << drawn.err;
        // The still is drawn with the same angles, projection and size as the movie, so the two
        // should match.
        const QImage expected =
            QImage(QString::fromStdString(still.string())).convertToFormat(QImage::Format_RGB32);
        const QImage frame = frameOf(movie, index, folder / "frame.png");
        ASSERT_EQ(frame.size(), QSize(320, 240));
        // The png codec is lossless, so the frame must equal the still pixel for pixel; both sides
        // are converted to RGB32 so that they are compared in one format.
        EXPECT_EQ(frame, expected);
        // The frame before the key is another view.
        EXPECT_NE(frameOf(movie, index - 1, folder / "before.png"), expected);
    }
}

TEST(MovieCommand, TheLegendAndTheScale) {
    const test::TemporaryFolder folder;
    const fs::path movie = folder / "legend.mov";
    const test::Outcome made = test::runMorvane({"movie",
                                                 example(),
                                                 "--keys",
                                                 "10,10,10:10,10,10",
                                                 "--frames",
                                                 "1",
                                                 "--codec",
                                                 "png",
                                                 "--size",
                                                 "200x160",
                                                 "--scale",
                                                 "2:1",
                                                 "--legend",
                                                 "5=Granit",
                                                 "--legend",
                                                 "9=Basalt",
                                                 "--legend-position",
                                                 "links oben",
                                                 "-o",
                                                 movie.string()});
    // Two equal keys with --frames 1 give a single frame at index 0.
    ASSERT_EQ(made.code, 0) << made.err;
    // "2:1" draws at twice the canvas: the legend sits at 10, 10 of the 400 x 320 frame.
    const QImage frame = frameOf(movie, 0, folder / "frame.png");
    ASSERT_EQ(frame.size(), QSize(400, 320));
    // Reads a pixel as the program's RGB colour so that it can be compared with Grafik::GetFarbe.
    const auto colour = [&](int x, int y) {
        const QRgb p = frame.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    };
    // The swatches of colours 5 and 9 lie 20 pixels apart at the doubled scale, in the order the
    // --legend options were given.
    EXPECT_EQ(colour(18, 18), Grafik::GetFarbe(5));
    EXPECT_EQ(colour(18, 38), Grafik::GetFarbe(9));
    // At x = 10, left of the swatches, the pixel must be a default Color, not a legend colour.
    EXPECT_EQ(colour(10, 18), Color{});
}

TEST(MovieCommand, NoFramesBetweenKeysGiveAMovieWithoutFrames) {
    const test::TemporaryFolder folder;
    const fs::path movie = folder / "empty.mov";
    const test::Outcome made = test::runMorvane(
        {"movie", example(), "--keys", "0,0,0:90,0,0", "--frames", "0", "-o", movie.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    // Without --size, --fps or --codec, the report shows the defaults: 637 x 486 pixels, 12 fps
    // and h264.
    EXPECT_EQ(made.out,
              "wrote " + movie.string() + " (0 frames of 637 x 486 pixels at 12 fps, h264)\n");
    // A QuickTime file whose track holds no frame: ffprobe finds nothing to decode.
    ASSERT_TRUE(fs::exists(movie));
    const std::optional<test::MovieProbe> probe = test::probeMovie(movie);
    // A missing probe counts as zero frames, since a track without frames may give nothing to
    // probe.
    EXPECT_EQ(probe ? probe->frames : 0, 0);
}

TEST(MovieCommand, MistakesGiveOneLineAnExitCodeAndNoFile) {
    const test::TemporaryFolder folder;
    const std::string out = (folder / "film.mov").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const std::string keys = "0,0,0:90,0,0";
    // Each case adds its arguments after "movie" and the example file; code 2 marks wrong
    // arguments, code 1 a target that cannot be written.
    for (const Case& c : {
             Case{{"--keys", "0,0,0", "-o", out}, 2, "at least two key positions"},
             Case{{"--keys", "0,0,0:1,2", "-o", out}, 2, "\"1,2\" is no key position"},
             Case{{"--keys", "0,0,0:a,b,c", "-o", out}, 2, "is no key position"},
             Case{{"-o", out}, 2, "--keys needs the key positions"},
             Case{{"--keys", keys}, 2, "where to?"},
             Case{{"--keys", keys, "--frames", "-3", "-o", out}, 2, "--frames"},
             Case{{"--keys", keys, "--fps", "0", "-o", out}, 2, "--fps"},
             Case{{"--keys", keys, "--fps", "zwölf", "-o", out}, 2, "--fps"},
             Case{{"--keys", keys, "--size", "637", "-o", out}, 2, "--size"},
             Case{{"--keys", keys, "--size", "0x10", "-o", out}, 2, "--size"},
             Case{{"--keys", keys, "--scale", "3:1", "-o", out}, 2, "--scale"},
             Case{{"--keys", keys, "--codec", "h265", "-o", out}, 2, "--codec"},
             Case{{"--keys", keys, "--quality", "101", "-o", out}, 2, "--quality"},
             Case{{"--keys", keys, "--projection", "5", "-o", out}, 2, "--projection"},
             Case{{"--keys", keys, "--legend", "16=zu viel", "-o", out}, 2, "--legend"},
             Case{{"--keys", keys, "--legend", "Granit", "-o", out}, 2, "--legend"},
             Case{
                 {"--keys", keys, "--legend-position", "mitte", "-o", out}, 2, "--legend-position"},
             Case{{"--keys", keys, "--codec", "png", "-o", (folder / "a.mp4").string()},
                  2,
                  "H.264 only"},
             Case{{"--keys", keys, "--codec", "png", "-o", (folder / "a.gif").string()}, 2, "GIF"},
             Case{{"--keys", keys, "-o", (folder / "a.avi").string()}, 2, ".mov, .mp4 or .gif"},
             Case{{"--keys", keys, "--bogus", "-o", out}, 2, "--bogus"},
             Case{{"--keys", keys, "-o", (folder / "no-folder" / "a.mov").string()},
                  1,
                  "cannot write"},
         }) {
        std::vector<std::string> args{"movie", example()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::Outcome outcome = test::runMorvane(args);
        SCOPED_TRACE(outcome.err);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.out, "");
        // rfind with start 0 only finds the prefix at the beginning, so this checks that the
        // message starts with the command name.
        EXPECT_EQ(outcome.err.rfind("morvane movie: ", 0), 0u);
        EXPECT_NE(outcome.err.find(c.says), std::string::npos);
        // Exactly one newline: the error is a single line.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
        // The folder stays empty after each case, so no partial or empty movie is left behind, not
        // even when the write itself fails.
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
    const test::Outcome missing =
        test::runMorvane({"movie", (folder / "none.txt").string(), "--keys", keys, "-o", out});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

} // namespace
} // namespace morvane
