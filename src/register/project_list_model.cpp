/*
 * Serves the project register's list as a table model over a list of ListedProject rows.
 * setProjects replaces the rows with a model reset, and appendProjects adds rows at the end with
 * an insert notice. data formats dates and hours only when a view asks for a display cell, and
 * right-aligns the hours column. sort first computes a permutation in sortedOrder, then moves the
 * rows and remaps persistent indexes between the layout-change signals, so selections follow their
 * rows.
 */
#include "register/project_list_model.h"

#include "base/dates.h"
#include "base/numbers.h"

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <vector>

namespace reg {
namespace {

// Maps the text columns to their fields; any other column falls to the incharge text, so only Id,
// Name, Type or Incharge should reach it.
const QString& columnText(const ListedProject& p, int column)
{
    switch (column) {
    case ProjectListModel::Id:
        return p.id;
    case ProjectListModel::Name:
        return p.name;
    case ProjectListModel::Type:
        return p.type;
    default:
        return p.incharge;
    }
}

// Indices 0..n-1 ordered by `less` on them; equal rows keep their order.
template <class Less> QList<int> orderBy(qsizetype n, Qt::SortOrder order, Less less)
{
    // Example: n = 3 gives indices 0, 1, 2 to sort. A descending sort swaps the arguments of less
    // instead of reversing an ascending result, so equal rows still keep their first order.
    QList<int> rows(n);
    std::iota(rows.begin(), rows.end(), 0);
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return less(b, a); });
    return rows;
}

} // namespace

void ProjectListModel::setProjects(QList<ListedProject> projects)
{
    beginResetModel();
    m_rows = std::move(projects);
    endResetModel();
}

void ProjectListModel::appendProjects(const QList<ListedProject>& projects)
{
    // An empty batch returns early, because beginInsertRows with a last row below the first would
    // announce an invalid range.
    if (projects.isEmpty())
        return;
    // Example: with 5 rows and 3 added, rows 5 to 7 are announced as inserted.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + projects.size() - 1));
    m_rows.append(projects);
    endInsertRows();
}

int ProjectListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no children, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProjectListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const
{
    // An index past the end gives an empty value instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ListedProject& p = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == Estime)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // Only display text is provided; every other role, edit included, stays empty.
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Start:
        return base::shortDate(p.start);
    case End:
        return base::shortDate(p.end);
    case Estime:
        return base::plainText(p.estime);
    default:
        return columnText(p, index.column());
    }
}

QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headings{
        QStringLiteral("Project ID"),     QStringLiteral("Project Name"),
        QStringLiteral("Project Type"),   QStringLiteral("Project Incharge"),
        QStringLiteral("Start Date"),     QStringLiteral("End Date"),
        QStringLiteral("Estimated Hours")};
    // Vertical headers, other roles and sections out of range fall through to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headings.size())
        return headings.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QList<int> ProjectListModel::sortedOrder(int column, Qt::SortOrder order) const
{
    const auto& rows = m_rows;
    switch (column) {
    case Start:
        return orderBy(rows.size(), order,
                       [&](int a, int b) { return rows[a].start < rows[b].start; });
    case End:
        return orderBy(rows.size(), order, [&](int a, int b) { return rows[a].end < rows[b].end; });
    case Estime:
        return orderBy(rows.size(), order,
                       [&](int a, int b) { return rows[a].estime < rows[b].estime; });
    default: {
        // Letter case aside, as the register orders its names. One collation key per
        // row: comparing keys is far cheaper than collating the texts each time.
        const QCollator collator;
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(rows.size()));
        for (const ListedProject& p : rows)
            keys.push_back(collator.sortKey(columnText(p, column).toCaseFolded()));
        return orderBy(rows.size(), order,
                       [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    }
    }
}

void ProjectListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    const QList<int> newOrder = sortedOrder(column, order);
    // The signal goes out before the rows move, and persistent indexes are remapped before
    // layoutChanged, so views never see rows and indexes out of step.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> newRowOf(m_rows.size());
    QList<ListedProject> sorted;
    sorted.reserve(m_rows.size());
    for (int i = 0; i < newOrder.size(); ++i) {
        // newRowOf inverts the permutation: newOrder tells which old row lands at position i,
        // newRowOf where old row r went. Example: newOrder 2, 0, 1 gives newRowOf 1, 2, 0.
        newRowOf[newOrder[i]] = i;
        // Moving leaves the old entries hollow, which does no harm because the whole list is
        // replaced right after.
        sorted << std::move(m_rows[newOrder[i]]);
    }
    m_rows = std::move(sorted);
    // Persistent indexes still carry old row numbers; each moves to its row's new position and
    // keeps its column.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << this->index(newRowOf[index.row()], index.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace reg
