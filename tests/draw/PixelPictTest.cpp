/*
 * Checks the pixel PICT writer by reading its output back with a small reader of its own.
 * DirectBitsReader walks the picture's opcodes from the frame to the end and unpacks the rows of
 * each pixel map into a surface of the frame's size. On the way it records the frame, each strip's
 * width and every Fixed resolution it passes. unpacked is a separate PackBits decoder, used only
 * to test packBits. pattern makes the test surfaces and expectSamePixels compares two surfaces
 * whole.
 */
#include "draw/PixelPict.h"

#include "support/RecordingGraphics.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace morvane {
namespace {

// Reads what a QuickDraw reader reads of a DirectBitsRect picture, written after Apple's
// description of the format: the frame, then each pixel map with its resolution, unpacked into
// a surface of the frame's size.
class DirectBitsReader {
public:
    // The reader keeps its own copy of the bytes and walks them with m_at; each call to read
    // appends to the recorded vectors.
    explicit DirectBitsReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<double> resolutions; // horizontal, of each pixel map
    // Every resolution as written, QuickDraw's Fixed: the header's and each pixel map's,
    // horizontal and vertical.
    std::vector<std::uint32_t> fixedResolutions;
    // Width of each pixel map in the order read, so a split picture shows its strips.
    std::vector<int> stripWidths;

    // Returns the frame-sized surface with every pixel map painted at its destination; pixels that
    // no map covers keep the new surface's values. Throws on an unknown opcode or when the bytes
    // end early.
    MemorySurface read() {
        m_at = 2; // picture size
        // The frame follows the size word as top, left, bottom, right; a frame of 0, 0, 17, 700
        // gives height 17 and width 700.
        const int top = int16();
        const int left = int16();
        frameHeight = int16() - top;
        frameWidth = int16() - left;
        MemorySurface pixels(frameWidth, frameHeight);
        for (;;) {
            // Opcodes start at even offsets; packed rows of odd total length leave m_at odd, and
            // this skips the pad byte.
            if (m_at % 2 != 0) {
                ++m_at;
            }
            const unsigned op = uint16();
            // 0x00FF ends the picture and returns what has been painted so far.
            if (op == 0x00FF) {
                return pixels;
            }
            if (op == 0x0011) {
                // This opcode carries one word, skipped unread.
                m_at += 2;
            } else if (op == 0x0C00) {
                m_at += 4; // extended header, reserved
                // Horizontal then vertical resolution, kept as written.
                fixedResolutions.push_back(uint32());
                fixedResolutions.push_back(uint32());
                m_at += 12; // srcRect, reserved
            } else if (op == 0x001E) {
            } else if (op == 0x0001) {
                // The record's first word counts its own two bytes, so a value of 10 skips the 8
                // bytes after it.
                m_at += uint16() - 2;
            } else if (op == 0x009A) {
                directBits(pixels);
            } else {
                // Any other opcode fails the read rather than being skipped, since its length is
                // not known.
                throw std::runtime_error("unexpected opcode " + std::to_string(op));
            }
        }
    }

private:
    // Every read goes through here, so running off the end throws instead of reading past the
    // string.
    unsigned byte() {
        if (m_at >= m_bytes.size()) {
            throw std::runtime_error("picture ends early");
        }
        return static_cast<unsigned char>(m_bytes[m_at++]);
    }
    unsigned uint16() {
        const unsigned high = byte();
        // Big-endian: 0x12 then 0x34 gives 0x1234.
        return (high << 8) | byte();
    }
    // Sign-extends, so 0xFFFF reads as -1 for coordinates.
    int int16() { return static_cast<std::int16_t>(uint16()); }
    std::uint32_t uint32() {
        const std::uint32_t high = uint16();
        return (high << 16) | uint16();
    }

    // Reads one pixel map header and checks the values a 32-bit direct map needs, then unpacks
    // height rows and paints them from the destination rectangle's top-left corner.
    void directBits(MemorySurface& pixels) {
        EXPECT_EQ(uint32(), 0xFFu); // base address of a direct pixel map
        const unsigned rowBytes = uint16();
        // The high bit marks a pixel map and the low 14 bits hold the row length at 4 bytes a
        // pixel, so width 3 needs 12.
        EXPECT_NE(rowBytes & 0x8000, 0u);
        const int boundsTop = int16();
        const int boundsLeft = int16();
        const int height = int16() - boundsTop;
        const int width = int16() - boundsLeft;
        EXPECT_EQ(rowBytes & 0x3FFF, 4u * static_cast<unsigned>(width));
        m_at += 2; // pmVersion
        EXPECT_EQ(uint16(), 4u);
        m_at += 4; // packSize
        fixedResolutions.push_back(uint32());
        fixedResolutions.push_back(uint32());
        // rbegin()[1] is the second-last value pushed, which is the horizontal one: 0x00900000 /
        // 65536 gives 144.
        resolutions.push_back(fixedResolutions.rbegin()[1] / 65536.0);
        EXPECT_EQ(uint16(), 16u); // RGBDirect
        EXPECT_EQ(uint16(), 32u);
        // Number of byte planes in each unpacked row; the row size check below compares against
        // components times width.
        const unsigned components = uint16();
        EXPECT_EQ(uint16(), 8u);
        m_at += 12;
        m_at += 8; // srcRect
        const int destinationTop = int16();
        const int destinationLeft = int16();
        m_at += 4;
        m_at += 2; // mode
        stripWidths.push_back(width);
        for (int row = 0; row < height; ++row) {
            // Rows longer than 250 bytes prefix their packed length with a word, shorter ones with
            // a byte: width 62 gives 248 and a byte, width 63 gives 252 and a word.
            const unsigned count = (rowBytes & 0x3FFF) > 250 ? uint16() : byte();
            // An unpacked row holds each channel as a plane of width bytes: red for all pixels
            // first, then green, then blue.
            const std::vector<std::uint8_t> planes = unpack(count);
            if (planes.size() != components * static_cast<unsigned>(width)) {
                throw std::runtime_error("row of " + std::to_string(planes.size()) + " bytes");
            }
            const auto w = static_cast<std::size_t>(width);
            for (std::size_t x = 0; x < w; ++x) {
                pixels.setPixel(destinationLeft + static_cast<int>(x), destinationTop + row,
                                RGB(planes[x], planes[w + x], planes[2 * w + x]));
            }
        }
    }

    // Decodes PackBits until exactly count bytes are consumed. A flag of 0 to 127 copies flag + 1
    // literal bytes. A flag of -1 to -127 repeats the next byte 1 - flag times, so 0xFD gives four
    // copies. A flag of -128 is passed over.
    std::vector<std::uint8_t> unpack(unsigned count) {
        std::vector<std::uint8_t> out;
        const std::size_t end = m_at + count;
        while (m_at < end) {
            const auto flag = static_cast<std::int8_t>(byte());
            if (flag >= 0) {
                for (int i = 0; i <= flag; ++i) {
                    out.push_back(static_cast<std::uint8_t>(byte()));
                }
            } else if (flag != -128) {
                const auto value = static_cast<std::uint8_t>(byte());
                out.insert(out.end(), static_cast<std::size_t>(1 - flag), value);
            }
        }
        return out;
    }

    std::string m_bytes;
    std::size_t m_at = 0;
};

// The same decoding for a whole string, but with no -128 case, so that flag repeats its byte 129
// times.
std::vector<std::uint8_t> unpacked(const std::string& packed) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < packed.size();) {
        const auto flag = static_cast<std::int8_t>(packed[i++]);
        if (flag >= 0) {
            for (int k = 0; k <= flag; ++k) {
                out.push_back(static_cast<std::uint8_t>(packed[i++]));
            }
        } else {
            out.insert(out.end(), static_cast<std::size_t>(1 - flag),
                       static_cast<std::uint8_t>(packed[i++]));
        }
    }
    return out;
}

// A surface whose every pixel differs from its neighbours in some channel, with flat areas.
MemorySurface pattern(int width, int height) {
    // Right of the middle column every pixel varies with x and y. Left of it, every fifth row is
    // one colour and the other rows keep the new surface's values, which gives long runs.
    MemorySurface pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x > width / 2) {
                pixels.setPixel(x, y, RGB(x * 7, y * 13, (x ^ y) * 3));
            } else if (y % 5 == 0) {
                pixels.setPixel(x, y, RGB(200, 16, 40));
            }
        }
    }
    return pixels;
}

void expectSamePixels(const RGBSurface& expected, const RGBSurface& actual) {
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    // Counts differences instead of asserting per pixel, so a mismatch gives one failure with its
    // size.
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            differing += expected.Pixel(x, y) == actual.Pixel(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(PackBits, RunsAndLiteralsUnpackToTheBytes) {
    const std::vector<std::vector<std::uint8_t>> cases{
        {},
        {7},
        {1, 2},
        {5, 5},
        std::vector<std::uint8_t>(128, 9),
        std::vector<std::uint8_t>(129, 9),
        std::vector<std::uint8_t>(300, 0),
        {1, 2, 3, 3, 3, 4, 4, 5},
    };
    for (const auto& bytes : cases) {
        // The size in the message tells which case failed.
        EXPECT_EQ(unpacked(PixelPict::packBits(bytes)), bytes) << bytes.size() << " bytes";
    }
    std::vector<std::uint8_t> ramp(300);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<std::uint8_t>(i);
    }
    // A ramp has no two equal neighbours, so it packs only as literals.
    const std::string packed = PixelPict::packBits(ramp);
    EXPECT_EQ(unpacked(packed), ramp);
    // Literal stretches hold at most 128 bytes: three headers for 300 distinct bytes.
    EXPECT_EQ(packed.size(), 303u);
    // 0x81 is -127 as a flag, so 1 - (-127) = 128 copies of 9 fit in two bytes.
    EXPECT_EQ(PixelPict::packBits(std::vector<std::uint8_t>(128, 9)), std::string("\x81\x09"));
}

TEST(PixelPict, ReadsBackToTheSamePixelsAtTheGivenResolution) {
    // Rows of 250 bytes and less count their packed bytes in one byte, longer rows in a word.
    for (const int width : {3, 62, 63, 700}) {
        // Width 62 makes rows of 248 bytes and 63 rows of 252, one on each side of that limit.
        const MemorySurface pixels = pattern(width, 17);
        DirectBitsReader reader(PixelPict::picture(pixels, 144));
        const MemorySurface back = reader.read();
        EXPECT_EQ(reader.frameWidth, width);
        EXPECT_EQ(reader.frameHeight, 17);
        ASSERT_EQ(reader.resolutions.size(), 1u);
        // Read back from Fixed 0x00900000.
        EXPECT_EQ(reader.resolutions[0], 144);
        expectSamePixels(pixels, back);
    }
}

// The header and every pixel map say the resolution exactly, so that a reader measures the
// picture as its pixels at that resolution (a 144-dpi picture as half its pixels in points).
TEST(PixelPict, HeaderAndPixelMapsRecordTheResolutionExactly) {
    // Fixed 16.16: 72 * 65536 is 0x00480000 and 144 * 65536 is 0x00900000.
    const std::pair<double, std::uint32_t> cases[] = {{72, 0x00480000}, {144, 0x00900000}};
    for (const auto& [dpi, fixed] : cases) {
        SCOPED_TRACE(dpi);
        // Twice maxStripWidth columns give two pixel maps, so six resolutions in all: two in the
        // header and two in each map.
        DirectBitsReader reader(PixelPict::picture(pattern(2 * PixelPict::maxStripWidth, 3), dpi));
        reader.read();
        EXPECT_EQ(reader.frameWidth, 2 * PixelPict::maxStripWidth);
        EXPECT_EQ(reader.fixedResolutions, std::vector<std::uint32_t>(6, fixed));
    }
}

TEST(PixelPict, WidePicturesAreSplitIntoEqualStrips) {
    const int width = 2 * PixelPict::maxStripWidth + 10;
    const MemorySurface pixels = pattern(width, 3);
    DirectBitsReader reader(PixelPict::picture(pixels, 72));
    const MemorySurface back = reader.read();
    // The expected widths sum to the 8200 columns; the first two strips are rounded up and the
    // last holds the rest.
    EXPECT_EQ(reader.stripWidths, (std::vector<int>{2734, 2734, 2732}));
    expectSamePixels(pixels, back);
}

TEST(PixelPict, NoPictureWithoutTwoColumnsAndARow) {
    // Zero or one column, or no row, give an empty string instead of a picture.
    EXPECT_EQ(PixelPict::picture(MemorySurface(0, 5), 144), "");
    EXPECT_EQ(PixelPict::picture(MemorySurface(1, 5), 144), "");
    EXPECT_EQ(PixelPict::picture(MemorySurface(5, 0), 144), "");
}

} // namespace
} // namespace morvane
