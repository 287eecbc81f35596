/*
 * Lets the user pick a codec among those the given container offers and a quality from 0 to 100,
 * starting from the current settings. The codec box stores each codec's enum value as item data,
 * which settings() reads back. codecChanged enables the quality slider and its label only for
 * codecs that use quality. SelectCompressionSettings runs the dialog modally and returns the
 * settings only on OK.
 */
#include "windows/movie/CompressionDialog.h"

#include "windows/common/WindowFonts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace morvane {

CompressionDialog::CompressionDialog(QWidget* parent, movie::Container container,
                                     const movie::CompressionSettings& current)
    : QDialog(parent), m_container(container) {
    setObjectName("CompressionDialog");
    setWindowTitle("Kompression");
    setFont(WindowFonts::systemFont());
    auto* form = new QFormLayout;
    m_codec = new QComboBox(this);
    m_codec->setObjectName("codec");
    for (const movie::Codec codec : movie::codecsFor(container)) {
        m_codec->addItem(
            QString::fromUtf8(movie::codecInfo(codec).title.data(),
                              static_cast<qsizetype>(movie::codecInfo(codec).title.size())),
            static_cast<int>(codec));
    }
    const int chosen = m_codec->findData(static_cast<int>(current.codec));
    // findData returns -1 when the current codec is not offered for this container, and the first
    // codec is then chosen.
    m_codec->setCurrentIndex(std::max(0, chosen));
    form->addRow("Codec:", m_codec);

    m_quality = new QSlider(Qt::Horizontal, this);
    m_quality->setObjectName("quality");
    m_quality->setRange(0, 100);
    m_quality->setValue(std::clamp(current.quality, 0, 100));
    m_qualityText = new QLabel(this);
    m_qualityText->setObjectName("qualityText");
    // Wide enough for "100", so the label keeps its width and the slider does not shift as the
    // value grows.
    m_qualityText->setMinimumWidth(m_qualityText->fontMetrics().horizontalAdvance("100") + 4);
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(m_quality, 1);
    qualityRow->addWidget(m_qualityText);
    form->addRow(QString::fromUtf8("Qualität:"), qualityRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
    buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(m_codec, &QComboBox::currentIndexChanged, this, &CompressionDialog::codecChanged);
    connect(m_quality, &QSlider::valueChanged, this,
            [this](int value) { m_qualityText->setText(QString::number(value)); });
    // Set once by hand: the slider's value and the codec were set before their signals were
    // connected, so neither handler has run for the initial state.
    m_qualityText->setText(QString::number(m_quality->value()));
    codecChanged();
    setMinimumWidth(320);
}

movie::CompressionSettings CompressionDialog::settings() const {
    return {static_cast<movie::Codec>(m_codec->currentData().toInt()), m_quality->value()};
}

// Reads the codec through settings(), that is, from the selected item's data. The slider keeps its
// value while disabled, and settings() still returns it.
void CompressionDialog::codecChanged() {
    // Lossless and palette codecs have no quality to choose.
    const bool hasQuality = movie::codecInfo(settings().codec).usesQuality;
    m_quality->setEnabled(hasQuality);
    m_qualityText->setEnabled(hasQuality);
}

std::optional<movie::CompressionSettings>
SelectCompressionSettings(QWidget* parent, movie::Container container,
                          const movie::CompressionSettings& current) {
    CompressionDialog dialog(parent, container, current);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Read before returning, while the stack-allocated dialog still exists.
    return dialog.settings();
}

} // namespace morvane
