/*
 * Runs programs outside this code base through QProcess and reads back what they produced, so
 * written pictures can be compared. The three raster helpers each have their program write a PNG
 * into a QTemporaryDir. rasterOf then loads that PNG while the folder still exists, and the folder
 * is removed when the helper returns. pdfInfo parses pdfinfo's text output instead. unmatchedShare
 * compares two rasters by looking for each dark reference pixel in a small neighbourhood of the
 * candidate.
 */
#include "support/RealReaders.h"

#include <QColorSpace>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace morvane::test {
namespace {

QString text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Shared tail of the raster helpers. The log is filled whether or not the run succeeds. A nonzero
// code, including -1 for a program that never started, gives a null image. A PNG that was not
// written also loads as null.
QImage rasterOf(const std::string& program, const std::vector<std::string>& arguments,
                const QString& output, std::string* log) {
    const ProgramRun run = runProgram(program, arguments);
    if (log != nullptr) {
        *log = program + " exited with " + std::to_string(run.code) + ": " + run.err + run.out;
    }
    if (run.code != 0) {
        return {};
    }
    QImage image = QImage(output).convertToFormat(QImage::Format_RGB32);
    // The pixels are kept exactly as the program wrote them, with no colour-space conversion by
    // later painting.
    image.setColorSpace(QColorSpace()); // the pixels as written, whatever colour space is named
    return image;
}

// The reference threshold is stricter (160) than the candidate's (230), so antialiased, paler
// edges in the candidate still count as drawn.
bool solid(QRgb pixel) {
    return qRed(pixel) < 160 || qGreen(pixel) < 160 || qBlue(pixel) < 160;
}

bool drawn(QRgb pixel) {
    return qRed(pixel) < 230 || qGreen(pixel) < 230 || qBlue(pixel) < 230;
}

} // namespace

// Waits without a timeout. A crash gives code -1, and so does a failed start, where the code keeps
// its default and only err is set.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.start(QString::fromStdString(program), list);
    ProgramRun run;
    if (!process.waitForStarted() || !process.waitForFinished(-1)) {
        run.err = "cannot run " + program;
        return run;
    }
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

QImage rsvgRaster(const std::filesystem::path& svg, double dpi, std::string* log) {
    QTemporaryDir folder;
    const QString output = folder.filePath("raster.png");
    // std::to_string writes six decimals ("150.000000"). The converters are given this text as is.
    const std::string resolution = std::to_string(dpi);
    return rasterOf("rsvg-convert",
                    {"-d", resolution, "-p", resolution, "-b", "white", "-o", output.toStdString(),
                     svg.string()},
                    output, log);
}

QImage popplerRaster(const std::filesystem::path& pdf, double dpi, std::string* log) {
    QTemporaryDir folder;
    // With -singlefile, pdftoppm writes only the first page and names it stem plus ".png", with no
    // page number, which is why that name is read back.
    const QString stem = folder.filePath("page");
    return rasterOf(
        "pdftoppm",
        {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), stem.toStdString()},
        stem + ".png", log);
}

QImage magickRaster(const std::filesystem::path& file, std::string* log) {
    QTemporaryDir folder;
    const QString output = folder.filePath("read.png");
    // The png24: prefix asks ImageMagick for 8-bit RGB output, whatever the source's depth or
    // palette.
    return rasterOf("convert", {file.string(), "png24:" + output.toStdString()}, output, log);
}

PdfInfo pdfInfo(const std::filesystem::path& pdf, std::string* log) {
    const ProgramRun run = runProgram("pdfinfo", {pdf.string()});
    if (log != nullptr) {
        *log = run.err + run.out;
    }
    PdfInfo info;
    const QString out = QString::fromStdString(run.out);
    // A missing "Pages:" or "Page size:" line leaves that field at its default: 0 pages or an
    // empty size.
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(out);
    if (pages.hasMatch()) {
        info.pages = pages.captured(1).toInt();
    }
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(out);
    if (size.hasMatch()) {
        info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    }
    return info;
}

// Different sizes, or a null reference, give 1. A reference without solid pixels gives 0. Each
// solid reference pixel scans a (2·radius+1)² window, so radius 1 checks 9 candidate pixels. The
// loops stop at the first drawn one.
double unmatchedShare(const QImage& reference, const QImage& candidate, int radius) {
    if (reference.size() != candidate.size() || reference.isNull()) {
        return 1;
    }
    const QImage a = reference.convertToFormat(QImage::Format_RGB32);
    const QImage b = candidate.convertToFormat(QImage::Format_RGB32);
    long long solidPixels = 0;
    long long unmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!solid(a.pixel(x, y))) {
                continue;
            }
            ++solidPixels;
            bool found = false;
            for (int dy = -radius; dy <= radius && !found; ++dy) {
                for (int dx = -radius; dx <= radius && !found; ++dx) {
                    const QPoint at(x + dx, y + dy);
                    // valid() rejects points beyond the image edge, so windows at the border are
                    // just smaller.
                    found = b.valid(at) && drawn(b.pixel(at));
                }
            }
            unmatched += found ? 0 : 1;
        }
    }
    return solidPixels == 0 ? 0 : static_cast<double>(unmatched) / static_cast<double>(solidPixels);
}

} // namespace morvane::test
