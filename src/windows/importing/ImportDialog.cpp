/*
 * Dialog for importing a table: it previews a sheet and lets the user map columns to four
 * component expressions A to D, choose a sample number column, a colour source with per-class
 * colours, how empty cells count, and the decimal separator. Each change schedules evaluate after
 * a short pause, or runs it at once through evaluateNow. evaluate runs TableImport::run with false
 * on the current settings and uses its counts to update the summary, the OK button, the marks in
 * the expressions and preview, and the class buttons. readFully reads the whole file on a
 * background thread; while m_reader is set OK stays disabled and accept refuses, and takeFullTable
 * swaps the full table in afterwards. accept runs the import, keeps the dataset and closes the
 * dialog.
 */
#include "windows/importing/ImportDialog.h"

#include "draw/Grafik.h"
#include "tables/TableColumns.h"
#include "tables/TableFile.h"
#include "windows/importing/ImportSummary.h"
#include "windows/importing/SheetPreviewModel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <set>

namespace morvane {
namespace {

// Marks written into the preview for the columns each expression uses.
constexpr std::array<const char*, 4> letters{"A", "B", "C", "D"};
// Class buttons are laid out three to a grid row.
constexpr int classColumns = 3;
// A change is evaluated after this pause, so typing a long expression stays fluent even when
// the table has a million rows.
constexpr int evaluationDelayMs = 150;

// A 16 x 16 icon in the palette colour with a grey border along its outermost pixels.
QIcon swatch(int colour) {
    QPixmap pixmap(16, 16);
    const Color c = Grafik::GetFarbe(colour);
    pixmap.fill(QColor(c.red(), c.green(), c.blue()));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

ImportDialog::ImportDialog(Table table, QWidget* parent)
    : QDialog(parent), m_table(std::move(table)) {
    setObjectName("ImportDialog");
    setWindowTitle(QString::fromUtf8("Tabelle importieren – %1").arg(text(m_table.name)));
    m_timer = new QTimer(this);
    // A single-shot timer that every change restarts, so evaluate runs once, 150 ms after the last
    // change.
    m_timer->setSingleShot(true);
    m_timer->setInterval(evaluationDelayMs);
    connect(m_timer, &QTimer::timeout, this, &ImportDialog::evaluate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSourceRow());
    m_model = new SheetPreviewModel(this);
    m_preview = new QTableView(this);
    m_preview->setObjectName("Vorschau");
    m_preview->setModel(m_model);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setWordWrap(false);
    m_preview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font height plus 4 pixels.
    m_preview->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_preview->horizontalHeader()->setDefaultSectionSize(90);
    m_preview->horizontalHeader()->setMaximumSectionSize(260);
    m_preview->setMinimumHeight(160);
    layout->addWidget(m_preview, 1);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(makeComponents(), 3);
    settingsRow->addWidget(makeNumberAndColour(), 2);
    layout->addLayout(settingsRow);

    m_summary = new QLabel(this);
    m_summary->setObjectName("Zusammenfassung");
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setMinimumHeight(fontMetrics().height() * 3);
    layout->addWidget(m_summary);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText("Importieren");
    m_buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ImportDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ImportDialog::reject);
    layout->addWidget(m_buttons);

    for (const Sheet& sheet : m_table.sheets) {
        m_sheet->addItem(text(sheet.name));
    }
    // With only one sheet there is nothing to choose, so the chooser is disabled.
    m_sheet->setEnabled(m_table.sheets.size() > 1);
    // Also proposes components and runs the first evaluation.
    showSheet(0);
    connectChanges();
    resize(1000, 700);
}

ImportDialog::~ImportDialog() {
    // Waits for the reader, so that its thread cannot write m_fullTable after the dialog is gone.
    if (m_reader) {
        m_reader->wait();
    }
}

void ImportDialog::readFully(const std::filesystem::path& path) {
    // Only one full read runs at a time; later calls are ignored.
    if (m_reader) {
        return;
    }
    // The thread only writes m_fullTable; the dialog reads it only in takeFullTable, after the
    // thread has finished.
    m_reader = QThread::create([this, path] { m_fullTable = TableFile::read(path); });
    m_reader->setParent(this);
    connect(m_reader, &QThread::finished, this, &ImportDialog::takeFullTable);
    m_reader->start();
    // With m_reader set, this shows the reading message and disables OK.
    evaluateNow();
}

void ImportDialog::takeFullTable() {
    // deleteLater is used because this runs from the thread's finished signal; clearing m_reader
    // marks the read as done, so evaluate can enable OK again.
    m_reader->deleteLater();
    m_reader = nullptr;
    // A missing or failed result leaves OK disabled and shows the error text.
    if (!m_fullTable || !*m_fullTable) {
        m_summary->setText(QString::fromUtf8("Die Tabelle kann nicht ganz gelesen werden: %1")
                               .arg(m_fullTable ? text(m_fullTable->error) : QString()));
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }
    // The full table replaces the preview, and the sheet chosen in the combo stays the current
    // one.
    m_table = std::move(m_fullTable->table);
    m_fullTable.reset();
    // Rows further down may be wider than the preview's.
    m_columnNames = TableColumns::names(currentSheet());
    // The model must be given the sheet again, since it now lives in the moved-in table.
    m_model->setSheet(&currentSheet(), m_columnNames);
    fillColumnChoices();
    evaluateNow();
    m_preview->resizeColumnsToContents();
}

const Sheet& ImportDialog::currentSheet() const {
    // A negative combo index, as with no current item, becomes 0; an index past the end becomes
    // the last sheet.
    const auto index = static_cast<std::size_t>(std::max(0, m_sheet->currentIndex()));
    return m_table.sheets[std::min(index, m_table.sheets.size() - 1)];
}

void ImportDialog::showSheet(int index) {
    // The sheet shown is the combo's current one; the index only validates the call.
    if (index < 0 || static_cast<std::size_t>(index) >= m_table.sheets.size()) {
        return;
    }
    const Sheet& sheet = currentSheet();
    m_columnNames = TableColumns::names(sheet);
    m_model->setSheet(&sheet, m_columnNames);
    fillColumnChoices();
    {
        // Blocked so that the detected separator does not schedule an evaluation; one runs at the
        // end anyway.
        const QSignalBlocker blockDecimal(m_decimal);
        m_decimal->setCurrentIndex(CellNumber::detect(sheet) == CellNumber::Decimal::Comma ? 1 : 0);
    }
    // Class colours chosen on another sheet no longer apply.
    m_classColours.clear();
    proposeComponents();
    evaluateNow();
    m_preview->resizeColumnsToContents();
}

// Keeps the chosen columns where the names stay the same (the whole table after its preview).
void ImportDialog::fillColumnChoices() {
    // Blocked so that clearing and refilling the combos fires no change handling.
    const QSignalBlocker blockNumber(m_numberColumn);
    const QSignalBlocker blockColour(m_colourColumn);
    const QString number = m_numberColumn->currentText();
    const QString colour = m_colourColumn->currentText();
    m_numberColumn->clear();
    // The number combo starts with this entry, so its column entries are shifted by one; the
    // colour combo has no such entry.
    m_numberColumn->addItem("laufende Nummer");
    m_colourColumn->clear();
    for (const std::string& name : m_columnNames) {
        m_numberColumn->addItem(text(name));
        m_colourColumn->addItem(text(name));
    }
    // A name that is gone gives -1 from findText, which falls back to the first entry.
    m_numberColumn->setCurrentIndex(std::max(0, m_numberColumn->findText(number)));
    m_colourColumn->setCurrentIndex(std::max(0, m_colourColumn->findText(colour)));
}

namespace {

// A column of whole numbers that only grow (1, 2, 3 ... or 101, 102 ...) numbers the samples;
// it is no component.
bool isRunningNumber(const Sheet& sheet, std::size_t column, CellNumber::Decimal decimal) {
    // Starting at minus infinity, any first value counts as growing.
    double previous = -std::numeric_limits<double>::infinity();
    // Row 0 is the header.
    for (std::size_t row = 1; row < sheet.rowCount(); ++row) {
        const std::optional<double> value = CellNumber::parse(sheet.cell(row, column), decimal);
        // An empty or non-numeric cell, a fraction, or a value not strictly above the one before
        // ends the run.
        if (!value || *value != std::floor(*value) || *value <= previous) {
            return false;
        }
        previous = *value;
    }
    // At least two data rows are needed: a header plus a single row never counts as a running
    // number.
    return sheet.rowCount() > 2;
}

} // namespace

// The first four columns that hold mostly numbers, so that a table with its oxides first is
// ready at once; the user changes what does not fit.
void ImportDialog::proposeComponents() {
    const Sheet& sheet = currentSheet();
    const auto decimal =
        m_decimal->currentIndex() == 1 ? CellNumber::Decimal::Comma : CellNumber::Decimal::Point;
    // An empty or header-only sheet has no data rows, so nothing is proposed.
    const std::size_t dataRows = sheet.rowCount() > 0 ? sheet.rowCount() - 1 : 0;
    std::vector<std::string> chosen;
    for (std::size_t column = 0; column < m_columnNames.size() && chosen.size() < 4; ++column) {
        // More than half the data rows must be numbers: with 10 rows, at least 6.
        if (dataRows > 0 && TableColumns::numberCount(sheet, column, decimal) * 2 > dataRows &&
            !isRunningNumber(sheet, column, decimal)) {
            const std::string& name = m_columnNames[column];
            // Names with operator characters, brackets or spaces, or starting with a digit, are
            // bracketed: "Fe2O3" stays plain, "2Fe" becomes "[2Fe]".
            const bool plain = name.find_first_of("+-*[] ") == std::string::npos &&
                               !(name[0] >= '0' && name[0] <= '9');
            chosen.push_back(plain ? name : "[" + name + "]");
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Each field is blocked so that setting its text schedules nothing.
        const QSignalBlocker block(m_expressions[i]);
        m_expressions[i]->setText(i < chosen.size() ? text(chosen[i]) : QString());
        // The name is cleared, and its placeholder shows what the name defaults to.
        m_names[i]->clear();
        m_names[i]->setPlaceholderText(i < chosen.size() ? text(chosen[i]) : "wie der Ausdruck");
    }
}

// Rock type, setting, phase: the first column of text that repeats its values, unless the user
// already chose one like that.
void ImportDialog::proposeClassColumn() {
    const Sheet& sheet = currentSheet();
    const std::size_t dataRows = sheet.rowCount() > 0 ? sheet.rowCount() - 1 : 0;
    const auto isClassColumn = [&](std::size_t column) {
        // A mostly numeric column is no class; this count always reads decimal points.
        if (TableColumns::numberCount(sheet, column, CellNumber::Decimal::Point) * 2 > dataRows) {
            return false;
        }
        std::set<std::string_view> values;
        for (std::size_t row = 1; row < sheet.rowCount(); ++row) {
            values.insert(sheet.cell(row, column));
        }
        // A class column needs at least two values that repeat on average: with 10 rows, 5
        // distinct values pass and 6 fail. An empty cell counts as a value.
        return values.size() > 1 && values.size() * 2 <= dataRows;
    };
    const int current = m_colourColumn->currentIndex();
    // A user's choice that qualifies is kept.
    if (current >= 0 && isClassColumn(static_cast<std::size_t>(current))) {
        return;
    }
    for (std::size_t column = 0; column < m_columnNames.size(); ++column) {
        if (isClassColumn(column)) {
            // The colour combo has no extra entry, so its index is the column index.
            m_colourColumn->setCurrentIndex(static_cast<int>(column));
            return;
        }
    }
}

TableImport::Settings ImportDialog::settings() const {
    TableImport::Settings result;
    for (std::size_t i = 0; i < 4; ++i) {
        // Names are trimmed; expressions are passed as typed.
        result.components[i] = {m_expressions[i]->text().toStdString(),
                                m_names[i]->text().trimmed().toStdString()};
    }
    // Index 0 is "laufende Nummer", which leaves numberColumn unset.
    if (m_numberColumn->currentIndex() > 0) {
        result.numberColumn = m_numberColumn->currentText().toStdString();
    }
    // The combo's entries must be in the order of ColourSource.
    result.colourSource = static_cast<TableImport::ColourSource>(m_colourSource->currentIndex());
    result.colourColumn = m_colourColumn->currentText().toStdString();
    result.classColours = m_classColours;
    result.emptyCells =
        m_zero->isChecked() ? TableImport::EmptyCells::Zero : TableImport::EmptyCells::Skip;
    result.decimal =
        m_decimal->currentIndex() == 1 ? CellNumber::Decimal::Comma : CellNumber::Decimal::Point;
    return result;
}

void ImportDialog::scheduleEvaluation() {
    // Restarting pushes a pending evaluation back, so rapid typing evaluates once.
    m_timer->start();
}

void ImportDialog::evaluateNow() {
    // Stopped so that an evaluation already scheduled does not run a second time.
    m_timer->stop();
    evaluate();
}

void ImportDialog::evaluate() {
    // Only the counts of this run are used; accept runs the import again for the dataset.
    m_counts = TableImport::run(currentSheet(), settings(), false);
    m_summary->setText(m_reader ? QString::fromUtf8("Die Tabelle wird gelesen; die Vorschau zeigt "
                                                    "ihre ersten Zeilen.")
                                : ImportSummary::rows(m_counts));
    // OK needs a finished read, no error, and at least one imported row.
    const bool usable = !m_reader && m_counts.error.empty() && m_counts.imported > 0;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(usable);
    markExpressions();
    showClasses();
}

void ImportDialog::markExpressions() {
    // One string per column holding the letters of the expressions that use it, such as "AC".
    std::vector<QString> uses(m_columnNames.size());
    for (std::size_t i = 0; i < 4; ++i) {
        const ComponentExpression parsed =
            ComponentExpression::parse(m_expressions[i]->text().toStdString(), m_columnNames);
        // An invalid expression turns pink and shows its error as a tooltip; a valid one is
        // cleared.
        m_expressions[i]->setStyleSheet(parsed.ok() ? QString()
                                                    : "QLineEdit { background: #ffd8d8; }");
        m_expressions[i]->setToolTip(parsed.ok() ? QString() : text(parsed.errorText()));
        for (const ComponentExpression::Term& term : parsed.terms()) {
            // An expression that uses a column twice adds its letter only once.
            if (!uses[term.column].contains(letters[i])) {
                uses[term.column] += letters[i];
            }
        }
    }
    m_model->setUses(std::move(uses));
}

void ImportDialog::showClasses() {
    // Class buttons exist only for the class colour source and without an error; otherwise the
    // labels stay empty and the buttons are removed.
    const bool classes =
        m_colourSource->currentIndex() == static_cast<int>(TableImport::ColourSource::Class) &&
        m_counts.error.empty();
    std::vector<QString> labels;
    if (classes) {
        for (const TableImport::ClassColour& entry : m_counts.classes) {
            labels.push_back(QString::fromUtf8("%1 (%2)").arg(text(entry.name)).arg(entry.rows));
        }
    }
    // Rebuild the buttons only when the classes changed; a new colour only repaints.
    bool same = labels.size() == m_classButtons.size();
    for (std::size_t i = 0; same && i < labels.size(); ++i) {
        same = m_classButtons[i]->text() == labels[i];
    }
    if (!same) {
        for (QToolButton* button : m_classButtons) {
            // Deleting a button also removes it from the grid and deletes its menu, which is its
            // child.
            delete button;
        }
        m_classButtons.clear();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            auto* button = new QToolButton(m_classArea);
            button->setText(labels[i]);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setPopupMode(QToolButton::InstantPopup);
            button->setAutoRaise(true);
            const QString name = text(m_counts.classes[i].name);
            auto* menu = new QMenu(button);
            // One menu entry for each of the 16 palette colours, 0 to 15.
            for (int colour = 0; colour <= 15; ++colour) {
                menu->addAction(swatch(colour), QString::fromUtf8("Farbe %1").arg(colour), this,
                                [this, name, colour] { chooseClassColour(name, colour); });
            }
            button->setMenu(menu);
            const int at = static_cast<int>(i);
            // Fills the grid row by row: button 4 goes to row 1, column 1.
            m_classGrid->addWidget(button, at / classColumns, at % classColumns);
            m_classButtons.push_back(button);
        }
    }
    for (std::size_t i = 0; i < m_classButtons.size(); ++i) {
        // The colour comes from the run, so both chosen and automatic colours show.
        const int colour = m_counts.classes[i].colour;
        m_classButtons[i]->setIcon(swatch(colour));
        m_classButtons[i]->setToolTip(QString::fromUtf8("%1: Farbe %2 – klicken zum Ändern")
                                          .arg(text(m_counts.classes[i].name))
                                          .arg(colour));
    }
    const QString note = classes ? ImportSummary::classes(m_counts) : QString();
    m_classNote->setText(note);
    // The note is hidden when it has nothing to say.
    m_classNote->setVisible(!note.isEmpty());
}

void ImportDialog::chooseClassColour(const QString& className, int colour) {
    // Keyed by class name, the choice survives button rebuilds until showSheet clears it, and it
    // is shown at once.
    m_classColours[className.toStdString()] = colour;
    evaluateNow();
}

void ImportDialog::accept() {
    // No import is made while the full table is still being read.
    if (m_reader) {
        return;
    }
    TableImport::Result result = TableImport::run(currentSheet(), settings());
    // A failed or empty import keeps the dialog open and shows the counts explaining why.
    if (!result.dataset || result.imported == 0) {
        m_counts = std::move(result);
        m_summary->setText(ImportSummary::rows(m_counts));
        return;
    }
    // The dataset is kept for the caller before the dialog closes as accepted.
    m_dataset = std::move(result.dataset);
    QDialog::accept();
}

QString ImportDialog::dataTitle() const {
    return text(m_table.name) + " (import)";
}

} // namespace morvane
