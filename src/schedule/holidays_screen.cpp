/*
 * Shows the stored holidays as a numbered list, adds the date picked in the date edit, and deletes
 * the selected row after a confirmation. The constructor wires the list click and the two buttons,
 * then opens the connection and fills the list. Each successful change reads the whole list again
 * through fillList. m_shown keeps the date behind each row in row order, so remove turns the
 * selected row index back into its date through it. The delete button is enabled on a click only
 * for administrators and disabled again at the start of each remove.
 */
#include "schedule/holidays_screen.h"

#include "base/dates.h"
#include "kit/labels.h"
#include "schedule/date_edit.h"
#include "schedule/schedule_store.h"
#include "ui_holidays_screen.h"

#include <QStyle>

namespace schedule {

HolidaysScreen::HolidaysScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::holidays>())
{
    m_ui->setupUi(this);
    showShortDates(m_ui->dt_hols);
    m_ui->dt_hols->setDate(m_context.clock().today());
    m_ui->savematl->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_ui->matlcancel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(m_ui->matlist1, &QTreeWidget::itemClicked, this, &HolidaysScreen::listClicked);
    connect(m_ui->savematl, &QToolButton::clicked, this, &HolidaysScreen::add);
    connect(m_ui->matlcancel, &QToolButton::clicked, this, &HolidaysScreen::remove);

    // fillList reads through db(), so the connection is opened before the first fill.
    openConnection();
    fillList();
    kit::setlbls(m_context, this, QStringLiteral("holidays"));
}

HolidaysScreen::~HolidaysScreen() = default;

void HolidaysScreen::fillList()
{
    // When guarded gives no value, m_shown becomes empty and the list shows no rows, so no old row
    // index can reach remove.
    const auto dates = guarded([&] { return HolidayStore(db()).holidays(); });
    m_shown = dates.value_or(QList<QDate>());
    QTreeWidget* list = m_ui->matlist1;
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_shown.size());
    // Rows are numbered from 1 as shown: the third date gets "3".
    for (qsizetype i = 0; i < m_shown.size(); ++i)
        items << new QTreeWidgetItem(
            QStringList{QString::number(i + 1), base::shortDate(m_shown[i])});
    list->addTopLevelItems(items);
}

void HolidaysScreen::listClicked()
{
    m_ui->matlcancel->setEnabled(m_context.user.isAdministrator());
}

void HolidaysScreen::add()
{
    const QDate day = m_ui->dt_hols->date();
    const auto added = guarded([&] { return HolidayStore(db()).add(day); });
    // No value from guarded means the add did not go through. A false value means the date was
    // already stored. In both cases the list is left as it is.
    if (!added)
        return;
    if (!*added) {
        messages().info(QStringLiteral("Already a holiday"));
        return;
    }
    fillList();
}

void HolidaysScreen::remove()
{
    m_ui->matlcancel->setEnabled(false);
    // indexOfTopLevelItem gives -1 when no item is current; the bounds check also turns away a row
    // that m_shown has no date for.
    const int row = m_ui->matlist1->indexOfTopLevelItem(m_ui->matlist1->currentItem());
    if (row < 0 || row >= m_shown.size()) {
        messages().info(QStringLiteral("Not a valid selection !!"));
        return;
    }
    const QDate day = m_shown[row];
    if (messages().ask(QStringLiteral("You are Deleting : ") + base::shortDate(day),
                       base::MessageService::Buttons::OkCancel) != base::MessageService::Answer::Ok)
        return;
    // A failure to delete is shown, and the list is read again either way.
    const auto removed = guarded([&] { return HolidayStore(db()).remove(day); });
    // A count of 0 rows removed means the date was no longer stored; no value from guarded skips
    // this message.
    if (removed && *removed == 0)
        messages().info(QStringLiteral("Non-existent Holiday!!"));
    fillList();
}

} // namespace schedule
