// Importing tables, on the offscreen platform:
// - a CSV of 1,000,000 rows and 30 columns (sample names, a class column, 28 numbers with
//   decimal points): read, split and turned into a data set of four components; bytes/s;
// - a workbook (XLSX) of 100,000 rows and 12 columns: the time from the file name to the
//   import dialog with its preview shown and its rows counted.

#include "tables/TableFile.h"
#include "tables/TableImport.h"
#include "windows/importing/ImportDialog.h"
#include "windows/importing/SheetPreviewModel.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace morvane;

// The import benchmark compares its imported count with csvRows to check that no row was dropped.
constexpr int csvRows = 1'000'000;
constexpr int csvNumberColumns = 28;
constexpr int xlsxRows = 100'000;
// Ten number columns follow the sample and class columns A and B, giving the 12 columns C to L.
constexpr int xlsxNumberColumns = 10;

// Both files pick a class by row % 8. In the workbook's shared strings these eight names sit at
// indices 2 to 9.
const char* const rockTypes[] = {"Basalt",   "Andesite",  "Dacite",  "Rhyolite",
                                 "Trachyte", "Phonolite", "Picrite", "Komatiite"};

fs::path csvFile() {
    // Written once per process, on first use; main removes it at the end.
    static const fs::path file = [] {
        const fs::path path = fs::temp_directory_path() / "morvane-bench-table.csv";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "Sample,Rock type";
        for (int column = 1; column <= csvNumberColumns; ++column) {
            out << ",E" << column;
        }
        out << '\n';
        std::mt19937 random(7);
        std::uniform_int_distribution<int> value(0, 999'999);
        char cell[32];
        std::string line;
        for (int row = 1; row <= csvRows; ++row) {
            // Sample names are "S-" and the row number; row 1 is "S-1" with class "Andesite".
            line = "S-" + std::to_string(row) + ',' + rockTypes[row % 8];
            for (int column = 0; column < csvNumberColumns; ++column) {
                const int v = value(random);
                // Each number has four decimals: v = 123456 gives ",12.3456", v = 42 gives
                // ",0.0042", and the largest is 99.9999.
                std::snprintf(cell, sizeof cell, ",%d.%04d", v / 10000, v % 10000);
                line += cell;
            }
            line += '\n';
            out << line;
        }
        return path;
    }();
    return file;
}

void writeEntry(QuaZip& zip, const QString& name, const QByteArray& bytes) {
    QuaZipFile file(&zip);
    // Each entry is opened, written and closed before the next one, as a zip archive is written
    // one entry at a time.
    file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    file.write(bytes);
    file.close();
}

// A minimal Office Open XML workbook as spreadsheet programs write it: shared strings for the
// sample names and classes, numbers in full precision, cell references on every cell.
fs::path xlsxFile() {
    static const fs::path file = [] {
        const fs::path path = fs::temp_directory_path() / "morvane-bench-table.xlsx";
        // The archive is created from scratch, with no file left at that path from an earlier run.
        fs::remove(path);
        QuaZip zip(QString::fromStdString(path.string()));
        zip.open(QuaZip::mdCreate);
        // The package parts: content types, a root relationship to the workbook, a workbook with
        // the single sheet "Analyses" as rId1, and workbook relationships to that sheet and to the
        // shared strings.
        writeEntry(
            zip, "[Content_Types].xml",
            R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)");
        writeEntry(
            zip, "_rels/.rels",
            R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
        writeEntry(
            zip, "xl/workbook.xml",
            R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Analyses" sheetId="1" r:id="rId1"/></sheets></workbook>)");
        writeEntry(
            zip, "xl/_rels/workbook.xml.rels",
            R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)");
        QByteArray strings =
            R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
        // Shared string layout: 0 "Sample", 1 "Rock type", 2 to 9 the rock types, then sample
        // "S-k" at index 9 + k.
        strings += "<si><t>Sample</t></si><si><t>Rock type</t></si>";
        for (const char* rock : rockTypes) {
            strings += QByteArray("<si><t>") + rock + "</t></si>";
        }
        for (int row = 1; row <= xlsxRows; ++row) {
            strings += "<si><t>S-" + QByteArray::number(row) + "</t></si>";
        }
        strings += "</sst>";
        writeEntry(zip, "xl/sharedStrings.xml", strings);
        QByteArray sheet =
            R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
        const auto columnLetter = [](int column) {
            // Zero-based column to one letter: 0 gives A, 2 gives C. This works only up to Z,
            // which is enough for 12 columns.
            return QByteArray(1, char('A' + column));
        };
        // The header row refers to shared strings 0 and 1 for A1 and B1, and writes E1 to E10
        // inline in C1 to L1.
        sheet += R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)";
        for (int column = 0; column < xlsxNumberColumns; ++column) {
            sheet += "<c r=\"" + columnLetter(column + 2) + "1\" t=\"inlineStr\"><is><t>E" +
                     QByteArray::number(column + 1) + "</t></is></c>";
        }
        sheet += "</row>";
        std::mt19937 random(11);
        std::uniform_real_distribution<double> value(0, 100);
        // Sheet rows 2 to xlsxRows + 1 hold the 100,000 data rows below the header.
        for (int row = 2; row <= xlsxRows + 1; ++row) {
            const QByteArray r = QByteArray::number(row);
            // Sheet row r holds sample r - 1, whose shared string index is 9 + (r - 1) = r + 8.
            // Row 2 names "S-1" at index 10, and its class index 2 + r % 8 is rockTypes[r % 8].
            sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" +
                     QByteArray::number(row + 8) + "</v></c><c r=\"B" + r + "\" t=\"s\"><v>" +
                     QByteArray::number(2 + row % 8) + "</v></c>";
            for (int column = 0; column < xlsxNumberColumns; ++column) {
                sheet += "<c r=\"" + columnLetter(column + 2) + r + "\"><v>" +
                         QByteArray::number(value(random), 'g', 17) + "</v></c>";
            }
            sheet += "</row>";
        }
        sheet += "</sheetData></worksheet>";
        writeEntry(zip, "xl/worksheets/sheet1.xml", sheet);
        zip.close();
        return path;
    }();
    return file;
}

void ImportCsvMillionRows(benchmark::State& state) {
    const fs::path file = csvFile();
    TableImport::Settings settings;
    // Four components, each built from an expression over the E columns, with an empty second
    // field.
    settings.components = {{{"E1", ""}, {"E2 + E3", ""}, {"E4 + 0.8998*E5", ""}, {"E6", ""}}};
    // Colours come from the classes in the "Rock type" column, not from a number column.
    settings.colourSource = TableImport::ColourSource::Class;
    settings.colourColumn = "Rock type";
    for (auto _ : state) {
        // Each iteration reads and splits the whole file again before importing, so bytes/s covers
        // the full path from file to data set.
        const TableReadResult read = TableFile::read(file);
        const TableImport::Result result = TableImport::run(read.table.sheets.front(), settings);
        if (result.imported != csvRows) {
            state.SkipWithError("not every row was imported");
        }
        benchmark::DoNotOptimize(result.dataset.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(ImportCsvMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading alone; the difference to ImportCsvMillionRows is the cost of building the data set.
void ReadCsvMillionRows(benchmark::State& state) {
    const fs::path file = csvFile();
    for (auto _ : state) {
        const TableReadResult read = TableFile::read(file);
        benchmark::DoNotOptimize(read.table.sheets.front().rowCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(ReadCsvMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Only the time is reported, without bytes/s.
void ReadXlsx(benchmark::State& state) {
    const fs::path file = xlsxFile();
    for (auto _ : state) {
        const TableReadResult read = TableFile::read(file);
        benchmark::DoNotOptimize(read.table.sheets.front().rowCount());
    }
}
BENCHMARK(ReadXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

// As "Import table..." does: the first rows, the dialog shown with them, the whole book read
// in the worker thread. Measured up to the shown preview; the whole read is ReadXlsx.
void OpenXlsxInImportDialog(benchmark::State& state) {
    const fs::path file = xlsxFile();
    for (auto _ : state) {
        // Only the first rows of sheet 0 are read, one more than previewRows; the preview model is
        // then expected to show exactly previewRows rows.
        TableReadResult read = TableFile::read(file, 0, SheetPreviewModel::previewRows + 1);
        ImportDialog dialog(std::move(read.table));
        // The full read starts before show(), so the dialog appears while the book is still being
        // read.
        dialog.readFully(file);
        dialog.show();
        // A single pass of the event loop gives show() its chance to lay out and fill the preview
        // before the check.
        QApplication::processEvents();
        if (dialog.preview()->model()->rowCount() != SheetPreviewModel::previewRows) {
            state.SkipWithError("the preview is not complete");
        }
        // Waiting for the full read and checking the counted rows are left out of the time. The
        // loop polls the event loop in waits of up to 50 ms until reading ends.
        state.PauseTiming();
        while (dialog.isReading()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        // The counts come from the full read, so they cover all xlsxRows rows and not only the
        // preview.
        if (dialog.counts().imported != xlsxRows) {
            state.SkipWithError("not every row was counted");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(OpenXlsxInImportDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The platform is always set to offscreen here, whatever the environment holds.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The two generated files are each made at most once per run and are removed once all
    // benchmarks are done.
    fs::remove(fs::temp_directory_path() / "morvane-bench-table.csv");
    fs::remove(fs::temp_directory_path() / "morvane-bench-table.xlsx");
    return 0;
}
