/*
 * Checks how graph windows put their picture out: saving through the export dialog into raster,
 * vector and PICT files, printing through a shared printer, copying to the clipboard and showing
 * slides on a screen. Each test opens a window over three loaded rows and triggers a menu handler.
 * Its modal dialogs are answered by a ModalAnswers queue in the order they come up. The written
 * results are then read back with format readers and compared by size, resolution or pixels. init
 * installs a margin-less A4 printer as the shared printer before every test, and cleanup discards
 * the slide and unhooks that printer again.
 */
#include "windows/output/PictureOutput.h"

#include "GraphTestSupport.h"
#include "draw/qt/QtDiagramServices.h"
#include "draw/qt/QtPictClipboard.h"
#include "draw/qt/QtPicture.h"
#include "support/ModalAnswers.h"
#include "support/RealReaders.h"
#include "support/RecordingMenuItems.h"
#include "support/WindowTestMain.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/graph/Ausgabe2D.h"
#include "windows/graph/Ausgabe3D.h"
#include "windows/output/DiaWindow.h"
#include "windows/output/PictureExportDialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Paths go through std::string, so a name is handed to Qt in the same narrow encoding the
// filesystem code uses.
QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A file dialog answered by typing the whole path into its name field, as a user may; the
// dialog's folder then plays no part.
test::ModalAnswers::Answer typePath(const fs::path& path, QString* proposedName = nullptr) {
    // The name field is read before it is overwritten, so a caller can check which name the dialog
    // itself proposed.
    return [path, proposedName](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        QVERIFY2(dialog, "expected a file dialog");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        // proposedName is optional; without it only the typed path matters.
        if (proposedName) {
            *proposedName = name->text();
        }
        name->setText(text(path));
        static_cast<QDialog*>(dialog)->accept();
    };
}

// The message box's text, and whether `file` existed when it came up.
test::ModalAnswers::Answer noteMessage(QString* message, const fs::path& file = {},
                                       bool* fileThere = nullptr) {
    // The result reads "objectName: box text", which lets a test tell which box came up, for
    // example "PictureSaved: Grafik gespeichert\n".
    return [=](QWidget& modal) {
        // Existence is sampled when the box appears, not after it closes, so a true value proves
        // the file was written before the confirmation was shown.
        if (fileThere) {
            *fileThere = fs::exists(file);
        }
        *message = modal.objectName() + ": ";
        // acknowledgeMessage writes the box's text into message, so the object name is put in
        // front once more afterwards.
        test::ModalAnswers::acknowledgeMessage(message)(modal);
        *message = modal.objectName() + ": " + *message;
    };
}

// Confirms the print dialog with its own default button, which takes over its settings.
test::ModalAnswers::Answer confirmPrint() {
    return [](QWidget& modal) {
        QVERIFY2(qobject_cast<QPrintDialog*>(&modal), "expected the print dialog");
        // Clicking the default button runs the dialog's own accept path, which a bare accept()
        // call could skip.
        for (QPushButton* button : modal.findChildren<QPushButton*>()) {
            if (button->isDefault()) {
                button->click();
                return;
            }
        }
        // Reached only when no button is marked default, and the test fails here instead of
        // leaving the dialog open.
        QFAIL("the print dialog has no default button");
    };
}

// Where the window's picture shows corner A, on which row 12 of the three rows lies.
QPoint cornerA(const Ausgabe3D& window) {
    // Corner A is stored relative to the diagram's centre, so adding CenterX and CenterY gives
    // canvas coordinates, which are truncated to whole pixels.
    const datarow& corner = window.data()->tet[Daten3D::cornerA];
    return {static_cast<int>(window.data()->CenterX + corner.PunktX),
            static_cast<int>(window.data()->CenterY + corner.PunktY)};
}

// Picks an entry of a combo box as a click in its list does.
void choose(QComboBox& box, int index) {
    // setCurrentIndex alone does not emit activated or textActivated, which Qt sends only for a
    // user's choice, so both are emitted by hand for code that listens to them.
    box.setCurrentIndex(index);
    emit box.activated(index);
    emit box.textActivated(box.itemText(index));
}

} // namespace

// Holds one window run and one printer for each test; both are rebuilt in init and released in
// cleanup.
class PictureOutputTest : public QObject {
    Q_OBJECT

private:
    // Collects the opened windows and the folder of loaded rows, and counts drawings, for one test
    // at a time.
    test::GraphTestRun m_run;
    // Owned here but also handed to gemeinsames as the shared printer, so it must outlive every
    // call that can reach it.
    std::unique_ptr<QPrinter> m_printer;

    // The window is added to m_run.windows so the run can close it at finish; qFatal is used
    // because QVERIFY returns from the function, which a function returning a reference cannot do.
    template <typename Window>
    Window& open(DiagramServices services) {
        auto* window =
            Window::open(test::loadRows(*m_run.folder, "rows.txt", test::threeRows), services);
        m_run.windows << window;
        if (!QTest::qWaitForWindowExposed(window)) {
            qFatal("the graph window was not shown");
        }
        return *window;
    }
    // The counting services record each drawing in m_run.drawings and provide no clipboard, which
    // aFailedVectorCopyShowsTheRecordersMessage relies on.
    Ausgabe3D& open3D() { return open<Ausgabe3D>(test::countingServices(&m_run.drawings)); }

    // A4 without margins: a printable area of 595 x 842 points.
    void printOnA4() {
        m_printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(), QPageLayout::Point));
    }

private slots:
    void init() {
        // The printer is made after the run starts and is set to A4 before it is installed, so
        // code under test never sees an unconfigured page.
        m_run.start();
        m_printer = std::make_unique<QPrinter>();
        printOnA4();
        gemeinsames::setPrinter(m_printer.get());
    }
    void cleanup() {
        // The slide goes first so it cannot outlive the windows it was made from; the shared
        // printer pointer is cleared before the printer is destroyed so nothing is left pointing
        // at freed memory.
        DiaWindow::discard();
        m_run.finish();
        gemeinsames::setPrinter(nullptr);
        m_printer.reset();
    }

    void theSavedPictureIsTwiceThePrintableArea() {
        // The A4 page of 595 x 842 points doubles to 1190 x 1684 pixels.
        QCOMPARE(gemeinsames::savedPictureSize(m_printer.get()), QSize(1190, 1684));
        m_printer->setPageLayout(QPageLayout(QPageSize(QSizeF(99, 500), QPageSize::Point),
                                             QPageLayout::Portrait, QMarginsF()));
        // A page of 99 x 500 points yields the same 1200 x 1600 as having no printer at all.
        QCOMPARE(gemeinsames::savedPictureSize(m_printer.get()), QSize(1200, 1600));
        m_printer->setPageLayout(QPageLayout(QPageSize(QSizeF(400, 300), QPageSize::Point),
                                             QPageLayout::Portrait, QMarginsF(10, 20, 30, 40)));
        // Margins are left, top, right, bottom, so 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240
        // points remain, doubled to 720 x 480.
        QCOMPARE(gemeinsames::savedPictureSize(m_printer.get()), QSize(720, 480));
        QCOMPARE(gemeinsames::savedPictureSize(nullptr), QSize(1200, 1600));
    }

    // Each row names only a file; its suffix alone must select the format written.
    void savingWritesTheChosenFormatThenConfirms_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "graph.png";
        QTest::newRow("JPEG") << "graph.jpeg";
        QTest::newRow("TIFF") << "graph.tif";
        QTest::newRow("BMP") << "graph.bmp";
        QTest::newRow("SVG") << "graph.svg";
        QTest::newRow("PDF") << "graph.pdf";
        QTest::newRow("PICT") << "graph.pict";
    }
    void savingWritesTheChosenFormatThenConfirms() {
        QFETCH(QString, name);
        Ausgabe3D& window = open3D();
        m_run.windows.front()->activateWindow();
        const fs::path file = *m_run.folder / name.toStdString();
        test::ModalAnswers answers;
        QString message;
        bool fileThere = false;
        // Two modals are expected, in this order: the file dialog and then the confirmation box.
        answers.expect(typePath(file));
        answers.expect(noteMessage(&message, file, &fileThere));
        // The shown picture and corner A are captured before saving, to prove afterwards that the
        // save left the canvas alone.
        const Picture* shown = window.bild();
        const QPoint corner = cornerA(window);
        QVERIFY(window.runMenuHandler("FileSave2"));
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        // The confirmation must come after a successful write, which fileThere confirms.
        QCOMPARE(message, QString("PictureSaved: Grafik gespeichert\n"));
        QVERIFY(fileThere);
        // The model drew at another size; the canvas and its hit test are as they were.
        QCOMPARE(window.bild(), shown);
        QCOMPARE(test::hitAnr(window, corner.x(), corner.y()), 12);

        // 1190 x 1684 pixels at 144 dpi, as each format's reader sees it.
        std::string log;
        // 144 dpi is twice 72 points per inch, so a 595-point page width becomes 1190 pixels at
        // that resolution.
        const QString suffix = QFileInfo(name).suffix();
        if (suffix == "svg") {
            QCOMPARE(test::rsvgRaster(file, 144, &log).size(), QSize(1190, 1684));
        } else if (suffix == "pdf") {
            const test::PdfInfo info = test::pdfInfo(file, &log);
            QCOMPARE(info.pages, 1);
            // The PDF keeps the page in points and gives the pixel size only when rasterised at
            // 144 dpi.
            QCOMPARE(info.pageSize, QSizeF(595, 842));
            QCOMPARE(test::popplerRaster(file, 144, &log).size(), QSize(1190, 1684));
        } else if (suffix == "pict") {
            const std::string bytes = test::readBytes(file);
            // The file must be long enough to hold the eight bytes read at offset 514.
            QVERIFY(bytes.size() > 530);
            // The frame of the recording: top, left, bottom, right.
            QCOMPARE(bytes.substr(514, 8), std::string("\0\0\0\0\x06\x94\x04\xa6", 8));
        } else {
            QImageReader reader(text(file));
            const QImage image = reader.read();
            QCOMPARE(image.size(), QSize(1190, 1684));
            // dotsPerMeterX times 0.0254 metres per inch gives dots per inch, rounded to compare
            // with 144.
            QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 144);
        }
    }

    // The filters are listed in a fixed order, so index 4 is SVG and index 5 is PDF in the choices
    // below.
    void theExportDialogOffersEveryFormatAndFollowsTheChosenOne() {
        PictureExportDialog dialog;
        QCOMPARE(dialog.nameFilters(),
                 QStringList({"PNG image (*.png)", "JPEG image (*.jpg *.jpeg)",
                              "TIFF image (*.tif *.tiff)", "BMP image (*.bmp)",
                              "SVG vector graphic (*.svg)", "PDF document (*.pdf)",
                              "PICT vector picture (*.pict *.pct *.pic)"}));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        QVERIFY(name && types);
        QCOMPARE(name->text(), QString("graph.png"));
        // Choosing a filter rewrites the suffix of the typed name, and a name with no suffix gains
        // one, as "Probe 7" does.
        choose(*types, 5);
        QCOMPARE(name->text(), QString("graph.pdf"));
        name->setText("Probe 7");
        choose(*types, 4);
        QCOMPARE(name->text(), QString("Probe 7.svg"));
        // A name's own picture suffix decides; the chosen filter serves names without one.
        name->setText(text(*m_run.folder / "graph.tif"));
        static_cast<QDialog&>(dialog).accept();
        QCOMPARE(dialog.choice()->format, PictureFormat::Tiff);
        // A bare name takes the format of the filter chosen last, SVG here, and the chosen file
        // gets that suffix.
        name->setText(text(*m_run.folder / "graph"));
        static_cast<QDialog&>(dialog).accept();
        QCOMPARE(dialog.choice()->format, PictureFormat::Svg);
        QCOMPARE(dialog.choice()->file, *m_run.folder / "graph.svg");
    }

    // Suffixes of pictures not offered (gif, EPS in upper case, webp) are replaced, while an
    // offered suffix such as svg stays even when another format is chosen.
    void aTypedSuffixOfAnotherPictureGivesWayToTheChosenFormat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("written");
        const int png = static_cast<int>(PictureFormat::Png);
        const int pdf = static_cast<int>(PictureFormat::Pdf);
        QTest::newRow("GIF") << "graph.gif" << png << "graph.png";
        QTest::newRow("EPS") << "graph.EPS" << pdf << "graph.pdf";
        QTest::newRow("own suffix decides") << "graph.svg" << png << "graph.svg";
        QTest::newRow("bare name") << "graph" << png << "graph";
        // An unknown ending such as ".2024" is kept and the suffix is added after it, unlike the
        // bare name in the row before, which stays as it is.
        QTest::newRow("dot in the name") << "probe.2024" << pdf << "probe.2024.pdf";
        // The dot in the folder "a.b" is not taken for a suffix; only the file name's ending
        // changes.
        QTest::newRow("in a folder") << "/tmp/a.b/graph.webp" << png << "/tmp/a.b/graph.png";
    }
    void aTypedSuffixOfAnotherPictureGivesWayToTheChosenFormat() {
        QFETCH(QString, typed);
        QFETCH(int, format);
        QFETCH(QString, written);
        QCOMPARE(PictureExportDialog::withFormatSuffix(typed, static_cast<PictureFormat>(format)),
                 written);
    }

    void theExportDialogAsksAboutTheFileItWillWrite() {
        // A file named "old" already exists, so the dialog must ask before replacing it.
        test::writeBytes(*m_run.folder / "graph.png", "old");
        PictureExportDialog dialog;
        dialog.setDirectory(text(m_run.folder->path()));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        // "graph" becomes graph.png before the question whether to replace it: "No" keeps both
        // the file and the dialog.
        test::ModalAnswers answers;
        QString question;
        answers.expect(test::ModalAnswers::acknowledgeMessage(&question));
        name->setText("graph");
        static_cast<QDialog&>(dialog).accept();
        QCOMPARE(answers.pending(), 0);
        // The question names graph.png, so the suffix is added before the dialog checks whether
        // the file exists.
        QVERIFY2(question.contains("graph.png"), qPrintable(question));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(test::readBytes(*m_run.folder / "graph.png"), std::string("old"));
        // A GIF name gets the PNG it will hold.
        PictureExportDialog gif;
        gif.findChild<QLineEdit*>("fileNameEdit")->setText(text(*m_run.folder / "bild.gif"));
        static_cast<QDialog&>(gif).accept();
        QVERIFY(gif.choice());
        QCOMPARE(gif.choice()->file, *m_run.folder / "bild.png");
        QCOMPARE(gif.choice()->format, PictureFormat::Png);
        QCOMPARE(answers.unexpected(), QStringList());
    }

    void shiftSavesThePixelsAsPictWithoutConfirmation() {
        Ausgabe3D& window = open3D();
        const fs::path file = *m_run.folder / "shifted.pict";
        test::ModalAnswers answers;
        QString proposed;
        answers.expect(typePath(file, &proposed));
        // Shift is held while the menu handler runs, which selects the PICT path; only the file
        // dialog is expected, and it shows no confirmation box.
        QTest::keyPress(window.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(window.runMenuHandler("FileSave2"));
        QTest::keyRelease(window.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        // The proposed name carries no suffix.
        QCOMPARE(proposed, QString("graph"));

        // ImageMagick reads the very pixels of the diagram at the saved size.
        const std::unique_ptr<Picture> expected = window.data()->makepicture(1190, 1684, nullptr);
        std::string log;
        const QImage read = test::magickRaster(file, &log);
        QVERIFY2(read.size() == QSize(1190, 1684), log.c_str());
        QVERIFY(read == *pictureImage(*expected));
    }

    void aFailedSaveNamesTheFileAndClaimsNoSuccess() {
        Ausgabe3D& window = open3D();
        // "plain" is a regular file, so a path below it cannot be created, just as one below the
        // missing folder "gone" cannot.
        test::writeBytes(*m_run.folder / "plain", "a file, not a folder");
        for (const fs::path& file :
             {*m_run.folder / "gone" / "graph.png", *m_run.folder / "plain" / "graph.pdf"}) {
            test::ModalAnswers answers;
            QString message;
            answers.expect(typePath(file));
            answers.expect(noteMessage(&message));
            QVERIFY(window.runMenuHandler("FileSave2"));
            QCOMPARE(answers.pending(), 0);
            // The failure message must give both the bare file name and the full path, must not
            // carry the success text, and must leave no file behind.
            QVERIFY2(message.startsWith("PictureOutputFailed: "), qPrintable(message));
            QVERIFY2(message.contains(QFileInfo(text(file)).fileName()), qPrintable(message));
            QVERIFY2(message.contains(text(file)), qPrintable(message));
            QVERIFY(!message.contains("gespeichert\n"));
            QVERIFY(!fs::exists(file));
        }
    }

    void cancellingTheExportWritesNothing() {
        Ausgabe3D& window = open3D();
        test::ModalAnswers answers;
        // The dialog is cancelled, so no confirmation box may follow.
        answers.expect(test::ModalAnswers::cancel());
        QVERIFY(window.runMenuHandler("FileSave2"));
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        // Both entry points are also called with no window; the test passes as long as these calls
        // return.
        gemeinsames::savepicture(nullptr);
        gemeinsames::printgraph(nullptr);
    }

    void printingToPdfGivesOnePageFilledWithTheDiagram() {
        Ausgabe3D& window = open3D();
        const fs::path pdf = *m_run.folder / "printed.pdf";
        // Printing goes into a PDF file, so the page can be read back without a real device.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(text(pdf));
        const QPoint corner = cornerA(window);
        test::ModalAnswers answers;
        answers.expect(confirmPrint());
        QVERIFY(window.runMenuHandler("FilePrint"));
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        // Printing lays the diagram out for the page but leaves the window's own hit test as it
        // was.
        QCOMPARE(test::hitAnr(window, corner.x(), corner.y()), 12);

        std::string log;
        const test::PdfInfo info = test::pdfInfo(pdf, &log);
        QVERIFY2(info.pages == 1, log.c_str());
        QCOMPARE(info.pageSize, QSizeF(595, 842));
        // At 72 dpi one point is one pixel, so the page rasterises to exactly 595 x 842.
        const QImage page = test::popplerRaster(pdf, 72, &log);
        QCOMPARE(page.size(), QSize(595, 842));
        // The diagram laid out for the page: the picture of that size, point for pixel.
        const std::unique_ptr<Picture> expected = window.data()->makepicture(595, 842, nullptr);
        const QImage& pixels = *pictureImage(*expected);
        // The share is checked in both orders, each bounded by 0.002, so neither image may carry
        // much that the other lacks.
        QVERIFY(test::unmatchedShare(pixels, page, 2) < 0.002);
        QVERIFY(test::unmatchedShare(page, pixels, 2) < 0.002);
    }

    // The PDF engine keeps a failed write to itself: the page is printed into a temporary PDF,
    // and a file that cannot take it is reported. The link stays a link, no temporary PDF stays.
    void printingIntoAFileThatCannotTakeThePdfIsReported() {
        // Writes to /dev/full fail with "No space left on device", and the test is skipped where
        // that device is absent.
        if (!fs::exists("/dev/full")) {
            QSKIP("no /dev/full here");
        }
        Ausgabe3D& window = open3D();
        const fs::path pdf = *m_run.folder / "full.pdf";
        // The output file is a link to /dev/full, so it already exists and the print dialog asks
        // whether to overwrite it.
        fs::create_symlink("/dev/full", pdf);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(text(pdf));
        test::ModalAnswers answers;
        QString message;
        answers.expect(confirmPrint());
        answers.expect([](QWidget& modal) { // the print dialog's "already exists"
            auto* box = qobject_cast<QMessageBox*>(&modal);
            QVERIFY2(box && box->button(QMessageBox::Yes), "expected the overwrite question");
            box->button(QMessageBox::Yes)->click();
        });
        answers.expect(noteMessage(&message));
        QVERIFY(window.runMenuHandler("FilePrint"));
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(message, "PictureOutputFailed: Die Grafik konnte nicht gedruckt werden.\nCannot "
                          "write " +
                              text(pdf) + ": No space left on device");
        // After the failure the printer still names the link as its output, and the link is not
        // replaced by a plain file.
        QCOMPARE(m_printer->outputFileName(), text(pdf));
        QVERIFY(fs::is_symlink(pdf));
        // Any leftover ".morvane-print" entry would be a temporary PDF that was not removed.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_run.folder->path())) {
            QVERIFY2(!entry.path().filename().string().starts_with(".morvane-print"),
                     entry.path().c_str());
        }
    }

    void copiesPutTheShownPictureAndTheVectorFormatsOnTheClipboard() {
        // This window gets a PICT clipboard, unlike open3D's services, so the vector copy can
        // succeed.
        auto& window = open<Ausgabe2D>(qtDiagramServices({}, std::make_shared<QtPictClipboard>()));
        test::control<QSlider>(window, "FaktorSlider").setValue(150);
        const QImage shown = *pictureImage(*window.bild());
        // A zoom of 150 scales each canvas side by 150 / 100 in integer arithmetic; a 401-pixel
        // side becomes 601.
        QCOMPARE(shown.size(), QSize(window.ausgabe()->width() * 150 / 100,
                                     window.ausgabe()->height() * 150 / 100));

        QVERIFY(window.runMenuHandler("EditCopyimage"));
        // The clipboard may return the image in another pixel format, so it is converted to RGB32
        // before comparing.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 shown);

        QVERIFY(window.runMenuHandler("EditCopyvectorimage"));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        for (const char* type : {"image/x-pict", "image/svg+xml", "application/pdf"}) {
            QVERIFY2(data->hasFormat(type), type);
        }
        test::writeBytes(*m_run.folder / "copy.pdf", data->data("application/pdf").toStdString());
        // The copied PDF is one point per pixel of the shown picture.
        QCOMPARE(test::pdfInfo(*m_run.folder / "copy.pdf").pageSize, QSizeF(shown.size()));
    }

    void aFailedVectorCopyShowsTheRecordersMessage() {
        Ausgabe3D& window = open3D(); // its recorder has no clipboard
        test::ModalAnswers answers;
        QString message;
        answers.expect(noteMessage(&message));
        QVERIFY(window.runMenuHandler("EditCopyvectorimage"));
        QCOMPARE(answers.pending(), 0);
        // The text comes from the recorder as it stands; the test only requires that it is shown
        // in a box named VectorCopyFailed.
        QCOMPARE(message, "VectorCopyFailed: Error -100 on creating the images. (Vector images "
                          "are not supported on Windows!)\n");
    }

    void theSlideCoversTheScreenWhateverTheZoom() {
        Ausgabe3D& window = open3D();
        // At zoom 300 the window's picture is three times the canvas on each side.
        test::control<QSlider>(window, "FaktorSlider").setValue(300);
        const Picture* shown = window.bild();
        const QSize zoomed(shown->Width(), shown->Height());
        QCOMPARE(zoomed, window.ausgabe()->size() * 3);
        const QPoint corner = cornerA(window);
        QCOMPARE(test::hitAnr(window, corner.x(), corner.y()), 12);

        QVERIFY(window.runMenuHandler("ViewBildauferstenBildschirm"));
        DiaWindow* slide = DiaWindow::existing();
        QVERIFY(slide);
        QVERIFY(slide->isVisible());
        QCOMPARE(slide->windowTitle(), QString("Dia"));
        // The slide is drawn at the first screen's own size, 1024 x 768, whatever the window's
        // zoom.
        QCOMPARE(QSize(slide->picture()->Width(), slide->picture()->Height()), QSize(1024, 768));
        QCOMPARE(slide->geometry(), QRect(0, 0, 1024, 768));
        auto& hint = test::control<QLabel>(*slide, "StaticText1");
        QCOMPARE(hint.text(), QString::fromUtf8("zurück mit der Taste \"esc\"."));
        QCOMPARE(hint.geometry(), QRect(10, 10, 200, 20));
        QVERIFY(hint.fontMetrics().horizontalAdvance(hint.text()) <= hint.width());
        // The window's own picture and what its hit test matches stay as they were.
        QCOMPARE(window.bild(), shown);
        QCOMPARE(QSize(shown->Width(), shown->Height()), zoomed);
        QCOMPARE(test::hitAnr(window, corner.x(), corner.y()), 12);

        // Escape hides the slide; the next one reuses the window with a fresh picture.
        const Picture* first = slide->picture();
        QTest::keyClick(slide, Qt::Key_Escape);
        QVERIFY(!slide->isVisible());
        // Escape only hides the slide: the same window and the same picture remain.
        QCOMPARE(DiaWindow::existing(), slide);
        QCOMPARE(slide->picture(), first);
        QVERIFY(window.runMenuHandler("ViewBildaufzweitenBildschirm"));
        QCOMPARE(DiaWindow::existing(), slide);
        QVERIFY(slide->isVisible());
        QCOMPARE(QSize(slide->picture()->Width(), slide->picture()->Height()), QSize(800, 600));
        // The second screen, named "Projector", lies right of the first at x 1024 and is 800 x
        // 600, and the reused window moves there with a new picture of that size.
        QCOMPARE(slide->geometry(), QRect(1024, 0, 800, 600));
        QCOMPARE(slide->windowHandle()->screen()->name(), QString("Projector"));

        // Its close box closes it; the next slide makes it anew.
        const QPointer<DiaWindow> closed(slide);
        slide->close();
        // QTRY_VERIFY keeps processing events until the guarded pointer clears, since the window
        // may be destroyed after close returns.
        QTRY_VERIFY(!closed);
        QCOMPARE(DiaWindow::existing(), nullptr);
        QVERIFY(window.runMenuHandler("ViewBildauferstenBildschirm"));
        QVERIFY(DiaWindow::existing());
        QVERIFY(DiaWindow::existing()->isVisible());
    }

    void aSecondScreenEnablesItsSlide() {
        Ausgabe3D& window = open3D();
        // The test setup provides exactly two screens, which is what enables the second-screen
        // entry.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(test::evaluate(window).enabled.contains("ViewBildaufzweitenBildschirm"));
        // Enabling the entry makes nothing that screenNumbered(2) returns; it stays null until a
        // slide is actually opened.
        QCOMPARE(DiaWindow::screenNumbered(2), nullptr);
    }
};

} // namespace morvane

// The moc output is included below because the Q_OBJECT test class is declared in this source
// file.
MORVANE_QTTEST_MAIN(morvane::PictureOutputTest)
#include "PictureOutputTest.moc"
