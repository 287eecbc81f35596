/*
 * Base window that shows a rendered picture in a scrollable canvas, with zoom, circle size, the
 * name of the point under the mouse and a palette for recolouring clicked points. A subclass
 * builds its controls, fills SharedControls and passes them to attachSharedControls, which
 * installs redraw as the canvas painter and wires the mouse, scroll bars, zoom slider and arrows,
 * the Return key in the circle size field, the colour buttons and the menu items. The m_working
 * flag is shared state: adjustscrollbars sets it so that scroll value changes neither repaint nor
 * draw midway. The subclass renders through update(), finds points with Punktobject and supplies
 * the data set and the diagram model.
 */
#include "windows/graph/GraphWindow.h"

#include "data/NumberText.h"
#include "draw/Grafik.h"
#include "draw/Graphics.h"
#include "draw/daten.h"
#include "windows/common/MenuHost.h"
#include "windows/common/SystemBeep.h"
#include "windows/common/WindowFonts.h"
#include "windows/controls/AnchoredPanel.h"
#include "windows/controls/Farbbutton.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/controls/UpDownArrows.h"
#include "windows/output/DiaWindow.h"
#include "windows/output/PictureOutput.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>
#include <cstdlib>

namespace morvane {
namespace {

// Fills the canvas area that the picture does not cover.
constexpr Color marginGrey = RGB(240, 240, 240);
constexpr int colourButtonHeight = 20;
// The 16 colour buttons form two rows of eight.
constexpr int colourButtonsPerRow = 8;

// A sample with a name is known by it, the others by their number.
QString pointName(const Dataset* set, const datarow* row) {
    // With no row under the mouse the label is cleared.
    if (row == nullptr) {
        return {};
    }
    // Without a data set the name is empty, so the number is used.
    const std::string& name = set ? set->sampleName(set->positionOf(*row)) : std::string();
    // For example, an unnamed sample with anr 7 shows as "7".
    return name.empty() ? QString::number(row->anr) : QString::fromStdString(name);
}

} // namespace

GraphWindow::GraphWindow(const Frame& frame, QWidget* parent)
    : QMainWindow(parent), m_panel(new AnchoredPanel(frame.size, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(frame.title);
    m_panel->setObjectName("content");
    m_panel->setFont(WindowFonts::systemFont());
    m_panel->setMinimumSize(frame.minimum);
    m_panel->setMaximumSize(frame.maximum);
    // Keys reach the window unless the circle size field has the focus; a click on the canvas
    // or on free space takes the focus from the field.
    m_panel->setFocusPolicy(Qt::ClickFocus);
    setCentralWidget(m_panel);
    // Gives the panel the focus at the start, so that keys reach the window.
    m_panel->setFocus();

    MenuHost::attachTo(*this);
    // frame.size is the content area alone, so the menu bar's height is added to keep the layout
    // size; with no menu widget nothing is added.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(frame.size + QSize(0, menuHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the window on the primary screen's available area; with no primary screen the
        // window keeps its default position.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    m_panel->setResizedHandler([this] { Event_Resized(); });
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    if (mayClose(*this, dataset())) {
        event->accept();
    } else {
        event->ignore();
    }
}

QWidget* GraphWindow::content() const {
    return m_panel;
}

Farbbutton* GraphWindow::Farben(int index) const {
    // An index outside 0..15 gives nullptr rather than reading past the array.
    return index >= 0 && index < colourCount ? m_farben[static_cast<std::size_t>(index)] : nullptr;
}

void GraphWindow::attachSharedControls(const SharedControls& controls) {
    // Copies the control pointers; the widgets themselves stay children of the panel.
    m_controls = controls;
    m_controls.ausgabe->setPainter([this](Graphics& g) { redraw(g); });
    connect(m_controls.ausgabe, &GraphCanvas::MouseMove, this, &GraphWindow::ausgabe_MouseMove);
    connect(m_controls.ausgabe, &GraphCanvas::MouseDown, this, &GraphWindow::ausgabe_MouseDown);
    for (QScrollBar* bar : {m_controls.ScrollBarX, m_controls.ScrollBarY}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // adjustscrollbars sets maxima and values that can emit valueChanged; m_working stops
            // those from repainting midway.
            if (!m_working) {
                repaintCanvas();
            }
        });
    }
    connect(m_controls.FaktorSlider, &QSlider::valueChanged, this,
            &GraphWindow::FaktorSlider_ValueChanged);
    connect(m_controls.LittleArrows1, &UpDownArrows::Up, this,
            [this] { m_controls.FaktorSlider->setValue(m_controls.FaktorSlider->value() + 1); });
    connect(m_controls.LittleArrows1, &UpDownArrows::Down, this,
            [this] { m_controls.FaktorSlider->setValue(m_controls.FaktorSlider->value() - 1); });
    // Needed so that Return in the circle size field reaches eventFilter.
    m_controls.Kreisdicke->installEventFilter(this);

    // The buttons must exist before movefarben lays them out; the palette then starts visible.
    makeColourButtons();
    movefarben();
    m_farbenvisible = true;

    addMenuHandler("FileClose", [this] {
        close();
        return true;
    });
    addMenuHandler("ViewFarbpalette", [this] {
        _ViewFarbpalette_Action();
        return true;
    });
    addMenuHandler("FileSave2", [this] {
        _FileSave2_Action();
        return true;
    });
    addMenuHandler("FilePrint", [this] {
        _FilePrint_Action();
        return true;
    });
    addMenuHandler("EditCopyimage", [this] {
        _EditCopyimage_Action();
        return true;
    });
    addMenuHandler("EditCopyvectorimage", [this] {
        _EditCopyvectorimage_Action();
        return true;
    });
    addMenuHandler("ViewBildauferstenBildschirm", [this] {
        zeige(0);
        return true;
    });
    addMenuHandler("ViewBildaufzweitenBildschirm", [this] {
        zeige(1);
        return true;
    });
}

void GraphWindow::makeColourButtons() {
    for (int i = 0; i < colourCount; ++i) {
        auto* button = new Farbbutton(m_panel);
        button->setObjectName("Farben");
        button->setProperty("index", i);
        // Button 0 keeps the layout colour, black, which is also colour 0.
        button->setC(i == 0 ? Color{} : Grafik::GetFarbe(i));
        // A provisional box; movefarben sets the real geometry straight after.
        button->setGeometry(0, i < colourButtonsPerRow ? 0 : colourButtonHeight, 20,
                            colourButtonHeight);
        // Each button reports its own index, captured here.
        connect(button, &Farbbutton::MouseDown, this, [this, i] { Farben_MouseDown(i); });
        m_farben[static_cast<std::size_t>(i)] = button;
    }
    m_selected = 0;
    m_farben[0]->setSelected(true);
}

void GraphWindow::movefarben() {
    // Narrow windows would give no width at all; a sliver keeps every button there.
    const int w = std::max(1, m_controls.colourReference->x() / colourButtonsPerRow);
    // With colourReference at x 215, w is 26, and button 9 lands at (26, 20), because 9 % 8 = 1
    // and 9 / 8 = 1.
    for (int i = 0; i < colourCount; ++i) {
        m_farben[static_cast<std::size_t>(i)]->setGeometry(
            w * (i % colourButtonsPerRow), colourButtonHeight * (i / colourButtonsPerRow), w,
            colourButtonHeight);
    }
}

void GraphWindow::Farben_MouseDown(int index) {
    if (index < 0 || index >= colourCount) {
        return;
    }
    // The old button is cleared before the new one is set, so clicking the selected button leaves
    // it selected.
    m_farben[static_cast<std::size_t>(m_selected)]->setSelected(false);
    m_farben[static_cast<std::size_t>(m_selected)]->redraw();
    m_selected = index;
    m_farben[static_cast<std::size_t>(index)]->setSelected(true);
    m_farben[static_cast<std::size_t>(index)]->redraw();
}

void GraphWindow::_ViewFarbpalette_Action() {
    // enableMenuItems shows this state as the menu item's check mark.
    m_farbenvisible = !m_farbenvisible;
    for (Farbbutton* button : m_farben) {
        button->setVisible(m_farbenvisible);
    }
}

void GraphWindow::redraw(Graphics& g) {
    // Skips painting while adjustscrollbars is changing the bars.
    if (m_working) {
        return;
    }
    if (!m_bild) {
        g.setForeColor(Color{});
        g.DrawString("Out of memory!", 20, 20);
        return;
    }
    // The negative scroll values shift the picture so that its scrolled-to part starts at the
    // canvas origin.
    g.DrawPicture(*m_bild, -m_controls.ScrollBarX->value(), -m_controls.ScrollBarY->value());
    const int pictureWidth = m_bild->Width();
    const int pictureHeight = m_bild->Height();
    g.setForeColor(marginGrey);
    // Grey goes to the right of the picture and then across the whole width below it.
    g.FillRect(pictureWidth, 0, g.Width() - pictureWidth, pictureHeight);
    g.FillRect(0, pictureHeight, g.Width(), g.Height());
}

void GraphWindow::adjustscrollbars() {
    // While this is set, scroll value changes do not repaint and redraw does nothing.
    m_working = true;
    int maxX = 0;
    int maxY = 0;
    if (m_bild) {
        // For example, a picture 1200 wide in a 637-wide canvas gives a maximum of 563; a picture
        // smaller than the canvas gives 0, so it cannot be scrolled.
        maxX = std::max(0, m_bild->Width() - m_controls.ausgabe->width());
        maxY = std::max(0, m_bild->Height() - m_controls.ausgabe->height());
    }
    m_controls.ScrollBarX->setMaximum(maxX);
    m_controls.ScrollBarY->setMaximum(maxY);
    m_controls.ScrollBarX->setPageStep(m_controls.ausgabe->width());
    m_controls.ScrollBarY->setPageStep(m_controls.ausgabe->height());
    if ((QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0) {
        // With the Alt key held and a maximum of 563, the value becomes 281.
        m_controls.ScrollBarX->setValue(maxX / 2);
        m_controls.ScrollBarY->setValue(maxY / 2);
    }
    m_working = false;
}

QStringList GraphWindow::faceNames(const Dataset& set) {
    const auto joined = [](const std::string& first, const std::string& second,
                           const std::string& third) {
        return QString::fromStdString(first + " - " + second + " - " + third);
    };
    // The four ways to choose three of the components a, b, c and d.
    return {joined(set.a, set.b, set.c), joined(set.b, set.c, set.d), joined(set.a, set.c, set.d),
            joined(set.a, set.b, set.d)};
}

void GraphWindow::Event_Resized() {
    // Renders for the new canvas size, then widens the buttons, since colourReference has moved
    // with its right anchor.
    update();
    movefarben();
}

QSize GraphWindow::zoomedSize() const {
    // Integer division: a canvas 637 wide at faktor 150 gives 95550 / 100 = 955.
    return {m_controls.ausgabe->width() * m_faktor / 100,
            m_controls.ausgabe->height() * m_faktor / 100};
}

void GraphWindow::repaintCanvas() {
    m_controls.ausgabe->update();
}

QPoint GraphWindow::picturePosition(int x, int y) const {
    // With scroll values (100, 50), canvas position (10, 10) is picture position (110, 60).
    return {x + m_controls.ScrollBarX->value(), y + m_controls.ScrollBarY->value()};
}

bool GraphWindow::withinTolerance(int sx, int sy, int px, int py) {
    // The subtraction is done in long long so that extreme int values cannot overflow. The test is
    // strict: a difference of 4 hits and 5 misses.
    return std::llabs(static_cast<long long>(sx) - px) < hitTolerance &&
           std::llabs(static_cast<long long>(sy) - py) < hitTolerance;
}

void GraphWindow::ausgabe_MouseMove(int x, int y) {
    // Runs on every mouse move, so the label always names the current point or is empty.
    m_controls.punktname->setText(pointName(dataset(), Punktobject(x, y)));
}

void GraphWindow::ausgabe_MouseDown(int x, int y) {
    // With the palette hidden a click does nothing at all, not even a beep.
    if (!m_farbenvisible) {
        return;
    }
    datarow* row = Punktobject(x, y);
    if (!row) {
        SystemBeep::sound();
        return;
    }
    // Clicking a point that already has the selected colour leaves the data set unmarked and
    // nothing is redrawn.
    if (row->farbe != m_selected) {
        row->farbe = m_selected;
        if (Dataset* set = dataset()) {
            set->changed = 2;
        }
        recoloured();
    }
}

void GraphWindow::FaktorSlider_ValueChanged(int value) {
    // Re-renders only when the zoom really changed.
    if (value != m_faktor) {
        m_faktor = value;
        update();
    }
}

void GraphWindow::Kreisdicke_Return() {
    // The parsed number is saturated to the int32 range before use.
    const std::int32_t kreisdicke = NumberText::saturateToInt32(
        NumberText::parsePlainNumber(m_controls.Kreisdicke->text().toStdString()));
    setKreisdicke(kreisdicke);
    // Writes back the value actually used, so the field shows what took effect.
    m_controls.Kreisdicke->setText(QString::number(kreisdicke));
    update();
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controls.Kreisdicke && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Return or Enter in the circle size field is consumed; every other key and widget
        // goes on to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kreisdicke_Return();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void GraphWindow::enableMenuItems(MenuItems& items) {
    // Closing is always available; the picture items need a graphic.
    items.enable("FileClose");
    if (hasGraphic()) {
        for (const char* item : {"FilePrint", "FileSave2", "EditCopyimage", "EditCopyvectorimage",
                                 "ViewBildauferstenBildschirm"}) {
            items.enable(item);
        }
        items.setCaption("FileSave2", "Save graphic...");
        // The second screen item is offered only when a screen numbered 1 exists.
        if (DiaWindow::screenNumbered(1) != nullptr) {
            items.enable("ViewBildaufzweitenBildschirm");
        }
    }
    items.enable("ViewFarbpalette");
    // The check mark follows whether the palette is shown.
    items.setChecked("ViewFarbpalette", m_farbenvisible);
}

void GraphWindow::_FileSave2_Action() {
    gemeinsames::savepicture(&model());
}

void GraphWindow::_FilePrint_Action() {
    gemeinsames::printgraph(&model());
}

void GraphWindow::_EditCopyimage_Action() {
    gemeinsames::copyBitmap(m_bild.get());
}

void GraphWindow::_EditCopyvectorimage_Action() {
    // The vector copy has the size of the zoomed picture.
    const QSize size = zoomedSize();
    gemeinsames::reportVectorCopy(this, copyVectorImage(size.width(), size.height()));
}

void GraphWindow::zeige(int screen) {
    QScreen* target = DiaWindow::screenNumbered(screen);
    // Without that screen nothing is shown.
    if (target == nullptr) {
        return;
    }
    const QSize size = target->geometry().size();
    // Renders a fresh picture at the target screen's full size, independent of the picture in the
    // canvas.
    std::unique_ptr<Picture> slide = model().makepicture(size.width(), size.height(), nullptr);
    DiaWindow::shared().zeige(std::move(slide), *target);
}

} // namespace morvane
