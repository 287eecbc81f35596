/*
 * Serves a snapshot of a Dataset to a table view. rebuild() copies each row's components, anr and
 * farbe into m_rows, and copies the class and sample names, all inside a model reset so views drop
 * their old indexes. data() formats a cell only when asked: it rebuilds a datarow and runs calc(),
 * so the derived columns come from the copied values. The m_columns number columns come first,
 * changed by setVisibleColumns, followed by two name columns when the set has names. Headings are
 * kept for all number columns, even hidden ones.
 */
#include "windows/data/DataListModel.h"

#include "data/DataListColumns.h"

#include <algorithm>

namespace morvane {

DataListModel::DataListModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_columns(DataListColumns::rawColumnCount), m_headings{"Anr", "A",     "B",    "C",
                                                             "D",   "Farbe", "nA",   "nB",
                                                             "nC",  "nD",    "Summe"} {}

void DataListModel::rebuild(const Dataset* data) {
    beginResetModel();
    m_rows.clear();
    // A null set or a negative anzahl() counts as no rows.
    const int count = data ? std::max(data->anzahl(), 0) : 0;
    // The memory of the last copy is used again unless it is far more than needed now.
    const auto needed = static_cast<std::size_t>(count);
    // Example: capacity 1000 with 300 rows needed gives 500 > 300, so the memory is released
    // before reserving. With 600 rows needed it is kept.
    if (m_rows.capacity() / 2 > needed) {
        m_rows.shrink_to_fit();
    }
    m_rows.reserve(needed);
    // The Dataset numbers rows from 1, so row i of the set becomes index i - 1 here.
    for (int i = 1; i <= count; ++i) {
        const datarow& row = data->row(i);
        m_rows.push_back({row.a, row.b, row.c, row.d, row.anr, row.farbe});
    }
    copyNames(data);
    endResetModel();
}

void DataListModel::copyNames(const Dataset* data) {
    m_classNames.clear();
    m_sampleNames.clear();
    if (data && data->hasNames()) {
        // Both columns or none, as the file has both fields or none.
        m_classNames = data->classNames;
        // Padded with empty strings, or cut, to 16 entries. name() shows an empty cell for a farbe
        // outside 0..15.
        m_classNames.resize(16);
        m_sampleNames = data->sampleNames;
        // Sample names are indexed by the set's 1-based row numbers, so there is one slot more
        // than rows and slot 0 is never shown.
        m_sampleNames.resize(m_rows.size() + 1);
    }
}

int DataListModel::nameColumns() const {
    return m_classNames.empty() ? 0 : 2;
}

QString DataListModel::name(int column, std::size_t row) const {
    // Column m_columns + 1 is Probe, read at row + 1 because sample names are 1-based. Column
    // m_columns is Klasse, picked by the row's farbe below.
    if (column == m_columns + 1) {
        return QString::fromStdString(m_sampleNames[row + 1]);
    }
    const std::int32_t colour = m_rows[row].farbe;
    return colour < 0 || colour >= static_cast<std::int32_t>(m_classNames.size())
               ? QString()
               : QString::fromStdString(m_classNames[static_cast<std::size_t>(colour)]);
}

void DataListModel::setVisibleColumns(int count) {
    // Clamped to 0..allColumnCount. A count equal to the current one emits nothing.
    count = std::clamp(count, 0, DataListColumns::allColumnCount);
    if (count > m_columns) {
        // The insert and remove signals bracket the change of m_columns, so views see the counts
        // before and after. The name columns shift right or left along with it.
        beginInsertColumns({}, m_columns, count - 1);
        m_columns = count;
        endInsertColumns();
    } else if (count < m_columns) {
        beginRemoveColumns({}, count, m_columns - 1);
        m_columns = count;
        endRemoveColumns();
    }
}

void DataListModel::setHeading(int column, const QString& heading) {
    if (column < 0 || column >= m_headings.size() || m_headings[column] == heading) {
        return;
    }
    m_headings[column] = heading;
    // A hidden column's heading is stored for when it is shown again, without a header signal.
    if (column < m_columns) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
}

int DataListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DataListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns + nameColumns();
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
    // Indexes out of range give an empty QVariant instead of reading past m_rows.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const bool nameColumn = index.column() >= m_columns;
    if (role == Qt::DisplayRole && nameColumn) {
        return name(index.column(), static_cast<std::size_t>(index.row()));
    }
    if (role == Qt::DisplayRole) {
        const ListedRow& listed = m_rows[static_cast<std::size_t>(index.row())];
        datarow row;
        row.a = listed.a;
        row.b = listed.b;
        row.c = listed.c;
        row.d = listed.d;
        row.anr = listed.anr;
        row.farbe = listed.farbe;
        // calc() recomputes the normalised values from a..d, so the 11-column view needs nothing
        // beyond ListedRow.
        row.calc();
        return QString::fromStdString(DataListColumns::cell(row, index.column()));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue((nameColumn ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    }
    return {};
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    const bool nameColumn = section >= m_columns;
    if (role == Qt::DisplayRole && nameColumn) {
        return section == m_columns ? QStringLiteral("Klasse") : QStringLiteral("Probe");
    }
    if (role == Qt::DisplayRole) {
        return m_headings[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue((nameColumn ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags DataListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace morvane
