#pragma once

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane {

// The rows of a Dataset as the data list shows them: one consistent picture of the set as it was
// at the last rebuild(). Graph windows re-sort the shared rows in place with every 3D drawing and
// recolour them on a click; the list goes on showing the rows as of the rebuild until the window
// rebuilds it. rebuild() copies what the cells need into a compact array (40 bytes a row, a
// million rows in about 15 ms); cells are formatted on demand (DataListColumns), so only
// what is visible is ever formatted. There are 6 number columns (values as read) or 11 (with the
// normalised values), followed by "Klasse" and "Probe" for a set that names classes or samples.
class DataListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataListModel(QObject* parent = nullptr);

    // Shows the rows of `data` (or none) from row 1 to anzahl() in their current order.
    void rebuild(const Dataset* data);
    void setVisibleColumns(int count);
    void setHeading(int column, const QString& heading);
    // The columns of numbers, 6 or 11, without the name columns.
    int numberColumns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // What a list row shows of a datarow. The normalised values are not kept: they are computed
    // again from the components with datarow::calc, which is how every row got them.
    struct ListedRow {
        double a;
        double b;
        double c;
        double d;
        std::int32_t anr;
        std::int32_t farbe;
    };

    void copyNames(const Dataset* data);
    int nameColumns() const;
    QString name(int column, std::size_t row) const;

    std::vector<ListedRow> m_rows;
    // Copies of the set's names as of the last rebuild; empty when it has none.
    std::vector<std::string> m_classNames;
    std::vector<std::string> m_sampleNames;
    int m_columns;
    QStringList m_headings;
};

} // namespace morvane
