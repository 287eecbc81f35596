/*
 * Builds the about dialog by hand at fixed positions: a large title, a word-wrapped description
 * whose "%" is swapped for the German version date, and a default button that accepts the dialog.
 * description and versionDate are static, so the text can be had without a dialog.
 */
#include "app/SplashScreen.h"

#include "base/Version.h"
#include "windows/common/WindowFonts.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace morvane {

SplashScreen::SplashScreen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("SplashScreen");
    setModal(true);
    // Children are placed absolutely inside this size. The labels sit at x 20 with width 460, and
    // the button ends at 404 + 76 = 480, which leaves a 20-pixel margin on each side.
    setFixedSize(500, 350);
    setFont(WindowFonts::systemFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x99, 0x99, 0xFF));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    StaticText1 = new QLabel("Morvane", this);
    StaticText1->setObjectName("StaticText1");
    StaticText1->setGeometry(20, 14, 460, 40);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setFont(WindowFonts::systemFont(24));

    StaticText2 = new QLabel(description(), this);
    StaticText2->setObjectName("StaticText2");
    StaticText2->setGeometry(20, 66, 460, 189);
    StaticText2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText2->setWordWrap(true);
    // Must follow the label's creation, as it reads the label's text back and replaces the
    // placeholder in it.
    StaticText2_Open();

    PushButton1 = new QPushButton("Weiter", this);
    PushButton1->setObjectName("PushButton1");
    PushButton1->setGeometry(404, 310, 76, 20);
    PushButton1->setDefault(true);
    PushButton1->setFocus();
    // Escape reaches QDialog::reject(), which closes the box just as the button does.
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::accept);
}

QString SplashScreen::description() {
    return QStringList{
        QString::fromUtf8("Projektion von Messdaten in ein drehbares Tetraeder (3D) und auf die "
                          "4 Tetraederflächen (2D)"),
        "",
        "Messdaten im Textformat",
        "\"Nummer - Wert 1- Wert 2 - Wert 3 - Wert 4 - Farbe\"",
        "Trennzeichen: Tabulator; Dezimalstellen: Komma; Farbe als Zahlen 0-15. Messwerte "
        "selbst normierend.",
        "",
        "Version: %",
        "",
        "Idee und Geowissenschaften: Brisolt",
        "Programmierung: Tarnewik",
    }
        .join('\n');
}

QString SplashScreen::versionDate() {
    return QString::fromStdString(version::germanDate(version::date()));
}

void SplashScreen::StaticText2_Open() {
    // QString::replace swaps every '%'; the description holds one, after "Version: ".
    StaticText2->setText(StaticText2->text().replace('%', versionDate()));
}

} // namespace morvane
