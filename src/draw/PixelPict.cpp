#include "draw/PixelPict.h"

#include "draw/PictStream.h"
#include "draw/RGBSurface.h"

#include <algorithm>
#include <cmath>

namespace morvane::PixelPict {
namespace {

constexpr std::uint16_t directBitsRect = 0x009A;
// A direct pixel map has no base address; readers expect this marker in its place.
constexpr std::int32_t directBaseAddress = 0x000000FF;
constexpr int packByComponent = 4;
constexpr int rgbDirect = 16;
constexpr int componentCount = 3;

// Columns first .. first + width - 1 of one row, as the planes red, green, blue.
std::vector<std::uint8_t> componentRow(const RGBSurface& pixels, int row, int first, int width) {
    const auto size = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> planes(componentCount * size);
    for (std::size_t i = 0; i < size; ++i) {
        const Color color = pixels.Pixel(first + static_cast<int>(i), row);
        planes[i] = static_cast<std::uint8_t>(color.red());
        planes[size + i] = static_cast<std::uint8_t>(color.green());
        planes[2 * size + i] = static_cast<std::uint8_t>(color.blue());
    }
    return planes;
}

void strip(PictStream& out, const RGBSurface& pixels, int first, int width, double dpi) {
    const int height = pixels.Height();
    const int rowBytes = 4 * width;
    out.opcode(directBitsRect);
    out.int32(directBaseAddress);
    out.uint16(static_cast<std::uint16_t>(0x8000 | rowBytes));
    out.rect(0, 0, width, height); // bounds
    out.int16(0);                  // pmVersion
    out.int16(packByComponent);
    out.int32(0); // packSize
    out.int32(PictStream::fixedResolution(dpi));
    out.int32(PictStream::fixedResolution(dpi));
    out.int16(rgbDirect);
    out.int16(32); // pixelSize
    out.int16(componentCount);
    out.int16(8);                              // cmpSize
    out.int32(0);                              // planeBytes
    out.int32(0);                              // pmTable
    out.int32(0);                              // pmReserved
    out.rect(0, 0, width, height);             // srcRect
    out.rect(first, 0, first + width, height); // dstRect
    out.int16(0);                              // srcCopy
    for (int row = 0; row < height; ++row) {
        const std::string packed = packBits(componentRow(pixels, row, first, width));
        // The count is a word for rows longer than 250 bytes, a byte otherwise.
        if (rowBytes > 250) {
            out.uint16(static_cast<std::uint16_t>(packed.size()));
        } else {
            out.byte(static_cast<std::uint8_t>(packed.size()));
        }
        out.bytes(packed);
    }
}

} // namespace

std::string packBits(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = 1;
        while (i + run < n && run < 128 && bytes[i + run] == bytes[i]) {
            ++run;
        }
        if (run >= 2) {
            out.push_back(static_cast<char>(1 - static_cast<int>(run)));
            out.push_back(static_cast<char>(bytes[i]));
            i += run;
            continue;
        }
        // A literal stretch ends where three equal bytes begin: two cost as much either way.
        const std::size_t start = i;
        while (i < n && i - start < 128 &&
               !(i + 2 < n && bytes[i] == bytes[i + 1] && bytes[i] == bytes[i + 2])) {
            ++i;
        }
        out.push_back(static_cast<char>(i - start - 1));
        out.append(reinterpret_cast<const char*>(bytes.data() + start), i - start);
    }
    return out;
}

std::string picture(const RGBSurface& pixels, double dpi) {
    const int width = pixels.Width();
    const int height = pixels.Height();
    if (width < 2 || height < 1) {
        return {};
    }
    PictStream out;
    out.begin(width, height, dpi);
    // Equal strips, so that none is left narrow.
    const int strips = (width + maxStripWidth - 1) / maxStripWidth;
    const int stripWidth = (width + strips - 1) / strips;
    for (int first = 0; first < width; first += stripWidth) {
        strip(out, pixels, first, std::min(stripWidth, width - first), dpi);
    }
    return out.finished();
}

} // namespace morvane::PixelPict
