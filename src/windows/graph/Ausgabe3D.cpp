/*
 * Implements the 3D diagram window: control signals write angles, switches, face projection and
 * colour into the Daten3D model, and updategraph renders the model into bild and keeps its view
 * for the click hit test. Angles come from sliders, arrows, keys and presets; update writes the
 * model's angles back into labels and sliders, whose change handler renders only when the slider
 * value differs from the model's angle. Two flags shape that traffic: m_selectingposition keeps a
 * chosen preset selected while its angles are applied, and m_movingView folds the three slider
 * moves of a key step into one render. Movie rendering hands a copy of the model to a worker
 * thread while a modal dialog shows progress and the frames appear as previews.
 */
#include "windows/graph/Ausgabe3D.h"

#include "base/Mathe.h"
#include "draw/qt/QtPicture.h"
#include "tetra/Pixels.h"
#include "windows/common/MenuItems.h"
#include "windows/controls/ColorChooser.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/controls/UpDownArrows.h"
#include "windows/movie/Filmpalette.h"
#include "windows/movie/Renderthread.h"
#include "windows/movie/Waitdialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <cmath>

namespace morvane {
namespace {

// The three angles of a view preset, in whole degrees, for the model's WinkelPosition.
struct Preset {
    std::int32_t winkel1;
    std::int32_t winkel2;
    std::int32_t winkel3;
};
// "Pos 0" to "Pos 4".
constexpr std::array<Preset, 5> presets{
    {{0, 0, 0}, {55, 315, 0}, {73, 345, 34}, {73, 15, 56}, {55, 45, 90}}};

// Formats an angle as its number followed by a degree sign, e.g. 55 gives "55°".
QString degrees(double angle) {
    return QString::number(angle) + QString::fromUtf8("°");
}

} // namespace

// Content area 802 x 547 at first, at least 500 x 300; the services are kept for movie rendering
// and also given to the model.
Ausgabe3D::Ausgabe3D(DiagramServices services, QWidget* parent)
    : GraphWindow({title, {802, 547}, {500, 300}, {32000, 32000}}, parent), m_services(services),
      m_data(std::make_unique<Daten3D>(std::move(services))) {
    buildControls();
    connectControls();
    // Returning true reports the menu item as handled.
    addMenuHandler("ViewFilmen", [this] {
        _ViewFilmen_Action();
        return true;
    });
}

Ausgabe3D::~Ausgabe3D() = default;

Ausgabe3D* Ausgabe3D::open(std::shared_ptr<Dataset> data, DiagramServices services) {
    auto* window = new Ausgabe3D(std::move(services));
    window->data()->data = std::move(data);
    window->newdata();
    window->update();
    window->show();
    return window;
}

void Ausgabe3D::connectControls() {
    for (int axis = 0; axis < 3; ++axis) {
        const auto index = static_cast<std::size_t>(axis);
        connect(m_sliders[index], &QSlider::valueChanged, this,
                [this, axis] { Slider_ValueChanged(axis); });
        connect(m_littleWinkel[index], &UpDownArrows::Up, this,
                [this, axis] { LittleWinkel_Step(axis, 1); });
        connect(m_littleWinkel[index], &UpDownArrows::Down, this,
                [this, axis] { LittleWinkel_Step(axis, -1); });
    }
    // Choosing a preset applies its angles; an index of -1 (no preset) changes nothing.
    connect(m_popupansicht, &QComboBox::currentIndexChanged, this, &Ausgabe3D::popupansicht_Change);
    connect(m_PopupProjektion, &QComboBox::currentIndexChanged, this, [this] { update(); });
    const std::array<std::pair<QCheckBox*, bool Daten3D::*>, 3> switches{
        {{m_CheckData, &Daten3D::showdata},
         {m_CheckLinie, &Daten3D::showline},
         {m_CheckText, &Daten3D::showtext}}};
    for (const auto& [box, flag] : switches) {
        // An init-capture: clang 14 cannot capture a structured binding itself.
        connect(box, &QCheckBox::toggled, this, [this, flag = flag](bool on) {
            m_data.get()->*flag = on;
            update();
        });
    }
    connect(m_Farbe, &ColorChooser::Changed, this, &Ausgabe3D::Farbe_Changed);
}

// Returns a reference into the model, so writes change the model's angle; any axis other than 0 or
// 1 is winkel3.
double& Ausgabe3D::winkel(int axis) const {
    switch (axis) {
    case 0:
        return m_data->winkel1;
    case 1:
        return m_data->winkel2;
    default:
        return m_data->winkel3;
    }
}

Dataset* Ausgabe3D::dataset() const {
    return m_data->data.get();
}

void Ausgabe3D::newdata() {
    const Dataset* set = dataset();
    if (!set) {
        return;
    }
    // Appends the face names after the items already in the pop-up; index 0 is then the first
    // item.
    m_PopupProjektion->addItems(faceNames(*set));
    m_PopupProjektion->setCurrentIndex(0);
}

void Ausgabe3D::update() {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        m_winkelLabels[axis]->setText(degrees(winkel(static_cast<int>(axis))));
    }
    // Setting a slider can fire Slider_ValueChanged; because the model's angle is already set, the
    // value matches it (for whole-degree angles) and no second render follows, but the preset
    // pop-up is cleared unless a preset is being applied.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        m_sliders[axis]->setValue(static_cast<int>(winkel(static_cast<int>(axis))));
    }
    // The projection choice is the pop-up index, taken fresh on each update.
    m_data->which = m_PopupProjektion->currentIndex();
    controls().faktorText->setText(QString::number(m_faktor) + "%");
    updategraph();
}

void Ausgabe3D::updategraph() {
    const QSize size = zoomedSize();
    // The previous picture is passed in, so makepicture can reuse it; a null result means nothing
    // could be drawn.
    m_bild = m_data->makepicture(size.width(), size.height(), std::move(m_bild));
    if (m_bild) {
        // The view of this very picture is kept, so clicks are tested against what is shown even
        // after the model changes.
        m_shown = m_data->view();
    } else {
        m_shown.reset();
    }
    repaintCanvas();
    adjustscrollbars();
}

// Example: slider moved to 90 while winkel is 85: the angle becomes 90, the label shows "90°" and
// the picture is rendered (or deferred during moveview).
void Ausgabe3D::Slider_ValueChanged(int axis) {
    const auto index = static_cast<std::size_t>(axis);
    const int value = m_sliders[index]->value();
    double& angle = winkel(axis);
    if (value != angle) {
        angle = value;
        m_winkelLabels[index]->setText(degrees(value));
        renderAfterAngleChange();
    }
    // A hand-set angle no longer matches a preset, so the preset selection is cleared; during
    // popupansicht_Change it is kept.
    if (!m_selectingposition) {
        m_popupansicht->setCurrentIndex(-1);
    }
}

void Ausgabe3D::renderAfterAngleChange() {
    if (m_movingView) {
        m_renderPending = true;
    } else {
        updategraph();
    }
}

// Example: angle 359 and step 1 give 360, wrapped to 0; update then moves the slider and renders.
void Ausgabe3D::LittleWinkel_Step(int axis, int step) {
    int angle = static_cast<int>(winkel(axis));
    movewinkel(angle, step);
    winkel(axis) = angle;
    update();
}

// One correction only: steps of ±1 from 0 to 359 always stay in range, e.g. 0 - 1 = -1 becomes
// 359.
void Ausgabe3D::movewinkel(int& angle, int step) {
    angle += step;
    if (angle < 0) {
        angle += 360;
    } else if (angle >= 360) {
        angle -= 360;
    }
}

// Example: 357 + 5 × 0.9 = 361.5 gives 1.5, which moveview truncates to 1.
double Ausgabe3D::winkel360(double x) {
    if (x < 0) {
        return x + 360;
    }
    if (x > 359) {
        return x - 360;
    }
    return x;
}

void Ausgabe3D::moveview(double x, double y, double z) {
    // Half angles: the step turns about the axes of a view halfway to the current one.
    const double alpha = m_sliders[0]->value() * Mathe::pi / 360;
    const double beta = m_sliders[1]->value() * Mathe::pi / 360;
    const double gamma = m_sliders[2]->value() * Mathe::pi / 360;
    const double sa = std::sin(alpha), ca = std::cos(alpha);
    const double sb = std::sin(beta), cb = std::cos(beta);
    const double sc = std::sin(gamma), cc = std::cos(gamma);
    // With all sliders at 0, every sine is 0 and every cosine is 1, so d1, d2, d3 equal x, y, z;
    // Left (1, 0, 0) then adds 5 to slider 0 only.
    const double d1 = cb * cc * x + cb * sc * y + -sb * z;
    const double d2 = (sa * sb * cc - ca * sc) * x + (sa * sb * sc + ca * cc) * y + sa * cb * z;
    const double d3 = (ca * sb * cc + sa * sc) * x + (ca * sb * sc - sa * cc) * y + ca * cb * z;
    const std::array<double, 3> steps{d1, d2, d3};

    // The three sliders move one after the other; the picture is rendered once for all.
    m_movingView = true;
    // Cleared first, so only an angle change during this loop triggers the final render.
    m_renderPending = false;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        QSlider* slider = m_sliders[axis];
        // Each slider moves by at most about 5 degrees per key, wrapped once and truncated towards
        // zero by the cast.
        slider->setValue(static_cast<int>(winkel360(slider->value() + 5 * steps[axis])));
    }
    m_movingView = false;
    if (m_renderPending) {
        m_renderPending = false;
        updategraph();
    }
}

void Ausgabe3D::popupansicht_Change() {
    // Ignores the change made while a preset is being applied.
    if (m_selectingposition) {
        return;
    }
    const int index = m_popupansicht->currentIndex();
    if (index < 0 || index >= static_cast<int>(presets.size())) {
        return; // no preset chosen: the angles stay, and so does the picture
    }
    // Held during update, so the slider changes it causes do not reset the pop-up to -1.
    m_selectingposition = true;
    const Preset& preset = presets[static_cast<std::size_t>(index)];
    m_data->WinkelPosition(preset.winkel1, preset.winkel2, preset.winkel3);
    update();
    m_selectingposition = false;
}

void Ausgabe3D::Farbe_Changed() {
    // Only the picture changes; angles and controls stay, so updategraph suffices.
    m_data->projektionsfarbe = m_Farbe->farbe();
    updategraph();
}

void Ausgabe3D::setKreisdicke(std::int32_t kreisdicke) {
    // Only stores the size; no render happens here.
    m_data->kreisdicke = kreisdicke;
}

void Ausgabe3D::recoloured() {
    updategraph();
}

datarow* Ausgabe3D::Punktobject(int x, int y) {
    Dataset* set = dataset();
    if (!set || !m_shown) {
        return nullptr;
    }
    // Rows are placed for the view of the picture shown, as its drawing placed them; the rows'
    // own x, y, z and their order may have been rewritten since by a drawing of another window
    // or at another size. Of the points under the mouse, the nearest one (drawn last) is named;
    // at equal depth the later row.
    const QPoint at = picturePosition(x, y);
    datarow* found = nullptr;
    double foundDepth = 0;
    for (std::int32_t i = 1; i <= set->anzahl(); ++i) {
        datarow& row = set->drawn(i);
        const RowPlace place = Daten3D::placeRow(row, *m_shown);
        // Depth starts at 0 but is only compared once a row has been found.
        if (place.placed && withinTolerance(place.u, place.v, at.x(), at.y()) &&
            (!found || place.y >= foundDepth)) {
            found = &row;
            foundDepth = place.y;
        }
    }
    return found;
}

void Ausgabe3D::keyPressEvent(QKeyEvent* event) {
    // While the circle-size field has focus, keys edit the field; with Ctrl or Meta they go to the
    // default handling (menu shortcuts) instead of turning the view.
    if (controls().Kreisdicke->hasFocus() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        moveview(0, -1, 0);
        return;
    case Qt::Key_Down:
        moveview(0, 1, 0);
        return;
    case Qt::Key_Left:
        moveview(1, 0, 0);
        return;
    case Qt::Key_Right:
        moveview(-1, 0, 0);
        return;
    default:
        break;
    }
    // Keys not matched by code are tried by their text: ":" and "." turn about z by -1, "," and
    // ";" by +1; any other text goes to the default handling.
    const QString text = event->text();
    if (text == ":" || text == ".") {
        moveview(0, 0, -1);
    } else if (text == "," || text == ";") {
        moveview(0, 0, 1);
    } else {
        QMainWindow::keyPressEvent(event);
    }
}

void Ausgabe3D::enableMenuItems(MenuItems& items) {
    GraphWindow::enableMenuItems(items);
    // Movie making is offered only by this window kind, on top of the common graph items.
    items.enable("ViewFilmen");
}

void Ausgabe3D::Event_Resized() {
    GraphWindow::Event_Resized();
    // The palette shows the movie size, which follows the canvas size.
    if (m_film) {
        m_film->updatesize();
    }
}

void Ausgabe3D::closeEvent(QCloseEvent* event) {
    GraphWindow::closeEvent(event);
    // Only a close that went through closes the palette, so a declined close leaves it open.
    if (event->isAccepted() && m_film) {
        m_film->close();
        m_film = nullptr;
    }
}

void Ausgabe3D::_ViewFilmen_Action() {
    // m_film is a QPointer, so it reads null once the palette is destroyed and a new one is made.
    if (!m_film) {
        m_film = new Filmpalette(this, this);
    }
    m_film->show();
    m_film->raise();
    m_film->updatesize();
}

std::array<int, 3> Ausgabe3D::filmAngles() const {
    // Read from the sliders, so the angles are whole degrees even when the model's angles are not.
    return {angleSlider(0)->value(), angleSlider(1)->value(), angleSlider(2)->value()};
}

QSize Ausgabe3D::filmCanvasSize() const {
    return ausgabe()->size();
}

Filmpalette* Ausgabe3D::film() const {
    return m_film;
}

void Ausgabe3D::forgetFilm(const Filmpalette* palette) {
    // Cleared only when the palette being forgotten is the current one, so an older palette cannot
    // clear a newer one.
    if (m_film == palette) {
        m_film = nullptr;
    }
}

void Ausgabe3D::showFrame(const QImage& frame) {
    // A null frame leaves the current picture in place.
    if (frame.isNull()) {
        return;
    }
    // The frame replaces bild but not m_shown, so clicks are still tested against the last
    // rendered view.
    m_bild = std::make_unique<QtPicture>(frame);
    controls().ausgabe->repaint();
}

movie::RenderResult Ausgabe3D::render(movie::MovieFile& track, const movie::MovieJob& job) {
    // The worker reads the smoothing check mark once, here: menus belong to this thread.
    DiagramServices services = m_services;
    // The smoothing state is read once on this thread and frozen into a function returning that
    // value, so the worker never queries the menu.
    const bool smoothing = services.smoothingOn();
    services.smoothing = [smoothing] {
        return smoothing;
    };
    // The worker draws a copy of the model made by renderingCopy, not this window's model.
    Renderthread thread(movie::renderingCopy(*m_data, std::move(services)), track, job);
    Waitdialog dialog(this);
    const std::int64_t total = job.path.frameCount();
    // The frame count is clamped to INT32_MAX because the progress bar takes int.
    dialog.bar()->setRange(0, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
    dialog.bar()->setValue(0);
    // With the dialog as context, the worker's progress signals are delivered on the UI thread,
    // where the bar, text and preview may be touched.
    connect(&thread, &Renderthread::progress, &dialog,
            [this, &dialog](qint64 counter, qint64, const QString& remaining, const QImage& frame) {
                dialog.bar()->setValue(static_cast<int>(std::min<qint64>(counter, INT32_MAX)));
                // After a cancel request the remaining-time text is no longer updated.
                if (!dialog.cancelRequested()) {
                    dialog.zeit()->setText(remaining);
                }
                showFrame(frame);
            });
    // The thread's end closes the dialog and so ends exec.
    connect(&thread, &QThread::finished, &dialog, &QDialog::accept);
    connect(&dialog, &Waitdialog::cancelled, &thread, [&thread] { thread.cancel(); });
    thread.start();
    dialog.exec();
    // Waits for the worker to finish before the thread object goes out of scope and before its
    // result is read.
    thread.wait();
    dialog.bar()->setValue(dialog.bar()->maximum());

    const movie::RenderResult result = thread.result();
    if (result.frames > 0) {
        // Frames are numbered from 0: with 25 frames rendered, the angles of frame 24 are used.
        const movie::ViewAngles last = job.path.angles(result.frames - 1);
        m_data->winkel1 = last.x;
        m_data->winkel2 = last.y;
        m_data->winkel3 = last.z;
    }
    // Renders the model at its new angles over the last preview frame; sliders and labels keep
    // their values.
    updategraph();
    return result;
}

} // namespace morvane
