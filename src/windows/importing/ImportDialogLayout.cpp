// The import dialog's controls: the source row, the component fields, the sample number and
// colour choices, and the connections that evaluate the settings after every change.
#include "windows/importing/ImportDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <array>

namespace morvane {
namespace {

// Labels of the four components in row order, also used as object name suffixes, so component 0
// gets "AusdruckA" and "NameA".
constexpr std::array<const char*, 4> letters{"A", "B", "C", "D"};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

// Builds the top row: the table's name in bold with its description, then the sheet and decimal
// separator choices. The sheet choice starts empty; the decimal choice lists the point at index 0
// and the comma at 1.
QWidget* ImportDialog::makeSourceRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The bold markup makes the label render rich text, so name and description are HTML-escaped;
    // a name like "A<B" would otherwise be read as a tag.
    auto* source = new QLabel(
        QString::fromUtf8("<b>%1</b> – %2")
            .arg(text(m_table.name).toHtmlEscaped(), text(m_table.description).toHtmlEscaped()),
        row);
    source->setObjectName("Quelle");
    // Stretch 1 gives the source label the spare width and pushes the choices to the right.
    layout->addWidget(source, 1);
    layout->addWidget(new QLabel("Blatt:", row));
    m_sheet = new QComboBox(row);
    m_sheet->setObjectName("Blatt");
    m_sheet->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(m_sheet);
    layout->addSpacing(12);
    layout->addWidget(new QLabel("Dezimalzeichen:", row));
    m_decimal = new QComboBox(row);
    m_decimal->setObjectName("Dezimalzeichen");
    m_decimal->addItem("Punkt (1.5)");
    m_decimal->addItem("Komma (1,5)");
    layout->addWidget(m_decimal);
    return row;
}

// A hint in row 0 spans all four columns; rows 1 to 4 hold, per component, its letter, the
// expression field, "Name:" and the name field. Expressions stretch 3 to the names' 2.
QWidget* ImportDialog::makeComponents() {
    auto* box = new QGroupBox("Komponenten", this);
    auto* grid = new QGridLayout(box);
    auto* hint = new QLabel(QString::fromUtf8("Spalte oder Summe mit Faktoren, z. B. "
                                              "Na2O + K2O oder FeO + 0.8998*Fe2O3; "
                                              "Namen mit Zeichen in [ ]"),
                            box);
    hint->setWordWrap(true);
    grid->addWidget(hint, 0, 0, 1, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(new QLabel(letters[i], box), row, 0);
        m_expressions[i] = new QLineEdit(box);
        m_expressions[i]->setObjectName(QString("Ausdruck") + letters[i]);
        grid->addWidget(m_expressions[i], row, 1);
        grid->addWidget(new QLabel("Name:", box), row, 2);
        m_names[i] = new QLineEdit(box);
        m_names[i]->setObjectName(QString("Name") + letters[i]);
        // connectChanges replaces this placeholder with the trimmed expression as soon as one is
        // typed.
        m_names[i]->setPlaceholderText("wie der Ausdruck");
        grid->addWidget(m_names[i], row, 3);
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    return box;
}

QWidget* ImportDialog::makeNumberAndColour() {
    auto* box = new QGroupBox("Zeilen", this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("Probennummer:", box), 0, 0);
    m_numberColumn = new QComboBox(box);
    m_numberColumn->setObjectName("Probennummer");
    grid->addWidget(m_numberColumn, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Farbe:", box), 1, 0);
    m_colourSource = new QComboBox(box);
    m_colourSource->setObjectName("Farbquelle");
    // The order matters: connectChanges treats index 0 as no colour source and compares the index
    // with TableImport::ColourSource::Class cast to int.
    m_colourSource->addItem("keine (0)");
    m_colourSource->addItem("Spalte mit Farbnummern");
    m_colourSource->addItem("Klassen aus Spalte");
    grid->addWidget(m_colourSource, 1, 1);
    m_colourColumn = new QComboBox(box);
    m_colourColumn->setObjectName("Farbspalte");
    // Disabled to match the initial "keine"; the colour source handler enables it for any other
    // source.
    m_colourColumn->setEnabled(false);
    grid->addWidget(m_colourColumn, 1, 2);

    // Created without a parent; setWidget below gives it to the scroll area, which owns it from
    // then on.
    m_classArea = new QWidget;
    m_classGrid = new QGridLayout(m_classArea);
    m_classGrid->setContentsMargins(0, 0, 0, 0);
    m_classGrid->setSpacing(2);
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName("Klassen");
    scroll->setWidget(m_classArea);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(fontMetrics().height() * 5);
    grid->addWidget(scroll, 2, 0, 1, 3);
    m_classNote = new QLabel(box);
    m_classNote->setObjectName("Klassenhinweis");
    m_classNote->setWordWrap(true);
    m_classNote->hide();
    grid->addWidget(m_classNote, 3, 0, 1, 3);

    grid->addWidget(new QLabel(QString::fromUtf8("Leere oder nicht numerische Zelle in einer "
                                                 "Komponente:"),
                               box),
                    4, 0, 1, 3);
    m_skip = new QRadioButton(QString::fromUtf8("Zeile überspringen"), box);
    m_zero = new QRadioButton("als 0 lesen", box);
    // Skip is the default. The button group keeps both exclusive, so connecting only m_zero's
    // toggled signal catches every change: it fires whenever either button is chosen.
    m_skip->setChecked(true);
    auto* group = new QButtonGroup(box);
    group->addButton(m_skip);
    group->addButton(m_zero);
    grid->addWidget(m_skip, 5, 0, 1, 2);
    grid->addWidget(m_zero, 5, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return box;
}

// Sheet changes go to showSheet; the decimal, sample number and colour column choices, the
// expressions and the empty-cell choice only schedule an evaluation.
void ImportDialog::connectChanges() {
    connect(m_sheet, &QComboBox::currentIndexChanged, this, &ImportDialog::showSheet);
    for (QComboBox* combo : {m_decimal, m_numberColumn, m_colourColumn}) {
        connect(combo, &QComboBox::currentIndexChanged, this, &ImportDialog::scheduleEvaluation);
    }
    connect(m_colourSource, &QComboBox::currentIndexChanged, this, [this](int source) {
        // Any source but "keine" needs a column. For classes a class column is proposed first, so
        // the evaluation scheduled after it already sees that column.
        m_colourColumn->setEnabled(source != 0);
        if (source == static_cast<int>(TableImport::ColourSource::Class)) {
            proposeClassColumn();
        }
        scheduleEvaluation();
    });
    for (std::size_t i = 0; i < 4; ++i) {
        connect(m_expressions[i], &QLineEdit::textChanged, this, &ImportDialog::scheduleEvaluation);
        // Mirrors the trimmed expression into the name's placeholder: typing "Na2O + K2O" shows
        // that as the default name, and clearing it restores "wie der Ausdruck". Each lambda
        // captures its own i.
        connect(m_expressions[i], &QLineEdit::textChanged, this, [this, i](const QString& now) {
            m_names[i]->setPlaceholderText(now.trimmed().isEmpty() ? "wie der Ausdruck"
                                                                   : now.trimmed());
        });
    }
    connect(m_zero, &QRadioButton::toggled, this, &ImportDialog::scheduleEvaluation);
}

} // namespace morvane
