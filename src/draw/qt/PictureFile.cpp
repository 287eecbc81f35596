/*
 * Saves pictures and diagrams to files. A constant table ties each PictureFormat to its name,
 * lower-case suffixes and a vector flag, and pictureFormatFor reads that table. savePicture turns
 * a finished picture's pixels into bytes, through Qt's image writers or as a PixelPict picture.
 * saveDiagram draws the model again on an SVG generator, a PDF writer or the PICT vector recorder.
 * Both build the whole file in memory first and hand it to writeFileAtomically, so a failed
 * encoding or drawing never touches the file on disk.
 */
#include "draw/qt/PictureFile.h"

#include "base/FileWriting.h"
#include "draw/MacPictZeptar.h"
#include "draw/PixelPict.h"
#include "draw/daten.h"
#include "draw/qt/BundledFonts.h"
#include "draw/qt/QtGraphics.h"
#include "draw/qt/QtPicture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace morvane {
namespace {

// The suffixes are lower case and carry no dot, because pictureFormatFor lower-cases the extension
// and strips its dot before comparing. They live at namespace scope because the table's spans
// point at them.
constexpr std::array<std::string_view, 1> pngSuffixes{"png"};
constexpr std::array<std::string_view, 2> jpegSuffixes{"jpg", "jpeg"};
constexpr std::array<std::string_view, 2> tiffSuffixes{"tif", "tiff"};
constexpr std::array<std::string_view, 1> bmpSuffixes{"bmp"};
constexpr std::array<std::string_view, 1> svgSuffixes{"svg"};
constexpr std::array<std::string_view, 1> pdfSuffixes{"pdf"};
constexpr std::array<std::string_view, 3> pictSuffixes{"pict", "pct", "pic"};

// There is one entry for each PictureFormat enumerator, so formatInfo's search always finds one.
// The order is the order dialogs show, and SVG, PDF and PICT are the entries marked as vector
// formats.
constexpr std::array<PictureFormatInfo, 7> formats{{
    {PictureFormat::Png, "PNG", pngSuffixes, false},
    {PictureFormat::Jpeg, "JPEG", jpegSuffixes, false},
    {PictureFormat::Tiff, "TIFF", tiffSuffixes, false},
    {PictureFormat::Bmp, "BMP", bmpSuffixes, false},
    {PictureFormat::Svg, "SVG", svgSuffixes, true},
    {PictureFormat::Pdf, "PDF", pdfSuffixes, true},
    {PictureFormat::Pict, "PICT", pictSuffixes, true},
}};

// Each byte goes through unsigned char, so bytes above 127, as in UTF-8 names, reach std::tolower
// as valid non-negative values.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Always returns false, so a caller can write `return fail(...)` or `ok || fail(...)`. The reason
// is stored only when the caller asked for it.
bool fail(std::string* error, const std::string& reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

// The "png" fallback is only a default. encodedImage is reached only from savePicture, after PICT
// and the vector formats have already returned.
const char* imageWriterFormat(PictureFormat format) {
    const char* writer = qtImageWriter(format);
    return writer != nullptr ? writer : "png";
}

// Encodes into a memory buffer, so no file is opened before the whole image is encoded. An empty
// result means failure, with the reason already stored in `error`.
QByteArray encodedImage(const QImage& image, PictureFormat format, std::string* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, imageWriterFormat(format));
    if (format == PictureFormat::Jpeg) {
        writer.setQuality(95); // thin lines and small texts blur at the usual 75
    } else if (format == PictureFormat::Tiff) {
        writer.setCompression(1); // LZW
    }
    if (!writer.write(image)) {
        fail(error, "cannot encode the picture as " + std::string(formatInfo(format).name) + ": " +
                        writer.errorString().toStdString());
        return {};
    }
    return bytes;
}

// Qt writes the document's size in millimetres rounded to three places, which readers round up
// to a pixel more, and names the bundled face only. Points say the size exactly, and faces of
// the same metrics stand in where the bundled one is missing.
QByteArray portableSvg(const QByteArray& generated, int width, int height, double dpi) {
    QString document = QString::fromUtf8(generated);
    static const QRegularExpression size(R"(<svg width="[^"]*" height="[^"]*")");
    const auto points = [dpi](int pixels) {
        // Converts pixels to points at the given dpi, for example 600 pixels at 144 dpi → 600 × 72
        // / 144 = "300". Up to 15 significant digits keep fractional sizes exact.
        return QString::number(pixels * 72.0 / dpi, 'g', 15);
    };
    document.replace(
        size, QString(R"(<svg width="%1pt" height="%2pt")").arg(points(width), points(height)));
    // Only an attribute naming exactly the bundled family is widened into a fallback list. Other
    // font-family attributes are left as they are.
    document.replace(
        QString(R"(font-family="%1")").arg(bundledFontFamily()),
        QString(R"(font-family="'%1', Helvetica, Arial, sans-serif")").arg(bundledFontFamily()));
    return document.toUtf8();
}

// Draws the model on `device`, which the surface's painter finishes when it goes.
void drawOn(daten& model, QPaintDevice& device) {
    // The surface is a vector device here, so QtGraphics opens its own painter on it. That painter
    // ends when g is destroyed at the return, which completes the document before the caller reads
    // the buffer.
    QtGraphics g(device);
    model.draw(nullptr, g, 2);
}

} // namespace

// Returns null for SVG, PDF and PICT.
const char* qtImageWriter(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Tiff:
        return "tiff";
    case PictureFormat::Bmp:
        return "bmp";
    default:
        return nullptr;
    }
}

std::span<const PictureFormatInfo> pictureFormats() {
    return formats;
}

// Dereferences the search result directly. This is sound because every enumerator has an entry in
// the table.
const PictureFormatInfo& formatInfo(PictureFormat format) {
    return *std::find_if(formats.begin(), formats.end(),
                         [format](const PictureFormatInfo& info) { return info.format == format; });
}

// The extension keeps its dot, for example "chart.PCT" → ".pct" → "pct" → Pict. A size below 2
// means there is no extension or only a bare dot.
std::optional<PictureFormat> pictureFormatFor(const std::filesystem::path& path) {
    const std::string extension = lowerCase(path.extension().string());
    if (extension.size() < 2) {
        return std::nullopt;
    }
    const std::string_view suffix = std::string_view(extension).substr(1);
    for (const PictureFormatInfo& info : formats) {
        if (std::find(info.suffixes.begin(), info.suffixes.end(), suffix) != info.suffixes.end()) {
            return info.format;
        }
    }
    return std::nullopt;
}

bool writeFileAtomically(const QByteArray& bytes, const std::filesystem::path& path,
                         std::string* error) {
    // Not QSaveFile: Qt 6.4's commit() reports success after a flush that failed.
    const FileWriting::Result written = FileWriting::write(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The Result converts to true on success, so fail runs only when the write failed, and its
    // false becomes the return value.
    return written || fail(error, "cannot write " + path.string() + ": " + written.error);
}

bool savePicture(const Picture& picture, const std::filesystem::path& path, PictureFormat format,
                 std::string* error) {
    // Null for a picture with no QImage behind it. Such a picture cannot be saved by this
    // function.
    const QImage* image = pictureImage(picture);
    if (image == nullptr) {
        return fail(error, "this picture has no image to save");
    }
    if (format == PictureFormat::Pict) {
        // The image keeps whole dots per metre: 144 dpi come back as 143.99.
        const double dpi = std::round(image->dotsPerMeterX() * 0.0254);
        // The rounded dpi, for example 5669 dots per metre × 0.0254 → 144, goes into the PICT
        // header and pixel maps. The const_cast is needed only because rgbSurface is not a const
        // member.
        const std::string pict =
            PixelPict::picture(const_cast<Picture&>(picture).rgbSurface(), dpi);
        // A PICT file starts with 512 bytes that belong to the application that wrote it.
        QByteArray bytes(512, '\0');
        bytes.append(pict.data(), static_cast<qsizetype>(pict.size()));
        return writeFileAtomically(bytes, path, error);
    }
    // Only SVG and PDF reach this point. They need the model, which saveDiagram has.
    if (formatInfo(format).vector) {
        return fail(error,
                    std::string(formatInfo(format).name) + " is drawn, not saved from pixels");
    }
    const QByteArray bytes = encodedImage(*image, format, error);
    // An empty array means encoding failed and `error` is already filled, so the write is skipped.
    return !bytes.isEmpty() && writeFileAtomically(bytes, path, error);
}

QByteArray svgDocument(daten& model, int width, int height, double dpi) {
    if (width < 1 || height < 1) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    // Size and view box match, so one view-box unit is one pixel. The resolution is an integer
    // here, while portableSvg later rewrites the outer size in points from the exact dpi.
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(static_cast<int>(std::lround(dpi)));
    generator.setTitle("Morvane");
    drawOn(model, generator);
    return portableSvg(bytes, width, height, dpi);
}

QByteArray pdfDocument(daten& model, int width, int height, double dpi) {
    // `!(dpi > 0)` rejects zero, negative and NaN resolutions alike.
    if (width < 1 || height < 1 || !(dpi > 0)) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The page is the pixel size turned into points. For example, 600 × 400 pixels at 150 dpi
    // gives a page of 288 × 192 points.
    setUpPdfPage(writer, QSizeF(width * 72.0 / dpi, height * 72.0 / dpi),
                 static_cast<int>(std::lround(dpi)));
    drawOn(model, writer);
    return bytes;
}

void setUpPdfPage(QPdfWriter& writer, QSizeF points, int dpi) {
    writer.setCreator("Morvane");
    writer.setResolution(dpi);
    // ExactMatch keeps the custom size instead of snapping it to the nearest standard paper size.
    // No margins are used, so the drawing fills the page.
    const QPageSize page(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
}

bool saveDiagram(daten& model, int width, int height, double dpi, const std::filesystem::path& path,
                 PictureFormat format, std::string* error) {
    // Checked before the format switch, so a bad size is reported as such even for a raster
    // format.
    if (width < 1 || height < 1) {
        return fail(error, "cannot draw a picture of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels");
    }
    switch (format) {
    case PictureFormat::Svg:
        return writeFileAtomically(svgDocument(model, width, height, dpi), path, error);
    case PictureFormat::Pdf:
        return writeFileAtomically(pdfDocument(model, width, height, dpi), path, error);
    case PictureFormat::Pict: {
        // The picture must be created at the target size before drawV records into it.
        MacPictZeptar recorder;
        recorder.CreatePicture(width, height);
        model.drawV(recorder, 1);
        // The 512 zero bytes are the application header that every PICT file starts with, the same
        // header savePicture writes.
        QByteArray bytes(512, '\0');
        const std::string pict = recorder.pictureBytes();
        bytes.append(pict.data(), static_cast<qsizetype>(pict.size()));
        return writeFileAtomically(bytes, path, error);
    }
    default:
        // PNG, JPEG, TIFF and BMP end here, because they cannot be drawn again.
        return fail(error, std::string(formatInfo(format).name) + " holds pixels, not drawings");
    }
}

} // namespace morvane
