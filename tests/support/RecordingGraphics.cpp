/*
 * Test doubles for drawing. RecordingGraphics and RecordingVectorRecorder log each call as one
 * text line through recordedCall or recordedText, and tests then pick lines out with callsNamed.
 * Text metrics come from codePointCount and the text size alone, so widths do not depend on
 * installed fonts. MemorySurface keeps pixels in a row-major vector.
 */
#include "support/RecordingGraphics.h"

#include "draw/Picture.h"

#include <charconv>
#include <cmath>

namespace morvane {

// Counts every byte that is not a UTF-8 continuation byte (bit pattern 10xxxxxx). "é" takes two
// bytes but counts as 1, so "SiO₂" counts 4.
std::size_t codePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// ("FillOval", {195,195,10,10}) gives "FillOval 195,195,10,10". The first value follows a blank,
// the rest follow commas, and no values give the bare name.
std::string recordedCall(std::string_view name, std::initializer_list<int> values) {
    std::string line(name);
    char separator = ' ';
    for (int value : values) {
        line += separator;
        line += std::to_string(value);
        separator = ',';
    }
    return line;
}

// The text is not escaped, so a quote inside it appears unchanged between the outer quotes.
std::string recordedText(std::string_view name, std::string_view text) {
    return std::string(name) + " \"" + std::string(text) + "\"";
}

// The name must be followed by a blank or the end of the line. So "Draw" matches neither "DrawLine
// 1,2,3,4" nor "DrawString …", and only whole names are found.
std::vector<std::string> callsNamed(const std::vector<std::string>& calls, std::string_view name) {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        if (call.compare(0, name.size(), name) == 0 &&
            (call.size() == name.size() || call[name.size()] == ' ')) {
            found.push_back(call);
        }
    }
    return found;
}

void RecordingGraphics::record(std::string_view name, std::initializer_list<int> values) {
    calls.push_back(recordedCall(name, values));
}

void RecordingGraphics::setForeColor(Color color) {
    m_foreColor = color;
    record("ForeColor", {color.red(), color.green(), color.blue()});
}

void RecordingGraphics::setTextFont(std::string_view name) {
    m_font = name;
    calls.push_back("TextFont " + m_font);
}

void RecordingGraphics::setTextSize(double points) {
    // A zero size is measured as 12, but the log still shows the 0 that was asked for.
    m_textSize = points == 0 ? 12 : points;
    // As printf's "%g", but with a point in every locale.
    char buffer[64];
    // Six significant digits: 12 is logged as "12" and 12.5 as "12.5". Unlike printf, the decimal
    // point does not depend on the locale.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, points, std::chars_format::general, 6);
    calls.push_back("TextSize " + std::string(buffer, written.ptr));
}

void RecordingGraphics::setBold(bool bold) {
    m_bold = bold;
    record("Bold", {bold ? 1 : 0});
}

void RecordingGraphics::setPenWidth(int pixels) {
    m_penWidth = pixels;
    record("PenWidth", {pixels});
}

void RecordingGraphics::setPenHeight(int pixels) {
    m_penHeight = pixels;
    record("PenHeight", {pixels});
}

int RecordingGraphics::TextHeight() const {
    // 12 points give 15, and 10 points give 12.
    return static_cast<int>(m_textSize * 1.25);
}

void RecordingGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    record("DrawLine", {x1, y1, x2, y2});
}

void RecordingGraphics::DrawOval(int x, int y, int w, int h) {
    record("DrawOval", {x, y, w, h});
}
void RecordingGraphics::FillOval(int x, int y, int w, int h) {
    record("FillOval", {x, y, w, h});
}
void RecordingGraphics::DrawRect(int x, int y, int w, int h) {
    record("DrawRect", {x, y, w, h});
}
void RecordingGraphics::FillRect(int x, int y, int w, int h) {
    record("FillRect", {x, y, w, h});
}

void RecordingGraphics::ClearRect(int x, int y, int w, int h) {
    record("ClearRect", {x, y, w, h});
}

void RecordingGraphics::DrawString(std::string_view text, int x, int y) {
    calls.push_back(recordedText("DrawString", text) + " " + std::to_string(x) + "," +
                    std::to_string(y));
}

double RecordingGraphics::StringWidth(std::string_view text) const {
    // "SiO2" at 12 points with the default factor is 4 × 12 × 0.5 = 24.
    return static_cast<double>(codePointCount(text)) * m_textSize * charWidthFactor;
}

void RecordingGraphics::DrawPicture(const Picture& picture, int x, int y) {
    record("DrawPicture", {x, y, picture.Width(), picture.Height()});
}

void RecordingGraphics::setPixel(int x, int y, Color color) {
    record("Pixel", {x, y, color.red(), color.green(), color.blue()});
}

void RecordingGraphics::DrawCautionIcon(int x, int y) {
    record("DrawCautionIcon", {x, y});
}

std::vector<std::string> RecordingGraphics::callsStartingWith(std::string_view word) const {
    return callsNamed(calls, word);
}

// One Color per pixel, width × height of them in row-major order, so (x, y) lives at y·width + x.
MemorySurface::MemorySurface(int width, int height)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
               RGB(255, 255, 255)) {}

Color MemorySurface::Pixel(int x, int y) const {
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

void MemorySurface::setPixel(int x, int y, Color color) {
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)] = color;
}

} // namespace morvane
