/*
 * Saves, prints and copies the graph windows' pictures, drawing each saved or printed output
 * afresh through daten::draw. Saving draws into a new picture sized from the registered printer's
 * printable area, then writes its pixels as PICT when Shift is held, or asks PictureExportDialog
 * for file and format and redraws vector formats through saveDiagram. Printing runs QPrintDialog
 * on the registered printer or on one made for the call; a printer aimed at a file prints into a
 * temporary PDF, which reaches the target through FileWriting only when it ends in its trailer.
 * Failures open warning boxes with the reason and, for saving, the path.
 */
#include "windows/output/PictureOutput.h"

#include "base/FileTypes.h"
#include "base/FileWriting.h"
#include "draw/daten.h"
#include "draw/qt/PictureFile.h"
#include "draw/qt/QtGraphics.h"
#include "draw/qt/QtPicture.h"
#include "windows/common/PathText.h"
#include "windows/output/PictureExportDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <memory>
#include <optional>

namespace morvane::gemeinsames {
namespace {

// Not owned: set by setPrinter and read through printer(), so whoever registers it must keep it
// alive.
QPrinter* registeredPrinter = nullptr;

// A printable area narrower or lower than this many points is replaced by fallbackArea before
// doubling.
constexpr int smallestSide = 100;
constexpr QSize fallbackArea{600, 800};

// The busy cursor while a large drawing is written: a PDF of 100,000 samples takes seconds.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The active window parents every box and dialog here; it is null when no window of the
// application is active.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

void reportFailure(const QString& title, const QString& text, const std::string& reason,
                   const std::filesystem::path* file) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, dialogParent());
    box.setObjectName("PictureOutputFailed");
    QString details = QString::fromStdString(reason);
    // The path follows the reason after a blank line; print failures pass no file and show the
    // reason alone.
    if (file != nullptr) {
        details += "\n\n" + PathText::fromPath(*file);
    }
    box.setInformativeText(details);
    box.exec();
}

void reportSaveFailure(const std::filesystem::path& file, const std::string& reason) {
    reportFailure("Save graphic",
                  QString::fromUtf8("Die Grafik „%1“ konnte nicht gespeichert werden.")
                      .arg(PathText::displayName(file)),
                  reason, &file);
}

void confirmSaved() {
    QMessageBox box(QMessageBox::Information, "Save graphic", "Grafik gespeichert", QMessageBox::Ok,
                    dialogParent());
    box.setObjectName("PictureSaved");
    box.exec();
}

// Shift-save: the picture's pixels as a PICT file, no confirmation.
void savePixelPict(const Picture& picture) {
    QFileDialog dialog(dialogParent(), "Save PICT", QString(),
                       QString::fromStdString(FileTypes::pImagePict.dialogFilter()));
    dialog.setObjectName("PictSaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pict");
    dialog.selectFile("graph");
    // A cancelled dialog, or one that returns no file, writes nothing and shows nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const std::filesystem::path file = PathText::toPath(dialog.selectedFiles().constFirst());
    std::string error;
    if (!savePicture(picture, file, PictureFormat::Pict, &error)) {
        reportSaveFailure(file, error);
    }
}

void exportPicture(daten& d, const Picture& picture) {
    const std::optional<PictureExportDialog::Choice> choice =
        PictureExportDialog::ask(dialogParent());
    if (!choice) {
        return;
    }
    std::string error;
    bool saved = false;
    {
        const BusyCursor busy;
        // The busy cursor spans only the writing, so it is restored before either message box
        // opens. Vector formats redraw the model at the picture's width and height; raster formats
        // write the pixels already drawn.
        saved = formatInfo(choice->format).vector
                    ? saveDiagram(d, picture.Width(), picture.Height(), savedResolution,
                                  choice->file, choice->format, &error)
                    : savePicture(picture, choice->file, choice->format, &error);
    }
    if (saved) {
        confirmSaved();
    } else {
        reportSaveFailure(choice->file, error);
    }
}

// Draws the diagram as one page; false when the printer did not take it (end() sends the page).
bool printPage(daten& d, QPrinter& printer) {
    QPainter painter;
    // A printer that cannot start gives false before the busy cursor appears.
    if (!painter.begin(&printer)) {
        return false;
    }
    const BusyCursor busy;
    // Laid out in points: one pixel of the diagram is one point of the page.
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    {
        QtGraphics g(painter, static_cast<int>(printer.width() / scale),
                     static_cast<int>(printer.height() / scale));
        d.draw(nullptr, g, 1);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// A PDF beside the target (in the temporary folder where the target's folder takes none).
std::unique_ptr<QTemporaryFile> temporaryPdfFor(const QString& target) {
    // Tries the target's own folder first and the system temporary folder second; the Xs are
    // replaced by a unique part of the name.
    for (const QString& folder : {QFileInfo(target).absolutePath(), QDir::tempPath()}) {
        auto file = std::make_unique<QTemporaryFile>(folder + "/.morvane-print-XXXXXX.pdf");
        // Opening creates the file and shows the folder takes it; closing keeps the name, and
        // QTemporaryFile removes the file once the unique_ptr drops it.
        if (file->open()) {
            file->close();
            return file;
        }
    }
    return nullptr;
}

// Qt's PDF engine writes straight into the file and keeps a failed write to itself: the page
// goes into a temporary PDF, which takes the file's place only when it came out whole (ending
// in its trailer) and through FileWriting. The reason of a failure, or nothing.
std::string printToFile(daten& d, QPrinter& printer) {
    const QString target = printer.outputFileName();
    const std::unique_ptr<QTemporaryFile> temporary = temporaryPdfFor(target);
    if (!temporary) {
        return "Cannot write " + target.toStdString() + ": no room for a temporary file";
    }
    // The target is set back right after printing, so the printer offers the chosen file name
    // again in the next print dialog.
    printer.setOutputFileName(temporary->fileName());
    const bool printed = printPage(d, printer);
    printer.setOutputFileName(target);
    QFile pdf(temporary->fileName());
    // An unreadable temporary gives empty bytes, which then fail the trailer check.
    const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    if (!printed || !bytes.trimmed().endsWith("%%EOF")) {
        return "Cannot write " + target.toStdString();
    }
    const FileWriting::Result written = FileWriting::write(
        PathText::toPath(target),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return written ? std::string() : "Cannot write " + target.toStdString() + ": " + written.error;
}

void printOn(daten& d, QPrinter& printer) {
    // An empty output file name means a real printer, judged only by printPage; a file name goes
    // through printToFile.
    const std::string failure =
        printer.outputFileName().isEmpty()
            ? (printPage(d, printer) ? std::string() : "The printer did not take the page.")
            : printToFile(d, printer);
    if (!failure.empty()) {
        reportFailure("Print", "Die Grafik konnte nicht gedruckt werden.", failure, nullptr);
    }
}

} // namespace

void setPrinter(QPrinter* printer) {
    registeredPrinter = printer;
}

QPrinter* printer() {
    return registeredPrinter;
}

// A printable area of 540.7 x 720.9 points truncates to 540 x 720 and doubles to 1080 x 1440; 99 x
// 720 falls back to 600 x 800, doubled.
QSize savedPictureSize(const QPrinter* printer) {
    QSize area = fallbackArea;
    if (printer != nullptr) {
        const QRectF printable = printer->pageRect(QPrinter::Point);
        const QSize points(static_cast<int>(printable.width()),
                           static_cast<int>(printable.height()));
        if (points.width() >= smallestSide && points.height() >= smallestSide) {
            area = points;
        }
    }
    return area * 2;
}

void savepicture(daten* d) {
    if (d == nullptr) {
        return;
    }
    const QSize size = savedPictureSize(printer());
    // One factory, built on first use, serves every later save.
    static const QtPictureFactory pictures;
    const std::unique_ptr<Picture> picture = pictures.NewPicture(size.width(), size.height(), 32);
    if (!picture) {
        return;
    }
    d->draw(&picture->rgbSurface(), picture->graphics(), 2);
    picture->setHorizontalResolution(savedResolution);
    picture->setVerticalResolution(savedResolution);
    // Reads the keyboard's live state, so Shift counts only while it is held as saving starts.
    if ((QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0) {
        savePixelPict(*picture);
    } else {
        exportPicture(*d, *picture);
    }
}

void printgraph(daten* d) {
    if (d == nullptr) {
        return;
    }
    std::optional<QPrinter> fresh;
    // The fresh printer is built only when none is registered and lives until the function
    // returns, so target stays valid through printing.
    QPrinter& target = printer() != nullptr ? *printer() : fresh.emplace();
    QPrintDialog dialog(&target, dialogParent());
    dialog.setObjectName("PrintDialog");
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    printOn(*d, target);
}

void copyBitmap(const Picture* picture) {
    // The clipboard is left untouched for no picture or when pictureImage gives none.
    const QImage* image = picture != nullptr ? pictureImage(*picture) : nullptr;
    if (image != nullptr) {
        QGuiApplication::clipboard()->setImage(*image);
    }
}

void reportVectorCopy(QWidget* parent, const std::string& text) {
    if (text.empty()) {
        return;
    }
    QMessageBox box(QMessageBox::Warning, "Copy vector image", QString::fromStdString(text),
                    QMessageBox::Ok, parent);
    box.setObjectName("VectorCopyFailed");
    box.exec();
}

} // namespace morvane::gemeinsames
