/*
 * Drives the organisational metrics screen: each tab's figures are read through OrgMetricsStore
 * inside guarded, computed by the org_metrics functions, and shown as numbered lists, with charts
 * on some tabs. A copy of the cells shown is kept in m_shown, which print stages as the report.
 * Function points and estimates come from the report database through m_reports. Without it, the
 * function points count as 0 and there are no estimates. The constructor opens both connections
 * and refreshes the estimation data before the first tab is computed.
 */
#include "tracking/orgmetrics/org_metrics_screen.h"

#include "estimation/refresh.h"
#include "kit/charts.h"
#include "kit/labels.h"
#include "tracking/orgmetrics/metrics_charts.h"
#include "tracking/orgmetrics/org_metrics_store.h"
#include "tracking/user_projects.h"
#include "ui_org_metrics_screen.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace orgmetrics {

const QString OrgMetricsScreen::repname = QStringLiteral("rpt_org_metrics.rpt");

void fillList(QTreeWidget* list, const QList<QStringList>& rows)
{
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    int number = 0;
    for (const QStringList& row : rows) {
        // Column 0 holds the row number and column 1 the first cell. The loop right-aligns columns
        // 2 to row.size(); for example, a row of 4 cells fills columns 0 to 4 and right-aligns
        // columns 2 to 4.
        auto* item = new QTreeWidgetItem(QStringList{QString::number(++number)} + row);
        for (int column = 2; column <= row.size(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    list->addTopLevelItems(items);
}

OrgMetricsScreen::OrgMetricsScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_org_metrics>()),
      m_reports(context)
{
    m_ui->setupUi(this);
    for (QTreeWidget* list : findChildren<QTreeWidget*>())
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_chartDefectCategories = addChartView(m_ui->fra_chart_defcats, QStringLiteral("cht_defcats"),
                                           QStringLiteral("Defects by category"));
    m_chartDefectOrigins = addChartView(m_ui->fra_chart_def_cause, QStringLiteral("cht_def_cause"),
                                        QStringLiteral("Defects by origin"));
    m_chartEffort = addChartView(m_ui->fra_chart_effort, QStringLiteral("cht_effort"),
                                 QStringLiteral("Estimated and actual effort per project"));
    m_chartChangeCategories = addChartView(m_ui->fra_chart_chmcats, QStringLiteral("cht_chmcats"),
                                           QStringLiteral("Changes by category"));

    openConnection();
    m_reports.Conopen();
    // Looked up once, after the connection is open and before any tab is computed.
    guarded([&] { tracking::lookUpUser(m_context, db()); });
    {
        // Selecting the first tab emits no currentChanged here. Tab 0 is computed explicitly
        // below.
        const QSignalBlocker quiet(m_ui->SSTab1);
        m_ui->SSTab1->setCurrentIndex(0);
    }
    // The function points and estimates of the figures come from the estimation data
    // as it stands now; without the report database there is none to refresh (its
    // message has been shown).
    if (m_reports.isOpen())
        estimation::refreshEstimationData(m_context);
    // The first tab is computed after the estimation refresh, because its figures depend on that
    // data.
    computeTab(0);
    kit::setlbls(m_context, this, QStringLiteral("org metrics"));

    // The tab signal is connected only after the first computation, so tab 0 is not computed twice
    // on opening.
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, &OrgMetricsScreen::computeTab);
    connect(m_ui->cmd_rpt, &QPushButton::clicked, this, &OrgMetricsScreen::print);
}

OrgMetricsScreen::~OrgMetricsScreen() = default;

void OrgMetricsScreen::computeTab(int index)
{
    // The cases follow the tab order: productivity, defects, effort, changes and schedule. Any
    // other index computes nothing.
    switch (index) {
    case 0:
        computeProductivity();
        break;
    case 1:
        computeDefects();
        break;
    case 2:
        computeEffort();
        break;
    case 3:
        computeChanges();
        break;
    case 4:
        computeSchedule();
        break;
    default:
        break;
    }
}

float OrgMetricsScreen::functionPoints()
{
    // Without the report database the densities and per-change figure are computed against 0 FP.
    if (!m_reports.isOpen())
        return 0;
    return orgmetrics::functionPoints(EstimationDataStore(m_reports.acn()).equivalentFp());
}

bool OrgMetricsScreen::computeProductivity()
{
    const auto rows = guarded([&] {
        OrgMetricsStore store(db());
        return productivity(store.attributes(), store.components());
    });
    // A failed read shows an empty list and hides the "none" label. The label shows only when the
    // read succeeded with no rows.
    m_shown.productivity = rows ? textRows(*rows) : QList<QStringList>();
    fillList(m_ui->lsw_productivity, m_shown.productivity);
    // An empty list says why rather than looking broken.
    m_ui->lbl_productivity_none->setVisible(rows && rows->isEmpty());
    return rows.has_value();
}

bool OrgMetricsScreen::computeDefects()
{
    const auto metrics = guarded([&] {
        OrgMetricsStore store(db());
        DefectInput input;
        input.types = store.bugTypes();
        input.origins = store.origins();
        input.fp = functionPoints();
        input.defects = store.defectsByCategory();
        return defectMetrics(input);
    });
    // The info message is shown only after a successful read. The lists still show every origin
    // that was read.
    if (metrics && metrics->tooManyOrigins)
        messages().info(
            QStringLiteral("It is possible to have a maximum of only 50 sources of defects"));
    // On failure, the lists and both charts are cleared, so nothing stale from a previous read
    // stays on screen.
    const DefectMetrics shown = metrics.value_or(DefectMetrics{});
    m_shown.defects = textRows(shown.metrics);
    m_shown.defectCategories = textRows(shown.byCategory);
    m_shown.origins = textRows(shown.byOrigin);
    fillList(m_ui->lsw_defects, m_shown.defects);
    fillList(m_ui->lsw_defcats, m_shown.defectCategories);
    fillList(m_ui->lsw_def_cause, m_shown.origins);
    showCounts(m_chartDefectCategories, QStringLiteral("Defects by Category"), shown.byCategory,
               QStringLiteral("No defects have been recorded in any category"));
    showCounts(m_chartDefectOrigins, QStringLiteral("Defects by Origin"), shown.byOrigin,
               QStringLiteral("No defects have been recorded against any origin"));
    return metrics.has_value();
}

bool OrgMetricsScreen::computeEffort()
{
    struct Effort
    {
        QList<ProjectEffortRow> projects;
        QList<PhaseEffortRow> phases;
    };
    const auto effort = guarded([&] {
        OrgMetricsStore store(db());
        // Without the report database there are no estimates, so the project list and effort chart
        // come out empty.
        const QList<Estimate> estimates = m_reports.isOpen()
                                              ? EstimationDataStore(m_reports.acn()).estimates()
                                              : QList<Estimate>();
        return Effort{projectEffort(estimates, store.projectNames(), store.hoursByProject()),
                      phaseEffort(store.phases(), store.distribution(), store.hoursByPhase())};
    });
    const Effort shown = effort.value_or(Effort{});
    m_shown.projects = textRows(shown.projects);
    m_shown.phases = textRows(shown.phases);
    fillList(m_ui->lsw_effort, m_shown.projects);
    fillList(m_ui->lsw_phases, m_shown.phases);
    showEffort(m_chartEffort, shown.projects);
    return effort.has_value();
}

bool OrgMetricsScreen::computeChanges()
{
    const auto metrics = guarded([&] {
        OrgMetricsStore store(db());
        return changeMetrics(functionPoints(), store.changeCount(), store.changeCategories(),
                             store.changesByCategory());
    });
    const ChangeMetrics shown = metrics.value_or(ChangeMetrics{});
    m_shown.changes = textRows(shown.metrics);
    m_shown.changeCategories = textRows(shown.byCategory);
    fillList(m_ui->lsw_changes, m_shown.changes);
    fillList(m_ui->lsw_chmcats, m_shown.changeCategories);
    showCounts(m_chartChangeCategories, QStringLiteral("Changes by Category"), shown.byCategory,
               QStringLiteral("No change requests have been recorded in any category"));
    return metrics.has_value();
}

bool OrgMetricsScreen::computeSchedule()
{
    // The schedule rows are not kept in m_shown, so they are not printed.
    const auto rows = guarded([&] { return OrgMetricsStore(db()).schedule(); });
    fillList(m_ui->lsw_sched, rows ? textRows(*rows) : QList<QStringList>());
    return rows.has_value();
}

void OrgMetricsScreen::print()
{
    m_reports.Conopen();
    if (!m_reports.isOpen())
        return;
    // Lists left empty by a failed read would print as if there were nothing to show.
    bool computed = computeProductivity();
    // Each compute call comes before the &&, so all four tabs are recomputed even after one fails.
    computed = computeDefects() && computed;
    computed = computeEffort() && computed;
    computed = computeChanges() && computed;
    if (!computed)
        return;
    // Only the four printed tabs are recomputed above. m_shown then holds current texts for every
    // printed block.
    tracking::printRegister(m_context, printedLines(m_shown), repname, std::nullopt);
}

} // namespace orgmetrics
