/*
 * Checks that the measurement reader treats a seventh and an eighth field as class and sample
 * names under the headings Klasse and Probe, but not under other headings, and that writing puts
 * these fields back. Each test parses rows from a string or loads them from a file, serialises
 * them and parses the text again. It then compares the row values, names, header and format of
 * both sides. Sample names are held by 1-based row number, with an unused entry at 0. Class names
 * are held by colour in 16 slots, and the first name met for a colour is the one kept.
 */
#include "data/MeasurementFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sstream>

namespace morvane {
namespace {

// Row 2 repeats colour 3 under another class, row 3 has a sample but no class, row 4 stops after
// six fields and row 5 after seven, so each way a named line can end is read.
const std::string namedFile = "Nr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe\tKlasse\tProbe\n"
                              "1\t0,5\t0,25\t0,125\t0,125\t3\tBasalt\t26_1\n"
                              "2\t0,25\t0,25\t0,25\t0,25\t3\tAndesit\t\n"
                              "3\t1\t2\t3\t4\t5\t\tUNIQUE_ID\n"
                              "4\t4\t3\t2\t1\t0\n"
                              "5\t2\t2\t2\t2\t5\tRhyolith\n";

// The lines of a file cut to their first six fields, as a reader that knows only those sees them.
std::string firstSixFields(const std::string& bytes) {
    std::istringstream lines(bytes);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::size_t end = 0;
        for (int field = 0; field < 6 && end != std::string::npos; ++field) {
            // Each pass moves end to the next tab, so after six passes it stands on the sixth tab,
            // the one before the class: "1\t0,5\t0,25\t0,125\t0,125\t3\tBasalt\t26_1" is cut to
            // "1\t0,5\t0,25\t0,125\t0,125\t3". A line with fewer than six tabs reaches npos and is
            // kept whole.
            end = line.find('\t', end == 0 ? 0 : end + 1);
        }
        out += line.substr(0, end) + '\n';
    }
    return out;
}

// The count check returns at once on a mismatch, so the loop only indexes rows that both sets
// have, from 1 to anzahl().
void expectSameRows(const Dataset& left, const Dataset& right) {
    ASSERT_EQ(left.anzahl(), right.anzahl());
    for (int i = 1; i <= left.anzahl(); ++i) {
        EXPECT_EQ(left.row(i).anr, right.row(i).anr) << "row " << i;
        EXPECT_EQ(left.row(i).farbe, right.row(i).farbe) << "row " << i;
        EXPECT_EQ(left.row(i).a, right.row(i).a) << "row " << i;
        EXPECT_EQ(left.row(i).b, right.row(i).b) << "row " << i;
        EXPECT_EQ(left.row(i).c, right.row(i).c) << "row " << i;
        EXPECT_EQ(left.row(i).d, right.row(i).d) << "row " << i;
    }
}

TEST(NamesInFile, SevenAndEightFieldsGiveClassAndSampleNames) {
    const std::shared_ptr<Dataset> data = MeasurementFile::parse(namedFile);
    ASSERT_EQ(data->anzahl(), 5);
    EXPECT_EQ(data->row(3).anr, 3);
    EXPECT_EQ(data->row(3).d, 4.0);
    EXPECT_EQ(data->row(5).farbe, 5);
    // Colour 3 is named twice, Basalt and then Andesit, and row 3 gives an empty class, so colour
    // 5 takes its name from row 5.
    ASSERT_EQ(data->classNames.size(), 16u);
    EXPECT_EQ(data->classNames[3], "Basalt"); // the first name of colour 3 stays
    EXPECT_EQ(data->classNames[5], "Rhyolith");
    EXPECT_EQ(data->classNames[0], "");
    // Slot 0 is unused, row 2 has an empty eighth field and rows 4 and 5 have none, so five rows
    // give six entries.
    const std::vector<std::string> samples{"", "26_1", "", "UNIQUE_ID", "", ""};
    EXPECT_EQ(data->sampleNames, samples);
    // The fifth heading names the fourth component.
    EXPECT_EQ(data->d, "MgO");
}

TEST(NamesInFile, ASixFieldReadingOfASavedFileGivesTheSameRows) {
    const std::shared_ptr<Dataset> data = MeasurementFile::parse(namedFile);
    const std::string saved = MeasurementFile::serialise(*data);
    // Cutting the saved text to six fields drops both name columns and their headings, so the rows
    // must read the same without them, and the header must keep six fields.
    const std::shared_ptr<Dataset> sixFields = MeasurementFile::parse(firstSixFields(saved));
    expectSameRows(*data, *sixFields);
    EXPECT_FALSE(sixFields->hasNames());
    EXPECT_EQ(sixFields->headline, "Nr\tSiO2\tAl2O3\tFeO\tMgO\tFarbe");
}

TEST(NamesInFile, SavedNamesReadBackInEveryEncoding) {
    const std::shared_ptr<Dataset> data = MeasurementFile::parse(namedFile);
    data->sampleNames[2] = "Müller\tGrube"; // a tab would split the line
    data->classNames[5] = "Phonolith ß";
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Utf8WithBom, TextEncoding::Windows1252}) {
        data->format.encoding = encoding;
        const std::string saved = MeasurementFile::serialise(*data);
        // Writing what was read must give back the same bytes in each of the three encodings,
        // which also requires the encoding itself to be recognised on reading.
        EXPECT_EQ(MeasurementFile::serialise(*MeasurementFile::parse(saved)), saved);
        const std::shared_ptr<Dataset> reread = MeasurementFile::parse(saved);
        expectSameRows(*data, *reread);
        EXPECT_EQ(reread->format, data->format);
        // The tab inside the sample name comes back as a space.
        EXPECT_EQ(reread->sampleName(2), "Müller Grube");
        EXPECT_EQ(reread->sampleName(3), "UNIQUE_ID");
        EXPECT_EQ(reread->classNames[5], "Phonolith ß");
        EXPECT_EQ(reread->classNames[3], "Basalt");
    }
}

TEST(NamesInFile, TheHeaderGetsTheNameHeadingsAfterItsFirstSixFields) {
    const struct {
        std::string headline;
        std::string written;
    } cases[] = {
        {"Nr\tA\tB\tC\tD\tFarbe", "Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe"},
        {"Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe", "Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe"},
        {"Nr\tA\tB\tC\tD", "Nr\tA\tB\tC\tD\t\tKlasse\tProbe"},
        {"Nr\tA\tB\tC\tD\tFarbe\tBemerkung", "Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe"},
    };
    for (const auto& entry : cases) {
        Dataset data;
        data.headline = entry.headline;
        datarow row;
        row.anr = 7;
        row.farbe = 2;
        data.addrow(row, "P7");
        // The header keeps its first six fields, gets empty ones when it is shorter, and ends in
        // Klasse and Probe whatever followed. Colour 2 has no class name here, so the class field
        // stays empty between the colour and the sample.
        EXPECT_EQ(MeasurementFile::serialise(data), entry.written + "\n7\t0\t0\t0\t0\t2\t\tP7\n")
            << entry.headline;
    }
}

TEST(NamesInFile, ASetWithoutNamesIsWrittenAsBeforeAndHoldsNoNames) {
    // Carriage-return line ends and six fields only: serialise must give these bytes back
    // unchanged.
    const std::string bytes = "Nr\tA\tB\tC\tD\tFarbe\r\n1\t0,5\t1\t2\t3\t4\r\n2\t1\t1\t1\t1\t0\r\n";
    const std::shared_ptr<Dataset> data = MeasurementFile::parse(bytes);
    EXPECT_TRUE(data->sampleNames.empty());
    EXPECT_TRUE(data->classNames.empty());
    EXPECT_EQ(MeasurementFile::serialise(*data), bytes);
    data->classNames.assign(16, ""); // named classes without a name change nothing
    EXPECT_EQ(MeasurementFile::serialise(*data), bytes);
}

TEST(NamesInFile, RemarksAfterTheColourUnderOtherHeadingsAreNoNames) {
    for (const std::string header :
         {"Nr\tA\tB\tC\tD\tFarbe\tOrt\tBemerkung", "Nr\tA\tB\tC\tD\tFarbe", "Nr\tA\tB\tC\tD"}) {
        const std::shared_ptr<Dataset> data =
            MeasurementFile::parse(header + "\n1\t1\t2\t3\t4\t5\tHarz\tfrisch\n");
        ASSERT_EQ(data->anzahl(), 1) << header;
        EXPECT_EQ(data->row(1).farbe, 5) << header;
        EXPECT_FALSE(data->hasNames()) << header;
        EXPECT_EQ(MeasurementFile::serialise(*data), header + "\n1\t1\t2\t3\t4\t5\n") << header;
    }
}

// A large file is read on two threads, each with its own rows: names must stay with their rows.
TEST(NamesInFile, NamesOfALargeFileStayWithTheirRows) {
    std::string bytes = "Nr\tA\tB\tC\tD\tFarbe\tKlasse\tProbe\n";
    const int rows = 60'000;
    for (int i = 1; i <= rows; ++i) {
        // Colours run from 0 to 15 and every seventh row carries names. Since 7 and 16 share no
        // factor, the multiples of 7 reach every colour, so each class slot gets its K name.
        bytes += std::to_string(i) + "\t1\t2\t3\t4\t" + std::to_string(i % 16);
        if (i % 7 == 0) {
            bytes += "\tK" + std::to_string(i % 16) + "\tS" + std::to_string(i);
        }
        bytes += '\n';
    }
    test::TemporaryFolder folder;
    test::writeBytes(folder / "large.txt", bytes);
    const MeasurementFile::LoadResult loaded = MeasurementFile::load(folder / "large.txt");
    ASSERT_TRUE(loaded) << loaded.error;
    const Dataset& data = *loaded.dataset;
    ASSERT_EQ(data.anzahl(), rows);
    // One entry per row, plus the unused slot 0.
    ASSERT_EQ(data.sampleNames.size(), static_cast<std::size_t>(rows) + 1);
    for (int i = 1; i <= rows; ++i) {
        const std::string expected = i % 7 == 0 ? "S" + std::to_string(i) : "";
        ASSERT_EQ(data.sampleName(i), expected) << "row " << i;
        ASSERT_EQ(data.row(i).anr, i);
    }
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(data.classNames.at(static_cast<std::size_t>(colour)),
                  "K" + std::to_string(colour));
    }
    // Loading from a file and parsing the same bytes from memory must give the same text.
    EXPECT_EQ(MeasurementFile::serialise(data),
              MeasurementFile::serialise(*MeasurementFile::parse(bytes)));
}

} // namespace
} // namespace morvane
