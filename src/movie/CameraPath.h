#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::movie {

// One key position of a movie: the three view angles in whole degrees, as the 3D window's
// sliders give them (rotation about x, y, z).
struct KeyPosition {
    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const KeyPosition&) const = default;
};

// The three model angles of one frame, in degrees.
struct ViewAngles {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The flight of the view along key positions: `frames` frames per segment between two
// consecutive keys, the last of which shows the later key exactly; the first key is never a
// frame. So n keys give frames x (n - 1) frames; fewer than two keys, or frames 0 or less, none.
class CameraPath {
public:
    CameraPath(std::vector<KeyPosition> keys, int frames);

    const std::vector<KeyPosition>& keys() const { return m_keys; }
    int framesPerSegment() const { return m_frames; }
    std::int64_t frameCount() const;
    // The angles of frame `index` (0 to frameCount() - 1), each brought into 0 to 360 so that
    // a frame on a key has exactly that key's angles.
    ViewAngles angles(std::int64_t index) const;

    // How far one angle turns from `from` to `to`: the difference, made the shorter way round
    // (350 to 10 turns forward by 20, 10 to 350 back by 20); exactly 180 or -180 is kept.
    static int turn(int from, int to);

private:
    std::vector<KeyPosition> m_keys;
    int m_frames;
};

// The whole-number value of a text field: leading number (decimal comma or point), truncated
// toward zero; no number, or one that is not finite, gives 0.
std::int64_t wholeNumberOf(std::string_view text);
// The real value of a text field; no number, or one that is not finite, gives 0.
double realValueOf(std::string_view text);

// "hh:mm:ss" of a movie with `keyCount` keys, the frames per segment and frame rate as typed
// ("00:00:00" with fewer than two keys). Empty when the rate is 0 or below (empty text, no
// number).
std::string estimatedLength(std::string_view fpsText, std::string_view framesText, int keyCount);

} // namespace morvane::movie
