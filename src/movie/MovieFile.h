#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace morvane::movie {

// The kinds of movie file: QuickTime (any codec offered), MPEG-4 (H.264) and animated GIF.
enum class Container { QuickTime, Mp4, Gif };

// The codecs offered. Gif is the only one of a GIF file.
enum class Codec { H264, ProRes, MotionJpeg, Png, Animation, Gif };

struct CodecInfo {
    Codec codec;
    std::string_view option; // command-line name: "h264", "prores", ...
    std::string_view title;  // what the compression dialog shows
    bool usesQuality;        // false: lossless or fixed; the quality is ignored
};

const CodecInfo& codecInfo(Codec codec);
// The codecs a container takes, the first being its default.
std::span<const Codec> codecsFor(Container container);
std::optional<Codec> codecNamed(std::string_view option);
// By the extension in any case: .mov, .mp4 (also .m4v), .gif.
std::optional<Container> containerFor(const std::filesystem::path& path);

struct CompressionSettings {
    Codec codec = Codec::H264;
    int quality = 75; // 0 (smallest file) to 100 (best picture)
};

// One frame's pixels as 32-bit words 0xAARRGGBB in the machine's byte order (QImage's RGB32),
// row after row, `bytesPerLine` apart.
struct FramePixels {
    const std::uint8_t* data = nullptr;
    int bytesPerLine = 0;
    int width = 0;
    int height = 0;
};

// A movie file written through FFmpeg, step by step as the movie services of the classic
// program: CreateMovie, NewVideoTrack, the compression settings, AppendPicture for every frame,
// finish. Every frame lasts one frame time of the track's rate, so 12 frames at 12 fps last
// exactly one second.
//
// The file is written under a temporary name beside the target and takes the target's name
// only when finish() succeeds, after every write and the flush to disk succeeded; a movie given
// up (destroyed unfinished: cancelled, failed) leaves no file behind and any older file of that
// name untouched. A device or FIFO (/dev/null) is written into directly and stays what it is.
//
// Frame sizes: a picture of another size than the track is scaled to the track's size. Codecs
// that store colour at half resolution (H.264, ProRes, Motion JPEG) cannot take an odd width or
// height; there the encoded frame is one pixel larger, the added column or row repeating its
// neighbour, so that the movie keeps the 4:2:0 (4:2:2) colour every player can show.
class MovieFile {
public:
    // None with a readable reason when the kind of file is unknown or it cannot be created.
    static std::unique_ptr<MovieFile> CreateMovie(const std::filesystem::path& path,
                                                  std::string& error);
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    Container container() const { return m_container; }
    const std::filesystem::path& path() const { return m_path; }

    // One video track of width x height pixels at `rate` frames per second (a real; any
    // positive finite value). False when the size or the rate cannot be had.
    bool NewVideoTrack(int width, int height, double rate, std::string& error);
    int trackWidth() const { return m_width; }
    int trackHeight() const { return m_height; }
    // Must be a codec of the container; taken before the first picture.
    void setCompression(const CompressionSettings& settings);
    const CompressionSettings& compression() const { return m_settings; }

    // Encodes the picture as the next frame.
    bool AppendPicture(const FramePixels& picture, std::string& error);
    std::int64_t framesAppended() const { return m_frames; }
    // Completes the file (also one without frames) and gives it its name.
    bool finish(std::string& error);

private:
    struct Encoder;

    MovieFile(std::filesystem::path path, Container container);
    bool begin(std::string& error);
    bool drain(bool flushing, std::string& error);
    void giveUp();

    std::filesystem::path m_path;
    std::filesystem::path m_target;    // m_path with its symbolic links followed
    std::filesystem::path m_temporary; // empty when the target is written through
    Container m_container;
    CompressionSettings m_settings;
    int m_width = 0;
    int m_height = 0;
    double m_rate = 0;
    std::int64_t m_frames = 0;
    bool m_finished = false;
    std::unique_ptr<Encoder> m_encoder;
};

} // namespace morvane::movie
