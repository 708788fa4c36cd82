// The tracking screens on a year of data: timesheets of 20 people over 50 projects
// (about 100,000 periods; the local user's day holds 14 of them) and a work breakdown
// of 10,000 elements. Run:
// build/bench/veltrano_bench --benchmark_filter='Timesheet|Wbs'
#include "data/connection.h"
#include "data/query.h"
#include "support/test_context.h"
#include "tracking/timesheet/timesheet_screen.h"
#include "tracking/tracking_store.h"
#include "tracking/wbs/wbs_screen.h"
#include "tracking/wbs/wbs_store.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Over 365 days, fillYear inserts 20 people × 14 periods × 365 = 102,200 timesheet rows.
constexpr int kProjects = 50;
constexpr int kPeople = 20;
constexpr int kPeriodsPerDay = 14;

// Seeds projects P0 to P49, a year of timesheet periods and 200 component rows, all committed at
// once at the end.
void fillYear(testing_support::TestContext& t)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::Transaction tx(cn.cn());
    for (int p = 0; p < kProjects; ++p)
        data::exec(cn.cn(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_sz_project_type, foc_et_est_tech) VALUES (?, ?, 'SDP', 'LOC')",
                   {QStringLiteral("P%1").arg(p), QStringLiteral("Project %1").arg(p)});
    // The insert is prepared once and run again for each of the 102,200 rows, binding new values
    // each time.
    QSqlQuery insert = data::prepare(
        cn.cn(), "INSERT INTO timesheets (ts_empid, ts_prjid, ts_fordate, ts_module, "
                 "ts_component, ts_description, ts_task, ts_timefrom, ts_timeto, ts_totaltime) "
                 "VALUES (?, ?, ?, 'Module', 'Component', 'Construction', 'Coding', ?, ?, 0.5)");
    // The days run from here for 365 days, so the last is 2026-03-15; the dates chosen in
    // TimesheetOpenDay and TimesheetSaveDay all fall inside that range.
    const QDate first(2025, 3, 16);
    for (int d = 0; d < 365; ++d) {
        const QString day = first.addDays(d).toString(Qt::ISODate);
        for (int e = 0; e < kPeople; ++e)
            for (int i = 0; i < kPeriodsPerDay; ++i) {
                // Period i starts at 08:00 plus i half hours, so the 14 periods cover 08:00 to
                // 15:00; period 13 runs from 14:30 to 15:00.
                const QTime from = QTime(8, 0).addSecs(i * 30 * 60);
                // The project (e + i + d) % 50 shifts with the person, the period and the day; for
                // example, person 3, period 5 on day 10 books P18. The person id is the integer e,
                // from 0 to 19.
                data::run(insert,
                          {e, QStringLiteral("P%1").arg((e + i + d) % kProjects), day,
                           from.toString("HH:mm"), from.addSecs(30 * 60).toString("HH:mm")});
            }
    }
    // Components spread as i % 50 over projects and i % 7 over modules, so each project receives
    // four of them.
    for (int i = 0; i < 200; ++i)
        data::exec(cn.cn(),
                   "INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, "
                   "foc_wbs_com_name) VALUES (?, ?, ?)",
                   {QStringLiteral("P%1").arg(i % kProjects),
                    QStringLiteral("Module %1").arg(i % 7), QStringLiteral("Component %1").arg(i)});
    tx.commit();
}

// The screen is built once; each iteration only changes the selected date, cycling over 200 days
// from 2025-06-01.
void TimesheetOpenDay(benchmark::State& state)
{
    testing_support::TestContext t;
    fillYear(t);
    timesheet::TimesheetScreen screen(t.context());
    auto* date = screen.findChild<QDateEdit*>("dt_seldt");
    int d = 0;
    for (auto _ : state)
        date->setDate(QDate(2025, 6, 1).addDays(d++ % 200));
    // Taken after the loop, so it records the rows of whichever date the last iteration selected.
    state.counters["rows"] = double(screen.rows().size());
}
BENCHMARK(TimesheetOpenDay)->Unit(benchmark::kMillisecond);

void TimesheetOpenScreen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillYear(t);
    for (auto _ : state)
        timesheet::TimesheetScreen screen(t.context());
}
BENCHMARK(TimesheetOpenScreen)->Unit(benchmark::kMillisecond);

void TimesheetSaveDay(benchmark::State& state)
{
    testing_support::TestContext t;
    fillYear(t);
    timesheet::TimesheetScreen screen(t.context());
    // The date is set before timing, so each click saves the same day again.
    screen.findChild<QDateEdit*>("dt_seldt")->setDate(QDate(2026, 3, 1));
    auto* save = screen.findChild<QPushButton*>("cmd_savets");
    for (auto _ : state)
        save->click();
    state.counters["rows"] = double(screen.rows().size());
}
BENCHMARK(TimesheetSaveDay)->Unit(benchmark::kMillisecond);

// Seeds project W1 with `n` elements. The bound values vary with i: review is i % 2; unit testing
// is 1 when i % 3 == 0; the scheduled start is null when i % 4 == 0 and 2026-01-05 otherwise; the
// actual end is set only when i % 5 == 0. For example, i = 0 gives review 0, unit testing 1, no
// start and an end of 2026-02-01.
void fillElements(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::Transaction tx(cn.cn());
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_sz_project_type, foc_et_est_tech) VALUES ('W1', 'Big', 'SDP', 'LOC')");
    QSqlQuery insert = data::prepare(
        cn.cn(), "INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name, "
                 "foc_wbs_com_type, foc_wbs_com_est_attribute, foc_wbs_com_est_size, "
                 "foc_wbs_com_effort, foc_wbs_com_phase, foc_wbs_com_task, foc_wbs_review, "
                 "foc_wbs_Unittesting, foc_wbs_integration, foc_construction_sch_startdate, "
                 "foc_construction_act_enddate) VALUES ('W1', ?, ?, 'Form', 'LOC', 100, 2, "
                 "'Construction', 'Coding', ?, ?, 0, ?, ?)");
    for (int i = 0; i < n; ++i)
        data::run(insert,
                  {QStringLiteral("Module %1").arg(i % 40), QStringLiteral("Component %1").arg(i),
                   i % 2, i % 3 == 0 ? 1 : 0, i % 4 == 0 ? QVariant() : QVariant("2026-01-05"),
                   i % 5 == 0 ? QVariant("2026-02-01") : QVariant()});
    tx.commit();
}

void WbsOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillElements(t, int(state.range(0)));
    for (auto _ : state)
        wbs::WbsScreen screen(t.context());
}
BENCHMARK(WbsOpen)->Arg(10000)->Unit(benchmark::kMillisecond);

// Saving an element stores it and refreshes the list and the progress.
void WbsSaveElement(benchmark::State& state)
{
    testing_support::TestContext t;
    fillElements(t, int(state.range(0)));
    wbs::WbsScreen screen(t.context());
    // These names are set once, so each click saves the same element; i = 1 already seeded Module
    // 1 / Component 1.
    screen.findChild<QComboBox*>("cmb_mod_name")->setEditText("Module 1");
    screen.findChild<QLineEdit*>("txt_comp_name")->setText("Component 1");
    auto* size = screen.findChild<QLineEdit*>("txt_size");
    auto* effort = screen.findChild<QLineEdit*>("txt_effort");
    auto* save = screen.findChild<QPushButton*>("cmd_save_def");
    for (auto _ : state) {
        // Size and effort are entered again before every click.
        size->setText("120");
        effort->setText("3");
        save->click();
    }
}
BENCHMARK(WbsSaveElement)->Arg(10000)->Unit(benchmark::kMillisecond);

// The element list filtered by a kind of work (the list refilled).
void WbsFilter(benchmark::State& state)
{
    testing_support::TestContext t;
    fillElements(t, int(state.range(0)));
    wbs::WbsScreen screen(t.context());
    auto* filter = screen.findChild<QComboBox*>("cmb_filter");
    int i = 0;
    // The index cycles through 1, 2, 3 and 0, so consecutive iterations never select the same
    // index and each one changes the selection.
    for (auto _ : state)
        filter->setCurrentIndex(++i % 4);
}
BENCHMARK(WbsFilter)->Arg(10000)->Unit(benchmark::kMillisecond);

// The progress of the four kinds of work: one aggregate pass over the elements.
void WbsProgress(benchmark::State& state)
{
    testing_support::TestContext t;
    fillElements(t, int(state.range(0)));
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    // A new store is built on every pass; DoNotOptimize keeps the result from being discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize(wbs::WbsStore(cn.cn()).progress(QStringLiteral("W1")));
}
BENCHMARK(WbsProgress)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The tracking screens over a register of `n` projects, each allocated to the local
// user as it is added, beside the floor: the statement of the allocated projects, stepped through.
void fillAllocated(testing_support::TestContext& t, int n)
{
    // A recursive query generates i = 1 to n and inserts P1 to Pn in one statement. Names use (i ×
    // 7919) % n, so they do not follow id order; with n = 100,000, i = 2 is named 'Project 15838'.
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::Transaction tx(cn.cn());
    data::exec(cn.cn(),
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, "
               "foc_et_est_tech) SELECT 'P' || i, 'Project ' || ((i * 7919) % ?), 'SDP', 'LOC' "
               "FROM n",
               {n, n});
    tx.commit();
}

// Runs once (Iterations(1)); one timer splits that pass into four counters, each covering only its
// own section.
void TrackingScreensOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillAllocated(t, int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            timesheet::TimesheetScreen screen(t.context());
            state.counters["timesheet_ms"] = double(timer.restart());
        }
        // This restart drops the time spent destroying the timesheet screen, so wbs_ms measures
        // only building the next one.
        timer.restart();
        {
            wbs::WbsScreen screen(t.context());
            state.counters["wbs_ms"] = double(timer.restart());
        }
        // The connection is opened before the restart below, so opening it is not counted in
        // allocated_ms.
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        timer.restart();
        benchmark::DoNotOptimize(tracking::TrackingStore(cn.cn()).allocatedProjects(0));
        state.counters["allocated_ms"] = double(timer.restart());
        // The LEFT JOIN keeps allocations whose project does not exist; their name column is
        // empty, so the count below includes only allocations that match a project.
        QSqlQuery q = data::exec(cn.cn(), "SELECT a.foc_sz_project_id, p.foc_sz_project_id, "
                                          "p.foc_sz_project_name FROM allocation a LEFT JOIN "
                                          "project p ON p.foc_sz_project_id = a.foc_sz_project_id "
                                          "WHERE a.foc_sz_empid = 0 AND "
                                          "a.foc_sz_de_allocated_date IS NULL ORDER BY a.rowid");
        qsizetype rows = 0;
        while (q.next())
            rows += q.value(2).toString().isEmpty() ? 0 : 1;
        // This covers running the query and stepping through every row.
        state.counters["floor_ms"] = double(timer.restart());
        state.counters["projects"] = double(rows);
    }
}
BENCHMARK(TrackingScreensOpen)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
