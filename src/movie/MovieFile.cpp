/*
 * Writes a movie file through FFmpeg's libraries. CreateMovie chooses the container from the
 * extension and opens the output, which is a ".part" file beside the target unless the destination
 * must be written through. NewVideoTrack stores the size and rate, and setCompression stores the
 * codec and quality. begin starts the encoder lazily on the first AppendPicture or at finish. Each
 * frame is converted from RGB32 by swscale, padded and sent to the encoder, and its packets are
 * written out. finish flushes the encoder, writes the trailer, closes the file and renames the
 * temporary over the target. The Encoder struct owns every FFmpeg object; a movie dropped
 * unfinished removes its temporary file.
 */
#include "movie/MovieFile.h"

#include "base/FileWriting.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <system_error>

namespace morvane::movie {
namespace {

// Each row holds the codec, its option name looked up by codecNamed, and the title used in error
// messages. codecInfo falls back to the first row for a codec missing here.
constexpr std::array<CodecInfo, 6> codecTable{{
    {Codec::H264, "h264", "H.264", true},
    {Codec::ProRes, "prores", "Apple ProRes", true},
    {Codec::MotionJpeg, "mjpeg", "Motion JPEG", true},
    {Codec::Png, "png", "PNG (verlustfrei)", false},
    {Codec::Animation, "qtrle", "Apple Animation (verlustfrei)", false},
    {Codec::Gif, "gif", "GIF (256 Farben)", false},
}};
// The codecs each container accepts; the first one of each list is the container's default, used
// by the constructor and setCompression.
constexpr std::array<Codec, 5> quickTimeCodecs{Codec::H264, Codec::ProRes, Codec::MotionJpeg,
                                               Codec::Png, Codec::Animation};
constexpr std::array<Codec, 1> mp4Codecs{Codec::H264};
constexpr std::array<Codec, 1> gifCodecs{Codec::Gif};

// Larger frames than this are refused before any memory is asked for.
constexpr int maxSide = 16384;

// Characters go through unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ffmpegError(int code) {
    // The zeroed buffer makes sure a terminated string comes back whatever av_strerror writes.
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(code, text.data(), text.size());
    return text.data();
}

// FFmpeg's encoders talk on standard error; only real errors are worth showing there.
void quietenFfmpeg() {
    // The log level is global to FFmpeg; call_once sets it a single time even when movies are made
    // from several threads.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

struct CodecChoice {
    const char* encoder;
    AVPixelFormat format;
};

// The encoder's FFmpeg name and the pixel format it is fed. Any value outside the switch gets
// H.264's choice.
CodecChoice choiceFor(Codec codec) {
    switch (codec) {
    case Codec::H264:
        return {"libx264", AV_PIX_FMT_YUV420P};
    case Codec::ProRes:
        return {"prores_ks", AV_PIX_FMT_YUV422P10LE};
    case Codec::MotionJpeg:
        return {"mjpeg", AV_PIX_FMT_YUVJ420P};
    case Codec::Png:
        return {"png", AV_PIX_FMT_RGB24};
    case Codec::Animation:
        return {"qtrle", AV_PIX_FMT_RGB24};
    case Codec::Gif:
        return {"gif", AV_PIX_FMT_RGB8};
    }
    return {"libx264", AV_PIX_FMT_YUV420P};
}

// Settings of the encoder that follow from the quality (0 to 100).
void applyQuality(AVCodecContext& context, Codec codec, int quality) {
    quality = std::clamp(quality, 0, 100);
    switch (codec) {
    // Example: quality 100 gives crf 10, 50 gives 51 - 20 = 31, and 0 gives 51.
    case Codec::H264: {
        // Constant quality from 51 (worst) to 10 (visually lossless); the fast preset keeps
        // encoding ahead of rendering.
        const int crf = 51 - quality * 41 / 100;
        av_opt_set(context.priv_data, "preset", "veryfast", 0);
        av_opt_set_int(context.priv_data, "crf", crf, 0);
        break;
    }
    case Codec::ProRes: {
        // Proxy, LT, standard, HQ.
        const int profile = std::min(3, quality / 25);
        av_opt_set_int(context.priv_data, "profile", profile, 0);
        av_opt_set(context.priv_data, "vendor", "apl0", 0);
        break;
    }
    case Codec::MotionJpeg: {
        // Example: quality 100 gives q 2 and 50 gives 31 - 14 = 17. Fixing qmin and qmax to q,
        // with global_quality in lambda units, holds every frame at that one scale.
        const int q = 31 - quality * 29 / 100; // 31 (worst) to 2 (best)
        context.flags |= AV_CODEC_FLAG_QSCALE;
        context.global_quality = FF_QP2LAMBDA * q;
        context.qmin = context.qmax = q;
        break;
    }
    // The lossless and palette codecs take no quality setting.
    case Codec::Png:
    case Codec::Animation:
    case Codec::Gif:
        break;
    }
}

// Sides of the encoded frame: odd sides made even where the format halves the colour.
void encodedSize(AVPixelFormat format, int width, int height, int& encodedWidth,
                 int& encodedHeight) {
    // A format that subsamples colour needs even sides. YUV420P turns 101 × 75 into 102 × 76;
    // YUV422P10LE halves only the width, giving 102 × 75; RGB24 keeps 101 × 75.
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    const bool halfWidth = descriptor && descriptor->log2_chroma_w > 0;
    const bool halfHeight = descriptor && descriptor->log2_chroma_h > 0;
    encodedWidth = halfWidth && width % 2 != 0 ? width + 1 : width;
    encodedHeight = halfHeight && height % 2 != 0 ? height + 1 : height;
}

// Repeats the last written column and row of every plane into the padding of a planar frame.
void fillPadding(AVFrame& frame, int width, int height) {
    // Only frames that encodedSize enlarged have padding. Packed RGB formats never are enlarged,
    // so the plane loop below only runs for planar YUV.
    if (frame.width == width && frame.height == height) {
        return;
    }
    const AVPixFmtDescriptor* descriptor =
        av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    // Bytes per sample: 8-bit samples take 1 byte, the 10-bit ProRes samples take 2.
    const int bytes = (descriptor->comp[0].depth + 7) / 8;
    for (int plane = 0; plane < 3 && frame.data[plane]; ++plane) {
        const int shiftW = plane == 0 ? 0 : descriptor->log2_chroma_w;
        const int shiftH = plane == 0 ? 0 : descriptor->log2_chroma_h;
        // Example: width 101 in a 4:2:0 frame 102 wide gives the luma plane 101 written columns of
        // 102. The chroma planes have 51 written columns of 51, so only luma is padded sideways.
        const int written = AV_CEIL_RSHIFT(width, shiftW);
        const int planeWidth = AV_CEIL_RSHIFT(frame.width, shiftW);
        const int writtenRows = AV_CEIL_RSHIFT(height, shiftH);
        const int planeRows = AV_CEIL_RSHIFT(frame.height, shiftH);
        std::uint8_t* data = frame.data[plane];
        const int stride = frame.linesize[plane];
        for (int row = 0; row < writtenRows; ++row) {
            std::uint8_t* line = data + static_cast<std::ptrdiff_t>(row) * stride;
            // Each padding column repeats the row's last written sample, so the edge does not
            // bleed a foreign colour into the encoded picture.
            for (int column = written; column < planeWidth; ++column) {
                std::memcpy(line + column * bytes, line + (written - 1) * bytes,
                            static_cast<std::size_t>(bytes));
            }
        }
        // Padding rows copy the whole last written row, including the column just padded.
        for (int row = writtenRows; row < planeRows; ++row) {
            std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride,
                        data + static_cast<std::ptrdiff_t>(writtenRows - 1) * stride,
                        static_cast<std::size_t>(planeWidth * bytes));
        }
    }
}

} // namespace

// Holds every FFmpeg object of one movie. begin and CreateMovie fill it step by step, and its
// destructor frees whatever they made.
struct MovieFile::Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Set once the header is written; it lets begin return at once on later calls.
    bool headerWritten = false;

    ~Encoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            // The output file opened with avio_open is closed here, before the context is freed.
            if (format->pb) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }
};

const CodecInfo& codecInfo(Codec codec) {
    for (const CodecInfo& info : codecTable) {
        if (info.codec == codec) {
            return info;
        }
    }
    return codecTable.front();
}

std::span<const Codec> codecsFor(Container container) {
    switch (container) {
    case Container::QuickTime:
        return quickTimeCodecs;
    case Container::Mp4:
        return mp4Codecs;
    case Container::Gif:
        return gifCodecs;
    }
    return quickTimeCodecs;
}

// Example: "prores" gives ProRes; any other text gives no codec.
std::optional<Codec> codecNamed(std::string_view option) {
    for (const CodecInfo& info : codecTable) {
        if (info.option == option) {
            return info.codec;
        }
    }
    return std::nullopt;
}

// The extension is compared in lower case, so "Film.MOV" is QuickTime; a path without a known
// extension gives nothing.
std::optional<Container> containerFor(const std::filesystem::path& path) {
    const std::string extension = lowerCase(path.extension().string());
    if (extension == ".mov" || extension == ".qt") {
        return Container::QuickTime;
    }
    if (extension == ".mp4" || extension == ".m4v") {
        return Container::Mp4;
    }
    if (extension == ".gif") {
        return Container::Gif;
    }
    return std::nullopt;
}

MovieFile::MovieFile(std::filesystem::path path, Container container)
    : m_path(std::move(path)), m_container(container), m_encoder(std::make_unique<Encoder>()) {
    m_settings.codec = codecsFor(container).front();
}

MovieFile::~MovieFile() {
    // An unfinished movie, including one whose CreateMovie failed after construction, has its file
    // closed and its temporary removed.
    if (!m_finished) {
        giveUp();
    }
}

std::unique_ptr<MovieFile> MovieFile::CreateMovie(const std::filesystem::path& path,
                                                  std::string& error) {
    quietenFfmpeg();
    const std::optional<Container> container = containerFor(path);
    if (!container) {
        error = "cannot tell the kind of movie of " + path.string() +
                ": give the file the extension .mov, .mp4 or .gif";
        return nullptr;
    }
    std::string reason;
    const std::optional<FileWriting::Destination> destination =
        FileWriting::destinationOf(path, reason);
    if (!destination) {
        error = "cannot write " + path.string() + ": " + reason;
        return nullptr;
    }
    std::unique_ptr<MovieFile> movie(new MovieFile(path, *container));
    // m_target is the destination FileWriting resolved; the ".part" name is derived from it, not
    // from the path as given.
    movie->m_target = destination->path;
    // A device or FIFO is written into: a temporary file renamed over it would replace it.
    if (!destination->writtenThrough) {
        movie->m_temporary = destination->path;
        movie->m_temporary += ".part";
    }
    const char* muxer = *container == Container::QuickTime ? "mov"
                        : *container == Container::Mp4     ? "mp4"
                                                           : "gif";
    Encoder& encoder = *movie->m_encoder;
    const std::string written =
        (destination->writtenThrough ? movie->m_target : movie->m_temporary).string();
    // The muxer is named outright, so the temporary's ".part" extension does not decide the
    // format.
    int result = avformat_alloc_output_context2(&encoder.format, nullptr, muxer, written.c_str());
    if (result < 0 || !encoder.format) {
        error = "cannot make a movie: " + ffmpegError(result);
        return nullptr;
    }
    // If this fails, the returned null destroys the movie, and its destructor runs giveUp.
    result = avio_open(&encoder.format->pb, written.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        error = "cannot write " + path.string() + ": " + ffmpegError(result);
        return nullptr;
    }
    return movie;
}

bool MovieFile::NewVideoTrack(int width, int height, double rate, std::string& error) {
    // A frame side outside 1 to 16384 is refused before any encoder memory is asked for.
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        error = "a movie frame of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels cannot be made (1 to " + std::to_string(maxSide) + " per side)";
        return false;
    }
    // NaN fails isfinite, so it is refused along with infinities, zero and negative rates.
    if (!std::isfinite(rate) || rate <= 0 || rate > 1000) {
        error = "the frame rate must be above 0 and at most 1000 frames per second";
        return false;
    }
    // Only stored: begin reads them when the encoder starts.
    m_width = width;
    m_height = height;
    m_rate = rate;
    return true;
}

// A codec the container does not take falls back to its default while the quality is kept: ProRes
// asked for an .mp4 becomes H.264.
void MovieFile::setCompression(const CompressionSettings& settings) {
    const std::span<const Codec> allowed = codecsFor(m_container);
    m_settings = settings;
    if (std::find(allowed.begin(), allowed.end(), settings.codec) == allowed.end()) {
        m_settings.codec = allowed.front();
    }
}

// m_width stays 0 until NewVideoTrack succeeds, so a movie without a track cannot begin.
bool MovieFile::begin(std::string& error) {
    Encoder& encoder = *m_encoder;
    if (encoder.headerWritten) {
        return true;
    }
    if (m_width < 1) {
        error = "the movie has no video track";
        return false;
    }
    const CodecChoice choice = choiceFor(m_settings.codec);
    const AVCodec* codec = avcodec_find_encoder_by_name(choice.encoder);
    if (!codec) {
        error = std::string("this FFmpeg has no ") + choice.encoder + " encoder";
        return false;
    }
    encoder.codec = avcodec_alloc_context3(codec);
    encoder.frame = av_frame_alloc();
    encoder.packet = av_packet_alloc();
    if (!encoder.codec || !encoder.frame || !encoder.packet) {
        error = "out of memory";
        return false;
    }
    AVCodecContext& context = *encoder.codec;
    int width = 0;
    int height = 0;
    // The encoder may be one pixel wider or taller than the track; swscale writes the track size
    // and fillPadding fills the rest.
    encodedSize(choice.format, m_width, m_height, width, height);
    // The rate becomes a fraction with terms up to 100000: 25 gives 25/1 and 29.97 gives 2997/100.
    // The time base is its inverse, so one tick is one frame.
    const AVRational rate = av_d2q(m_rate, 100000);
    context.width = width;
    context.height = height;
    context.pix_fmt = choice.format;
    context.time_base = av_inv_q(rate);
    context.framerate = rate;
    context.sample_aspect_ratio = {1, 1};
    // A keyframe about every ten seconds: 25 fps gives 250 frames. A rate rounding to 0, such as
    // 0.4, still gives 1.
    context.gop_size = std::max(1, static_cast<int>(std::lround(m_rate)) * 10);
    // Only H.264 and ProRes are tagged; Motion JPEG's full-range YUVJ420P is left to its pixel
    // format.
    if (choice.format == AV_PIX_FMT_YUV420P || choice.format == AV_PIX_FMT_YUV422P10LE) {
        // What swscale's RGB conversion writes: BT.601 in the video range.
        context.colorspace = AVCOL_SPC_SMPTE170M;
        context.color_primaries = AVCOL_PRI_SMPTE170M;
        context.color_trc = AVCOL_TRC_SMPTE170M;
        context.color_range = AVCOL_RANGE_MPEG;
    }
    // Containers that keep codec headers outside the stream need the encoder to put them in
    // extradata.
    if (encoder.format->oformat->flags & AVFMT_GLOBALHEADER) {
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // The options must be set before avcodec_open2, which reads them when the encoder opens.
    applyQuality(context, m_settings.codec, m_settings.quality);
    int result = avcodec_open2(&context, codec, nullptr);
    if (result < 0) {
        error = std::string("cannot start the ") + std::string(codecInfo(m_settings.codec).title) +
                " encoder: " + ffmpegError(result);
        return false;
    }
    encoder.stream = avformat_new_stream(encoder.format, nullptr);
    if (!encoder.stream) {
        error = "out of memory";
        return false;
    }
    // avformat_write_header may change the stream's time base, which is why drain rescales every
    // packet.
    encoder.stream->time_base = context.time_base;
    encoder.stream->avg_frame_rate = rate;
    encoder.stream->r_frame_rate = rate;
    // Parameters are copied after opening, so they include what the encoder set up then, such as
    // its extradata.
    avcodec_parameters_from_context(encoder.stream->codecpar, &context);
    encoder.frame->format = context.pix_fmt;
    encoder.frame->width = width;
    encoder.frame->height = height;
    // The frame's buffer is allocated once here and reused for every picture.
    result = av_frame_get_buffer(encoder.frame, 0);
    if (result >= 0) {
        result = avformat_write_header(encoder.format, nullptr);
    }
    if (result < 0) {
        error = "cannot begin the movie: " + ffmpegError(result);
        return false;
    }
    encoder.headerWritten = true;
    return true;
}

// Pulls every packet the encoder has ready. EAGAIN means it wants more input; EOF ends the loop
// only when flushing, and is an error otherwise.
bool MovieFile::drain(bool flushing, std::string& error) {
    Encoder& encoder = *m_encoder;
    for (;;) {
        const int result = avcodec_receive_packet(encoder.codec, encoder.packet);
        if (result == AVERROR(EAGAIN) || (flushing && result == AVERROR_EOF)) {
            return true;
        }
        if (result < 0) {
            error = "cannot encode a frame: " + ffmpegError(result);
            return false;
        }
        // The duration is counted in the codec's time base, where 1 is one frame; it is rescaled
        // with the timestamps below.
        if (encoder.packet->duration == 0) {
            encoder.packet->duration = 1; // one frame time
        }
        av_packet_rescale_ts(encoder.packet, encoder.codec->time_base, encoder.stream->time_base);
        encoder.packet->stream_index = encoder.stream->index;
        int written = av_interleaved_write_frame(encoder.format, encoder.packet);
        // The muxer can report success while the output's buffered write failed, so the pb's own
        // error is checked too.
        if (written >= 0 && encoder.format->pb->error < 0) {
            written = encoder.format->pb->error;
        }
        if (written < 0) {
            error = "cannot write the movie: " + ffmpegError(written);
            return false;
        }
    }
}

bool MovieFile::AppendPicture(const FramePixels& picture, std::string& error) {
    // A finished movie gets its own message; when begin fails, begin has already filled in the
    // error.
    if (m_finished || !begin(error)) {
        if (m_finished) {
            error = "the movie is already finished";
        }
        return false;
    }
    if (!picture.data || picture.width < 1 || picture.height < 1) {
        error = "a frame without pixels";
        return false;
    }
    Encoder& encoder = *m_encoder;
    // The context is cached and reused while sizes and formats stay the same. The picture is
    // scaled to the track size with area averaging, so a picture of another size is fitted to the
    // track.
    encoder.scaler = sws_getCachedContext(
        encoder.scaler, picture.width, picture.height, AV_PIX_FMT_RGB32, m_width, m_height,
        encoder.codec->pix_fmt, SWS_AREA, nullptr, nullptr, nullptr);
    // The encoder may still hold a reference to the frame's buffers from the previous picture;
    // making the frame writable gives it buffers of its own first.
    int result = encoder.scaler ? av_frame_make_writable(encoder.frame) : AVERROR(ENOMEM);
    if (result < 0) {
        error = "cannot convert a frame: " + ffmpegError(result);
        return false;
    }
    // RGB32 is packed, so the source has a single plane.
    const std::uint8_t* const source[] = {picture.data};
    const int sourceStride[] = {picture.bytesPerLine};
    sws_scale(encoder.scaler, source, sourceStride, 0, picture.height, encoder.frame->data,
              encoder.frame->linesize);
    fillPadding(*encoder.frame, m_width, m_height);
    // The presentation time is the frame's number in the 1/rate time base.
    encoder.frame->pts = m_frames;
    result = avcodec_send_frame(encoder.codec, encoder.frame);
    if (result < 0) {
        error = "cannot encode a frame: " + ffmpegError(result);
        return false;
    }
    // Counted only after the encoder took the frame, so a failed send does not leave a gap in the
    // timestamps.
    ++m_frames;
    return drain(false, error);
}

bool MovieFile::finish(std::string& error) {
    if (m_finished) {
        return true;
    }
    // begin runs here too, so a movie with a track but no frames still gets a header and a
    // trailer.
    if (!begin(error)) {
        return false;
    }
    Encoder& encoder = *m_encoder;
    // A null frame puts the encoder into flushing; EOF means it was already flushing, which is not
    // an error.
    int result = avcodec_send_frame(encoder.codec, nullptr);
    if (result < 0 && result != AVERROR_EOF) {
        error = "cannot end the movie: " + ffmpegError(result);
        return false;
    }
    if (!drain(true, error)) {
        return false;
    }
    // The trailer, the flush and the close are checked in turn; the first failure stops the rest
    // and is reported.
    result = av_write_trailer(encoder.format);
    if (result >= 0) {
        // FFmpeg 5.1 keeps a failed write of the last buffer to itself: avio_close says nothing.
        avio_flush(encoder.format->pb);
        result = encoder.format->pb->error;
    }
    if (result >= 0) {
        result = avio_closep(&encoder.format->pb);
    }
    if (result < 0) {
        error = "cannot write the movie: " + ffmpegError(result);
        return false;
    }
    std::string reason;
    // A written-through destination has no temporary, so there is nothing to rename.
    if (!m_temporary.empty() && !FileWriting::commitTemporary(m_temporary, m_target, reason)) {
        error = "cannot write " + m_path.string() + ": " + reason;
        return false;
    }
    // m_finished keeps the destructor from giving up, and resetting the encoder frees the FFmpeg
    // objects at once.
    m_finished = true;
    m_encoder.reset();
    return true;
}

void MovieFile::giveUp() {
    // The Encoder's destructor closes the output before the temporary is removed.
    m_encoder.reset(); // closes the file
    if (!m_temporary.empty()) {
        // Errors are ignored: the temporary may never have been created.
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
    }
}

} // namespace morvane::movie
