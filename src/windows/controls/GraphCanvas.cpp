/*
 * A white-backed canvas that hands its painting to the Painter its window sets. It turns mouse
 * moves and presses into MouseMove and MouseDown signals in widget pixels. Until setPainter is
 * called, only the white background shows.
 */
#include "windows/controls/GraphCanvas.h"

#include "draw/qt/QtGraphics.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvane {

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Mouse tracking makes move events arrive even with no button held.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette blank = palette();
    blank.setColor(QPalette::Window, Qt::white);
    setPalette(blank);
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    if (!m_painter) {
        return;
    }
    QPainter painter(this);
    QtGraphics g(painter, width(), height());
    m_painter(g);
}

void GraphCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(at.x(), at.y());
}

void GraphCanvas::mousePressEvent(QMouseEvent* event) {
    // A press starts nothing beyond the window's reaction: no drag, no rotation.
    event->accept();
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

} // namespace morvane
