/*
 * Lays out child controls by their anchors. place() records each control with its design-size box
 * and anchor bits, and sets its geometry at once. resizeEvent() recomputes every recorded box
 * through boxFor() for the new size and then runs the resized handler. m_laidOutSize holds the
 * size of the last layout, so a resize to that same size does nothing. A first layout at the
 * design size therefore calls no handler.
 */
#include "windows/controls/AnchoredPanel.h"

#include <QResizeEvent>
#include <algorithm>

namespace morvane {

AnchoredPanel::AnchoredPanel(QSize designSize, QWidget* parent)
    : QWidget(parent), m_designSize(designSize), m_laidOutSize(designSize) {}

void AnchoredPanel::place(QWidget* control, QRect box, unsigned anchors) {
    m_placements.push_back({control, box, anchors});
    // Uses the size of the last layout, so a control placed after a resize gets its box for the
    // current size.
    control->setGeometry(boxFor(box, anchors, m_laidOutSize));
}

// Growth is the current size minus the design size. Example: design width 300 and current width
// 350 give grownX = 50. A left+right box of width 100 then becomes 150, and a right-only box at x
// 200 moves to 250. Stretched sizes never drop below 0.
QRect AnchoredPanel::boxFor(QRect designBox, unsigned anchors, QSize size) const {
    const int grownX = size.width() - m_designSize.width();
    const int grownY = size.height() - m_designSize.height();
    QRect box = designBox;
    if ((anchors & Anchor::Right) != 0) {
        if ((anchors & Anchor::Left) != 0) {
            box.setWidth(std::max(0, designBox.width() + grownX));
        } else {
            box.moveLeft(designBox.left() + grownX);
        }
    }
    if ((anchors & Anchor::Bottom) != 0) {
        if ((anchors & Anchor::Top) != 0) {
            box.setHeight(std::max(0, designBox.height() + grownY));
        } else {
            box.moveTop(designBox.top() + grownY);
        }
    }
    return box;
}

void AnchoredPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() == m_laidOutSize) {
        return;
    }
    m_laidOutSize = size();
    for (const Placement& placement : m_placements) {
        placement.control->setGeometry(boxFor(placement.box, placement.anchors, m_laidOutSize));
    }
    if (m_resized) {
        m_resized();
    }
}

} // namespace morvane
