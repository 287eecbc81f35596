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
    const int count = data ? std::max(data->anzahl(), 0) : 0;
    // The memory of the last copy is used again unless it is far more than needed now.
    const auto needed = static_cast<std::size_t>(count);
    if (m_rows.capacity() / 2 > needed) {
        m_rows.shrink_to_fit();
    }
    m_rows.reserve(needed);
    for (int i = 1; i <= count; ++i) {
        const datarow& row = data->row(i);
        m_rows.push_back({row.a, row.b, row.c, row.d, row.anr, row.farbe});
    }
    endResetModel();
}

void DataListModel::setVisibleColumns(int count) {
    count = std::clamp(count, 0, DataListColumns::allColumnCount);
    if (count > m_columns) {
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
    if (column < m_columns) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
}

int DataListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DataListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns) {
        return {};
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
        row.calc();
        return QString::fromStdString(DataListColumns::cell(row, index.column()));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_headings[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags DataListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace morvane
