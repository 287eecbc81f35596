#pragma once

#include "movie/CameraPath.h"
#include "movie/Legend.h"
#include "movie/MovieFile.h"
#include "windows/movie/FilmedView.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace morvane {

class AnchoredPanel;
class ColorChooser;

// "Filmen": the movie palette of one 3D window. It collects key positions (the window's three
// slider angles) in `Liste`, holds the frame rate, the frames between keys, the size factor and
// the legend entries, shows the estimated length and the movie size, and renders the movie
// through its window. A floating tool window above its 3D window; closing it forgets it (the
// next "Filmen" makes a fresh one), closing the 3D window closes it.
class Filmpalette : public QWidget {
    Q_OBJECT

public:
    static inline const QString title = "Filmen";

    // A tool window above `window`, filming `view` (the same window).
    Filmpalette(QWidget* window, FilmedView* view);

    // The view filmed; none once its window is gone.
    FilmedView* fenster() const { return m_window ? m_view : nullptr; }

    // Appends the bound window's three slider angles as a key position, then update().
    void add();
    // Removes the selected key position (nothing when none is selected), then update().
    void remove();
    // The estimated movie length in `zeit`.
    void update();
    // The movie size for the bound window's canvas in `fb` and `fh`.
    void updatesize();
    // Collects the keys and settings, asks for the movie file and its compression, and renders
    // through the bound window; every outcome ends with the system beep except a cancelled
    // compression dialog.
    void render();

    std::vector<movie::KeyPosition> keys() const;
    // The size factor's divisor: 0.5 for "2:1", then 1 to 4.
    double divisor() const;
    bool legendShown() const;
    movie::Legend legend() const;
    // The size every frame is drawn at: the window's zoomed picture, doubled for "2:1".
    QSize pictureSize() const;
    // The track's frame size: the canvas divided by the divisor, truncated.
    QSize trackSize() const;

    QTreeWidget* Liste() const { return m_Liste; }
    ColorChooser* Farbe(int index) const { return m_Farbe.at(static_cast<std::size_t>(index)); }
    QLineEdit* Beschreibung(int index) const {
        return m_Beschreibung.at(static_cast<std::size_t>(index));
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildPunkte(AnchoredPanel& page);
    void buildOptionen(AnchoredPanel& page);
    void buildLegende(AnchoredPanel& page);
    void addLegendEntry(AnchoredPanel& page, int index);
    void connectControls();
    // Asks where to write the movie; an empty path when cancelled.
    QString askForMovieFile();
    void message(const QString& text, const QString& detail = {});

    QPointer<QWidget> m_window;
    FilmedView* m_view;
    movie::CompressionSettings m_compression;

    QTabWidget* m_TabPanel1 = nullptr;
    QPushButton* m_AddButton = nullptr;
    QPushButton* m_RemoveButton = nullptr;
    QPushButton* m_RenderButton = nullptr;
    QTreeWidget* m_Liste = nullptr;
    QLineEdit* m_fps = nullptr;
    QLineEdit* m_frames = nullptr;
    QLabel* m_zeit = nullptr;
    QComboBox* m_PopupSize = nullptr;
    QLabel* m_fb = nullptr;
    QLabel* m_fh = nullptr;
    QCheckBox* m_CheckLegende = nullptr;
    QComboBox* m_PopupPosition = nullptr;
    std::array<ColorChooser*, movie::legendEntries> m_Farbe{};
    std::array<QLineEdit*, movie::legendEntries> m_Beschreibung{};
};

} // namespace morvane
