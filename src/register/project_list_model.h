#pragma once

#include "register/project_store.h"

#include <QAbstractTableModel>

namespace reg {

// The projects of the register as its list shows them: one row per loaded project.
// Cells are formatted only when a view asks for them, and sorting reorders the
// loaded rows, so a list of many thousand projects fills and sorts at once.
class ProjectListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Id,
        Name,
        Type,
        Incharge,
        Start,
        End,
        Estime,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setProjects(QList<ListedProject> projects);
    // More rows at the end, as a list read in parts receives them.
    void appendProjects(const QList<ListedProject>& projects);
    const ListedProject& project(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Stable: rows that compare equal keep their order. Text compares as the user's
    // language sorts it; dates and hours by their value.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<int> sortedOrder(int column, Qt::SortOrder order) const;

    QList<ListedProject> m_rows;
};

} // namespace reg
