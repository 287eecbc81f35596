/*
 * Has FileDecision::about classify files written into one temporary folder, under either
 * table-name policy. Measurements must also carry the loaded dataset's row count. NoRows must
 * carry a reason and whether an import would find rows. Unreadable must carry a load error.
 */
#include "tables/FileDecision.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Kind = FileDecision::Kind;
using TableNames = FileDecision::TableNames;

// The remaining fields are checked only for the kind they name, so their values elsewhere are
// placeholders set to 0 or false.
struct Case {
    const char* name;
    const char* contents; // nullptr: no such file
    TableNames tableNames;
    Kind kind;
    std::int32_t rows; // Measurements: rows read
    bool importable;   // NoRows: whether the import finds rows
};

} // namespace

TEST(FileDecision, NamesWhatAFileIs) {
    // A tab-separated heading line with two data rows. Under a .txt or .tab name this loads as
    // measurements of 2 rows, while the comma-separated text does not.
    const char* measurements = "Nr\tA\tB\tC\tD\tFarbe\n1\t1\t2\t3\t4\t0\n2\t1\t1\t1\t1\t3\n";
    const char* commas = "Probe,SiO2,MgO\nA,1,2\nB,3,4\n";
    const Case cases[] = {
        {"rows.txt", measurements, TableNames::Import, Kind::Measurements, 2, false},
        {"header.txt", "Nr\tA\tB\tC\tD\tFarbe\n", TableNames::Import, Kind::Measurements, 0, false},
        {"commas.txt", commas, TableNames::Import, Kind::NoRows, 0, true},
        {"lines.txt", "one\ntwo\nthree\n", TableNames::Import, Kind::NoRows, 0, true},
        {"missing.txt", nullptr, TableNames::Import, Kind::Unreadable, 0, false},
        // A table's name decides for the windows without reading it; the list reads it.
        {"missing.csv", nullptr, TableNames::Import, Kind::Table, 0, false},
        {"commas.csv", commas, TableNames::Import, Kind::Table, 0, false},
        {"commas.csv", commas, TableNames::Read, Kind::NoRows, 0, true},
        {"rows.tab", measurements, TableNames::Read, Kind::Measurements, 2, false},
    };
    test::TemporaryFolder folder;
    // All cases share one folder, so a name that must be missing is never written by an earlier
    // case. The second "commas.csv" rewrites the same bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.contents) {
            test::writeBytes(folder / c.name, c.contents);
        }
        const FileDecision decision = FileDecision::about(folder / c.name, c.tableNames);
        ASSERT_EQ(decision.kind, c.kind);
        if (c.kind == Kind::Measurements) {
            ASSERT_TRUE(decision.loaded);
            EXPECT_EQ(decision.loaded.dataset->anzahl(), c.rows);
        }
        if (c.kind == Kind::NoRows) {
            EXPECT_FALSE(decision.finding.reason.empty());
            EXPECT_EQ(decision.finding.importable, c.importable);
        }
        if (c.kind == Kind::Unreadable) {
            EXPECT_FALSE(decision.loaded.error.empty());
        }
    }
}

} // namespace morvane
