#pragma once

#include "draw/PictClipboard.h"

#include <QByteArray>
#include <string>

namespace morvane {

// The system clipboard as the vector recorder's clipboard: one clipboard entry holding the PICT
// picture under the MIME type "image/x-pict", its SVG twin under "image/svg+xml" and, rendered
// from that twin, a one-page PDF of one point per pixel under "application/pdf", so that office
// and drawing programs that take none of the others still paste a vector picture; the PDF is
// rendered when a program first asks for it. Fails with
// PictError::noClipboard when there is no QGuiApplication (and so no clipboard).
class QtPictClipboard : public PictClipboard {
public:
    static constexpr const char* pictMimeType = "image/x-pict";
    static constexpr const char* svgMimeType = "image/svg+xml";
    static constexpr const char* pdfMimeType = "application/pdf";

    int putPicture(const std::string& pict, const std::string& svg) override;

    // The SVG document drawn on a PDF page of its width x height in points; empty when the
    // document cannot be read.
    static QByteArray pdfFromSvg(const QByteArray& svg);
};

} // namespace morvane
