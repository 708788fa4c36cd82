/*
 * Maintains the cost item master, a numbered list of items with their unit costs, plus two entry
 * boxes for one item. Double-clicking a row copies it into the boxes and, for administrators,
 * enables delete. save checks the boxes, writes the item inside a transaction and reloads the
 * list; remove asks first, then deletes and reloads. A completed change ends with the list
 * refilled from CostStore and the boxes cleared.
 */
#include "estimation/cost/cost_items_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/cost/cost.h"
#include "estimation/cost/cost_store.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "ui_cost_items_screen.h"

#include <QHeaderView>
#include <QStyle>

namespace cost {

CostItemsScreen::CostItemsScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::matls>())
{
    m_ui->setupUi(this);
    m_ui->savematl->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_ui->matlcancel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    kit::limitTyping(m_ui->cmb_matdesc, 50);
    kit::selectAllOnFocus(m_ui->cmb_matdesc);
    kit::attachSinglePointFilter(m_ui->matrate);
    kit::selectAllOnFocus(m_ui->matrate);
    m_ui->matlist1->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_ui->matlist1->header()->setStretchLastSection(false);
    connect(m_ui->matlist1, &QTreeWidget::itemDoubleClicked, this, &CostItemsScreen::pick);
    connect(m_ui->savematl, &QToolButton::clicked, this, &CostItemsScreen::save);
    connect(m_ui->matlcancel, &QToolButton::clicked, this, &CostItemsScreen::remove);

    openConnection();
    fillList();
    kit::setlbls(m_context, this, QStringLiteral("cost items"));
}

CostItemsScreen::~CostItemsScreen() = default;

void CostItemsScreen::fillList()
{
    const auto items = guarded([&] { return CostStore(db()).items(); });
    QTreeWidget* list = m_ui->matlist1;
    // The list is emptied before the read result is checked, so a failed read leaves it empty.
    list->clear();
    if (!items)
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items->size());
    for (qsizetype i = 0; i < items->size(); ++i) {
        const CostItem& item = items->at(i);
        auto* row = new QTreeWidgetItem(
            QStringList{QString::number(i + 1), item.description,
                        item.unitCost ? base::plainText(*item.unitCost) : QString()});
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        row->setData(2, Qt::UserRole, item.unitCost ? QVariant(*item.unitCost) : QVariant());
        rows << row;
    }
    list->addTopLevelItems(rows);
}

// Removing items is for administrators: the delete button is enabled for them alone.
void CostItemsScreen::pick(QTreeWidgetItem* item)
{
    m_ui->matlcancel->setEnabled(m_context.user.isAdministrator());
    m_ui->cmb_matdesc->setText(item->text(1));
    const QVariant unitCost = item->data(2, Qt::UserRole);
    // Shown in the amount form, unlike the plain text in the list.
    m_ui->matrate->setText(unitCost.isNull() ? QString() : base::amountText(unitCost.toDouble()));
}

void CostItemsScreen::save()
{
    const QString description = m_ui->cmb_matdesc->text();
    const QString rate = m_ui->matrate->text();
    QString refusal;
    // The description is checked on its own so that focus goes to its box. The three unit-cost
    // refusals below all return focus to the rate box.
    if (description.trimmed().isEmpty()) {
        messages().info(QStringLiteral("Cost item Description is blank"));
        m_ui->cmb_matdesc->setFocus();
        return;
    }
    if (rate.trimmed().isEmpty())
        refusal = QStringLiteral("Unit Rate is blank");
    else if (!isDecimal(rate))
        refusal = QStringLiteral("Unit Rate should be numeric only");
    else if (base::val(rate) > kMaxUnitCost)
        refusal = QStringLiteral("Unit Rate should be less than 99,999");
    if (!refusal.isEmpty()) {
        messages().info(refusal);
        m_ui->matrate->setFocus();
        return;
    }
    // commit is reached only when saveItem returns. When guarded reports no success, the boxes
    // keep their text.
    const bool saved = guarded([&] {
        data::Transaction transaction(db());
        CostStore(db()).saveItem(description, base::val(rate));
        transaction.commit();
    });
    if (!saved)
        return;
    fillList();
    clearEntry();
}

void CostItemsScreen::remove()
{
    // Delete stays disabled from here until another row is picked.
    m_ui->matlcancel->setEnabled(false);
    const QString description = m_ui->cmb_matdesc->text();
    if (messages().ask(QStringLiteral("You are Deleting : ") + description,
                       base::MessageService::Buttons::OkCancel) ==
        base::MessageService::Answer::Ok) {
        // A failure here is only logged: the list shows what is left either way.
        try {
            data::Transaction transaction(db());
            CostStore(db()).removeItem(description);
            transaction.commit();
        } catch (const data::DbError& failure) {
            kit::logFailure(QStringLiteral("Deleting a cost item"), failure);
        }
    }
    // The list is refilled and the boxes cleared whether the deletion was confirmed, cancelled or
    // failed.
    fillList();
    clearEntry();
}

void CostItemsScreen::clearEntry()
{
    m_ui->cmb_matdesc->clear();
    m_ui->matrate->clear();
    m_ui->cmb_matdesc->setFocus();
}

} // namespace cost
