/*
 * Factory functions that create Qt controls as children of an AnchoredPanel and set them up. Each
 * one then passes its control to placed(), which sets the object name and registers the box and
 * anchors with the panel. The panel therefore moves or stretches the control on every resize.
 * Controls made with Anchor::None keep their design box at every size.
 */
#include "windows/controls/GraphControls.h"

#include "windows/controls/AnchoredPanel.h"
#include "windows/controls/UpDownArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

namespace morvane::GraphControls {
namespace {

// A template, so each factory gets back its own control type without a cast. place() gives the
// control its geometry for the panel's current size at once.
template <typename Control>
Control* placed(AnchoredPanel& panel, Control* control, const char* name, QRect box,
                unsigned anchors) {
    control->setObjectName(name);
    panel.place(control, box, anchors);
    return control;
}

} // namespace

QLabel* label(AnchoredPanel& panel, const char* name, const QString& text, QRect box,
              unsigned anchors, Qt::Alignment alignment) {
    auto* control = new QLabel(text, &panel);
    // Vertical centring is always added, so the caller supplies only the horizontal part of the
    // alignment.
    control->setAlignment(alignment | Qt::AlignVCenter);
    return placed(panel, control, name, box, anchors);
}

QSlider* slider(AnchoredPanel& panel, const char* name, QRect box, int minimum, int maximum,
                int value, int pageStep) {
    auto* control = new QSlider(Qt::Horizontal, &panel);
    control->setRange(minimum, maximum);
    control->setValue(value);
    control->setSingleStep(1);
    control->setPageStep(pageStep);
    control->setTracking(true);
    control->setFocusPolicy(Qt::NoFocus);
    return placed(panel, control, name, box, Anchor::None);
}

QScrollBar* scrollBar(AnchoredPanel& panel, const char* name, Qt::Orientation orientation,
                      QRect box, unsigned anchors) {
    auto* control = new QScrollBar(orientation, &panel);
    // A range of 0..0 leaves nothing to scroll until the owner sets a real range.
    control->setRange(0, 0);
    control->setValue(0);
    control->setSingleStep(1);
    control->setPageStep(20);
    control->setTracking(true);
    control->setFocusPolicy(Qt::NoFocus);
    return placed(panel, control, name, box, anchors);
}

UpDownArrows* arrows(AnchoredPanel& panel, const char* name, QRect box) {
    return placed(panel, new UpDownArrows(&panel), name, box, Anchor::None);
}

QCheckBox* checkBox(AnchoredPanel& panel, const char* name, const QString& text, QRect box) {
    auto* control = new QCheckBox(text, &panel);
    control->setChecked(true);
    control->setFocusPolicy(Qt::NoFocus);
    return placed(panel, control, name, box, Anchor::None);
}

QComboBox* popup(AnchoredPanel& panel, const char* name, const QStringList& items, QRect box,
                 unsigned anchors) {
    auto* control = new QComboBox(&panel);
    control->addItems(items);
    // An empty item list leaves no selection (-1), since index 0 would not exist.
    control->setCurrentIndex(items.isEmpty() ? -1 : 0);
    control->setFocusPolicy(Qt::NoFocus);
    return placed(panel, control, name, box, anchors);
}

QLineEdit* textField(AnchoredPanel& panel, const char* name, const QString& text, QRect box) {
    auto* control = new QLineEdit(text, &panel);
    control->setFrame(true);
    // StrongFocus lets both a click and Tab put the keyboard on this field.
    control->setFocusPolicy(Qt::StrongFocus);
    return placed(panel, control, name, box, Anchor::None);
}

} // namespace morvane::GraphControls
