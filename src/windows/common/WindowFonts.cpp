/*
 * Builds the window fonts at pixel sizes from the face that resolveFontFamily picks for
 * "Helvetica".
 */
#include "windows/common/WindowFonts.h"

#include "draw/qt/BundledFonts.h"

#include <QStringList>

namespace morvane::WindowFonts {

QFont systemFont(int pixels) {
    QFont font(resolveFontFamily("Helvetica"));
    font.setPixelSize(pixels);
    return font;
}

QFont listFont() {
    QFont font = systemFont(10);
    // Geneva comes first, with Helvetica's resolved face as the fallback where Geneva is missing.
    font.setFamilies({QStringLiteral("Geneva"), resolveFontFamily("Helvetica")});
    return font;
}

} // namespace morvane::WindowFonts
