/*
 * Lists the use case factors read through UcwtsStore and lets a double-clicked factor be
 * rewritten. fillList keeps the factors in m_factors in the same order as the tree, so a tree row
 * index is also an index into m_factors. edit copies one factor into the two boxes and remembers
 * its id, and save checks the weight, writes to that id, clears the boxes and reads the list
 * again. Failed reads and writes go through guarded.
 */
#include "refdata/use_case_factors_screen.h"

#include "base/numbers.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "ui_use_case_factors_screen.h"

#include <QStyle>

namespace refdata {
namespace {

// A stored weight as plain number text ("0.5", "-1"); an unset one as nothing.
QString weightText(const QVariant& weight)
{
    // Showing an unset weight as an empty box lets save tell it apart from a typed value.
    return weight.isNull() ? QString() : base::plainText(weight.toDouble());
}

} // namespace

UseCaseFactorsScreen::UseCaseFactorsScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_Ucwts>())
{
    m_ui->setupUi(this);
    m_ui->cmd_save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The description box takes at most 35 characters and the weight box at most 5.
    kit::limitTyping(m_ui->txt_factor, 35);
    kit::limitTyping(m_ui->txt_wt, 5);
    kit::attachSinglePointFilter(m_ui->txt_wt);
    kit::selectAllOnFocus(m_ui->txt_wt);
    connect(m_ui->factlist, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { edit(m_ui->factlist->indexOfTopLevelItem(item)); });
    connect(m_ui->cmd_save, &QToolButton::clicked, this, &UseCaseFactorsScreen::save);

    openConnection();
    fillList();
    kit::setlbls(m_context, this, QStringLiteral("uc wts"));
}

UseCaseFactorsScreen::~UseCaseFactorsScreen() = default;

void UseCaseFactorsScreen::fillList()
{
    m_ui->factlist->clear();
    // guarded wraps the store's optional in another optional, so a failed read and a table with no
    // row both leave an empty list.
    const auto factors = guarded([&] { return UcwtsStore(db()).factors(); });
    m_factors = factors && *factors ? **factors : QList<FactorRow>();
    QList<QTreeWidgetItem*> items;
    for (qsizetype i = 0; i < m_factors.size(); ++i) {
        const FactorRow& f = m_factors[i];
        items << new QTreeWidgetItem(
            QStringList{QString::number(i + 1), f.id, f.description, weightText(f.weight)});
    }
    m_ui->factlist->addTopLevelItems(items);
}

void UseCaseFactorsScreen::edit(int row)
{
    // indexOfTopLevelItem gives -1 for an item that is not top-level, and the check ignores that
    // case.
    if (row < 0 || row >= m_factors.size())
        return;
    const FactorRow& f = m_factors[row];
    // The stored description is trimmed for editing; save writes back whatever the box then holds.
    m_ui->txt_factor->setText(f.description.trimmed());
    m_ui->txt_wt->setText(weightText(f.weight));
    // m_editedId stays set after save, so later saves keep writing to this factor until another
    // one is double-clicked.
    m_editedId = f.id;
}

int UseCaseFactorsScreen::fillingRow() const
{
    // The opened factor is found again by its id, because fillList may have rebuilt m_factors
    // since the double-click.
    if (!m_editedId.isEmpty()) {
        for (qsizetype i = 0; i < m_factors.size(); ++i)
            if (m_factors[i].id == m_editedId)
                return int(i);
    }
    return m_ui->factlist->indexOfTopLevelItem(m_ui->factlist->currentItem());
}

void UseCaseFactorsScreen::save()
{
    // Empty boxes take the values of the factor that will be written, so that a row
    // selected since the double-click never lends its text or weight to another.
    const int source = fillingRow();
    if (source >= 0) {
        if (m_ui->txt_factor->text().trimmed().isEmpty())
            m_ui->txt_factor->setText(m_factors[source].description);
        if (m_ui->txt_wt->text().trimmed().isEmpty())
            m_ui->txt_wt->setText(weightText(m_factors[source].weight));
    }
    // The weight is checked after the empty boxes are filled, so an untouched weight box takes the
    // factor's stored weight.
    const double weight = base::val(m_ui->txt_wt->text());
    const char* refusal = nullptr;
    // Only exactly 0 and values above 9 are refused; a negative weight such as -1 passes both
    // tests.
    if (weight == 0)
        refusal = "Factor Weight contains invalid characters ";
    else if (weight > 9)
        refusal = "Weight seems to be very high - please check";
    if (refusal) {
        messages().info(QString::fromLatin1(refusal));
        m_ui->txt_wt->setFocus();
        return;
    }
    // With no factor opened nothing is written, yet the boxes are still cleared and the list read
    // again.
    if (!m_editedId.isEmpty()) {
        const QString description = m_ui->txt_factor->text();
        if (!guarded([&] { UcwtsStore(db()).write(m_editedId, description, weight); }))
            return;
    }
    m_ui->txt_factor->clear();
    m_ui->txt_wt->clear();
    fillList();
}

} // namespace refdata
