/*
 * Answers whether each picture format can be written here by asking QImageWriter at run time for
 * the format's Qt writer name, with a readable reason when it cannot.
 */
#include "draw/qt/WritableFormats.h"

#include <QImageWriter>

namespace morvane {

bool WritableFormats::canWrite(PictureFormat format, std::string* reason) {
    const char* writer = qtImageWriter(format);
    // A format without a Qt writer name does not go through QImageWriter, so it counts as
    // writable.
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

// Each format is checked without asking for a reason.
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
