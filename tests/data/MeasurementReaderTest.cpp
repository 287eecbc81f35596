/*
 * Exercises reading measurement text into a Dataset: MeasurementFile::parse takes the bytes in one
 * piece, MeasurementParser takes them through repeated feed calls closed by finish, and
 * MeasurementFile::load reads a file from disk. The tests fix which lines become rows, and how
 * numbers with decimal commas are truncated, saturated or dropped. They also fix which line end
 * and text encoding are recorded in format. Finally, the chunked, quick, two-thread and
 * byte-by-byte ways must all give the same data bit for bit.
 */
#include "data/MeasurementFile.h"
#include "data/MeasurementParser.h"
#include "support/TestPaths.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace morvane {

namespace {

std::shared_ptr<Dataset> parse(const std::string& bytes) {
    return MeasurementFile::parse(bytes);
}

// Field by field: the padding after the last one holds whatever the compiler left there (clang
// copies it from a row on the stack).
bool sameBits(const datarow& got, const datarow& expected) {
    // memcmp makes NaN equal to NaN and tells 0.0 from -0.0, which operator== would not.
    const auto same = [](const auto& left, const auto& right) {
        return std::memcmp(&left, &right, sizeof left) == 0;
    };
    return same(got.a, expected.a) && same(got.b, expected.b) && same(got.c, expected.c) &&
           same(got.d, expected.d) && same(got.RelA, expected.RelA) &&
           same(got.RelB, expected.RelB) && same(got.RelC, expected.RelC) &&
           same(got.RelD, expected.RelD) && same(got.x, expected.x) && same(got.y, expected.y) &&
           same(got.z, expected.z) && same(got.PunktY, expected.PunktY) &&
           same(got.anr, expected.anr) && same(got.farbe, expected.farbe) &&
           same(got.PunktX, expected.PunktX) && same(got.verdeckt, expected.verdeckt);
}

// Every field of every row bit for bit, the header and the format.
void expectSameData(const Dataset& got, const Dataset& expected) {
    ASSERT_EQ(got.anzahl(), expected.anzahl());
    EXPECT_EQ(got.format, expected.format);
    EXPECT_EQ(got.headline, expected.headline);
    for (std::int32_t i = 1; i <= expected.anzahl(); ++i) {
        ASSERT_TRUE(sameBits(got.row(i), expected.row(i))) << "row " << i;
    }
}

// Sample numbers in file order, used to see which lines were kept as rows.
std::vector<int> sampleNumbers(const Dataset& data) {
    std::vector<int> numbers;
    for (int i = 1; i <= data.anzahl(); ++i) {
        numbers.push_back(data.row(i).anr);
    }
    return numbers;
}

} // namespace

TEST(MeasurementReader, ReadsHeaderNamesAndRows) {
    const auto data = parse("Nr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe\n"
                            "1\t49,5\t15\t10,5\t7,5\t9\n"
                            "2\t72,0\t14,0\t2,2\t0,6\t12\n");
    EXPECT_EQ(data->headline, "Nr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe");
    EXPECT_EQ(data->a, "SiO2");
    EXPECT_EQ(data->d, "MgO");
    ASSERT_EQ(data->anzahl(), 2);
    EXPECT_EQ(data->row(1).a, 49.5);
    EXPECT_EQ(data->row(1).farbe, 9);
    // The share must match bit for bit, so the expected value adds the components in the same
    // order: a + b, then c, then d.
    EXPECT_EQ(data->row(2).RelA, 72.0 / (((72.0 + 14.0) + 2.2) + 0.6));
    // Bytes parsed in memory give an unchanged set with no file; only load sets the file.
    EXPECT_EQ(data->changed, 0);
    EXPECT_FALSE(data->file.has_value());
}

TEST(MeasurementReader, FieldCountsDecideWhichLinesAreRows) {
    const auto data = parse("header\n"
                            "1\t1\t2\t3\t4\n"           // five fields: colour 0
                            "2\t1\t2\t3\n"              // four fields: skipped
                            "\n"                        // blank: skipped
                            "3\t1\t2\t3\t4\t5\t6\t7\n"  // eight fields: read
                            "0\t1\t1\t1\t1\t1\n"        // sample number 0: dropped
                            "-4\t1\t1\t1\t1\t1\n"       // negative: dropped
                            "x\t1\t1\t1\t1\t1\n"        // no number: 0, dropped
                            "5,9\t1\t1\t1\t1\t15,7\n"); // truncated: 5 and colour 15
    // Rows keep their file order, so row 2 is sample 3 and row 3 is sample 5, whose colour 15,7 is
    // cut to 15.
    EXPECT_EQ(sampleNumbers(*data), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(data->row(1).farbe, 0);
    EXPECT_EQ(data->row(2).farbe, 5);
    EXPECT_EQ(data->row(3).farbe, 15);
}

TEST(MeasurementReader, HugeSampleNumbersDropTheRowAndHugeColoursSaturate) {
    const auto data = parse("h\n1e10\t1\t1\t1\t1\t1\nnan\t1\t1\t1\t1\t1\n"
                            "2\t1\t1\t1\t1\t99999999999\n3\t1\t1\t1\t1\t-1e300\n");
    // The value 1e10 lies beyond the int range and nan is not a number, so both of those lines are
    // dropped; colours out of range are clamped to the int limits instead.
    EXPECT_EQ(sampleNumbers(*data), (std::vector<int>{2, 3}));
    // Row 1 is sample 2, because the first two lines were dropped.
    EXPECT_EQ(data->row(1).farbe, 2147483647);
    EXPECT_EQ(data->row(2).farbe, -2147483647 - 1);
}

TEST(MeasurementReader, HeaderOnlyAndEmptyFiles) {
    // A header without a line end still becomes the headline, and missing names fall back to
    // letters; an empty input gives an empty headline and the default names.
    const auto headerOnly = parse("Nr\tSi");
    EXPECT_EQ(headerOnly->anzahl(), 0);
    EXPECT_EQ(headerOnly->headline, "Nr\tSi");
    EXPECT_EQ(headerOnly->a, "Si");
    EXPECT_EQ(headerOnly->b, "B");

    const auto empty = parse("");
    EXPECT_EQ(empty->anzahl(), 0);
    EXPECT_EQ(empty->headline, "");
    EXPECT_EQ(empty->a, "A");
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    LineEnd expected;
};

void PrintTo(const LineEndCase& lineEndCase, std::ostream* out) {
    *out << lineEndCase.name;
}

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, AreAllReadAndTheFirstIsRemembered) {
    const auto data = parse(GetParam().bytes);
    // Each case holds the same header and two rows under one kind of line end, and the second
    // row's fourth component is 4,5.
    EXPECT_EQ(data->headline, "h");
    EXPECT_EQ(sampleNumbers(*data), (std::vector<int>{1, 2}));
    EXPECT_EQ(data->row(2).d, 4.5);
    // format keeps the first line end it meets, so Mixed, which opens with CRLF, records CRLF even
    // though its later lines end with CR and LF; in the CR case the last line has no line end and
    // is still read.
    EXPECT_EQ(data->format.lineEnd, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LineEnds,
    ::testing::Values(LineEndCase{"LF", "h\n1\t1\t2\t3\t4\n2\t1\t2\t3\t4,5\n", LineEnd::LF},
                      LineEndCase{"CRLF", "h\r\n1\t1\t2\t3\t4\r\n2\t1\t2\t3\t4,5\r\n",
                                  LineEnd::CRLF},
                      LineEndCase{"CR", "h\r1\t1\t2\t3\t4\r2\t1\t2\t3\t4,5", LineEnd::CR},
                      LineEndCase{"Mixed", "h\r\n1\t1\t2\t3\t4\r2\t1\t2\t3\t4,5\n", LineEnd::CRLF}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MeasurementReader, ChunkBoundariesDoNotMatter) {
    // The text mixes CRLF, a blank line, CR and LF ends and a trailing CR, so small chunks split
    // CRLF pairs, numbers and fields across two feed calls.
    const std::string bytes = "Nr\tA\tB\tC\tD\r\n1\t1,25\t2\t3\t4\t7\r\n\r\n"
                              "22\t5\t6\t7\t8,5\t3\r33\t1\t1\t1\t1\n44\t2\t2\t2\t2\t2\r";
    const auto whole = parse(bytes);
    for (std::size_t chunk = 1; chunk <= 7; ++chunk) {
        MeasurementParser parser;
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            parser.feed(std::string_view(bytes).substr(at, chunk));
        }
        const auto pieces = parser.finish();
        // Serialised text covers the header and every written field of every row, so equal text
        // for chunk sizes 1 to 7 means equal data.
        EXPECT_EQ(MeasurementFile::serialise(*pieces), MeasurementFile::serialise(*whole))
            << "chunk size " << chunk;
        EXPECT_EQ(pieces->format, whole->format);
    }
    // The blank line is skipped, and the row without a colour field is still read.
    EXPECT_EQ(sampleNumbers(*whole), (std::vector<int>{1, 22, 33, 44}));
}

TEST(MeasurementReader, LargeFilesReadOnTwoThreadsGiveWhatTheStreamingReadGives) {
    // Several megabytes: blocks of whole lines are split between two threads. Rows of every
    // kind, skipped lines, CRLF after the first line end, and a Windows-1252 byte far behind
    // the middle, which must still make the whole file Windows-1252.
    std::string bytes = "Nr\tSiO\xE2\x82\x82\tB\tC\tD\tFarbe\n";
    std::mt19937 random(3);
    const char* const values[] = {"49,5", "0,01", "-2",   "1,5e3", " 7", "inf", "12345678901234567",
                                  "x",    "",     "3.25", "+4,"};
    for (int line = 1; line <= 150000; ++line) {
        const auto pick = [&] {
            return values[random() % std::size(values)];
        };
        // Every 97th line is blank, every 1000th has sample number 0 and is dropped, and every
        // third has no colour field.
        if (line % 97 == 0) {
            bytes += "\r\n"; // blank line, skipped
            continue;
        }
        bytes += std::to_string(line % 1000 == 0 ? 0 : line) + "\t" + pick() + "\t" + pick() +
                 "\t" + pick() + "\t" + pick();
        if (line % 3 != 0) {
            bytes += "\t" + std::to_string(line % 16);
        }
        bytes += line == 140000 ? "\t\xE4\n" : "\n";
    }
    test::TemporaryFolder folder;
    test::writeBytes(folder / "large.txt", bytes);
    const MeasurementFile::LoadResult loaded = MeasurementFile::load(folder / "large.txt");
    ASSERT_TRUE(loaded) << loaded.error;
    const auto streamed = parse(bytes);
    // Most of the 150000 lines must be rows, so the comparison spans the whole file and not just
    // its start.
    ASSERT_GT(streamed->anzahl(), 140000);
    EXPECT_EQ(streamed->format.encoding, TextEncoding::Windows1252);
    expectSameData(*loaded.dataset, *streamed);
}

TEST(MeasurementReader, CommonLinesReadQuicklyGiveWhatTheGeneralWayGives) {
    // Lines of the common form (read in one pass, a word of 8 bytes at a time) among every
    // kind of line that is not, with fields that end just inside or outside such a word; fed a
    // byte at a time, no line end is ever in view with its line, so every line goes the general
    // way.
    std::string bytes = "Nr\tA\tB\tC\tD\tFarbe\r\n";
    std::mt19937 random(5);
    const char* const numbers[] = {"7",
                                   "49,53",
                                   "0,012",
                                   "1234567",
                                   "12345678",
                                   "1,234567",
                                   "123456,78",
                                   "0,0000001",
                                   "-2,5",
                                   "+4",
                                   "5,",
                                   ",5",
                                   "-0",
                                   "1.25",
                                   "1,5e3",
                                   "2E1",
                                   " 3",
                                   "x",
                                   "",
                                   "inf",
                                   "1,2,3",
                                   "1.2.3",
                                   "0",
                                   "2147483647",
                                   "2147483648",
                                   "123456789012345",
                                   "1234567890123456",
                                   "5,9"};
    const char* const lineEnds[] = {"\n", "\n", "\n", "\r\n", "\r"};
    for (int line = 1; line <= 4000; ++line) {
        const auto pick = [&] {
            return std::string(numbers[random() % std::size(numbers)]);
        };
        // Lines with four fields are skipped, and those with five to seven are read.
        const int fields = 4 + static_cast<int>(random() % 4); // 4 to 7
        // Every third line takes a random pick as its sample number, so some samples are
        // fractions, too large or not numbers, and are truncated or dropped.
        std::string text = line % 3 == 0 ? pick() : std::to_string(line);
        for (int field = 2; field <= fields; ++field) {
            // On even lines the sixth field, when present, is a valid colour from 0 to 15.
            text += "\t" + (field == 6 && line % 2 == 0 ? std::to_string(line % 16) : pick());
        }
        if (line == 3000) {
            text += "\xE4"; // one non-ASCII byte makes the whole file Windows-1252
        }
        bytes += text + lineEnds[random() % std::size(lineEnds)];
    }
    bytes += "8\t1\t2\t3\t4\t5"; // the last line without a line end

    const auto quick = parse(bytes);
    MeasurementParser general;
    for (const char c : bytes) {
        general.feed(std::string_view(&c, 1));
    }
    const auto expected = general.finish();
    // Guards against a comparison of two nearly empty sets.
    ASSERT_GT(expected->anzahl(), 1000);
    EXPECT_EQ(expected->format.encoding, TextEncoding::Windows1252);
    expectSameData(*quick, *expected);
}

TEST(MeasurementReader, EncodingFollowsTheBytes) {
    const auto utf8 = parse("Nr\tSiO\xE2\x82\x82\tB\tC\tD\n");
    EXPECT_EQ(utf8->format.encoding, TextEncoding::Utf8);
    // A UTF-8 header is kept byte for byte.
    EXPECT_EQ(utf8->a, "SiO\xE2\x82\x82");

    const auto bom = parse("\xEF\xBB\xBFNr\tW\xC3\xA4rme\n1\t1\t1\t1\t1\n");
    // The byte order mark is recorded in format and is not part of the headline.
    EXPECT_EQ(bom->format.encoding, TextEncoding::Utf8WithBom);
    EXPECT_EQ(bom->headline, "Nr\tW\xC3\xA4rme");

    const auto windows = parse("Nr\tW\xE4rme\r\n1\t1\t1\t1\t1\r\n");
    EXPECT_EQ(windows->format.encoding, TextEncoding::Windows1252);
    // Names are held as UTF-8, so the single-byte header is converted, while format keeps the
    // source encoding.
    EXPECT_EQ(windows->a, "W\xC3\xA4rme");

    const auto mac = parse("Nr\tW\x8Arme\r1\t1\t1\t1\t1\r");
    EXPECT_EQ(mac->format.encoding, TextEncoding::MacRoman);
    EXPECT_EQ(mac->a, "W\xC3\xA4rme");
}

TEST(MeasurementReader, Utf16TextIsRefusedWithAReason) {
    test::TemporaryFolder folder;
    const std::string text = "Nr\tSiO2\tAl2O3\tFeO\tMgO\r\n1\t1\t1\t1\t1\r\n";
    std::string littleEndian = "\xFF\xFE";
    std::string bigEndian = "\xFE\xFF";
    for (const char c : text) {
        // Each character becomes two bytes, with the zero byte after it for little-endian or
        // before it for big-endian, after the matching byte order mark.
        littleEndian += {c, '\0'};
        bigEndian += {'\0', c};
    }
    for (const std::string& bytes : {littleEndian, bigEndian}) {
        test::writeBytes(folder / "unicode.txt", bytes);
        const auto loaded = MeasurementFile::load(folder / "unicode.txt");
        EXPECT_FALSE(loaded);
        EXPECT_EQ(loaded.error, "UTF-16 text, which is not read: save the file as UTF-8 or "
                                "Windows text (tab-separated)");
    }
}

TEST(MeasurementReader, LoadSetsTheFileAndReportsUnreadableFiles) {
    test::TemporaryFolder folder;
    const auto path = folder / "daten.txt";
    test::writeBytes(path, "h\n1\t1\t1\t1\t1\t1\n");
    const auto loaded = MeasurementFile::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.dataset->file, path);

    const auto missing = MeasurementFile::load(folder / "missing.txt");
    EXPECT_FALSE(missing);
    // A missing file is reported in the plain system wording, and a folder cannot be loaded as a
    // file.
    EXPECT_EQ(missing.error, "No such file or directory");
    EXPECT_FALSE(MeasurementFile::load(folder.path()));
}

} // namespace morvane
