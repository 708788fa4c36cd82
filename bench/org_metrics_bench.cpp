// The organisational metrics over a large organisation: 1,000 projects, 1,000,000
// timesheet rows, 100,000 defects and 10,000 change requests. Opening the screen (the
// estimation-data refresh and the productivity tab), showing each other tab and
// printing, beside the literal per-row reading of the same figures.
#include "data/connection.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "mixed_projects.h"
#include "support/test_context.h"
#include "tracking/orgmetrics/org_metrics_literal.h"
#include "tracking/orgmetrics/org_metrics_screen.h"
#include "tracking/orgmetrics/org_metrics_store.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Rows made in SQL from a counter, so that a million rows take seconds, not minutes.
void fillTracking(const QSqlDatabase& db, int timesheets, int defects, int changes)
{
    // One transaction holds every insert below and is committed at the end; the four lookup and
    // distribution tables are emptied first so that they hold only the rows made here.
    data::Transaction tx(db);
    for (const char* table :
         {"tocsz_attributes", "tocbm_bug_type", "toccm_chmcategory", "tcdrk_eff_dist"})
        data::exec(db, QString("DELETE FROM %1").arg(table));
    // Ten attribute names, 'Attribute 0' to 'Attribute 9', which the component rows below name
    // through e.n % 10.
    for (int a = 0; a < 10; ++a)
        data::exec(db, "INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES (?)",
                   {QString("Attribute %1").arg(a)});
    // 20 elements per project, over 200 modules and 50 component names.
    data::exec(db,
               "INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, "
               "foc_wbs_com_name, foc_wbs_com_act_attribute, foc_wbs_com_act_size) "
               "SELECT p.foc_sz_project_id, 'Module ' || ((p.rowid * 7 + e.n) % 200), "
               "'Component ' || (e.n % 50), 'Attribute ' || (e.n % 10), 1 + (p.rowid + e.n) % 30 "
               "FROM project p, (WITH RECURSIVE c(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM c "
               "WHERE n < 19) SELECT n FROM c) e");
    // One row per counter value n from 1 to the bound; the project is the project row with rowid 1
    // + n % 1000, so all 1,000 projects get rows, and the time runs from 0.25 to 4.0 hours. For
    // example, n = 1 gives rowid 2, 'Module 1', 'Component 1', 'Coding' and 0.5 hours.
    data::exec(db,
               "INSERT INTO timesheets (ts_empid, ts_prjid, ts_fordate, ts_module, "
               "ts_component, ts_description, ts_task, ts_totaltime) "
               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < ?) "
               "SELECT 0, (SELECT foc_sz_project_id FROM project WHERE rowid = 1 + n % 1000), "
               "'2026-01-05', 'Module ' || (n % 200), 'Component ' || (n % 53), "
               "CASE n % 4 WHEN 0 THEN 'Design' WHEN 1 THEN 'Coding' WHEN 2 THEN 'Testing' "
               "ELSE 'Review' END, 'Work', 0.25 * (1 + n % 16) FROM c",
               {timesheets});
    const QStringList severities{"Critical", "Major", "Minor"};
    // Thirty defect types; each origin is shared by several types (t % 8) and the severity cycles
    // Critical, Major, Minor.
    for (int t = 0; t < 30; ++t)
        data::exec(
            db,
            "INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, "
            "focbm_bug_severity) VALUES (?, ?, ?)",
            {QString("Category %1").arg(t), QString("Origin %1").arg(t % 8), severities[t % 3]});
    // Defect categories run over n % 33 while only 30 types exist, so categories 30 to 32 have no
    // type row.
    data::exec(db,
               "INSERT INTO tocbm_bug (focbm_projectid, focbm_bugcategory) "
               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < ?) "
               "SELECT 'P' || (n % 1000), 'Category ' || (n % 33) FROM c",
               {defects});
    for (int k = 0; k < 8; ++k)
        data::exec(db, "INSERT INTO toccm_chmcategory (foccm_chm_category) VALUES (?)",
                   {QString("Change kind %1").arg(k)});
    // Change categories run over n % 9 against eight kinds, so 'Change kind 8' has no category
    // row.
    data::exec(db,
               "INSERT INTO toccm_chgmgr (foccm_project_id, foccm_chmcategory) "
               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < ?) "
               "SELECT 'P' || (n % 1000), 'Change kind ' || (n % 9) FROM c",
               {changes});
    // Four phases per project, each with planned days from 1.5 to 20.5 (1.5 + rowid % 20).
    data::exec(db, "INSERT INTO tcdrk_eff_dist (tocpm_projid, tocpm_phase, tocpm_pd) "
                   "SELECT p.foc_sz_project_id, ph.name, 1.5 + p.rowid % 20 FROM project p, "
                   "(SELECT 'Design' AS name UNION ALL SELECT 'Coding' UNION ALL "
                   "SELECT 'Testing' UNION ALL SELECT 'Review') ph");
    tx.commit();
}

// The shared organisation: a test context with its data filled and refreshed, and an MDI area that
// the screen benchmarks open their windows in.
struct Organisation
{
    Organisation()
    {
        // The order matters: projects first, because the tracking rows read the project table.
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        bench_support::fillMixedProjects(cn.cn(), 1000, bench_support::Mk2Rows::OneTransaction);
        fillTracking(cn.cn(), 1000000, 100000, 10000);
        // Run after all rows exist, so SQLite's planner statistics describe the full tables.
        data::exec(cn.cn(), "ANALYZE");
        estimation::refreshEstimationData(t.context()); // the estimation data the figures read
        area.resize(1400, 780);
        // The area is shown, and its events processed, so that the sub-windows added later can be
        // maximised inside a visible parent.
        area.show();
        QCoreApplication::processEvents();
    }
    testing_support::TestContext t;
    QMdiArea area;
};

Organisation& organisation()
{
    // Never deleted, so the million-row data set is built on the first call only and lives until
    // the process exits.
    static auto* shared = new Organisation; // built once for all the benchmarks below
    return *shared;
}

void OrgMetricsOpen(benchmark::State& state)
{
    Organisation& o = organisation();
    int rows = 0;
    for (auto _ : state) {
        // Each timed pass builds a fresh screen; its construction, its maximising and the events
        // that follow are all counted as the opening.
        auto* screen = new orgmetrics::OrgMetricsScreen(o.t.context());
        QMdiSubWindow* window = o.area.addSubWindow(screen);
        window->showMaximized();
        QCoreApplication::processEvents();
        // The productivity list's row count is read inside the timing; the counter keeps the last
        // pass's value.
        rows = screen->findChild<QTreeWidget*>("lsw_productivity")->topLevelItemCount();
        // Closing is left out of the timing; deleting the sub-window also removes the screen it
        // owns.
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["productivity_rows"] = rows;
}
BENCHMARK(OrgMetricsOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Showing tab 1 to 4 (each recomputes its lists and charts).
void OrgMetricsTab(benchmark::State& state)
{
    Organisation& o = organisation();
    // One screen serves every pass, so only the tab switch is timed, not the opening.
    auto* screen = new orgmetrics::OrgMetricsScreen(o.t.context());
    QMdiSubWindow* window = o.area.addSubWindow(screen);
    window->showMaximized();
    QCoreApplication::processEvents();
    auto* tabs = screen->findChild<QTabWidget*>("SSTab1");
    for (auto _ : state) {
        tabs->setCurrentIndex(int(state.range(0)));
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Between timed passes the tab goes back to 0 (or to 1 if tab 0 were measured), so each
        // timed setCurrentIndex is a real change; setting the current index again would do
        // nothing.
        tabs->setCurrentIndex(0 == state.range(0) ? 1 : 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    delete window;
}
// The argument is the tab index, 1 to 4.
BENCHMARK(OrgMetricsTab)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// The productivity, defect, effort and change figures read one statement per row.
void OrgMetricsLiteral(benchmark::State& state)
{
    Organisation& o = organisation();
    // The per-row reading needs both the main connection and the report connection.
    data::Timeconnectionclass main(o.t.context());
    main.Conopen();
    data::AccessClass reports(o.t.context());
    reports.Conopen();
    const orgmetrics_literal::Literal literal(main.cn(), reports.acn());
    qsizetype rows = 0;
    for (auto _ : state) {
        // Each argument selects one group of figures; 3 falls to the default case, the change
        // figures. The counter holds the summed list sizes.
        switch (state.range(0)) {
        case 0:
            rows = literal.productivity().size();
            break;
        case 1:
            rows = literal.defects().size() + literal.defectCategories().size() +
                   literal.origins().size();
            break;
        case 2:
            rows = literal.projects().size() + literal.phases().size();
            break;
        default:
            rows = literal.changes().size() + literal.changeCategories().size();
            break;
        }
    }
    state.counters["rows"] = double(rows);
}
// A single pass per case, since each reads row by row over the full data.
BENCHMARK(OrgMetricsLiteral)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

namespace {

// The grouped reads one by one, and the estimation-data refresh the opening runs;
// case 5 is the floor of the hours by project (case 1).
void OrgMetricsRead(benchmark::State& state)
{
    Organisation& o = organisation();
    data::Timeconnectionclass main(o.t.context());
    main.Conopen();
    // One store over the main connection is reused by every pass of every case.
    const orgmetrics::OrgMetricsStore store(main.cn());
    qsizetype rows = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            rows = store.components().size();
            break;
        case 1:
            rows = store.hoursByProject().size();
            break;
        case 2:
            rows = store.hoursByPhase().size();
            break;
        case 3:
            // This case times the same refresh that opening the screen runs; it counts 1 when the
            // refresh returns true.
            rows = estimation::refreshEstimationData(o.t.context()) ? 1 : 0;
            break;
        case 4:
            rows = store.defectsByCategory().size() + store.changesByCategory().size();
            break;
        default: {
            // The floor of case 1: the same statement, its rows stepped through only.
            QSqlQuery q = data::exec(main.cn(), "SELECT ts_prjid, SUM(ts_totaltime) FROM "
                                                "timesheets GROUP BY ts_prjid");
            rows = 0;
            // Stepping through the rows without reading the values leaves only the statement's own
            // cost.
            while (q.next())
                ++rows;
            break;
        }
        }
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(OrgMetricsRead)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
