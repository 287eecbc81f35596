#pragma once

#include "tables/Sheet.h"

#include <QAbstractTableModel>
#include <vector>

namespace morvane {

// The first rows of a sheet for the import dialog's preview: the column names as headings,
// then the data rows as text (line breaks in cells shown as blanks). Columns that feed a
// component are tinted and their heading says which.
class SheetPreviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int previewRows = 200;

    explicit SheetPreviewModel(QObject* parent = nullptr);

    // The sheet must outlive the model or the next setSheet.
    void setSheet(const Sheet* sheet, std::vector<std::string> names);
    // For every column, the components (letters) it feeds, e.g. "A" or "CD"; empty for none.
    void setUses(std::vector<QString> uses);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Sheet* m_sheet = nullptr;
    std::vector<std::string> m_names;
    std::vector<QString> m_uses;
};

} // namespace morvane
