#pragma once

// Reads pictures we write with programs nobody here wrote: rsvg-convert (librsvg2-bin),
// pdftoppm and pdfinfo (poppler-utils), ImageMagick's convert. Each helper runs the program and
// returns its result; a missing program or a failed run comes back empty, with what it printed
// in `log` when given.

#include <QImage>
#include <QSizeF>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane::test {

// The program's output and exit code; code -1 when it could not be started.
struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments);

// An SVG file rasterised at `dpi` on white.
QImage rsvgRaster(const std::filesystem::path& svg, double dpi, std::string* log = nullptr);
// The first page of a PDF rasterised at `dpi`.
QImage popplerRaster(const std::filesystem::path& pdf, double dpi, std::string* log = nullptr);
// ImageMagick's reading of any picture file, as PNG.
QImage magickRaster(const std::filesystem::path& file, std::string* log = nullptr);

// What pdfinfo tells of a PDF: its number of pages and the first page's size in points.
struct PdfInfo {
    int pages = 0;
    QSizeF pageSize;
};
PdfInfo pdfInfo(const std::filesystem::path& pdf, std::string* log = nullptr);

// The share of `reference`'s solid pixels (a channel below 160) that have no drawn pixel (a
// channel below 230) of `candidate` within `radius` pixels: 0 when every edge, disc and letter
// of the reference is found at its place in the candidate. The images must be equally large;
// 1 otherwise.
double unmatchedShare(const QImage& reference, const QImage& candidate, int radius);

} // namespace morvane::test
