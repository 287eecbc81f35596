#pragma once

#include "draw/qt/PictureFile.h"

#include <QFileDialog>
#include <filesystem>
#include <optional>

namespace morvane {

// Where and how "Save graphic..." writes a graph: Qt's own file dialog (the same everywhere,
// and the platforms offer no picture export dialog of their own) with one name filter per
// picture format. Choosing a filter puts its suffix on the file name; a name that already ends
// in a known picture suffix decides the format itself, and a name without one gets the
// filter's. Starts in the folder of the last export of this session (the pictures folder at
// first) with the name "graph.png".
class PictureExportDialog : public QFileDialog {
    Q_OBJECT

public:
    struct Choice {
        std::filesystem::path file;
        PictureFormat format;
    };

    explicit PictureExportDialog(QWidget* parent = nullptr);

    // The filter text of a format, e.g. "PNG image (*.png)".
    static QString filterFor(PictureFormat format);

    // The file and format chosen, after the dialog was accepted.
    std::optional<Choice> choice() const;

    // Shows the dialog modally; none when it was cancelled.
    static std::optional<Choice> ask(QWidget* parent);

private:
    void formatChosen(const QString& filter);
    std::optional<PictureFormat> filterFormat(const QString& filter) const;
};

} // namespace morvane
