#pragma once

#include <QTreeWidgetItem>
#include <QVariant>

class QTreeWidget;

namespace kit {

// A row of a report-style list. Sorting compares the sort key of a cell (set with
// setSortKey: a number or an ISO date) when it has one, its text otherwise.
class ListRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    static constexpr int SortKeyRole = Qt::UserRole + 100;

    void setSortKey(int column, const QVariant& key) { setData(column, SortKeyRole, key); }
    bool operator<(const QTreeWidgetItem& other) const override;
};

// Sets up a report-style list: whole-row selection, no tree lines, and sorting by
// a column when its heading is clicked (clicking again reverses the order).
void makeReportList(QTreeWidget* list);

} // namespace kit
