/*
 * Interpolates the view angles of a movie's frames between key positions, turning each angle the
 * shorter way round and wrapping it into 0 to 360. It also holds the parsing helpers for text
 * fields. estimatedLength turns the typed rate and frames per segment into an "hh:mm:ss" running
 * time.
 */
#include "movie/CameraPath.h"

#include "data/NumberText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace morvane::movie {
namespace {

// fmod keeps the sign of the angle, so -30 gives -30, and adding 360 gives 330; 725 gives 5.
// Angles already in range skip the division.
double wrapped(double angle) {
    if (angle >= 0 && angle < 360) {
        return angle;
    }
    const double rest = std::fmod(angle, 360.0);
    return rest < 0 ? rest + 360 : rest;
}

// Pads to at least two digits but does not cut longer values: 100 hours gives "100".
std::string twoDigits(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

} // namespace

CameraPath::CameraPath(std::vector<KeyPosition> keys, int frames)
    : m_keys(std::move(keys)), m_frames(frames) {}

std::int64_t CameraPath::frameCount() const {
    if (m_keys.size() < 2 || m_frames <= 0) {
        return 0;
    }
    return static_cast<std::int64_t>(m_frames) * static_cast<std::int64_t>(m_keys.size() - 1);
}

// Example: 350 to 10 gives d = -340, and adding 360 makes it 20; 10 to 350 gives 340, and
// subtracting 360 makes it -20.
int CameraPath::turn(int from, int to) {
    int d = to - from;
    if (d > 180) {
        d -= 360;
    } else if (d < -180) {
        d += 360;
    }
    return d;
}

// Frames 1 to m_frames of a segment land at j, so its last frame reaches the later key. With 10
// frames per segment, index 13 is segment 1 at j = 4: keys 350 and 10 give 350 + 20 × 4 / 10 =
// 358.
ViewAngles CameraPath::angles(std::int64_t index) const {
    const auto segment = static_cast<std::size_t>(index / m_frames);
    const double j = static_cast<double>(index % m_frames + 1);
    const KeyPosition& from = m_keys[segment];
    const KeyPosition& to = m_keys[segment + 1];
    const auto along = [&](int start, int end) {
        return wrapped(start + turn(start, end) * j / m_frames);
    };
    return {along(from.x, to.x), along(from.y, to.y), along(from.z, to.z)};
}

// Infinity and NaN from the parser both become 0.
double realValueOf(std::string_view text) {
    const double value = NumberText::parseValue(text);
    return std::isfinite(value) ? value : 0;
}

std::int64_t wholeNumberOf(std::string_view text) {
    const double value = std::trunc(realValueOf(text));
    // The value is clamped below the int64 range (about 9.22e18) before the cast, because
    // converting an out-of-range double to an integer is undefined.
    constexpr double limit = 9.0e18;
    return static_cast<std::int64_t>(std::fmax(-limit, std::fmin(limit, value)));
}

// Example: rate "25", frames "50" and 4 keys give 3 segments, so 150 frames at 25 per second make
// 6 seconds, shown as "00:00:06". Seconds are capped at the int32 maximum before they are split
// into hours, minutes and seconds.
std::string estimatedLength(std::string_view fpsText, std::string_view framesText, int keyCount) {
    const std::int64_t fps = wholeNumberOf(fpsText);
    if (fps <= 0) {
        return {};
    }
    const int segments = keyCount > 1 ? keyCount - 1 : 0;
    // A negative frame count makes no movie: no time either.
    const double seconds =
        std::fmax(0.0, realValueOf(framesText) * segments / static_cast<double>(fps));
    const auto secs = static_cast<std::int64_t>(
        std::fmin(seconds, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    return twoDigits(secs / 3600) + ":" + twoDigits((secs / 60) % 60) + ":" + twoDigits(secs % 60);
}

} // namespace morvane::movie
