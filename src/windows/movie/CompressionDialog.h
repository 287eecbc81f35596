#pragma once

#include "movie/MovieFile.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QSlider;

namespace morvane {

// "Kompression": the codec a movie file of the given kind is written with (the kinds' codecs
// only) and a quality from 0 to 100 for the codecs that have one.
class CompressionDialog : public QDialog {
    Q_OBJECT

public:
    CompressionDialog(QWidget* parent, movie::Container container,
                      const movie::CompressionSettings& current);

    movie::CompressionSettings settings() const;

private:
    void codecChanged();

    movie::Container m_container;
    QComboBox* m_codec = nullptr;
    QSlider* m_quality = nullptr;
    QLabel* m_qualityText = nullptr;
};

// Shows the dialog modally; none when the user cancels.
std::optional<movie::CompressionSettings>
SelectCompressionSettings(QWidget* parent, movie::Container container,
                          const movie::CompressionSettings& current);

} // namespace morvane
