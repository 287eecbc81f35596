/*
 * Shared help for the render and movie commands: a scoped Qt application, the drawing services,
 * the picture format from an extension, loading a measurement file and writing a diagram.
 * GuiSession makes a QGuiApplication only when none exists, on the offscreen platform unless
 * QT_QPA_PLATFORM is set, and mutes Qt's lesser messages while it owns it. writeDiagram saves the
 * raster formats and PDF through Qt inside such a session, and records PICT and SVG with a
 * MacPictZeptar.
 */
#include "cli/RenderSupport.h"

#include "base/FileWriting.h"
#include "data/MeasurementFile.h"
#include "draw/MacPictZeptar.h"
#include "draw/qt/BundledFonts.h"
#include "draw/qt/PictureFile.h"
#include "draw/qt/QtDiagramServices.h"
#include "draw/qt/WritableFormats.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace morvane::cli {
namespace {

// QGuiApplication keeps references to these for its whole life.
int applicationArgc = 1;
char applicationName[] = "morvane";
// The argv array ends in a null pointer, as argv[argc] does for main.
char* applicationArgv[] = {applicationName, nullptr};

// Goes through unsigned char because tolower of a negative char is undefined; ".PNG" becomes
// ".png".
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Puts the path before FileWriting's error text; the result is written.ok.
bool writeWhole(const std::string& bytes, const std::filesystem::path& path, std::string& error) {
    const FileWriting::Result written = FileWriting::write(path, bytes);
    if (!written) {
        error = "cannot write " + path.string() + ": " + written.error;
    }
    return written.ok;
}

// Qt's notes about its environment (no XDG_RUNTIME_DIR, and the like) are not the command's
// business; its critical and fatal messages still reach standard error.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

// Only a session made while no application exists installs the handler and owns the application; a
// session made inside another one changes nothing.
GuiSession::GuiSession() {
    if (QGuiApplication::instance() == nullptr) {
        m_previousHandler = qInstallMessageHandler(quietMessages);
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            // Runs only when the variable is unset, so a platform the user chose is kept.
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        m_application = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
    }
    registerBundledFonts(); // once per process; text falls back to system faces if it fails
}

// The previous handler is restored only after the application is gone, so messages from its
// teardown are still filtered.
GuiSession::~GuiSession() {
    if (m_application) {
        m_application.reset();
        qInstallMessageHandler(m_previousHandler);
    }
}

DiagramServices commandLineServices(bool smoothing) {
    return qtDiagramServices([smoothing] { return smoothing; });
}

// Matches the last extension, in any case: "plot.PNG" and "a.tar.png" both give Png. A path
// without a listed extension sets `error` and gives nothing.
std::optional<OutputFormat> outputFormatFor(const std::filesystem::path& path, std::string& error) {
    const std::string extension = lowerCase(path.extension().string());
    const std::pair<const char*, OutputFormat> extensions[] = {
        {".png", OutputFormat::Png},   {".jpg", OutputFormat::Jpeg},  {".jpeg", OutputFormat::Jpeg},
        {".tif", OutputFormat::Tiff},  {".tiff", OutputFormat::Tiff}, {".bmp", OutputFormat::Bmp},
        {".pict", OutputFormat::Pict}, {".pct", OutputFormat::Pict},  {".svg", OutputFormat::Svg},
        {".pdf", OutputFormat::Pdf}};
    for (const auto& [name, format] : extensions) {
        if (extension == name) {
            return format;
        }
    }
    error = "cannot tell the picture format of " + path.string() +
            ": give the output file the extension .png, .jpg, .tif, .bmp, .pdf, .svg or .pict";
    return std::nullopt;
}

// On failure returns null with `error` naming the path; on success the dataset is moved out of the
// LoadResult.
std::shared_ptr<Dataset> loadForRendering(const std::filesystem::path& path, std::string& error) {
    MeasurementFile::LoadResult loaded = MeasurementFile::load(path);
    if (!loaded) {
        error = "cannot read " + path.string() + ": " + loaded.error;
        return nullptr;
    }
    return std::move(loaded.dataset);
}

bool writeDiagram(daten& model, const VectorDrawing& drawVector, const std::filesystem::path& path,
                  OutputFormat format, int width, int height, std::string& error) {
    // Each raster format draws a Picture of the requested size through the model and saves it. The
    // session must exist first, and Qt must have a writer for the format at run time.
    const std::pair<OutputFormat, PictureFormat> rasterFormats[] = {
        {OutputFormat::Png, PictureFormat::Png},
        {OutputFormat::Jpeg, PictureFormat::Jpeg},
        {OutputFormat::Tiff, PictureFormat::Tiff},
        {OutputFormat::Bmp, PictureFormat::Bmp}};
    for (const auto& [output, raster] : rasterFormats) {
        if (format != output) {
            continue;
        }
        const GuiSession session;
        if (!WritableFormats::canWrite(raster, &error)) {
            return false;
        }
        const std::unique_ptr<Picture> picture = model.makepicture(width, height, nullptr);
        if (!picture) {
            error = "cannot make a picture of " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels (too large, or out of memory)";
            return false;
        }
        return savePicture(*picture, path, raster, &error);
    }
    // PDF also needs the Qt session.
    if (format == OutputFormat::Pdf) {
        const GuiSession session;
        // 72 dpi: one point of the page is one pixel of the PNG.
        return saveDiagram(model, width, height, 72, path, PictureFormat::Pdf, &error);
    }
    // With the formats outputFormatFor gives, this leaves PICT and SVG, which record the vector
    // drawing without a Qt session.
    MacPictZeptar recorder;
    recorder.CreatePicture(width, height);
    drawVector(recorder);
    // A PICT file is the clipboard picture after a header of 512 zero bytes.
    return writeWhole(format == OutputFormat::Pict
                          ? std::string(512, '\0') + recorder.pictureBytes()
                          : recorder.svgDocument(),
                      path, error);
}

} // namespace morvane::cli
