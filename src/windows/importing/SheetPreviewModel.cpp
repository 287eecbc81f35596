/*
 * Shows a sheet's leading rows in a table view. The sheet's first row is skipped as the heading
 * row, so each view row maps to the sheet row one below it. setSheet replaces sheet and names with
 * a model reset, while setUses only repaints headings and cell backgrounds.
 */
#include "windows/importing/SheetPreviewModel.h"

#include <QColor>

namespace morvane {

SheetPreviewModel::SheetPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void SheetPreviewModel::setSheet(const Sheet* sheet, std::vector<std::string> names) {
    beginResetModel();
    m_sheet = sheet;
    m_names = std::move(names);
    m_uses.assign(m_names.size(), QString());
    endResetModel();
}

void SheetPreviewModel::setUses(std::vector<QString> uses) {
    // Padded with empty strings or cut to the column count, then compared, so an unchanged list
    // causes no repaint.
    uses.resize(m_names.size());
    if (uses == m_uses) {
        return;
    }
    m_uses = std::move(uses);
    if (!m_names.empty()) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                             {Qt::BackgroundRole});
        }
    }
}

int SheetPreviewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_sheet || m_sheet->rowCount() < 2) {
        return 0;
    }
    // Row 0 holds the headings, so a sheet of 501 rows yields 200 preview rows (the cap) and one
    // of a single row yields none.
    return static_cast<int>(std::min<std::size_t>(m_sheet->rowCount() - 1, previewRows));
}

int SheetPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant SheetPreviewModel::data(const QModelIndex& index, int role) const {
    if (!m_sheet || !index.isValid()) {
        return {};
    }
    const auto column = static_cast<std::size_t>(index.column());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const std::string_view cell =
            m_sheet->cell(static_cast<std::size_t>(index.row()) + 1, column);
        QString text = QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
        // Tool tips keep the line breaks; only the displayed text puts a cell on one line.
        if (role == Qt::DisplayRole) {
            text.replace('\n', ' ');
        }
        return text;
    }
    if (role == Qt::BackgroundRole && column < m_uses.size() && !m_uses[column].isEmpty()) {
        return QColor(255, 244, 200);
    }
    return {};
}

QVariant SheetPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 2; // as the spreadsheet counts: the headings are row 1
    }
    const auto column = static_cast<std::size_t>(section);
    if (column >= m_names.size()) {
        return {};
    }
    const QString name = QString::fromStdString(m_names[column]);
    // For example, a column feeding components A and B is headed "Na2O → AB".
    return m_uses[column].isEmpty() ? name : name + QString::fromUtf8(" → ") + m_uses[column];
}

} // namespace morvane
