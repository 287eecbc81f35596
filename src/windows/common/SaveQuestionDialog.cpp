/*
 * Builds the save question as a fixed 350 by 120 window with absolutely placed widgets: a warning
 * icon, the question text and three buttons. Each button ends the dialog with its own Result
 * through done. The fixed geometry relies on the pixel-sized system font.
 */
#include "windows/common/SaveQuestionDialog.h"

#include "windows/common/WindowFonts.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace morvane {

SaveQuestionDialog::SaveQuestionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("SaveQuestionDialog");
    setWindowTitle("Sichern?");
    setModal(true);
    setFixedSize(350, 120);
    // A 12-pixel font, so the texts fit their fixed boxes.
    setFont(WindowFonts::systemFont(12));

    auto* canvas = new QLabel(this);
    canvas->setObjectName("Canvas1");
    canvas->setGeometry(20, 14, 32, 32);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Takes the current style's warning icon at 32×32, the size of its label box.
    canvas->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(32, 32));

    auto* text = new QLabel(
        QString::fromUtf8("Sie haben die Daten geändert. Wollen Sie die Änderungen sichern?"),
        this);
    text->setObjectName("StaticText1");
    text->setGeometry(64, 14, 216, 40);
    // Wraps the question within the 216 pixel wide box.
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Left to right the buttons are Abbrechen, Nicht sichern, Sichern.
    CancelButton = addButton("Abbrechen", {20, 80, 90, 20}, Cancel);
    CancelButton->setObjectName("CancelButton");
    DontButton = addButton("Nicht sichern", {125, 80, 100, 20}, DontSave);
    DontButton->setObjectName("DontButton");
    SaveButton = addButton("Sichern", {240, 80, 90, 20}, Save);
    SaveButton->setObjectName("SaveButton");
    // Return always means "Sichern", whichever button has the focus; Escape reaches
    // QDialog::reject(), whose result 0 is that of "Abbrechen".
    SaveButton->setDefault(true);
    SaveButton->setFocus();
}

QPushButton* SaveQuestionDialog::addButton(const QString& caption, const QRect& box, int result) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(box);
    // Without auto-default, a focused button does not take Return away from Sichern.
    button->setAutoDefault(false);
    // Each lambda keeps its own result; done makes exec() return it.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

} // namespace morvane
