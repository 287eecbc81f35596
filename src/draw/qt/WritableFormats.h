#pragma once

#include "draw/qt/PictureFile.h"

#include <string>
#include <vector>

namespace morvane {

// Which picture formats this machine can write, asked of Qt at run time: PNG and BMP are built
// into Qt, JPEG and TIFF come from image format plugins that a machine may lack (Debian's TIFF
// plugin is in qt6-image-formats-plugins). The vector formats are written by our own code and
// Qt's PDF and SVG support, so they are always there. Needs a QGuiApplication.
class WritableFormats {
public:
    // True when the format can be written; otherwise false, with the reason in `reason` (when
    // given): "TIFF pictures cannot be written on this machine: ...".
    static bool canWrite(PictureFormat format, std::string* reason = nullptr);
    // The writable formats, in the order of pictureFormats().
    static std::vector<PictureFormat> formats();
};

} // namespace morvane
