/*
 * Records drawing calls as QuickDraw version-2 picture opcodes in m_stream and, alongside them, as
 * an SVG twin in m_svg, once CreatePicture has started both. The last color, pen size, font and
 * text size written to the picture are remembered, so each sync method emits a state opcode only
 * when the current value differs. CreatePicture resets those values to QuickDraw's defaults. Text
 * is converted to Mac Roman, cut into runs of at most 255 bytes and written with the shortest
 * origin opcode the previous text allows. CopyPicture ends the recording and hands the closed
 * picture and the SVG document to the clipboard, and savePict writes the picture as a file.
 */
#include "draw/MacPictZeptar.h"

#include "base/FileWriting.h"
#include "data/TextCodec.h"
#include "draw/PictFontWidths.h"

#include <algorithm>
#include <limits>

namespace morvane {
namespace {

// LongText, DHText and DVText hold at most 255 characters.
constexpr std::size_t maxTextRun = 255;

std::string toMacRoman(std::string_view utf8) {
    return TextCodec::encode(utf8, TextEncoding::MacRoman);
}

// Width in whole pixels (rounded to nearest) of Mac Roman text at `size` pixels.
int macRomanWidth(std::string_view macRoman, int size) {
    // Sums the table's advance widths, then rounds units x size / unitsPerEm to nearest with
    // halves up: for units x size = 3U/2, where U is unitsPerEm, (3U + U) / 2U gives 2.
    long long units = 0;
    for (char c : macRoman) {
        units += PictFontWidths::helvetica[static_cast<unsigned char>(c)];
    }
    const long long scaled = units * size;
    const long long width =
        (2 * scaled + PictFontWidths::unitsPerEm) / (2 * PictFontWidths::unitsPerEm);
    // Very long text is capped at the int range instead of wrapping.
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

} // namespace

MacPictZeptar::MacPictZeptar(std::shared_ptr<PictClipboard> clipboard)
    : m_clipboard(std::move(clipboard)) {}

void MacPictZeptar::CreatePicture(int width, int height) {
    m_width = width;
    m_height = height;
    m_stream.begin(width, height);
    m_svg.begin(width, height);
    m_ended = false;
    // A new picture starts from QuickDraw's defaults: black, a 1 x 1 pen, no font or size yet.
    m_recordedColor.reset();
    m_recordedPenWidth = 1;
    m_recordedPenHeight = 1;
    m_fontRecorded = false;
    // Size 0 forces a TxSize opcode with the first text, unless the effective size is also 0.
    m_recordedTextSize = 0;
    m_lastTextOrigin.reset();
}

void MacPictZeptar::syncColor() {
    if (m_recordedColor != m_foreColor) {
        m_stream.opcode(PictOp::rgbFgCol);
        m_stream.rgb(m_foreColor);
        m_recordedColor = m_foreColor;
    }
}

void MacPictZeptar::syncPen() {
    if (m_recordedPenWidth != m_penWidth || m_recordedPenHeight != m_penHeight) {
        m_stream.opcode(PictOp::pnSize);
        m_stream.point(m_penWidth, m_penHeight);
        m_recordedPenWidth = m_penWidth;
        m_recordedPenHeight = m_penHeight;
    }
}

void MacPictZeptar::syncText() {
    if (!m_fontRecorded) {
        m_stream.opcode(PictOp::fontName);
        // The FontName data length counts the 2-byte font id, the 1-byte name length and the name
        // bytes. TxFont then selects that id. Both are written once a picture.
        m_stream.uint16(static_cast<std::uint16_t>(2 + 1 + fontName.size()));
        m_stream.uint16(fontId);
        m_stream.byte(static_cast<std::uint8_t>(fontName.size()));
        m_stream.bytes(fontName);
        m_stream.opcode(PictOp::txFont);
        m_stream.int16(fontId);
        m_fontRecorded = true;
    }
    if (m_recordedTextSize != effectiveTextSize()) {
        m_stream.opcode(PictOp::txSize);
        m_stream.int16(effectiveTextSize());
        m_recordedTextSize = effectiveTextSize();
    }
}

void MacPictZeptar::Drawline(int x1, int y1, int x2, int y2) {
    if (!recording()) {
        return;
    }
    syncColor();
    syncPen();
    m_stream.opcode(PictOp::line);
    m_stream.point(x1, y1);
    m_stream.point(x2, y2);
    m_svg.line(x1, y1, x2, y2, m_penWidth, m_penHeight, m_foreColor);
}

void MacPictZeptar::FrameOval(int x, int y, int w, int h) {
    if (!recording() || w < 1 || h < 1) {
        return;
    }
    syncColor();
    syncPen();
    m_stream.opcode(PictOp::frameOval);
    // Right and bottom are summed as long long, so x + w cannot overflow an int; the stream clamps
    // them to 16 bits.
    m_stream.rect(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h);
    // The twin gets the outline only with a nonzero pen, though the picture records FrameOval
    // either way.
    if (m_penWidth >= 1 && m_penHeight >= 1) {
        m_svg.oval(x, y, w, h, m_penWidth, m_penHeight, m_foreColor);
    }
}

void MacPictZeptar::PaintOval(int x, int y, int w, int h) {
    if (!recording() || w < 1 || h < 1) {
        return;
    }
    syncColor();
    m_stream.opcode(PictOp::paintOval);
    m_stream.rect(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h);
    m_svg.oval(x, y, w, h, 0, 0, m_foreColor);
}

void MacPictZeptar::DrawString(std::string_view text, int x, int y) {
    recordText(x, y, text);
}

// Only DrawText uses and advances this pen; DrawString neither reads nor moves it.
void MacPictZeptar::MoveTo(int h, int v) {
    m_penH = h;
    m_penV = v;
}

void MacPictZeptar::DrawText(std::string_view text) {
    recordText(m_penH, m_penV, text);
    // The pen stops at the end of the int range; no picture reaches that far.
    const long long end = static_cast<long long>(m_penH) + StringWidth(text);
    // The pen advances by the rounded width, the same value StringWidth reports.
    m_penH = static_cast<int>(std::min<long long>(end, std::numeric_limits<int>::max()));
}

int MacPictZeptar::StringWidth(std::string_view text) const {
    return macRomanWidth(toMacRoman(text), effectiveTextSize());
}

void MacPictZeptar::recordText(int x, int y, std::string_view utf8) {
    // Empty text writes nothing, not even color or font state.
    if (!recording() || utf8.empty()) {
        return;
    }
    syncColor();
    syncText();
    const std::string macRoman = toMacRoman(utf8);
    // The twin gets exactly the characters the picture holds.
    m_svg.text(x, y, effectiveTextSize(), TextCodec::decode(macRoman, TextEncoding::MacRoman),
               m_foreColor);
    long long h = x;
    // Each run starts where the previous ones end: 300 characters become runs of 255 and 45, the
    // second at x plus the first run's rounded width. h stays long long and is clamped for each
    // run.
    for (std::size_t start = 0; start < macRoman.size(); start += maxTextRun) {
        const std::string_view run = std::string_view(macRoman).substr(start, maxTextRun);
        recordTextRun(PictStream::clamp16(h), y, run);
        h += macRomanWidth(run, effectiveTextSize());
    }
}

void MacPictZeptar::recordTextRun(int x, int y, std::string_view macRoman) {
    const TextOrigin origin{PictStream::clamp16(x), PictStream::clamp16(y)};
    // DHText and DVText move the text origin of the previous text by 0 .. 255 pixels.
    const bool follows = m_lastTextOrigin.has_value();
    const int dh = follows ? origin.h - m_lastTextOrigin->h : -1;
    const int dv = follows ? origin.v - m_lastTextOrigin->v : -1;
    // With the previous origin at (10, 20), text at (40, 20) becomes DHText 30 and text at (10,
    // 35) becomes DVText 15. A move back, a move on both axes or a move over 255 takes LongText
    // with the full point, as does the first text after CreatePicture.
    if (follows && dv == 0 && dh >= 0 && dh <= 255) {
        m_stream.opcode(PictOp::dhText);
        m_stream.byte(static_cast<std::uint8_t>(dh));
    } else if (follows && dh == 0 && dv >= 0 && dv <= 255) {
        m_stream.opcode(PictOp::dvText);
        m_stream.byte(static_cast<std::uint8_t>(dv));
    } else {
        m_stream.opcode(PictOp::longText);
        m_stream.point(origin.h, origin.v);
    }
    // Fits a byte because recordText cuts runs at 255.
    m_stream.byte(static_cast<std::uint8_t>(macRoman.size()));
    m_stream.bytes(macRoman);
    m_lastTextOrigin = origin;
}

int MacPictZeptar::CopyPicture() {
    if (!m_stream.started()) {
        return PictError::noPicture;
    }
    // The recording ends even when there is no clipboard to receive it.
    m_ended = true;
    if (!m_clipboard) {
        return PictError::noClipboard;
    }
    return m_clipboard->putPicture(pictureBytes(), svgDocument());
}

std::string MacPictZeptar::pictureBytes() const {
    return m_stream.finished();
}

std::string MacPictZeptar::svgDocument() const {
    return m_svg.document();
}

bool MacPictZeptar::savePict(const std::filesystem::path& path, std::string* error) const {
    auto fail = [&](const std::string& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    if (!m_stream.started()) {
        return fail("no picture has been recorded");
    }
    // A PICT file holds 512 bytes before the picture data; they are left zero.
    const std::string header(512, '\0');
    const std::string picture = pictureBytes();
    const FileWriting::Result written = FileWriting::write(
        path, [&](const FileWriting::Sink& sink) { return sink(header) && sink(picture); });
    // True when both writes succeeded; otherwise the reason goes to error.
    return written || fail("cannot write " + path.string() + ": " + written.error);
}

} // namespace morvane
