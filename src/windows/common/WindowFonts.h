#pragma once

#include <QFont>

// The fonts of the windows whose controls sit in fixed boxes. The boxes were laid out for text
// sizes in pixels, so sizes here are pixel sizes whatever the screen's resolution (a 12 point
// text of that layout is 12 pixels high, where Qt would make 12 points 16 pixels). The face is
// Helvetica's, the bundled Liberation Sans unless the system has Helvetica itself, so that every
// text measures the same on every machine and fits its box.
namespace morvane::WindowFonts {

// The normal size of the system font, in pixels.
inline constexpr int normalPixels = 12;

// The system font at `pixels` (the normal size unless told).
QFont systemFont(int pixels = normalPixels);

// The data list's "Geneva" at 10 pixels; Helvetica's face where there is no Geneva.
QFont listFont();

} // namespace morvane::WindowFonts
