#pragma once

#include "tables/Table.h"
#include "tables/TableImport.h"

#include <QDialog>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QThread;
class QTimer;
class QToolButton;

namespace morvane {

class SheetPreviewModel;

// Turns a table (text or workbook) into a measurement data set: a preview of the first rows,
// the sheet, the decimal separator, the four components as expressions over the columns with
// names of their own, the sample number (running, or from a column), the colour (none, a column
// of colour indices, or a class column whose classes get colours the user may change) and what
// an empty or non-numeric component cell does. Before OK it says how many rows will be
// imported and how many skipped, and why.
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    explicit ImportDialog(Table table, QWidget* parent = nullptr);
    ~ImportDialog() override;

    // The table given was a preview of the file's first rows: reads the whole file in a worker
    // thread and takes it over when done. Until then the dialog shows the preview and cannot
    // import.
    void readFully(const std::filesystem::path& path);
    bool isReading() const { return m_reader != nullptr; }

    // The imported data set once the dialog was accepted; none before.
    const std::shared_ptr<Dataset>& dataset() const { return m_dataset; }
    // "<table name> (import)": the title of the data window that shows the result.
    QString dataTitle() const;

    // The settings as the controls show them now.
    TableImport::Settings settings() const;
    // The counts of the last evaluation (the summary shows them).
    const TableImport::Result& counts() const { return m_counts; }

    // Controls, by role, for tests and the screenshot tool.
    QComboBox* sheetChoice() const { return m_sheet; }
    QComboBox* decimalChoice() const { return m_decimal; }
    QLineEdit* expression(int component) const { return m_expressions[component]; }
    QLineEdit* componentName(int component) const { return m_names[component]; }
    QComboBox* numberColumn() const { return m_numberColumn; }
    QComboBox* colourSource() const { return m_colourSource; }
    QComboBox* colourColumn() const { return m_colourColumn; }
    QRadioButton* zeroForEmpty() const { return m_zero; }
    QLabel* summary() const { return m_summary; }
    QTableView* preview() const { return m_preview; }
    // The class buttons, in order of first appearance; picking a colour from one's menu
    // recolours that class.
    const std::vector<QToolButton*>& classButtons() const { return m_classButtons; }
    void chooseClassColour(const QString& className, int colour);

    // Evaluates now instead of after the short pause that follows every change.
    void evaluateNow();

    void accept() override;

private:
    QWidget* makeSourceRow();
    QWidget* makeComponents();
    QWidget* makeNumberAndColour();
    void connectChanges();
    void showSheet(int index);
    void takeFullTable();
    void fillColumnChoices();
    void proposeComponents();
    void proposeClassColumn();
    void scheduleEvaluation();
    void evaluate();
    void showClasses();
    void markExpressions();
    const Sheet& currentSheet() const;

    Table m_table;
    std::vector<std::string> m_columnNames;
    std::shared_ptr<Dataset> m_dataset;
    TableImport::Result m_counts;
    std::map<std::string, int> m_classColours;

    QComboBox* m_sheet = nullptr;
    QComboBox* m_decimal = nullptr;
    QTableView* m_preview = nullptr;
    SheetPreviewModel* m_model = nullptr;
    std::array<QLineEdit*, 4> m_expressions{};
    std::array<QLineEdit*, 4> m_names{};
    QComboBox* m_numberColumn = nullptr;
    QComboBox* m_colourSource = nullptr;
    QComboBox* m_colourColumn = nullptr;
    QRadioButton* m_skip = nullptr;
    QRadioButton* m_zero = nullptr;
    QWidget* m_classArea = nullptr;
    QGridLayout* m_classGrid = nullptr;
    std::vector<QToolButton*> m_classButtons;
    QLabel* m_classNote = nullptr;
    QLabel* m_summary = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QTimer* m_timer = nullptr;
    QThread* m_reader = nullptr;
    std::optional<TableReadResult> m_fullTable; // written by m_reader until it has finished
};

} // namespace morvane
