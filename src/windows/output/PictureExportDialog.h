#pragma once

#include "draw/qt/PictureFile.h"

#include <QFileDialog>
#include <filesystem>
#include <optional>

namespace morvane {

// Where and how "Save graphic..." writes a graph: Qt's own file dialog (the same everywhere,
// and the platforms offer no picture export dialog of their own) with one name filter per
// picture format this machine can write. Choosing a filter puts its suffix on the file name; a
// name that already ends in a writable picture suffix decides the format itself, another
// picture's suffix is replaced by the filter's, and a name without one gets the filter's, all
// before the dialog asks whether to replace an existing file. Starts in the folder of the last
// export of this session (the pictures folder at first) with the name "graph.png".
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

    // The name the dialog writes for a typed `name` and the chosen format: a writable picture
    // format's suffix stays (and decides the format), another picture's suffix, or one of a
    // format this machine cannot write, is replaced by the chosen format's, any other suffix gets
    // it appended; a bare name is left for the dialog's default suffix.
    static QString withFormatSuffix(const QString& name, PictureFormat format);

public slots:
    void accept() override;

private:
    // The writable format the name's suffix names; none for other names.
    static std::optional<PictureFormat> writableFormatFor(const QString& name);
    void formatChosen(const QString& filter);
    std::optional<PictureFormat> filterFormat(const QString& filter) const;
};

} // namespace morvane
