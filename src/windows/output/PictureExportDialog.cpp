/*
 * Builds the graph export dialog on Qt's non-native QFileDialog, with one name filter per format
 * WritableFormats lists, and turns its outcome into a file and a format. Picking a filter runs
 * formatChosen, which swaps the typed name's picture suffix. accept() applies withFormatSuffix
 * once more before Qt's own acceptance, and choice() prefers a writable suffix in the name over
 * the selected filter. filterFormat finds a format by rebuilding its filterFor text, so the two
 * must stay in step. The folder of the last successful ask() is kept for the rest of the process.
 */
#include "windows/output/PictureExportDialog.h"

#include "draw/qt/WritableFormats.h"
#include "windows/common/PathText.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTreeView>

namespace morvane {
namespace {

// Shared by every dialog of the process; it stays empty until ask() stores the folder of a first
// completed choice.
QString& lastFolder() {
    static QString folder;
    return folder;
}

QString description(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return "PNG image";
    case PictureFormat::Jpeg:
        return "JPEG image";
    case PictureFormat::Tiff:
        return "TIFF image";
    case PictureFormat::Bmp:
        return "BMP image";
    case PictureFormat::Svg:
        return "SVG vector graphic";
    case PictureFormat::Pdf:
        return "PDF document";
    case PictureFormat::Pict:
        return "PICT vector picture";
    }
    return {};
}

// Takes the first suffix formatInfo lists; that one is both the default suffix and the one
// appended to names.
QString suffixOf(PictureFormat format) {
    return QString::fromUtf8(formatInfo(format).suffixes.front().data(),
                             static_cast<qsizetype>(formatInfo(format).suffixes.front().size()));
}

} // namespace

// Every listed suffix becomes one "*." pattern, space-separated inside the parentheses;
// filterFormat compares against exactly this text.
QString PictureExportDialog::filterFor(PictureFormat format) {
    QStringList patterns;
    for (std::string_view suffix : formatInfo(format).suffixes) {
        patterns << "*." + QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
    }
    return description(format) + " (" + patterns.join(' ') + ")";
}

PictureExportDialog::PictureExportDialog(QWidget* parent) : QFileDialog(parent, "Save graphic") {
    setObjectName("PictureExportDialog");
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The suffix must follow the chosen format while the dialog is open, which only Qt's own
    // dialog reports on every platform.
    setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const PictureFormat format : WritableFormats::formats()) {
        filters << filterFor(format);
    }
    setNameFilters(filters);
    // Wide enough for the longest format; the file list's size, type and date columns as wide
    // as what they show, the names taking the rest.
    resize(780, 460);
    // Finds the file list of Qt's own dialog by object name; if no such child exists, the columns
    // stay as Qt lays them out.
    if (auto* list = findChild<QTreeView*>("treeView")) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    selectNameFilter(filterFor(PictureFormat::Png));
    setDefaultSuffix(suffixOf(PictureFormat::Png));
    QString folder = lastFolder();
    // A remembered folder that has since been removed gives way to the pictures folder, and that
    // to the home folder when it does not exist either.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!QFileInfo(folder).isDir()) {
            folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        }
    }
    setDirectory(folder);
    selectFile("graph.png");
    // Connected last, so the filter, suffix and name set above are not rewritten by formatChosen.
    connect(this, &QFileDialog::filterSelected, this, &PictureExportDialog::formatChosen);
}

// A filter text that no writable format's filterFor produces gives none.
std::optional<PictureFormat> PictureExportDialog::filterFormat(const QString& filter) const {
    for (const PictureFormat format : WritableFormats::formats()) {
        if (filterFor(format) == filter) {
            return format;
        }
    }
    return std::nullopt;
}

std::optional<PictureFormat> PictureExportDialog::writableFormatFor(const QString& name) {
    const std::optional<PictureFormat> format = pictureFormatFor(PathText::toPath(name));
    return format && WritableFormats::canWrite(*format) ? format : std::nullopt;
}

QString PictureExportDialog::withFormatSuffix(const QString& name, PictureFormat format) {
    const QString suffix = QFileInfo(name).suffix();
    // "graph.pdf" under the PNG filter is returned as it is when PDF is writable; "graph" is
    // returned unchanged for the default suffix to complete.
    if (suffix.isEmpty() || writableFormatFor(name)) {
        return name; // a bare name gets the default suffix; a writable format's suffix decides
    }
    // Another picture's suffix ("graph.gif", or a format this machine cannot write) gives way
    // to the chosen format's; any other ("probe.2024") stays part of the name.
    static const QStringList otherPictures{"eps", "ps", "emf", "wmf", "webp", "heic", "avif"};
    const QString lower = suffix.toLower();
    // The suffix counts as a picture's when pictureFormatFor knows it, when QImageReader lists
    // that format, or when the list above has it, compared in lower case.
    const bool picture = pictureFormatFor(PathText::toPath(name)).has_value() ||
                         QImageReader::supportedImageFormats().contains(lower.toLatin1()) ||
                         otherPictures.contains(lower);
    // Cuts the suffix and its dot: for "graph.gif", 9 characters minus 3 minus 1 leave "graph",
    // which with PDF chosen becomes "graph.pdf"; a non-picture suffix keeps the whole name before
    // the new one.
    const QString base = picture ? name.left(name.size() - suffix.size() - 1) : name;
    return base + "." + suffixOf(format);
}

void PictureExportDialog::accept() {
    // Before Qt's own check for an existing file, so that it asks about the file written.
    auto* name = findChild<QLineEdit*>("fileNameEdit");
    // When the selected filter matches no writable format or the name field is not found, the
    // typed name goes through as it is.
    const std::optional<PictureFormat> chosen = filterFormat(selectedNameFilter());
    if (name && chosen) {
        name->setText(withFormatSuffix(name->text(), *chosen));
    }
    QFileDialog::accept();
}

void PictureExportDialog::formatChosen(const QString& filter) {
    const std::optional<PictureFormat> format = filterFormat(filter);
    if (!format) {
        return;
    }
    const QString suffix = suffixOf(*format);
    // Set before the name field is looked up, so a bare name gets the new format's suffix even
    // when the field cannot be found.
    setDefaultSuffix(suffix);
    auto* name = findChild<QLineEdit*>("fileNameEdit");
    if (name == nullptr) {
        return;
    }
    const QString text = name->text();
    if (text.isEmpty() || pictureFormatFor(PathText::toPath(text)) == format) {
        return;
    }
    // "graph.png" becomes "graph.pdf"; a name without a picture suffix gets one.
    const QString base = pictureFormatFor(PathText::toPath(text))
                             ? text.left(text.size() - QFileInfo(text).suffix().size() - 1)
                             : text;
    name->setText(base + "." + suffix);
}

std::optional<PictureExportDialog::Choice> PictureExportDialog::choice() const {
    if (result() != QDialog::Accepted || selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const std::filesystem::path file = PathText::toPath(selectedFiles().constFirst());
    // The name's own writable suffix wins over the filter: "graph.png" accepted under the PDF
    // filter yields PNG when PNG is writable.
    std::optional<PictureFormat> format = writableFormatFor(selectedFiles().constFirst());
    if (!format) {
        format = filterFormat(selectedNameFilter());
    }
    if (!format) {
        return std::nullopt;
    }
    return Choice{file, *format};
}

std::optional<PictureExportDialog::Choice> PictureExportDialog::ask(QWidget* parent) {
    PictureExportDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::optional<Choice> chosen = dialog.choice();
    if (chosen) {
        // Only a completed choice moves the remembered folder, to the chosen file's parent; a
        // cancel keeps the previous one.
        lastFolder() = PathText::fromPath(chosen->file.parent_path());
    }
    return chosen;
}

} // namespace morvane
