/*
 * Runs ffprobe and ffmpeg through the shell so tests can check a written movie. probeMovie turns
 * ffprobe's key=value lines for the first video stream and the container into a MovieProbe.
 * extractFrame has ffmpeg write one frame as a PNG. Both pass paths through quoted, so blanks and
 * apostrophes reach the shell as one word. Both send stderr to /dev/null, so failures show only as
 * empty output or a nonzero status.
 */
#include "support/MovieProbe.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace morvane::test {
namespace {

// Single-quotes the path for a POSIX shell. Inside single quotes nothing is special except the
// quote itself, so each apostrophe becomes '\'' (close, escaped quote, reopen): it's.mov becomes
// 'it'\''s.mov'.
std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    for (const char c : path.string()) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

// Collects the command's whole standard output in 4096-byte reads. An empty result stands for
// failure, both when the pipe cannot be opened and when the command exits nonzero, so callers need
// test only for empty.
std::string outputOf(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), read);
    }
    if (pclose(pipe) != 0) {
        output.clear();
    }
    return output;
}

} // namespace

std::optional<MovieProbe> probeMovie(const std::filesystem::path& file) {
    // -count_frames makes ffprobe decode the stream to fill nb_read_frames, so probing takes about
    // as long as decoding the whole movie.
    const std::string output =
        outputOf("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                 "stream=codec_name,width,height,nb_read_frames,r_frame_rate,pix_fmt "
                 "-show_entries format=duration -of default=nw=1 " +
                 quoted(file) + " 2>/dev/null");
    if (output.empty()) {
        return std::nullopt;
    }
    MovieProbe probe;
    std::istringstream lines(output);
    std::string line;
    // Only codec_name sets found, because it is printed only for a video stream. A file with no
    // video stream still prints its format duration, yet yields none.
    bool found = false;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "codec_name") {
            probe.codec = value;
            found = true;
        } else if (key == "width") {
            // The atoi family gives 0 for text such as "N/A", so a field ffprobe cannot tell stays
            // at 0.
            probe.width = std::atoi(value.c_str());
        } else if (key == "height") {
            probe.height = std::atoi(value.c_str());
        } else if (key == "nb_read_frames") {
            probe.frames = std::atoll(value.c_str());
        } else if (key == "r_frame_rate") {
            probe.frameRate = value;
        } else if (key == "duration") {
            probe.duration = std::atof(value.c_str());
        } else if (key == "pix_fmt") {
            probe.pixelFormat = value;
        }
    }
    return found ? std::optional<MovieProbe>(probe) : std::nullopt;
}

bool extractFrame(const std::filesystem::path& movie, long long index,
                  const std::filesystem::path& png) {
    // n counts decoded frames from 0. The comma inside eq(n,index) is escaped because a bare comma
    // would separate filters in the filter graph.
    const std::string command = "ffmpeg -v error -y -i " + quoted(movie) + " -vf 'select=eq(n\\," +
                                std::to_string(index) + ")' -vframes 1 " + quoted(png) +
                                " 2>/dev/null";
    // Exit status 0 alone is not taken as success: the PNG must also exist, so a run that writes
    // no frame counts as failed.
    return std::system(command.c_str()) == 0 && std::filesystem::exists(png);
}

} // namespace morvane::test
