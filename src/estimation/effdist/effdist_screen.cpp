#include "estimation/effdist/effdist_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/effdist/effdist_store.h"
#include "estimation/technique.h"
#include "kit/charts.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "tracking/tracking_store.h"
#include "tracking/user_projects.h"
#include "ui_effdist_screen.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QSet>
#include <QStyle>
#include <QValueAxis>

#include <algorithm>

namespace effdist {
namespace {

// The chart's name for each row: its phase, made distinct with the row number where
// two rows would share one (a category axis keeps only the first of equal names).
QStringList categoriesOf(const QList<PhaseRow>& rows)
{
    QStringList names;
    QSet<QString> seen;
    names.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QString name = rows[i].phase;
        if (seen.contains(name))
            name += QStringLiteral(" (%1)").arg(i + 1);
        seen.insert(name);
        names << name;
    }
    return names;
}

} // namespace

EffDistScreen::EffDistScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_Eff_Dist>())
{
    m_ui->setupUi(this);
    m_ui->savematl->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    kit::limitTyping(m_ui->matrate, 5);
    kit::attachSinglePointFilter(m_ui->matrate);
    kit::selectAllOnFocus(m_ui->matrate);
    // Phase names are read whole; the row numbers need little room.
    m_ui->matlist1->setColumnWidth(0, 60);
    m_ui->matlist1->setColumnWidth(1, 260);
    buildChart();

    connect(m_ui->cmb_prjname, &QComboBox::currentIndexChanged, this,
            &EffDistScreen::selectProject);
    connect(m_ui->matlist1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { edit(m_ui->matlist1->indexOfTopLevelItem(item)); });
    // Enter on a row opens it as a double-click does, for keyboard users.
    connect(m_ui->matlist1, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { edit(m_ui->matlist1->indexOfTopLevelItem(item)); });
    connect(m_ui->savematl, &QToolButton::clicked, this, &EffDistScreen::savePhase);
    connect(m_ui->cmd_savedist, &QPushButton::clicked, this, &EffDistScreen::saveDistribution);

    openConnection();
    const std::optional<qint64> empid =
        guarded([&] { return tracking::lookUpUser(m_context, db()); });
    if (empid)
        guarded([&] { tracking::fill_user_projects(m_ui->cmb_prjname, db(), *empid, messages()); });
    kit::setlbls(m_context, this, QStringLiteral("eff dist"));
}

EffDistScreen::~EffDistScreen() = default;

// Bars run across, so that each phase's name reads whole beside its bar, the first
// phase at the top as in the list.
void EffDistScreen::buildChart()
{
    m_chartView = new kit::ChartView(m_ui->chartHolder, QStringLiteral("chart_dist"),
                                     QStringLiteral("Person-days by phase"));
    m_series = new QHorizontalBarSeries;
    m_series->setObjectName(QStringLiteral("series_pd"));
    QChart* chart = m_chartView->chart();
    chart->addSeries(m_series);
    chart->legend()->hide();
    chart->setTitle(QStringLiteral("PD Assigned to the Phase"));
    m_phaseAxis = new QBarCategoryAxis;
    m_pdAxis = new QValueAxis;
    m_pdAxis->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(m_phaseAxis, Qt::AlignLeft);
    chart->addAxis(m_pdAxis, Qt::AlignBottom);
    m_series->attachAxis(m_phaseAxis);
    m_series->attachAxis(m_pdAxis);
    showEmptyReason({});
}

void EffDistScreen::selectProject()
{
    const QString id = tracking::projectIdOf(m_ui->cmb_prjname);
    if (id.isEmpty())
        return;
    // Whatever stops the selection half way, nothing of the previous project may stay
    // on show to be saved under this one.
    const auto project = guarded([&] { return tracking::TrackingStore(db()).project(id); });
    if (project && !*project)
        messages().info(
            QStringLiteral("Allocation Data integrity affected. contact Administrator"));
    if (!project || !*project)
        return forgetProject();
    m_projectId = (*project)->id;
    if (!(*project)->type.isNull())
        m_projectType = (*project)->type;
    const auto effort = guarded([&] { return estimation::effortInPersonDays(db(), m_projectId); });
    if (!effort)
        return forgetProject();
    m_effort = effort->value_or(0);
    m_ui->txt_effort->setText(*effort ? base::plainText(**effort) : QString());
    if (!loadDistribution())
        return forgetProject();
    m_editedRow = -1;
    m_ui->cmb_matdesc->clear();
    m_ui->matrate->clear();
}

void EffDistScreen::forgetProject()
{
    m_projectId.clear();
    m_effort = 0;
    m_rows.clear();
    m_editedRow = -1;
    m_ui->txt_effort->clear();
    m_ui->txt_totpd->clear();
    m_ui->txt_tot_perc->clear();
    m_ui->cmb_matdesc->clear();
    m_ui->matrate->clear();
    showRows();
}

bool EffDistScreen::loadDistribution()
{
    const auto stored = guarded([&] { return EffDistStore(db()).distribution(m_projectId); });
    if (!stored)
        return false;
    QList<PhaseRow> rows = *stored;
    if (rows.isEmpty()) {
        const auto phases =
            guarded([&] { return tracking::TrackingStore(db()).phases(m_projectType); });
        if (!phases)
            return false;
        rows = equalSplit(*phases, m_effort);
    }
    m_rows = rows;
    showRows();
    // A type without phases leaves the totals as they were.
    if (!m_rows.isEmpty())
        showTotals();
    return true;
}

void EffDistScreen::showRows()
{
    QTreeWidget* list = m_ui->matlist1;
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        items << new QTreeWidgetItem(
            QStringList{QString::number(i + 1), m_rows[i].phase, m_rows[i].pd});
    list->addTopLevelItems(items);

    auto* set = new QBarSet(QStringLiteral("PD Assigned to the Phase"));
    QList<qreal> values;
    values.reserve(m_rows.size());
    for (const PhaseRow& row : m_rows)
        values << base::val(row.pd);
    set->append(kit::bottomUp(values));
    m_series->clear();
    m_chartView->setCategoryNames(m_phaseAxis, categoriesOf(m_rows));
    m_series->append(set);
    fitScale(values);
    showEmptyReason(values);
}

void EffDistScreen::fitScale(const QList<qreal>& values)
{
    const qreal top = values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend());
    const qreal bottom = values.isEmpty() ? 0 : *std::min_element(values.cbegin(), values.cend());
    m_pdAxis->setRange(std::min<qreal>(0, bottom), top > 0 ? top * 1.1 : 1);
}

void EffDistScreen::showEmptyReason(const QList<qreal>& values)
{
    QString reason;
    if (m_projectId.isEmpty())
        reason = QStringLiteral("Choose a project to see its effort spread over its phases");
    else if (values.isEmpty())
        reason = QStringLiteral("The project's type has no phases to spread its effort over");
    else if (std::all_of(values.cbegin(), values.cend(), [](qreal v) { return v == 0; }))
        reason = QStringLiteral("No person-days have been assigned to the phases yet");
    m_chartView->setEmptyReason(reason);
}

void EffDistScreen::showRow(int row)
{
    // Only the row's figure changes (its phase name is the one it had), so only its
    // list entry and its bar are redrawn: a long list stays quick to edit.
    const PhaseRow& r = m_rows[row];
    if (QTreeWidgetItem* item = m_ui->matlist1->topLevelItem(row))
        item->setText(2, r.pd);
    const QList<QBarSet*> sets = m_series->barSets();
    if (sets.isEmpty() || sets.first()->count() != m_rows.size())
        return showRows();
    sets.first()->replace(int(m_rows.size()) - 1 - row, base::val(r.pd)); // held bottom up
    QList<qreal> values;
    values.reserve(m_rows.size());
    for (const PhaseRow& each : m_rows)
        values << base::val(each.pd);
    fitScale(values);
    showEmptyReason(values);
}

void EffDistScreen::showTotals()
{
    const float total = totalAssigned(m_rows);
    m_ui->txt_totpd->setText(totalText(total));
    if (const std::optional<double> percent = percentage(total, m_effort))
        m_ui->txt_tot_perc->setText(base::plainText(*percent));
}

void EffDistScreen::edit(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_editedRow = row;
    m_ui->cmb_matdesc->setText(m_rows[row].phase);
    m_ui->matrate->setText(editText(m_rows[row].pd));
}

void EffDistScreen::savePhase()
{
    if (m_ui->cmb_matdesc->text().isEmpty() || m_editedRow < 0 || m_editedRow >= m_rows.size())
        return;
    const QString pd = m_ui->matrate->text();
    if (const std::optional<QString> refusal = pdRefusal(pd)) {
        messages().info(*refusal);
        m_ui->matrate->setFocus();
        return;
    }
    // The row opened by the double-click takes the edit, whichever row is selected now.
    m_rows[m_editedRow].pd = pd;
    showRow(m_editedRow);
    showTotals();
    m_editedRow = -1;
    m_ui->cmb_matdesc->clear();
    m_ui->matrate->clear();
}

void EffDistScreen::saveDistribution()
{
    if (m_projectId.isEmpty())
        return;
    // The old rows go only when all the new ones are in.
    guarded([&] {
        data::Transaction transaction(db());
        EffDistStore(db()).replace(m_projectId, m_rows);
        transaction.commit();
    });
}

} // namespace effdist
