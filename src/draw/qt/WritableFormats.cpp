#include "draw/qt/WritableFormats.h"

#include <QImageWriter>

namespace morvane {
namespace {

// Qt's name of the image writer a raster format needs; none for the formats we write ourselves.
const char* qtWriterOf(PictureFormat format) {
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

} // namespace

bool WritableFormats::canWrite(PictureFormat format, std::string* reason) {
    const char* writer = qtWriterOf(format);
    if (writer == nullptr || QImageWriter::supportedImageFormats().contains(writer)) {
        return true;
    }
    if (reason) {
        *reason = std::string(formatInfo(format).name) +
                  " pictures cannot be written on this machine: Qt's image format plugin for them"
                  " is missing";
        if (format == PictureFormat::Tiff) {
            *reason += " (on Debian, the package qt6-image-formats-plugins)";
        }
    }
    return false;
}

std::vector<PictureFormat> WritableFormats::formats() {
    std::vector<PictureFormat> writable;
    for (const PictureFormatInfo& info : pictureFormats()) {
        if (canWrite(info.format)) {
            writable.push_back(info.format);
        }
    }
    return writable;
}

} // namespace morvane
