// The controls of the 2D graph window at their boxes (pixels of the 790 x 510 content area).
#include "windows/controls/AnchoredPanel.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/controls/GraphControls.h"
#include "windows/graph/Ausgabe2D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

namespace morvane {
namespace {

using namespace GraphControls;

// Controls anchored to the top and right edges keep their distance from the right edge, so they
// follow it when the window is widened.
constexpr unsigned topRight = Anchor::Top | Anchor::Right;

} // namespace

// Builds every control at its box; the controls that GraphWindow drives (canvas, scroll bars, zoom
// text, arrows, slider, circle-size field, point-name label) are gathered in `shared` and handed
// over together at the end.
void Ausgabe2D::buildControls() {
    AnchoredPanel& area = panel();
    SharedControls shared;
    // Anchored left, right and bottom, the horizontal bar stretches with the width and stays under
    // the canvas, whose width of 625 it shares.
    shared.ScrollBarX = scrollBar(area, "ScrollBarX", Qt::Horizontal, {150, 494, 625, 16},
                                  Anchor::Left | Anchor::Right | Anchor::Bottom);
    shared.ausgabe = new GraphCanvas(&area);
    shared.ausgabe->setObjectName("ausgabe");
    // Anchor::All lets the canvas grow both ways; it spans x 150 to 775, where the vertical scroll
    // bar begins.
    area.place(shared.ausgabe, {150, 46, 625, 449}, Anchor::All);
    shared.colourReference =
        label(area, "StaticText6", "Projektion:", {496, 14, 93, 20}, topRight, Qt::AlignRight);
    // The layout's face names; newdata replaces them before the window is shown.
    m_PopupProjektion =
        popup(area, "PopupProjektion", {"ABC", "BCD", "CDA", "DAB"}, {601, 14, 162, 20}, topRight);

    label(area, "StaticText5", QString::fromUtf8("Vergrößerung:"), {20, 46, 120, 20}, Anchor::None);
    label(area, "StaticText7", "Faktor:", {20, 71, 66, 20}, Anchor::None);
    shared.faktorText =
        label(area, "Faktortext", "100%", {71, 71, 44, 20}, Anchor::None, Qt::AlignRight);
    shared.LittleArrows1 = arrows(area, "LittleArrows1", {127, 70, 13, 23});
    // The zoom runs 50 to 300 and starts at 100, matching the "100%" shown in Faktortext.
    shared.FaktorSlider = slider(area, "FaktorSlider", {20, 99, 120, 16}, 50, 300, 100, 120);
    shared.ScrollBarY = scrollBar(area, "ScrollBarY", Qt::Vertical, {775, 46, 16, 449},
                                  Anchor::Top | Anchor::Right | Anchor::Bottom);

    m_Checkraster = checkBox(area, "Checkraster", "Unterteilung", {20, 127, 118, 20});
    m_CheckText = checkBox(area, "CheckText", "Beschriftung", {20, 159, 118, 20});
    m_CheckRand = checkBox(area, "CheckRand", "Rand", {20, 191, 118, 20});
    m_CheckData = checkBox(area, "CheckData", "Datenpunkte", {20, 223, 118, 20});
    label(area, "StaticText1", "Kreisdicke:", {20, 256, 73, 20}, Anchor::None);
    // Starts at a circle size of 12.
    shared.Kreisdicke = textField(area, "Kreisdicke", "12", {105, 255, 33, 22});
    // Anchored left and bottom, the point-name label stays at the lower edge when the window grows
    // taller.
    shared.punktname =
        label(area, "punktname", " ", {20, 475, 118, 20}, Anchor::Left | Anchor::Bottom);

    // Called after all controls exist, so each shared pointer is set when it is attached.
    attachSharedControls(shared);
}

} // namespace morvane
