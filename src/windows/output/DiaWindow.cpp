/*
 * Keeps one top-level slide window, reachable through a static QPointer: shared() creates it on
 * demand, existing() only looks, and discard() deletes it. Because the window deletes itself on
 * close, the pointer clears itself and the next shared() builds a fresh one. zeige() stores the
 * picture, moves the native window to the chosen screen, sizes it to that screen and shows it. The
 * canvas paints the picture at the top left, or a notice when there is none, and resizeEvent()
 * keeps the canvas covering the whole window.
 */
#include "windows/output/DiaWindow.h"

#include "draw/Graphics.h"
#include "windows/common/WindowFonts.h"
#include "windows/controls/GraphCanvas.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace morvane {
namespace {

QPointer<DiaWindow>& sharedWindow() {
    // QPointer becomes null by itself when the window is deleted, so a dangling pointer is never
    // handed out.
    static QPointer<DiaWindow> window;
    return window;
}

} // namespace

DiaWindow::DiaWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_canvas(new GraphCanvas(this)), m_hint(new QLabel(hint, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("DiaWindow");
    setWindowTitle(title);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(300, 300);
    m_canvas->setObjectName("Canvas1");
    m_canvas->setPainter([this](Graphics& g) {
        if (m_picture) {
            g.DrawPicture(*m_picture, 0, 0);
        } else {
            // As the graph windows say it; below the hint, which covers the top-left corner.
            g.setForeColor(Color{});
            g.DrawString("Out of memory!", 20, 50);
        }
    });
    m_canvas->setGeometry(rect());
    m_hint->setObjectName("StaticText1");
    m_hint->setFont(WindowFonts::systemFont());
    m_hint->setGeometry(10, 10, 200, 20);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hint->setAutoFillBackground(true); // opaque over the picture
    QPalette paper = m_hint->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    m_hint->setPalette(paper);
}

DiaWindow& DiaWindow::shared() {
    QPointer<DiaWindow>& window = sharedWindow();
    if (!window) {
        window = new DiaWindow();
    }
    return *window;
}

DiaWindow* DiaWindow::existing() {
    return sharedWindow().data();
}

void DiaWindow::discard() {
    // Deleting null does nothing, so discard() is harmless when no window exists.
    delete sharedWindow().data();
}

QScreen* DiaWindow::screenNumbered(int number) {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (number == 0) {
        return primary;
    }
    if (number == 1) {
        // The first non-primary screen in the screens() order counts as screen 1.
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen != primary) {
                return screen;
            }
        }
    }
    return nullptr;
}

void DiaWindow::zeige(std::unique_ptr<Picture> picture, QScreen& screen) {
    m_picture = std::move(picture);
    if (isFullScreen()) {
        showNormal(); // leaves full screen, so that the window can move to another screen
    }
    if (windowHandle() == nullptr) {
        // The native window must exist before its screen can be set.
        create();
    }
    windowHandle()->setScreen(&screen);
    // Covering the screen's whole geometry matches the picture, which was made at exactly that
    // screen's size.
    setGeometry(screen.geometry());
#ifdef Q_OS_MACOS
    show(); // a full-screen window would get a desktop space of its own
#else
    showFullScreen();
#endif
    raise();
    activateWindow();
    m_canvas->update();
}

void DiaWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_canvas->setGeometry(rect());
}

void DiaWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
    }
    // Never taken as handled: every key goes on to the window's parent handling.
    QWidget::keyPressEvent(event);
}

} // namespace morvane
