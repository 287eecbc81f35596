#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane {

class RGBSurface;

// QuickDraw pictures (PICT version 2) that hold pixels instead of drawing commands, as the
// classic "save as PICT" of a bitmap wrote them.
namespace PixelPict {

// The widest strip one pixel map can hold: its row of 32-bit pixels must fit in the 14 bits of
// rowBytes.
inline constexpr int maxStripWidth = 0x3FFE / 4;

// The pixels of `pixels` as a picture (without the 512-byte file header) whose frame is 0, 0,
// width x height: one DirectBitsRect per strip of at most maxStripWidth columns, 32-bit RGB
// pixel maps with the components of each row packed apart with PackBits (packType 4), and
// `dpi` as the resolution of the picture header and of the pixel maps, so that a reader measures
// the picture as width / dpi inches; the frame stays the pixel size. Empty for surfaces
// narrower than 2 pixels or without rows (rows of a single pixel would be stored unpacked).
std::string picture(const RGBSurface& pixels, double dpi);

// Apple's PackBits: runs of 2 to 128 equal bytes as (1 - count, byte), other stretches of up
// to 128 bytes as (count - 1, bytes).
std::string packBits(const std::vector<std::uint8_t>& bytes);

} // namespace PixelPict

} // namespace morvane
