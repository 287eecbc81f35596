#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The quick way of NumberText's conversions, inline for the file reader, which reads six numbers
// a line: its steps are inlined even where the compiler would rather call them, which saves a
// sixth of the reader's instructions.
namespace morvane::NumberText {

namespace detail {

// Powers of ten up to 10^15: exact as doubles and as whole numbers.
inline constexpr double exactPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
inline constexpr std::uint64_t wholePowers[8] = {1,      10,      100,       1000,
                                                 10'000, 100'000, 1'000'000, 10'000'000};

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Numbers are read a 64-bit word (8 bytes) at a time: a few operations on the word instead of a
// branch per digit, whose mispredicted ends cost most of the time on short numbers of varying
// length.
inline std::uint64_t loadWord(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Digits become 0 to 9, every other byte 10 or more.
inline std::uint64_t byteValues(std::uint64_t word) {
    return word ^ 0x3030303030303030U;
}

// The top bit of each byte whose value is 10 or more, that is no digit. A carry only leaves a
// byte of value 0x8A or more, so the marks are right up to the first byte above 0x7F.
inline std::uint64_t notDigitMarks(std::uint64_t values) {
    return ((values + 0x7676767676767676U) | values) & 0x8080808080808080U;
}

// The bytes below byte `count` (0 to 8).
inline std::uint64_t lowBytes(int count) {
    return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// The number that the first `count` digit values (1 to 8, nothing else in the word) make: they
// move to the top bytes, zeros in front of them, and are added up pairwise with their place
// values, 2 digits, then 4, then 8.
[[gnu::always_inline]] inline std::uint64_t digitsNumber(std::uint64_t digits, int count) {
    digits <<= 8 * (8 - count);
    digits = digits * 10 + (digits >> 8);
    return (((digits & 0x000000FF000000FFU) * (100 + (1'000'000ULL << 32))) +
            (((digits >> 16) & 0x000000FF000000FFU) * (1 + (10'000ULL << 32)))) >>
           32;
}

// How many of the 8 bytes at p are leading digits (0 to 8), and their number (when 1 to 7).
inline int leadingDigits(const char* p, std::uint64_t& number) {
    const std::uint64_t values = byteValues(loadWord(p));
    const std::uint64_t marks = notDigitMarks(values);
    if (marks == 0) {
        return 8;
    }
    const int count = std::countr_zero(marks) / 8;
    number = count == 0 ? 0 : digitsNumber(values & lowBytes(count), count);
    return count;
}

// readQuickNumber after the sign for a number that ends within the 8 bytes at p (nearly every
// measured value: "49,53", "0,012", "1234"), from one word; nullptr when it does not or has no
// digit.
[[gnu::always_inline]] inline const char* readShortNumber(const char* p, bool acceptComma,
                                                          std::uint64_t& mantissa,
                                                          std::ptrdiff_t& fractionDigits) {
    const std::uint64_t values = byteValues(loadWord(p));
    const std::uint64_t marks = notDigitMarks(values);
    if (marks == 0) {
        return nullptr;
    }
    const int first = std::countr_zero(marks) / 8;
    if (p[first] != '.' && !(acceptComma && p[first] == ',')) {
        if (first == 0) {
            return nullptr;
        }
        mantissa = digitsNumber(values & lowBytes(first), first);
        fractionDigits = 0;
        return p + first;
    }
    // The marks after a separator are right (it makes no carry): the next one ends the number.
    const std::uint64_t after = marks & ~lowBytes(first + 1);
    if (after == 0) {
        return nullptr;
    }
    const int second = std::countr_zero(after) / 8;
    const int count = second - 1; // digits without the separator
    if (count == 0) {
        return nullptr;
    }
    // The fraction digits move down one byte onto the separator.
    const std::uint64_t digits =
        (values & lowBytes(first)) | ((values >> 8) & lowBytes(count) & ~lowBytes(first));
    mantissa = digitsNumber(digits, count);
    fractionDigits = second - first - 1;
    return p + second;
}

// readQuickNumber after the sign, byte by byte: for the end of a buffer and long numbers.
inline const char* readQuickDigits(const char* p, const char* end, bool acceptComma,
                                   std::uint64_t& mantissa, std::ptrdiff_t& fractionDigits) {
    mantissa = 0;
    const char* const integerStart = p;
    while (p < end && isDigit(*p)) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        ++p;
    }
    const std::ptrdiff_t integerDigits = p - integerStart;
    fractionDigits = 0;
    if (p < end && (*p == '.' || (acceptComma && *p == ','))) {
        const char* const fractionStart = ++p;
        while (p < end && isDigit(*p)) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        }
        fractionDigits = p - fractionStart;
    }
    if (integerDigits + fractionDigits == 0 || integerDigits + fractionDigits > 15) {
        return nullptr;
    }
    return p;
}

// The same for up to 7 integer and 7 fraction digits with 24 bytes readable at p; nullptr for
// anything else, which readQuickDigits then decides.
inline const char* readShortDigits(const char* p, bool acceptComma, std::uint64_t& mantissa,
                                   std::ptrdiff_t& fractionDigits) {
    std::uint64_t integerValue = 0;
    const int integerDigits = leadingDigits(p, integerValue);
    if (integerDigits == 8) {
        return nullptr;
    }
    p += integerDigits;
    mantissa = integerValue;
    fractionDigits = 0;
    if (*p == '.' || (acceptComma && *p == ',')) {
        ++p;
        std::uint64_t fractionValue = 0;
        const int count = leadingDigits(p, fractionValue);
        if (count == 8) {
            return nullptr;
        }
        p += count;
        mantissa = integerValue * wholePowers[count] + fractionValue;
        fractionDigits = count;
    }
    return integerDigits + fractionDigits == 0 ? nullptr : p;
}

} // namespace detail

// The quick way of both conversions, for the common case of a measured value: an optional sign,
// 1 to 15 digits with at most one separator among them (a point, or a comma when acceptComma),
// and no exponent after them. For such a number at `p` stores what parseValue (acceptComma) or
// parsePlainNumber gives for the text from `p` and returns where the number ends; returns
// nullptr for any other text. Reads nothing at or after `end`.
[[gnu::always_inline]] inline const char* readQuickNumber(const char* p, const char* end,
                                                          bool acceptComma, double& value) {
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    std::ptrdiff_t fractionDigits = 0;
    const char* numberEnd = nullptr;
    if constexpr (std::endian::native == std::endian::little) {
        if (end - p >= 24) {
            numberEnd = detail::readShortNumber(p, acceptComma, mantissa, fractionDigits);
            if (numberEnd == nullptr) {
                numberEnd = detail::readShortDigits(p, acceptComma, mantissa, fractionDigits);
            }
        }
    }
    if (numberEnd == nullptr) {
        numberEnd = detail::readQuickDigits(p, end, acceptComma, mantissa, fractionDigits);
    }
    if (numberEnd == nullptr || (numberEnd < end && (*numberEnd == 'e' || *numberEnd == 'E'))) {
        return nullptr;
    }
    // Clinger: the digits fit in 53 bits and the power of ten is exact, so one correctly
    // rounded division gives the correctly rounded value.
    double result = static_cast<double>(static_cast<std::int64_t>(mantissa));
    if (fractionDigits > 0) {
        result /= detail::exactPowers[fractionDigits];
    }
    value = negative ? -result : result;
    return numberEnd;
}

} // namespace morvane::NumberText
