// `morvane movie`: the movie of the movie palette, from the command line.
#include "base/StopSignals.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/RenderSupport.h"
#include "draw/Grafik.h"
#include "movie/MovieRendering.h"
#include "tetra/Daten3D.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace morvane::cli {
namespace {

using movie::LegendPosition;

// Maps --scale to a divisor of the picture size; the movie track is width/divisor by
// height/divisor. The keys are those of the IsMember check in readOptions and include the default,
// so at() finds every value that gets through.
const std::map<std::string, double> scales{
    {"2:1", 0.5}, {"1:1", 1}, {"1:2", 2}, {"1:3", 3}, {"1:4", 4}};
// The four legend corners by the names that --legend-position accepts; parseLegend looks the
// option value up here.
const std::map<std::string, LegendPosition> positions{{"rechts oben", LegendPosition::RechtsOben},
                                                      {"rechts unten", LegendPosition::RechtsUnten},
                                                      {"links oben", LegendPosition::LinksOben},
                                                      {"links unten", LegendPosition::LinksUnten}};

// Raw option text, filled by readOptions and turned into typed values only in render, so malformed
// text becomes a UsageError there; the initialisers are the values used when an option is left
// out.
struct MovieOptions {
    std::string input;
    std::string output;
    std::string keys;
    // Frames between two key positions, handed to CameraPath.
    int frames = 100;
    double fps = 12;
    std::string size = "637x486";
    std::string scale = "1:1";
    std::string codec;
    int quality = 75;
    int projection = 0;
    int circle = 12;
    std::vector<std::string> legend;
    std::string legendPosition = "rechts unten";
};

// A failure the user can mend by changing the command line.
struct UsageError {
    std::string message;
};

// Accepts only text that is wholly a base-10 int: "12" gives 12, while "12a", "", " 12", "+12" or
// a value beyond int give nothing, since from_chars skips no spaces and takes no '+'.
std::optional<int> decimalInt(std::string_view text) {
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Always yields at least one part and keeps empty ones: "a::b" on ':' gives "a", "", "b", and ""
// gives one empty part. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

// Each ':'-separated key must be exactly three comma-separated whole numbers, so
// "10,20,30:40,50,60" gives two keys. The degrees are not range-checked here, and fewer than two
// keys throw.
std::vector<movie::KeyPosition> parseKeys(std::string_view text) {
    std::vector<movie::KeyPosition> keys;
    for (const std::string_view key : split(text, ':')) {
        const std::vector<std::string_view> angles = split(key, ',');
        // Stays empty unless there are exactly three parts, so a wrong count fails the same test
        // as a part that is not a number.
        std::array<std::optional<int>, 3> values;
        if (angles.size() == 3) {
            for (std::size_t i = 0; i < 3; ++i) {
                values[i] = decimalInt(angles[i]);
            }
        }
        if (!values[0] || !values[1] || !values[2]) {
            throw UsageError{"--keys: \"" + std::string(key) +
                             "\" is no key position; give three whole degrees X,Y,Z per key, "
                             "keys separated by ':'"};
        }
        keys.push_back({*values[0], *values[1], *values[2]});
    }
    if (keys.size() < 2) {
        throw UsageError{"--keys needs at least two key positions (X,Y,Z:X,Y,Z)"};
    }
    return keys;
}

// Splits at the first 'x' only: "637x486" gives {637, 486}, while "637X486" and "10x20x30" are
// refused, the latter because "20x30" is no whole number. Each side must be from 1 to 16384.
std::pair<int, int> parseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    const std::optional<int> width =
        x == std::string_view::npos ? std::nullopt : decimalInt(text.substr(0, x));
    const std::optional<int> height =
        x == std::string_view::npos ? std::nullopt : decimalInt(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384) {
        throw UsageError{"--size: \"" + std::string(text) +
                         "\" is no size; give WIDTHxHEIGHT in pixels, 1 to 16384 each"};
    }
    return {*width, *height};
}

// Starts from a full legend, with entry 0 a default Color and each later entry Grafik's colour of
// that index, then sets only the texts given. The text is everything after the first '=', so
// "3=a=b" labels entry 3 "a=b"; a repeated index keeps its last text.
movie::Legend parseLegend(const std::vector<std::string>& entries, const std::string& position) {
    movie::Legend legend;
    for (int i = 0; i < movie::legendEntries; ++i) {
        legend.Farbe[static_cast<std::size_t>(i)] = i == 0 ? Color{} : Grafik::GetFarbe(i);
    }
    // The option's IsMember check and its default both use the four names of `positions`, so at()
    // finds the value.
    legend.position = positions.at(position);
    for (const std::string& entry : entries) {
        const std::size_t equals = entry.find('=');
        const std::optional<int> index =
            equals == std::string::npos ? std::nullopt
                                        : decimalInt(std::string_view(entry).substr(0, equals));
        if (!index || *index < 0 || *index >= movie::legendEntries) {
            throw UsageError{"--legend: \"" + entry +
                             "\" is no legend entry; give INDEX=TEXT with an index 0 to 15"};
        }
        legend.Beschreibung[static_cast<std::size_t>(*index)] = entry.substr(equals + 1);
    }
    return legend;
}

// The container, taken from the output extension, decides first. A GIF takes only the Gif codec,
// with an explicit "gif" allowed. An MP4 takes only H.264. Any other container takes the named
// codec, or H.264 when --codec is left out.
movie::Codec chooseCodec(const std::string& option, movie::Container container) {
    if (container == movie::Container::Gif) {
        if (!option.empty() && option != "gif") {
            throw UsageError{"--codec: a GIF file has its own codec; leave --codec out"};
        }
        return movie::Codec::Gif;
    }
    const movie::Codec codec = option.empty() ? movie::Codec::H264 : *movie::codecNamed(option);
    if (container == movie::Container::Mp4 && codec != movie::Codec::H264) {
        throw UsageError{"--codec: an MP4 file takes H.264 only; use .mov for " + option};
    }
    return codec;
}

// A bar on the terminal (if `shown`), redrawn at every whole percent; stops the rendering once
// SIGINT or SIGTERM came.
class TerminalProgress : public movie::FrameObserver {
public:
    TerminalProgress(std::ostream& err, bool shown) : m_err(err), m_bar(shown) {}

    // Called after each rendered frame; false tells renderFrames to stop, which happens once
    // StopSignals has caught a signal, whether or not a bar is shown.
    bool frameDone(const Picture&, std::int64_t counter, std::int64_t total) override {
        const int percent = movie::percentDone(counter, total);
        // Redrawn only when the whole percent changes, not once per frame.
        if (m_bar && percent != m_shown) {
            m_shown = percent;
            const std::chrono::duration<double> elapsed =
                std::chrono::steady_clock::now() - m_start;
            // The bar has 30 cells: 50% fills 15 with '#', 7% fills 2 (210 / 100 in integer
            // division).
            const int filled = percent * 30 / 100;
            // The '\r' returns to the start of the line so each bar overwrites the last one; the
            // trailing spaces cover what is left of a longer time text.
            m_err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(30 - filled), ' ') << "] " << percent
                  << "%  " << movie::remainingText(elapsed.count(), counter, total) << "    "
                  << std::flush;
        }
        return StopSignals::caught() == 0;
    }
    // Ends the line with a newline only if a bar was drawn, so later messages start on a fresh
    // line.
    void end() {
        if (m_shown >= 0) {
            m_err << '\n';
        }
    }

private:
    std::ostream& m_err;
    bool m_bar;
    // Taken when the object is built, just before renderFrames, as the start of the remaining-time
    // estimate.
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    // -1 while no bar has been drawn; end() tests this.
    int m_shown = -1;
};

// Reads the options; nothing when the command is to go on, else the exit code of --help or of
// a mistake, whose line CommandLine has printed.
std::optional<int> readOptions(std::span<const std::string> args, MovieOptions& options,
                               std::ostream& out, std::ostream& err) {
    CommandLine commandLine("movie");
    CLI::App& app = commandLine.app;
    commandLine.explain(app.add_option("FILE", options.input)->required(),
                        "which file? usage: morvane movie FILE --keys X,Y,Z:X,Y,Z -o OUT");
    commandLine.explainExtraArgument([&options](const std::string& arg) {
        return "only one measurement file, please (got " + options.input + " and " + arg + ")";
    });
    commandLine.explain(app.add_option("-o,--output", options.output)->required(),
                        "where to? give the movie file with -o OUT.mov (or .mp4, .gif)");
    commandLine.explain(app.add_option("--keys", options.keys)->required(),
                        "--keys needs the key positions X,Y,Z:X,Y,Z[:...] in whole degrees");
    commandLine.explain(
        app.add_option("--frames", options.frames)->transform(wholeNumber(0, 1000000)),
        "--frames needs the frames between two keys, 0 to 1000000");
    commandLine.explain(app.add_option("--fps", options.fps)->check(CLI::Range(0.001, 1000.0)),
                        "--fps needs a frame rate above 0 and at most 1000");
    commandLine.explain(app.add_option("--size", options.size),
                        "--size needs WIDTHxHEIGHT in pixels, each 1 to 16384, e.g. 637x486");
    // The same five values as the keys of `scales`.
    commandLine.explain(app.add_option("--scale", options.scale)
                            ->check(CLI::IsMember({"2:1", "1:1", "1:2", "1:3", "1:4"})),
                        "--scale needs 2:1, 1:1, 1:2, 1:3 or 1:4");
    commandLine.explain(
        app.add_option("--codec", options.codec)
            ->check(CLI::IsMember({"h264", "prores", "mjpeg", "png", "qtrle", "gif"})),
        "--codec needs h264, prores, mjpeg, png or qtrle");
    commandLine.explain(
        app.add_option("--quality", options.quality)->transform(wholeNumber(0, 100)),
        "--quality needs a whole number from 0 to 100");
    commandLine.explain(
        app.add_option("--projection", options.projection)->transform(wholeNumber(0, 4)),
        "--projection needs 0 (none) or a face 1-4 (ABC, BCD, ACD, ABD)");
    commandLine.explain(app.add_option("--circle", options.circle)->transform(wholeNumber(0, 1000)),
                        "--circle needs a point diameter in pixels from 0 to 1000");
    // --legend may repeat and splits at commas; TakeAll gathers every piece, so "--legend 1=a,2=b
    // --legend 3=c" gives three entries, and no legend text can hold a comma.
    commandLine.explain(app.add_option("--legend", options.legend)
                            ->delimiter(',')
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll),
                        "--legend needs entries INDEX=TEXT[,INDEX=TEXT...] with indices 0 to 15");
    commandLine.explain(
        app.add_option("--legend-position", options.legendPosition)
            ->check(CLI::IsMember({"rechts oben", "rechts unten", "links oben", "links unten"})),
        "--legend-position needs \"rechts oben\", \"rechts unten\", \"links "
        "oben\" or \"links unten\"");
    return commandLine.parse(args, out, err);
}

// Turns the option text into a MovieJob and a movie file, renders the frames into it and reports.
// Bad option text throws UsageError, before anything is loaded or created. Load and write failures
// return 1, and a caught signal returns 128 plus its number.
int render(const MovieOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<movie::Container> container = movie::containerFor(options.output);
    if (!container) {
        throw UsageError{"cannot tell the kind of movie of " + options.output +
                         ": give the output file the extension .mov, .mp4 or .gif"};
    }
    const movie::Codec codec = chooseCodec(options.codec, *container);
    const auto [width, height] = parseSize(options.size);
    movie::MovieJob job;
    job.path = movie::CameraPath(parseKeys(options.keys), options.frames);
    // With the default 637x486: "2:1" (0.5) doubles the picture to 1274x972 and the track is
    // 1274x972 too. "1:2" keeps the picture at 637x486 and halves the track to 318x243, truncated
    // below.
    const double divisor = scales.at(options.scale);
    job.pictureWidth = divisor < 1 ? width * 2 : width;
    job.pictureHeight = divisor < 1 ? height * 2 : height;
    // Without --legend, job.legend stays as MovieJob sets it and --legend-position has no effect.
    if (!options.legend.empty()) {
        job.legend = parseLegend(options.legend, options.legendPosition);
    }

    std::string error;
    const std::shared_ptr<Dataset> data = loadForRendering(options.input, error);
    if (!data) {
        err << "morvane movie: " << error << '\n';
        return 1;
    }
    // Provides a QGuiApplication for the rest of render when none exists yet.
    const GuiSession session;
    // From before the movie file exists: a signal then ends the program only after the frame
    // loop has stopped and the half-written file is gone.
    const StopSignals stopSignals;
    // Smoothing off for the movie's drawing services.
    Daten3D model(commandLineServices(false));
    model.data = data;
    model.which = options.projection;
    model.kreisdicke = options.circle;
    std::unique_ptr<movie::MovieFile> file = movie::MovieFile::CreateMovie(options.output, error);
    // The track size is the picture size divided by the scale divisor, cut to int: 637 / 2 gives
    // 318.
    if (!file || !file->NewVideoTrack(static_cast<int>(width / divisor),
                                      static_cast<int>(height / divisor), options.fps, error)) {
        err << "morvane movie: " << error << '\n';
        return 1;
    }
    file->setCompression({codec, options.quality});
    // The bar shows only when `err` is the process's std::cerr and standard error is a terminal.
    // With another stream or a redirected stderr there is no bar, but signals still stop the
    // render through frameDone.
    const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO) != 0;
    TerminalProgress progress(err, terminal);
    const movie::RenderResult result = movie::renderFrames(model, *file, job, &progress);
    progress.end();
    // Checked before the render result, so a stop by signal is reported as such rather than as a
    // failure, and the partial file is dropped.
    if (const int signal = StopSignals::caught()) {
        file.reset(); // removes the unfinished file
        err << "morvane movie: stopped by " << StopSignals::name(signal) << "; " << options.output
            << " was not written\n";
        // The shell convention for a death by signal: 128 + 2 = 130 for SIGINT.
        return 128 + signal;
    }
    // finish runs only after a finished render; the message prefers the renderer's error and
    // otherwise gives finish's.
    if (result.outcome != movie::RenderOutcome::Finished || !file->finish(error)) {
        err << "morvane movie: " << (result.error.empty() ? error : result.error) << '\n';
        return 1;
    }
    out << "wrote " << options.output << " (" << result.frames << " frames of "
        << file->trackWidth() << " x " << file->trackHeight() << " pixels at " << options.fps
        << " fps, " << movie::codecInfo(codec).option << ")\n";
    return 0;
}

} // namespace

// Exit codes are those of the parse, 2 for a UsageError thrown while building the job, and
// otherwise render's.
int movieCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    MovieOptions options;
    if (const std::optional<int> end = readOptions(args, options, out, err)) {
        return *end;
    }
    try {
        return render(options, out, err);
    } catch (const UsageError& error) {
        err << "morvane movie: " << error.message << '\n';
        return 2;
    }
}

} // namespace morvane::cli
