// Scheduling with a long holiday calendar: recalculating the high-level schedule (the
// holidays read once, then every phase laid out), building the detailed schedule, the
// pure calendar on a long phase, and the holiday screen listing 10,000 holidays. Run:
// build/bench/veltrano_bench --benchmark_filter=Schedule
#include "data/connection.h"
#include "data/query.h"
#include "schedule/holidays_screen.h"
#include "schedule/schedule.h"
#include "schedule/schedule_screen.h"
#include "schedule/schedule_store.h"
#include "support/test_context.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// `n` holidays, one every third day from 2026, so that every phase meets some.
void fillCalendar(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_et_est_tech) VALUES ('P1', 'Bench', 'Task Based Estimation')");
    data::exec(cn.cn(), "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_name, "
                        "foc_sz_average) VALUES ('P1', 'Code', 2000)");
    data::Transaction tx(cn.cn());
    QSqlQuery insert =
        data::prepare(cn.cn(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES (?)");
    for (int i = 0; i < n; ++i)
        data::run(insert, {QDate(2026, 1, 1).addDays(3 * i).toString(Qt::ISODate)});
    tx.commit();
}

// Leaving the analysts box recalculates the schedule.
void ScheduleRecalculate(benchmark::State& state)
{
    testing_support::TestContext t;
    fillCalendar(t, int(state.range(0)));
    schedule::ScheduleScreen screen(t.context());
    auto* analysts = screen.findChild<QLineEdit*>("txt_analysts");
    auto* programmers = screen.findChild<QLineEdit*>("txt_pgmrs");
    auto* phases = screen.findChild<QTreeWidget*>("lvw_sched");
    screen.show();
    QApplication::setActiveWindow(&screen);
    const auto leaveWith = [&](int team) {
        analysts->setFocus();
        analysts->setText(QString::number(team));
        programmers->setFocus();
    };
    // The leave must really recalculate, or there is nothing to measure.
    leaveWith(1);
    const QString oneAnalyst = phases->topLevelItem(1)->text(3);
    leaveWith(2);
    if (phases->topLevelItem(1)->text(3) == oneAnalyst) {
        state.SkipWithError("leaving the analysts box did not recalculate");
        return;
    }
    int n = 0;
    for (auto _ : state)
        leaveWith(1 + n++ % 3);
}
BENCHMARK(ScheduleRecalculate)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

// Switching to the detailed tab computes and lists the 54 activities.
void ScheduleDetailedTab(benchmark::State& state)
{
    testing_support::TestContext t;
    fillCalendar(t, int(state.range(0)));
    schedule::ScheduleScreen screen(t.context());
    auto* tabs = screen.findChild<QTabWidget*>("tab_sched");
    for (auto _ : state) {
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
    }
}
BENCHMARK(ScheduleDetailedTab)->Arg(2000)->Unit(benchmark::kMillisecond);

// The calendar alone: a 100,000-day phase over 2,000 holidays.
void ScheduleLongPhase(benchmark::State& state)
{
    QList<QDate> days;
    for (int i = 0; i < 2000; ++i)
        days << QDate(2026, 1, 1).addDays(3 * i);
    const schedule::Holidays holidays(days);
    for (auto _ : state)
        benchmark::DoNotOptimize(schedule::layOut(QDate(2026, 1, 5), 100000, holidays));
}
BENCHMARK(ScheduleLongPhase)->Unit(benchmark::kMicrosecond);

// Opening the holiday screen over a long calendar.
void ScheduleHolidayList(benchmark::State& state)
{
    testing_support::TestContext t;
    fillCalendar(t, int(state.range(0)));
    for (auto _ : state)
        schedule::HolidaysScreen screen(t.context());
}
BENCHMARK(ScheduleHolidayList)->Arg(10000)->Unit(benchmark::kMillisecond);

// The schedule screen opened over a register of many projects (each in the project
// list, the first one scheduled), beside its floor: the statement that lists the
// same names (each once, in the order first stored).
void fillProjects(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::exec(cn.cn(),
               "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
               "foc_et_est_tech) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL "
               "SELECT i + 1 FROM c WHERE i < ?) SELECT 'P' || i, 'Project ' || i, "
               "'Task Based Estimation' FROM c",
               {n});
    data::exec(cn.cn(), "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_name, "
                        "foc_sz_average) VALUES ('P1', 'Code', 200)");
}

void ScheduleOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProjects(t, int(state.range(0)));
    int listed = 0;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    for (auto _ : state) {
        schedule::ScheduleScreen screen(t.context());
        listed = screen.findChild<QComboBox*>("cmb_proj_name")->count();
        // The opening shows the first names and reads the rest while the user looks:
        // the whole list read on its own, for comparison with the floor.
        state.PauseTiming();
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(schedule::ScheduleStore(cn.cn()).projectNames());
        state.counters["names_ms"] = double(timer.elapsed());
        state.ResumeTiming();
    }
    state.counters["shown_at_open"] = listed;
}
BENCHMARK(ScheduleOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ScheduleOpenFloor(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProjects(t, int(state.range(0)));
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q = data::exec(cn.cn(), "SELECT foc_sz_project_name FROM project WHERE "
                                          "foc_sz_project_name IS NOT NULL AND "
                                          "foc_sz_project_name <> '' GROUP BY "
                                          "foc_sz_project_name ORDER BY MIN(rowid)");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["projects"] = rows;
}
BENCHMARK(ScheduleOpenFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
