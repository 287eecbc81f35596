/*
 * Checks the NumberText conversions against the standard library. These cover reading a leading
 * number with a decimal comma or point, the plain reading that takes neither a comma nor number
 * words, and the conversion of doubles to 32-bit integers. They also cover the texts written for
 * files, fixed columns and diagnostics. Table cases and random texts are read both alone and
 * followed by more of a file, because the quick reading looks past the end of the field. Written
 * values must be the shortest text that reads back to the same bits, with a decimal comma in every
 * locale.
 */
#include "data/NumberText.h"

#include "data/DataListColumns.h"
#include "data/datarow.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace morvane {

using NumberText::parsePlainNumber;
using NumberText::parseValue;

// One row of the conversion table: the text, what parseValue reads from it and what
// parsePlainNumber reads from it.
struct ParseCase {
    const char* text;
    double value;
    double plain; // what the plain (colour) conversion reads
};

// Makes the test output show a failing case by its text.
void PrintTo(const ParseCase& parseCase, std::ostream* out) {
    *out << '"' << parseCase.text << '"';
}

class Conversions : public ::testing::TestWithParam<ParseCase> {};

// In a file a field is followed by more of its line and of the next lines, which the quick way
// reads a word of 8 bytes at a time: a field must read the same there.
const std::string restOfFile = "\t1\t2,5\t3\t4\t5\n6\t7,25\t8\t9\t10\t11\n";

TEST_P(Conversions, ReadTheLeadingNumber) {
    const std::string text = GetParam().text;
    EXPECT_EQ(parseValue(text), GetParam().value) << text;
    EXPECT_EQ(parsePlainNumber(text), GetParam().plain) << text;
    // With restOfFile appended, reading ahead over the rest of the line and the next lines must
    // change nothing: the number still ends at its first character that is not part of a number.
    EXPECT_EQ(parseValue(text + restOfFile), GetParam().value) << text << " in a file";
    EXPECT_EQ(parsePlainNumber(text + restOfFile), GetParam().plain) << text << " in a file";
}

// The plain reading takes no comma, so "12,5" gives 12 and ",5" gives 0. parseValue stops at a
// second comma ("1,2,3" is 1.2) and at an exponent with no digits ("1e" is 1). Overflow gives an
// infinity and underflow gives 0 in both readings. Only parseValue reads the words inf and
// Infinity, and only when no letter or digit follows them: "INF;" reads, "Info" and "nan2" do not.
INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    ::testing::Values(
        ParseCase{"12,5", 12.5, 12}, ParseCase{"12.5", 12.5, 12.5}, ParseCase{"-3,25", -3.25, -3},
        ParseCase{"+7", 7, 7}, ParseCase{",5", 0.5, 0}, ParseCase{"5,", 5, 5},
        ParseCase{"1,5e3", 1500, 1}, ParseCase{"2.5E-2", 0.025, 0.025}, ParseCase{"  42", 42, 42},
        ParseCase{"9abc", 9, 9}, ParseCase{"1e", 1, 1}, ParseCase{"1,2,3", 1.2, 1},
        // A text that is no number yields 0.
        ParseCase{"abc", 0, 0}, ParseCase{"", 0, 0}, ParseCase{"-", 0, 0}, ParseCase{",", 0, 0},
        ParseCase{"e5", 0, 0}, ParseCase{"0,1", 0.1, 0},
        ParseCase{"123456789012345678901", 1.2345678901234568e20, 1.2345678901234568e20},
        ParseCase{"1e400", std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity()},
        ParseCase{"-1e400", -std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity()},
        ParseCase{"1e-400", 0, 0}, ParseCase{"inf", std::numeric_limits<double>::infinity(), 0},
        ParseCase{"-Infinity", -std::numeric_limits<double>::infinity(), 0},
        ParseCase{"INF;", std::numeric_limits<double>::infinity(), 0},
        // Words that merely begin like the number words are no numbers.
        ParseCase{"Info", 0, 0}, ParseCase{"infinite", 0, 0}, ParseCase{"nanogram", 0, 0},
        ParseCase{"nan2", 0, 0}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST(NumberText, NanWordReadsAsNaN) {
    // NaN never compares equal, so it cannot sit in the table and is checked on its own; the plain
    // reading gives 0 for it.
    EXPECT_TRUE(std::isnan(parseValue("nan")));
    EXPECT_EQ(parsePlainNumber("nan"), 0);
}

TEST(NumberText, SampleNumbersOutsideTheIntegerRangeAreRejected) {
    using NumberText::truncateToInt32;
    // Truncation goes toward zero, so -0.9 gives 0 and -2147483648.5 gives the lowest int. A value
    // beyond the range, NaN or an infinity gives no value.
    EXPECT_EQ(truncateToInt32(12.9), 12);
    EXPECT_EQ(truncateToInt32(-0.9), 0);
    EXPECT_EQ(truncateToInt32(2147483647.9), 2147483647);
    EXPECT_EQ(truncateToInt32(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(truncateToInt32(2147483648.0), std::nullopt);
    EXPECT_EQ(truncateToInt32(std::nan("")), std::nullopt);
    EXPECT_EQ(truncateToInt32(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(NumberText, ColourIndicesSaturate) {
    using NumberText::saturateToInt32;
    EXPECT_EQ(saturateToInt32(9.99), 9);
    EXPECT_EQ(saturateToInt32(-1.5), -1);
    // Colours clamp to the int range instead of failing, and NaN gives 0.
    EXPECT_EQ(saturateToInt32(1e30), 2147483647);
    EXPECT_EQ(saturateToInt32(-1e30), -2147483647 - 1);
    EXPECT_EQ(saturateToInt32(std::nan("")), 0);
}

TEST(NumberText, WrittenValuesUseADecimalCommaAndReadBackExactly) {
    EXPECT_EQ(NumberText::formatValue(12.5), "12,5");
    EXPECT_EQ(NumberText::formatValue(0.1), "0,1");
    EXPECT_EQ(NumberText::formatValue(-2), "-2");
    EXPECT_EQ(NumberText::formatValue(1e20), "1e+20");
    EXPECT_EQ(NumberText::formatValue(1234567.25), "1234567,25");

    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Every other value is a random bit pattern, so NaN, infinities, subnormals and -0.0 all
        // occur; the rest lie in [-1000, 1000).
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (i % 2 == 0) {
            value = std::uniform_real_distribution<double>(-1000, 1000)(random);
        }
        const double back = parseValue(NumberText::formatValue(value));
        // NaN has many bit patterns, so only that the result is NaN is checked.
        if (std::isnan(value)) {
            ASSERT_TRUE(std::isnan(back));
        } else {
            // Comparing bits means -0.0 must come back as -0.0 and not as 0.
            ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0)
                << NumberText::formatValue(value);
        }
    }
}

TEST(NumberText, MeasuredValuesReadCorrectlyRounded) {
    // Up to 17 digits with a comma or a point anywhere, signs, leading zeros: the correctly
    // rounded value of the standard library is the reference, for the short texts that take the
    // quick way and the longer ones that do not, alone and followed by more of a file.
    std::mt19937_64 random(23);
    for (int i = 0; i < 300000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        // Every third text is negative and some others carry a plus sign, which the reference
        // leaves out because std::from_chars reads no leading plus.
        std::string text = i % 3 == 0 ? "-" : (i % 7 == 0 ? "+" : "");
        std::string reference = text == "-" ? "-" : "";
        // The separator goes before digit number separator. When separator equals digits the loop
        // never reaches it, and the text is a whole number.
        const int separator = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == separator) {
                text += i % 2 == 0 ? ',' : '.';
                reference += '.';
            }
            const char digit = static_cast<char>('0' + random() % 10);
            text += digit;
            reference += digit;
        }
        double expected = 0;
        // from_chars gives the correctly rounded value, which serves as the reference.
        std::from_chars(reference.data(), reference.data() + reference.size(), expected);
        // One text in five ends at a tab, one in five runs on into restOfFile, and the rest end
        // with the string.
        const std::string rest = i % 5 == 0 ? "\t" : (i % 5 == 1 ? restOfFile : "");
        const double value = parseValue(text + rest);
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
        // The plain reading stops at a comma, so only texts with a point or no separator are
        // checked against the same reference.
        if (text.find(',') == std::string::npos) {
            const double plain = parsePlainNumber(text + rest);
            ASSERT_EQ(std::memcmp(&plain, &expected, sizeof plain), 0) << text;
        }
    }
}

TEST(NumberText, WrittenValuesAreTheShortestText) {
    // The shortest round-trip text of the standard library, with a comma: the reference.
    const auto shortest = [](double value) {
        char buffer[64];
        // to_chars with no format gives the shortest text that reads back to the same value.
        std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };
    std::vector<double> values{0.0,
                               -0.0,
                               0.01,
                               -0.05,
                               0.1,
                               1,
                               10,
                               100,
                               1000,
                               1e5,
                               12345,
                               100.5,
                               99999999999.99,
                               9999999999999.99,
                               1e13,
                               123456789012345.0};
    std::mt19937_64 random(11);
    for (int i = 0; i < 300000; ++i) {
        const auto cents =
            static_cast<std::int64_t>(random() % 2000000000000000ULL) - 1000000000000000LL;
        // Cents are cut to five digits in odd rounds and kept up to 15 digits in even rounds, then
        // divided by 100. This gives two-decimal values from below 1000 up to about 10^13; the
        // round number adds whole numbers.
        values.push_back(static_cast<double>(cents % (i % 2 ? 100000 : 1000000000000000LL)) / 100);
        values.push_back(static_cast<double>(i));
    }
    for (double value : values) {
        ASSERT_EQ(NumberText::formatValue(value), shortest(value)) << value;
    }
}

TEST(NumberText, FixedFormatsForTheList) {
    using NumberText::formatFixed;
    EXPECT_EQ(formatFixed(1, 2), "1,00");
    EXPECT_EQ(formatFixed(25, 1), "25,0");
    // Rounding can carry into a new digit: 99.96 to one place is 100,0.
    EXPECT_EQ(formatFixed(99.96, 1), "100,0");
    EXPECT_EQ(formatFixed(100.5, 0), "101");
    // A negative value that rounds to zero is written without a sign.
    EXPECT_EQ(formatFixed(-0.001, 2), "0,00");
    EXPECT_EQ(formatFixed(-12.345, 1), "-12,3");
    // Values exactly halfway round away from zero in every column, not to the even digit.
    EXPECT_EQ(formatFixed(0.125, 2), "0,13");
    EXPECT_EQ(formatFixed(-0.375, 2), "-0,38");
    EXPECT_EQ(formatFixed(12.25, 1), "12,3");
    EXPECT_EQ(formatFixed(2.5, 0), "3");
    EXPECT_EQ(formatFixed(-2.5, 0), "-3");
    // 1,005 and 0,15 are no ties as doubles (1.00499..., 0.1499...): they round down.
    EXPECT_EQ(formatFixed(1.005, 2), "1,00");
    EXPECT_EQ(formatFixed(0.15, 1), "0,1");
    // NaN and infinities are written as n.d.
    EXPECT_EQ(formatFixed(std::nan(""), 1), "n.d.");
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 0), "n.d.");
}

TEST(NumberText, TextsAreTheSameInEveryLocale) {
    // A GUI program runs in the user's locale (Qt sets it at start); these write "1,50" with a
    // comma (German) or "1٫50" with the Arabic decimal separator (Pashto) in printf.
    int tried = 0;
    for (const char* name : {"de_DE.UTF-8", "ps_AF.UTF-8"}) {
        // A locale that is not installed is passed over, and the test is skipped only when neither
        // is installed.
        if (!std::setlocale(LC_ALL, name)) {
            continue;
        }
        ++tried;
        SCOPED_TRACE(name);
        EXPECT_EQ(NumberText::formatFixed(1.5, 2), "1,50");
        EXPECT_EQ(NumberText::formatFixed(-12.345, 1), "-12,3");
        EXPECT_EQ(NumberText::formatValue(0.25), "0,25");
        EXPECT_EQ(NumberText::formatValue(1e-7), "1e-07");
        // formatPoint always writes a sign and a decimal point.
        EXPECT_EQ(NumberText::formatPoint(0.5, 12), "+0.500000000000");
        EXPECT_EQ(datarow(0.5, -1, 0).text(),
                  "+0.500000000000 / -1.000000000000 / +0.000000000000");
        datarow row;
        row.a = 1;
        row.b = 1;
        row.c = 1;
        row.d = 1.5;
        // calc() runs first so the row's computed values are set before its cells are formatted.
        row.calc();
        EXPECT_EQ(DataListColumns::cell(row, 4), "1,50");
        EXPECT_EQ(DataListColumns::cell(row, 9), "33,3");
        EXPECT_EQ(NumberText::parseValue("2,75"), 2.75);
    }
    // Restores the C locale so that later tests run in the locale they expect.
    std::setlocale(LC_ALL, "C");
    if (tried == 0) {
        GTEST_SKIP() << "neither de_DE.UTF-8 nor ps_AF.UTF-8 is installed (Debian: locales-all)";
    }
}

TEST(NumberText, PointTextsForDiagnostics) {
    using NumberText::formatPoint;
    EXPECT_EQ(formatPoint(0, 12), "+0.000000000000");
    EXPECT_EQ(formatPoint(-1.25, 3), "-1.250");
    EXPECT_EQ(formatPoint(2.5, 0), "+2");
    // Infinities give a signed inf with no digits.
    EXPECT_EQ(formatPoint(-std::numeric_limits<double>::infinity(), 2), "-inf");
    // 1e300 has 301 integer digits, so with the sign, the point and one decimal the text is 304
    // characters long.
    EXPECT_EQ(formatPoint(1e300, 1).size(), 304U);
}

} // namespace morvane
