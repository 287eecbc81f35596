#pragma once

#include <string>
#include <string_view>

// The bytes of a text table as UTF-8: UTF-8 with or without byte order mark, UTF-16 with a
// byte order mark (a spreadsheet's "Unicode text"), or, when the bytes are no UTF-8,
// Windows-1252.
namespace morvane::TableText {

struct Decoded {
    std::string text;     // UTF-8, without byte order mark
    std::string encoding; // "UTF-8", "UTF-16", "Windows-1252"
};

Decoded decode(std::string&& bytes);

// True when the bytes start with a UTF-16 byte order mark, or look like UTF-16 without one
// (a NUL byte beside most of the first characters).
bool looksLikeUtf16(std::string_view bytes);

} // namespace morvane::TableText
