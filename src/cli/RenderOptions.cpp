/*
 * Parses the arguments of `morvane render` into RenderOptions with CLI11, through CommandLine's
 * explained options. Values that need more than a plain number go through small readers that
 * either store them or throw CLI11's ValidationError, which CommandLine reports with the explained
 * line. After the parse, readRenderOptions checks what CLI11 does not: that --3d or --2d was
 * given, that no option of the other diagram was, and that -o was. It then fills in the default
 * size of the chosen diagram.
 */
#include "cli/RenderOptions.h"

#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>

namespace morvane::cli {
namespace {

// True only when the whole text is an int: "-5" passes, "5 " and "" fail.
bool parseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The value readers refuse a value with CLI11's error, which CommandLine reports with the line the
// option was explained with.
[[noreturn]] void refuse(const std::string& option) {
    throw CLI::ValidationError(option, "refused");
}

// The first 'x' or 'X' splits, so "800X600" gives 800 by 600. Both sides must be 1 to 20000;
// otherwise the option is refused and the stored size is left as it was.
void readSize(std::string_view text, RenderOptions& options) {
    const std::size_t x = text.find_first_of("xX");
    int width = 0;
    int height = 0;
    if (x == std::string_view::npos || !parseInt(text.substr(0, x), width) ||
        !parseInt(text.substr(x + 1), height) || width <= 0 || height <= 0 || width > 20000 ||
        height > 20000) {
        refuse("--size");
    }
    // Set together, so width stays 0 only when --size was not given, which readRenderOptions reads
    // as "use the default size".
    options.width = width;
    options.height = height;
}

// Needs exactly three comma-separated numbers, each from -360 to 360: "55,45,90" passes, while
// "55,45" and "1,2,3,4" are refused. `angles` is written only after all three have passed.
void readAngles(std::string_view text, int (&angles)[3]) {
    int read[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        // True when the comma after the first or second number is missing, or when one follows the
        // third.
        if ((i < 2) == (comma == std::string_view::npos) ||
            !parseInt(text.substr(0, comma), read[i]) || read[i] < -360 || read[i] > 360) {
            refuse("--angles");
        }
        text = i < 2 ? text.substr(comma + 1) : std::string_view();
    }
    std::copy(std::begin(read), std::end(read), std::begin(angles));
}

// Six hex digits with an optional leading '#': "#FF0000" and "ff0000" both give 0xFF0000, while
// "F00" and "0xFF0000" are refused, since from_chars in base 16 takes no prefix.
void readColor(std::string_view text, std::uint32_t& color) {
    if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
    }
    std::uint32_t read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, 16);
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size()) {
        refuse("--projection-color");
    }
    color = read;
}

} // namespace

std::optional<int> readRenderOptions(std::span<const std::string> args, RenderOptions& options,
                                     std::ostream& out, std::ostream& err) {
    CommandLine commandLine("render");
    CLI::App& app = commandLine.app;
    commandLine.explain(app.add_option("FILE", options.input)->required(),
                        "which file? usage: morvane render FILE --3d|--2d [options] -o OUT");
    commandLine.explainExtraArgument([&options](const std::string& arg) {
        return "only one measurement file, please (got " + options.input + " and " + arg + ")";
    });
    // Set by either flag's callback, because the default of options.kind cannot show whether a
    // flag was given.
    bool kindGiven = false;
    for (const auto& [flag, kind] : {std::pair{"--3d", RenderOptions::Kind::Tetrahedron},
                                     std::pair{"--2d", RenderOptions::Kind::Triangle}}) {
        // The last of --3d and --2d holds.
        app.add_flag_callback(flag,
                              // An init-capture: clang 14 cannot capture a structured binding.
                              [&options, &kindGiven, kind = kind] {
                                  // With trigger_on_parse the callback runs at each occurrence in
                                  // command-line order, so "--2d --3d" ends as Tetrahedron.
                                  options.kind = kind;
                                  kindGiven = true;
                              })
            ->trigger_on_parse();
    }
    // Not marked required: a missing -o is reported only after the diagram checks, with its own
    // "where to?" line.
    commandLine.explain(app.add_option("-o,--output", options.output),
                        "-o needs the output file (.png, .jpg, .tif, .bmp, .pdf, .svg, .pict)");
    commandLine.explain(
        app.add_option_function<std::string>(
            "--size", [&options](const std::string& size) { readSize(size, options); }),
        "--size needs WIDTHxHEIGHT in pixels, each 1 to 20000, e.g. 637x486");
    commandLine.explain(app.add_option("--circle", options.circle)->transform(wholeNumber(0, 1000)),
                        "--circle needs a point diameter in pixels from 0 to 1000");
    // These flags only clear; the fields start as true in RenderOptions.
    app.add_flag_callback("--no-points", [&options] { options.points = false; });
    app.add_flag_callback("--no-labels", [&options] { options.labels = false; });
    app.add_flag("--smooth", options.smooth);

    // The options of one diagram are kept as pointers so that the check after the parse can name
    // one given with the other diagram.
    CLI::Option* angles = commandLine.explain(
        app.add_option_function<std::string>(
            "--angles", [&options](const std::string& text) { readAngles(text, options.angles); }),
        "--angles needs three whole degrees W1,W2,W3 from -360 to 360, e.g. 55,45,90");
    CLI::Option* projection = commandLine.explain(
        app.add_option("--projection", options.projection)->transform(wholeNumber(0, 4)),
        "--projection needs 0 (none) or a face 1-4 (ABC, BCD, ACD, ABD)");
    CLI::Option* projectionColor = commandLine.explain(
        app.add_option_function<std::string>(
            "--projection-color",
            [&options](const std::string& text) { readColor(text, options.projectionColor); }),
        "--projection-color needs a colour RRGGBB in hexadecimal, e.g. FF0000");
    CLI::Option* noLines =
        app.add_flag_callback("--no-lines", [&options] { options.lines = false; });

    CLI::Option* face =
        commandLine.explain(app.add_option("--face", options.face)->transform(wholeNumber(0, 3)),
                            "--face needs 0 (ABC), 1 (BCD), 2 (CDA) or 3 (DAB)");
    CLI::Option* noGrid = app.add_flag_callback("--no-grid", [&options] { options.grid = false; });
    CLI::Option* noBorder =
        app.add_flag_callback("--no-border", [&options] { options.border = false; });

    // The help or a parse error ends the command here, before the diagram and output checks.
    if (const std::optional<int> end = commandLine.parse(args, out, err)) {
        return end;
    }
    if (!kindGiven) {
        return commandLine.fail(
            err, "choose the diagram: --3d (tetrahedron) or --2d (triangle of one face)");
    }
    // An option of the other diagram would be ignored: say so instead.
    const bool tetrahedron = options.kind == RenderOptions::Kind::Tetrahedron;
    if (tetrahedron) {
        if (const CLI::Option* foreign = commandLine.firstGiven({face, noGrid, noBorder})) {
            return commandLine.fail(err, foreign->get_name() + " belongs to --2d, not to --3d");
        }
    } else if (const CLI::Option* foreign =
                   commandLine.firstGiven({angles, projection, projectionColor, noLines})) {
        return commandLine.fail(err, foreign->get_name() + " belongs to --3d, not to --2d");
    }
    if (options.output.empty()) {
        return commandLine.fail(err, "where to? give the picture file with -o OUT.png (or .jpg, "
                                     ".tif, .bmp, .pdf, .svg, .pict)");
    }
    // Width 0 means that --size was absent, since readSize never stores 0; the height follows it.
    if (options.width == 0) {
        options.width = tetrahedron ? defaultTetrahedronWidth : defaultTriangleWidth;
        options.height = tetrahedron ? defaultTetrahedronHeight : defaultTriangleHeight;
    }
    return std::nullopt;
}

} // namespace morvane::cli
