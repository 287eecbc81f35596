#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace morvane {

// The modal progress dialog of a movie rendering: "Film wird gerendert...", the bar of frames
// done, the time still to go in `zeit`, and "Abbrechen". Cancelling (the button, Escape or the
// close box) only asks for the stop; the dialog closes when the rendering has ended.
class Waitdialog : public QDialog {
    Q_OBJECT

public:
    explicit Waitdialog(QWidget* parent = nullptr);

    QProgressBar* bar() const { return m_bar; }
    QLabel* zeit() const { return m_zeit; }
    bool cancelRequested() const { return m_cancelRequested; }

    void reject() override;

signals:
    void cancelled();

private:
    QProgressBar* m_bar;
    QLabel* m_zeit;
    QPushButton* m_cancel;
    bool m_cancelRequested = false;
};

} // namespace morvane
