#pragma once

#include "draw/Picture.h"

#include <QWidget>
#include <memory>

class QLabel;
class QScreen;

namespace morvane {

class GraphCanvas;

// "Dia", the full-screen slide of a graph: one shared window, made on the first slide and
// reused by every graph window's slides, that covers a whole screen with a picture of exactly
// that screen's size (shown unscaled at the top left of `Canvas1`) and the hint
// "zurück mit der Taste "esc"." in the label `StaticText1` over its top-left corner. It has no
// menu bar. Escape hides it (the window and its picture stay until the next slide); its close
// box closes and deletes it, and the next slide makes it anew.
class DiaWindow : public QWidget {
    Q_OBJECT

public:
    static inline const QString title = "Dia";
    static inline const QString hint = QString::fromUtf8("zurück mit der Taste \"esc\".");

    // The shared window, made (hidden, 300 x 300) when there is none.
    static DiaWindow& shared();
    // The shared window if one exists.
    static DiaWindow* existing();
    // Deletes the shared window, e.g. when the program ends.
    static void discard();
    // Screen 0 is the main screen, screen 1 the first of the others; none for any other number
    // or when there is no such screen.
    static QScreen* screenNumbered(int number);

    // Replaces the slide by `picture`, places the window over the whole of `screen` and shows it
    // there (full screen where the platform has the notion).
    void zeige(std::unique_ptr<Picture> picture, QScreen& screen);

    // The slide shown; none before the first.
    const Picture* picture() const { return m_picture.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DiaWindow();

    std::unique_ptr<Picture> m_picture;
    GraphCanvas* m_canvas;
    QLabel* m_hint;
};

} // namespace morvane
