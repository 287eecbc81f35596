/*
 * Builds the fixed-size modal dialog that shows rendering progress and turns every cancel request
 * into a single cancelled() signal. The button, Escape and the close box all reach reject(),
 * because QDialog routes Escape and close events there. reject() does not close the dialog: it
 * disables the button, shows the stopping text and emits once, and later calls do nothing. Closing
 * the dialog is left to whoever ends the rendering.
 */
#include "windows/movie/Waitdialog.h"

#include "windows/common/WindowFonts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace morvane {

Waitdialog::Waitdialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_bar(new QProgressBar(this)), m_zeit(new QLabel(this)), m_cancel(new QPushButton(this)) {
    setObjectName("Waitdialog");
    setWindowTitle(QString());
    setFont(WindowFonts::systemFont());
    setModal(true);
    // The classic 300 x 80 with a row for the button below.
    setFixedSize(300, 116);
    auto* text = new QLabel("Film wird gerendert...", this);
    text->setObjectName("StaticText1");
    text->setGeometry(20, 14, 260, 20);
    m_bar->setObjectName("bar");
    m_bar->setGeometry(20, 46, 260, 12);
    // A range of 0 to 0 shows a busy indicator until the caller sets a real range.
    m_bar->setRange(0, 0);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_zeit->setObjectName("zeit");
    m_zeit->setGeometry(20, 59, 260, 20);
    m_zeit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cancel->setObjectName("cancel");
    m_cancel->setText("Abbrechen");
    m_cancel->setGeometry(180, 84, 100, 24);
    connect(m_cancel, &QPushButton::clicked, this, &Waitdialog::reject);
}

// Deliberately skips QDialog::reject(), so the dialog stays open until the rendering has stopped.
void Waitdialog::reject() {
    if (m_cancelRequested) {
        return;
    }
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    m_zeit->setText("wird abgebrochen...");
    emit cancelled();
}

} // namespace morvane
