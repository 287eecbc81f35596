#pragma once

#include "draw/Picture.h"

#include <QByteArray>
#include <QSizeF>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QPdfWriter;

namespace morvane {

class daten;

// The file formats a picture or a diagram is saved in.
enum class PictureFormat {
    Png,
    Jpeg,
    Tiff,
    Bmp,
    Svg,  // the diagram drawn again as vectors
    Pdf,  // the diagram drawn again as vectors, one page
    Pict, // QuickDraw picture: the vector recording, or a picture's pixels
};

struct PictureFormatInfo {
    PictureFormat format;
    std::string_view name;                      // "PNG"
    std::span<const std::string_view> suffixes; // without the dot; the first one is the usual
    bool vector;                                // drawn again instead of holding the pixels
};

// Every format, raster formats first, in the order dialogs offer them.
std::span<const PictureFormatInfo> pictureFormats();
const PictureFormatInfo& formatInfo(PictureFormat format);
// The name of Qt's image writer for a raster format (PNG, JPEG, TIFF, BMP); none for the others,
// which our own code writes.
const char* qtImageWriter(PictureFormat format);
// The format whose suffix the file name ends in (any case); none for other names.
std::optional<PictureFormat> pictureFormatFor(const std::filesystem::path& path);

// Writes `bytes` through FileWriting::write: to a new file beside `path`, renamed over `path`
// only when every write, the flush to disk and the close succeeded, so that a failure (no such
// folder, no permission, disk full) leaves an old file as it was; a device or FIFO is written
// into and stays what it is. False with "cannot write <path>: <reason>" in `error` (when given).
bool writeFileAtomically(const QByteArray& bytes, const std::filesystem::path& path,
                         std::string* error = nullptr);

// Writes a picture made by QtPictureFactory with its resolution (e.g. 144 dpi) in the file: as
// PNG, JPEG, TIFF or BMP, or as a PICT holding its pixels (PixelPict). The file is replaced only
// when the whole image was written. False, with a readable reason in `error` when given, for a
// vector format other than PICT, any other kind of picture, or when the file cannot be written.
bool savePicture(const Picture& picture, const std::filesystem::path& path,
                 PictureFormat format = PictureFormat::Png, std::string* error = nullptr);

// The diagram drawn through `model.draw` (no pixel surface, so never smoothed) on a vector
// device of width x height pixels: texts stay texts, lines and discs stay shapes. `dpi` gives
// the physical size (width / dpi inches); one unit of the SVG's view box is one pixel, and the
// PDF has one page. Empty when the size is not positive.
QByteArray svgDocument(daten& model, int width, int height, double dpi);
QByteArray pdfDocument(daten& model, int width, int height, double dpi);
// Sets a PDF writer up for one page of exactly `points`, without margins, at `dpi` device units
// an inch, naming Morvane as its creator.
void setUpPdfPage(QPdfWriter& writer, QSizeF points, int dpi);

// The diagram drawn anew at width x height pixels into `path` as SVG, PDF or PICT (the vector
// recording of model.drawV), through writeFileAtomically. False with the reason in `error` for
// the raster formats, a size that is not positive, or a file that cannot be written.
bool saveDiagram(daten& model, int width, int height, double dpi, const std::filesystem::path& path,
                 PictureFormat format, std::string* error = nullptr);

} // namespace morvane
