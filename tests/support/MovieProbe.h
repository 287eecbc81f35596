#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvane::test {

// What ffprobe reads from the first video stream of a movie file.
struct MovieProbe {
    std::string codec; // ffprobe's codec_name: "h264", "prores", "mjpeg", "png", "qtrle", "gif"
    int width = 0;
    int height = 0;
    long long frames = 0;  // frames decoded
    std::string frameRate; // r_frame_rate, "12/1"
    double duration = 0;   // seconds, of the container
    std::string pixelFormat;
};

// Runs ffprobe; none when it fails or finds no video stream.
std::optional<MovieProbe> probeMovie(const std::filesystem::path& file);

// Frame `index` of the movie as a PNG file written by ffmpeg; false when that fails.
bool extractFrame(const std::filesystem::path& movie, long long index,
                  const std::filesystem::path& png);

} // namespace morvane::test
