#include "kit/list_views.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

namespace kit {
namespace {

constexpr const char* kListProperty = "veltranoListConventions";
constexpr const char* kFitPending = "veltranoFitPending";

QHeaderView* headerOf(QAbstractItemView* view)
{
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return tree->header();
    if (auto* table = qobject_cast<QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

// The columns a screen left to the list: interactive ones, when none stretches.
bool leftToTheList(QHeaderView* header)
{
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionResizeMode(c) == QHeaderView::Stretch)
            return false;
    return true;
}

void fitLater(QAbstractItemView* view);

// Shows the whole text of a cell whose text does not fit, when the cell has no tool
// tip of its own; fits the columns again when the list changes its width.
class WholeTextTips : public QObject
{
public:
    WholeTextTips(QAbstractItemView* view, bool fits) : QObject(view), m_view(view), m_fits(fits) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_view->property(kListProperty).toBool() && m_fits)
            fitLater(m_view);
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = m_view->visualRect(index);
        // The width the cell's own painter asks for: its text, margins and decoration.
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        option.font = m_view->font();
        option.fontMetrics = m_view->fontMetrics();
        const int needed = m_view->itemDelegateForIndex(index)->sizeHint(option, index).width();
        if (text.isEmpty() || needed <= cell.width()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), text, m_view->viewport(), cell);
        return true;
    }

private:
    QAbstractItemView* m_view;
    bool m_fits; // whether the columns are the list's to fit
};

void fitLater(QAbstractItemView* view)
{
    if (view->property(kFitPending).toBool())
        return;
    view->setProperty(kFitPending, true);
    // Once per turn of the event loop, however many rows came in.
    QTimer::singleShot(0, view, [view = QPointer<QAbstractItemView>(view)] {
        if (!view)
            return;
        view->setProperty(kFitPending, false);
        fitColumnsToContents(view);
    });
}

void watch(QAbstractItemView* view)
{
    if (view->property(kListProperty).toBool() || !headerOf(view))
        return;
    view->setProperty(kListProperty, true);
    QHeaderView* header = headerOf(view);
    const bool fits = leftToTheList(header); // else the screen lays its columns out itself
    view->viewport()->installEventFilter(new WholeTextTips(view, fits));
    if (!fits)
        return;
    const auto connectModel = [view] {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const auto fit = [view] { fitLater(view); };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, fit);
        QObject::connect(model, &QAbstractItemModel::modelReset, view, fit);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, fit);
        QObject::connect(model, &QAbstractItemModel::dataChanged, view, fit);
    };
    connectModel();
    fitLater(view); // once the screen is laid out: the longest texts go by its width
}

} // namespace

void fitColumnsToContents(QAbstractItemView* view)
{
    QHeaderView* header = headerOf(view);
    if (!header || !view->model() || header->count() == 0 || !leftToTheList(header))
        return;
    header->setStretchLastSection(true);
    for (int c = 0; c + 1 < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        // The wider of the heading and the contents (sampled on long lists).
        const int contents = view->sizeHintForColumn(c);
        // A long text is cut short at half the list's width; its tool tip shows it whole.
        const int cap = std::max(header->sectionSizeHint(c), view->viewport()->width() / 2);
        header->resizeSection(c, std::max(header->sectionSizeHint(c), std::min(contents, cap)));
    }
}

void applyListConventions(QWidget* screen)
{
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
        watch(view);
}

} // namespace kit
