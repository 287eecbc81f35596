/*
 * Runs `morvane render`. It reads the options and picks the picture format from the output
 * extension, returning 2 if unknown, before anything is loaded. It then loads the file and draws a
 * tetrahedron or a triangle as chosen.
 */
#include "cli/RenderCommand.h"

#include "cli/Command.h"

#include <ostream>

namespace morvane::cli {

int renderCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    RenderOptions options;
    if (const std::optional<int> end = readRenderOptions(args, options, out, err)) {
        return *end;
    }
    std::string error;
    const std::optional<OutputFormat> format = outputFormatFor(options.output, error);
    if (!format) {
        err << "morvane render: " << error << '\n';
        return 2;
    }
    const std::shared_ptr<Dataset> data = loadForRendering(options.input, error);
    const bool tetrahedron = options.kind == RenderOptions::Kind::Tetrahedron;
    // `error` holds the message of whichever step failed, the load or the drawing.
    if (!data || !(tetrahedron ? renderTetrahedron(options, data, *format, error)
                               : renderTriangle(options, data, *format, error))) {
        err << "morvane render: " << error << '\n';
        return 1;
    }
    out << "wrote " << options.output << " (" << options.width << " x " << options.height
        << " pixels, " << data->anzahl() << " rows)\n";
    return 0;
}

} // namespace morvane::cli
