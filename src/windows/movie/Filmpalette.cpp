/*
 * Runs the movie palette: it records key positions taken from the filmed view in a three-column
 * list and keeps the estimated length and movie size labels current as the fields and the size
 * popup change. When the user clicks Render, it collects the keys, asks for the target file,
 * creates the movie file and its video track, and asks for compression. It then builds a MovieJob
 * and hands it to the view's render(), and finally reports the outcome. The view is reached only
 * through fenster(), which is null once the window is gone, so each step that needs it checks
 * first. m_compression keeps the last accepted settings as the next dialog's starting point.
 */
#include "windows/movie/Filmpalette.h"

#include "movie/MovieRendering.h"
#include "windows/common/Launch.h"
#include "windows/common/SystemBeep.h"
#include "windows/common/WindowFonts.h"
#include "windows/controls/ColorChooser.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/movie/CompressionDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane {
namespace {

// These strings are shown in the save dialog and also compared exactly in extensionOf(), so the
// two uses must stay identical.
const QString quickTimeFilter = "QuickTime-Film (*.mov)";
const QString mp4Filter = "MPEG-4-Film (*.mp4)";
const QString gifFilter = "GIF-Animation (*.gif)";

// Returns the suffix with its dot; any other filter text, including an empty one, gives ".mov".
QString extensionOf(const QString& filter) {
    if (filter == mp4Filter) {
        return ".mp4";
    }
    return filter == gifFilter ? ".gif" : ".mov";
}

// Without a viewer to show the finished movie, the user learns at least where it is.
void sayWhereTheMovieIs(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Information, Filmpalette::title, "Der Film ist fertig.",
                    QMessageBox::Ok, parent);
    box.setObjectName("MovieFinished");
    box.setInformativeText(QDir::toNativeSeparators(path));
    // Makes the path selectable so the user can copy it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

// Saturates a 64-bit value into int range; for example, 3000000000 becomes 2147483647.
int clampedInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

Filmpalette::Filmpalette(QWidget* window, FilmedView* view)
    : QWidget(window, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_window(window),
      m_view(view) {
    // Closing deletes the palette; closeEvent() unregisters it from the view first.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Filmpalette");
    setWindowTitle(title);
    setFont(WindowFonts::systemFont());
    // The controls must exist before connectControls() takes their pointers.
    buildControls();
    connectControls();
    resize(300, 300);
    setMinimumSize(300, 300);
    setMaximumSize(600, 800);
    // At the right edge of the main screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // right() is the last pixel column, hence the +1; with an area from 0 to 1919 and a width
        // of 300, the palette's left edge lands at 1620.
        move(area.right() + 1 - width(), area.top());
    }
}

void Filmpalette::connectControls() {
    connect(m_AddButton, &QPushButton::clicked, this, &Filmpalette::add);
    connect(m_RemoveButton, &QPushButton::clicked, this, &Filmpalette::remove);
    connect(m_RenderButton, &QPushButton::clicked, this, &Filmpalette::render);
    // The length estimate follows each keystroke in either field; add() and remove() also call
    // update() because the key count enters the estimate.
    connect(m_fps, &QLineEdit::textChanged, this, &Filmpalette::update);
    connect(m_frames, &QLineEdit::textChanged, this, &Filmpalette::update);
    connect(m_PopupSize, &QComboBox::currentIndexChanged, this, &Filmpalette::updatesize);
}

void Filmpalette::closeEvent(QCloseEvent* event) {
    if (FilmedView* view = fenster()) {
        // Tells the view to drop its reference to this palette before the palette is deleted on
        // close.
        view->forgetFilm(this);
    }
    QWidget::closeEvent(event);
}

void Filmpalette::add() {
    const FilmedView* view = fenster();
    if (!view) {
        return;
    }
    // Duplicate positions are allowed; the row is appended at the end, and the row order is the
    // camera path's order.
    auto* row = new QTreeWidgetItem(m_Liste);
    const std::array<int, 3> angles = view->filmAngles();
    for (int axis = 0; axis < 3; ++axis) {
        row->setText(axis, QString::number(angles[static_cast<std::size_t>(axis)]));
    }
    update();
}

void Filmpalette::remove() {
    const QModelIndex selected = m_Liste->currentIndex();
    // A current index can outlive the selection, so both must hold before a row is taken out and
    // freed.
    if (selected.isValid() && !m_Liste->selectedItems().isEmpty()) {
        delete m_Liste->takeTopLevelItem(selected.row());
    }
    update();
}

void Filmpalette::update() {
    // Parsing and formatting belong to movie::estimatedLength, which gets the raw field texts and
    // the number of keys.
    m_zeit->setText(QString::fromStdString(movie::estimatedLength(m_fps->text().toStdString(),
                                                                  m_frames->text().toStdString(),
                                                                  m_Liste->topLevelItemCount())));
}

double Filmpalette::divisor() const {
    const int index = m_PopupSize->currentIndex();
    // Index 0 ("2:1") and -1 (no selection) give 0.5; indices 1 to 4 ("1:1" to "1:4") divide by
    // the index itself.
    return index <= 0 ? 0.5 : index;
}

void Filmpalette::updatesize() {
    const FilmedView* view = fenster();
    if (!view) {
        return;
    }
    const QSize canvas = view->filmCanvasSize();
    // The labels show the unrounded quotient: a 640 x 480 canvas at "1:3" shows 213.333 and 160,
    // while trackSize() truncates to 213 x 160.
    m_fh->setText(QString::number(canvas.height() / divisor()));
    m_fb->setText(QString::number(canvas.width() / divisor()));
}

QSize Filmpalette::trackSize() const {
    const FilmedView* view = fenster();
    if (!view) {
        return {};
    }
    const QSize canvas = view->filmCanvasSize();
    // At "2:1" the divisor of 0.5 doubles the size, so 640 x 480 becomes 1280 x 960.
    return {static_cast<int>(canvas.width() / divisor()),
            static_cast<int>(canvas.height() / divisor())};
}

QSize Filmpalette::pictureSize() const {
    const FilmedView* view = fenster();
    if (!view) {
        return {};
    }
    const QSize canvas = view->filmCanvasSize();
    const int factor = view->filmZoom();
    // The zoom is a percentage, and integer division truncates: 640 x 480 at 150 gives 960 x 720,
    // and "2:1" doubles that to 1920 x 1440.
    QSize size{canvas.width() * factor / 100, canvas.height() * factor / 100};
    if (m_PopupSize->currentIndex() == 0) {
        size *= 2;
    }
    return size;
}

std::vector<movie::KeyPosition> Filmpalette::keys() const {
    std::vector<movie::KeyPosition> result;
    for (int i = 0; i < m_Liste->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_Liste->topLevelItem(i);
        const auto cell = [row](int column) {
            // Each cell text goes through movie::wholeNumberOf and is clamped to int range.
            return clampedInt(movie::wholeNumberOf(row->text(column).toStdString()));
        };
        result.push_back({cell(0), cell(1), cell(2)});
    }
    return result;
}

bool Filmpalette::legendShown() const {
    return m_CheckLegende->isChecked();
}

movie::Legend Filmpalette::legend() const {
    movie::Legend result;
    for (std::size_t i = 0; i < result.Beschreibung.size(); ++i) {
        result.Beschreibung[i] = m_Beschreibung[i]->text().toStdString();
        result.Farbe[i] = m_Farbe[i]->farbe();
    }
    result.position =
        static_cast<movie::LegendPosition>(std::max(0, m_PopupPosition->currentIndex()));
    return result;
}

void Filmpalette::message(const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this);
    box.setObjectName("MovieMessage");
    box.setInformativeText(detail);
    box.exec();
}

QString Filmpalette::askForMovieFile() {
    QFileDialog dialog(this, "Film sichern", QString(),
                       quickTimeFilter + ";;" + mp4Filter + ";;" + gifFilter);
    dialog.setObjectName("MovieSaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the default suffix before it asks whether to replace an existing file.
    dialog.setDefaultSuffix(extensionOf(quickTimeFilter).mid(1));
    // Keeps the default suffix in step with the chosen filter, so the dialog's own replace
    // question sees the final name.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(extensionOf(filter).mid(1));
    });
    dialog.selectFile("new movie.mov");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString path = dialog.selectedFiles().constFirst();
    // A path that already names a known container has had the dialog's suffix and its replace
    // question.
    if (movie::containerFor(path.toStdString())) {
        return path;
    }
    // A name with a suffix of its own ("flug.v2") got none from the dialog, nor its question.
    path += extensionOf(dialog.selectedNameFilter());
    // Asks again for the new name; any answer but Yes counts as cancelled.
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, "Film sichern",
                              QString::fromUtf8("„%1“ existiert bereits. Ersetzen?")
                                  .arg(QFileInfo(path).fileName())) != QMessageBox::Yes) {
        return {};
    }
    return path;
}

void Filmpalette::render() {
    const std::vector<movie::KeyPosition> keyPositions = keys();
    // A camera path needs at least a start and an end key.
    if (keyPositions.size() < 2 || !fenster()) {
        message("zu wenig datenzeilen");
        SystemBeep::sound();
        return;
    }
    const QString path = askForMovieFile();
    // A cancelled file dialog beeps but shows no message.
    if (path.isEmpty()) {
        SystemBeep::sound();
        return;
    }
    std::string error;
    std::unique_ptr<movie::MovieFile> track =
        movie::MovieFile::CreateMovie(path.toStdString(), error);
    if (!track) {
        message("CreateMovie will nicht.", QString::fromStdString(error));
        SystemBeep::sound();
        return;
    }
    const QSize frameSize = trackSize();
    if (!track->NewVideoTrack(frameSize.width(), frameSize.height(),
                              movie::realValueOf(m_fps->text().toStdString()), error)) {
        message("Kann keinen Videotrack anlegen!", QString::fromStdString(error));
        SystemBeep::sound();
        return;
    }
    const std::optional<movie::CompressionSettings> settings =
        SelectCompressionSettings(this, track->container(), m_compression);
    if (!settings) {
        return; // no frames, no file, no beep
    }
    // Remembered only after the dialog is accepted.
    m_compression = *settings;
    track->setCompression(*settings);

    movie::MovieJob job;
    job.path = movie::CameraPath(keyPositions,
                                 clampedInt(movie::wholeNumberOf(m_frames->text().toStdString())));
    // Frames are drawn at pictureSize(), while the track holds them at trackSize().
    const QSize picture = pictureSize();
    job.pictureWidth = picture.width();
    job.pictureHeight = picture.height();
    // With the box unchecked, job.legend keeps its default.
    if (legendShown()) {
        job.legend = legend();
    }
    FilmedView* view = fenster();
    // The modal dialogs ran the event loop, so the window may have closed in the meantime.
    if (!view) {
        return; // the window went while the dialogs were open
    }
    const movie::RenderResult result = view->render(*track, job);
    switch (result.outcome) {
    case movie::RenderOutcome::Finished:
        if (track->finish(error)) {
            // If the platform cannot open the file, the user is told the path instead.
            if (!Launch::open(path)) {
                sayWhereTheMovieIs(this, path);
            }
        } else {
            message("Der Film konnte nicht geschrieben werden.", QString::fromStdString(error));
        }
        break;
    case movie::RenderOutcome::Cancelled:
        break;
    case movie::RenderOutcome::NoPicture:
        message("Nicht genug Speicher für ein Filmbild: der Film wurde nicht gesichert.",
                QString::fromStdString(result.error));
        break;
    case movie::RenderOutcome::Failed:
        message("Der Film konnte nicht geschrieben werden.", QString::fromStdString(result.error));
        break;
    }
    // Every outcome, Cancelled included, ends with the beep.
    SystemBeep::sound();
}

} // namespace morvane
