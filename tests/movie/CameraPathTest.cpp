/*
 * Tests CameraPath, which interpolates view angles between keys, and estimatedLength, which shows
 * a movie's running time. CameraPath::turn gives the signed shorter turn between two angles. A
 * path built with a frame count per segment yields frameCount frames through angles(i), with the
 * last frame of each segment on its key and every angle wrapped into one turn. allFrames collects
 * those frames in order.
 */
#include "movie/CameraPath.h"

#include <gtest/gtest.h>

namespace morvane::movie {
namespace {

std::vector<ViewAngles> allFrames(const CameraPath& path) {
    std::vector<ViewAngles> frames;
    for (std::int64_t i = 0; i < path.frameCount(); ++i) {
        frames.push_back(path.angles(i));
    }
    return frames;
}

TEST(CameraPath, EachAngleTurnsTheShorterWayRoundButHalfATurnIsKept) {
    struct Case {
        int from;
        int to;
        int turn;
    };
    for (const Case& c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                          Case{180, 0, -180}, Case{90, 270, 180}, Case{270, 90, -180},
                          Case{0, 181, -179}, Case{181, 0, 179}, Case{45, 45, 0}}) {
        // Half a turn keeps its direction, so 0 to 180 gives +180 and 180 to 0 gives -180, while
        // 181 is reached the other way round as -179.
        EXPECT_EQ(CameraPath::turn(c.from, c.to), c.turn) << c.from << " to " << c.to;
    }
}

TEST(CameraPath, From350To10TheViewPassesThroughNoughtAndBackAgain) {
    const CameraPath forward({{350, 0, 10}, {10, 0, 350}}, 4);
    const std::vector<ViewAngles> frames = allFrames(forward);
    ASSERT_EQ(frames.size(), 4u);
    // x turns +20 in four steps of 5, wrapping from 360 to 0; z turns -20 and wraps from 0 to 355.
    const double xs[] = {355, 0, 5, 10};
    const double zs[] = {5, 0, 355, 350};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_DOUBLE_EQ(frames[i].x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(frames[i].y, 0) << i;
        EXPECT_DOUBLE_EQ(frames[i].z, zs[i]) << i;
    }
}

TEST(CameraPath, ExactlyHalfATurnGoesForwardFromTheLowerAngle) {
    const CameraPath path({{0, 200, 0}, {180, 20, 0}}, 2);
    const std::vector<ViewAngles> frames = allFrames(path);
    ASSERT_EQ(frames.size(), 2u);
    // x goes from 0 to 180, a turn of +180 at half per frame; y goes from 200 to 20, a turn of
    // -180, down to 110 and then 20.
    EXPECT_DOUBLE_EQ(frames[0].x, 90);
    EXPECT_DOUBLE_EQ(frames[1].x, 180);
    EXPECT_DOUBLE_EQ(frames[0].y, 110); // 200 - 90
    EXPECT_DOUBLE_EQ(frames[1].y, 20);
}

TEST(CameraPath, TwoIdenticalKeysGiveFramesOfOneView) {
    const CameraPath path({{55, 45, 90}, {55, 45, 90}}, 5);
    ASSERT_EQ(path.frameCount(), 5);
    for (const ViewAngles& frame : allFrames(path)) {
        EXPECT_DOUBLE_EQ(frame.x, 55);
        EXPECT_DOUBLE_EQ(frame.y, 45);
        EXPECT_DOUBLE_EQ(frame.z, 90);
    }
}

TEST(CameraPath, FramesTimesSegmentsAndTheFirstKeyIsNeverAFrame) {
    const CameraPath three({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, 100);
    // Two segments of 100 frames each; frame 0 is one hundredth into the first segment, so x = 1.
    EXPECT_EQ(three.frameCount(), 200);
    EXPECT_DOUBLE_EQ(three.angles(0).x, 1);
    EXPECT_DOUBLE_EQ(three.angles(99).x, 100); // the last frame of a segment shows its key
    EXPECT_DOUBLE_EQ(three.angles(99).y, 0);
    // Frame 100 is the first of the second segment: y goes from 0 to 50 in 100 steps, giving 0.5.
    EXPECT_DOUBLE_EQ(three.angles(100).y, 0.5);
    EXPECT_DOUBLE_EQ(three.angles(199).y, 50);

    // No frames for a zero or negative count, or for fewer than two keys.
    EXPECT_EQ(CameraPath({{0, 0, 0}, {10, 0, 0}}, 0).frameCount(), 0);
    EXPECT_EQ(CameraPath({{0, 0, 0}, {10, 0, 0}}, -5).frameCount(), 0);
    EXPECT_EQ(CameraPath({{0, 0, 0}}, 100).frameCount(), 0);
    EXPECT_EQ(CameraPath({}, 100).frameCount(), 0);
}

TEST(CameraPath, KeysOutsideOneTurnReachTheSameView) {
    const CameraPath path({{0, 0, 0}, {400, -30, 720}}, 1);
    const ViewAngles last = path.angles(0);
    // 400 wraps to 40, -30 to 330 and 720 to 0; a single frame shows the last key.
    EXPECT_DOUBLE_EQ(last.x, 40);
    EXPECT_DOUBLE_EQ(last.y, 330);
    EXPECT_DOUBLE_EQ(last.z, 0);
}

TEST(EstimatedLength, SecondsOfFramesBetweenKeysAtTheRate) {
    struct Case {
        const char* fps;
        const char* frames;
        int keys;
        const char* shown;
    };
    for (const Case& c : {
             // Shown as hh:mm:ss of frames times (keys - 1) divided by the rate, cut down to whole
             // seconds: 200 / 12 = 16.67 gives 00:00:16, 7200 s gives 02:00:00, and 1000 * 99 / 25
             // = 3960 s gives 01:06:00.
             Case{"12", "100", 0, "00:00:00"},
             Case{"12", "100", 1, "00:00:00"},
             Case{"12", "100", 2, "00:00:08"}, // 100 / 12 = 8.33
             Case{"12", "100", 3, "00:00:16"},
             Case{"1", "3600", 3, "02:00:00"},
             Case{"25", "1000", 100, "01:06:00"}, // 99000 frames
             Case{"12,9", "120", 2, "00:00:10"},  // the rate's whole number
             Case{"12", "1,5e2", 2, "00:00:12"},  // the frames' real value
             Case{"12abc", "24 frames", 2, "00:00:02"},
             Case{"12", "", 2, "00:00:00"},
             Case{"12", "-50", 2, "00:00:00"},
             Case{"", "100", 2, ""},
             Case{"0", "100", 2, ""},
             Case{"0,5", "100", 2, ""},
             Case{"schnell", "100", 2, ""},
             Case{"nan", "100", 2, ""},
         }) {
        // A comma is the decimal mark. The rate counts only the whole number at its start, and 0,
        // empty text or no number give an empty string. Frames are read as the real number at the
        // start of the text, and empty or negative frames give zero time.
        EXPECT_EQ(estimatedLength(c.fps, c.frames, c.keys), c.shown)
            << c.fps << " / " << c.frames << " / " << c.keys;
    }
}

} // namespace
} // namespace morvane::movie
