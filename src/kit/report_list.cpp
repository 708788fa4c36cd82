/*
 * Makes report-style tree lists sortable by clicking a heading. ListRow orders two rows by the
 * sort column's keys when both rows have one, and by locale-aware text otherwise; makeReportList
 * sets the selection and editing rules and sorts through that comparison on each heading click.
 */
#include "kit/report_list.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kit {

bool ListRow::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, SortKeyRole);
    const QVariant theirs = other.data(column, SortKeyRole);
    // Only when both cells carry a key; a row with a key against one without falls back to
    // comparing the shown texts.
    if (mine.isValid() && theirs.isValid())
        return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
    return text(column).localeAwareCompare(other.text(column)) < 0;
}

void makeReportList(QTreeWidget* list)
{
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    QObject::connect(header, &QHeaderView::sectionClicked, list, [list, header](int column) {
        // The indicator starts hidden, so the first click on a column sorts ascending; a second
        // click on the same column flips the order.
        const bool again =
            header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
        const Qt::SortOrder order = again && header->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        header->setSortIndicatorShown(true);
        list->sortItems(column, order);
    });
}

} // namespace kit
