/*
 * Decodes the bytes of a text table to UTF-8 by trying three encodings in turn: UTF-16 (by its
 * mark or by its NUL pattern), then UTF-8, then Windows-1252 as the fallback. UTF-16 is tried
 * first because ASCII text in UTF-16 can also pass as valid UTF-8 full of NUL bytes.
 */
#include "tables/TableText.h"

#include "data/TextCodec.h"

#include <QString>
#include <algorithm>

namespace morvane::TableText {
namespace {

enum class Utf16Order { None, LittleEndian, BigEndian };

Utf16Order utf16Order(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return Utf16Order::LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return Utf16Order::BigEndian;
    }
    // Without a mark: in ASCII-heavy UTF-16 every other byte is NUL.
    const std::size_t probe = std::min<std::size_t>(bytes.size() & ~std::size_t{1}, 512);
    // At most 512 bytes, rounded down to an even count, are probed; fewer than 4 give no verdict.
    if (probe < 4) {
        return Utf16Order::None;
    }
    std::size_t evenNul = 0;
    std::size_t oddNul = 0;
    for (std::size_t i = 0; i < probe; i += 2) {
        evenNul += bytes[i] == '\0';
        oddNul += bytes[i + 1] == '\0';
    }
    const std::size_t pairs = probe / 2;
    // Little-endian needs NULs in at least 70% of the odd bytes and in fewer than 10% of the even
    // ones. With 256 pairs, 200 odd and 10 even NULs pass, as 2000 >= 1792 and 100 < 256.
    if (oddNul * 10 >= pairs * 7 && evenNul * 10 < pairs) {
        return Utf16Order::LittleEndian;
    }
    if (evenNul * 10 >= pairs * 7 && oddNul * 10 < pairs) {
        return Utf16Order::BigEndian;
    }
    return Utf16Order::None;
}

std::string utf16ToUtf8(std::string_view bytes, Utf16Order order) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        bytes.remove_prefix(2);
    }
    // An odd final byte is dropped by the halving.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = order == Utf16Order::LittleEndian ? static_cast<char16_t>(first | second << 8)
                                                     : static_cast<char16_t>(first << 8 | second);
    }
    const QByteArray utf8 =
        QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace

bool looksLikeUtf16(std::string_view bytes) {
    return utf16Order(bytes) != Utf16Order::None;
}

Decoded decode(std::string&& bytes) {
    if (const Utf16Order order = utf16Order(bytes); order != Utf16Order::None) {
        return {utf16ToUtf8(bytes, order), "UTF-16"};
    }
    // These bytes are dropped so that Decoded::text holds no byte order mark; validity is then
    // checked on the rest.
    if (std::string_view(bytes).starts_with("\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
    }
    if (TextCodec::isValidUtf8(bytes)) {
        return {std::move(bytes), "UTF-8"};
    }
    return {TextCodec::decode(bytes, TextEncoding::Windows1252), "Windows-1252"};
}

} // namespace morvane::TableText
