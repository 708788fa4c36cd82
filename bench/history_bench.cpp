// The range of one project's effort from its technique's history: calibrating the
// productivity and taking P10, P50 and P90 from the ratios of 5, 1,000 and 100,000
// completed projects (the goal is under 20 ms a project). And reading the completed
// projects of a register of 10,000 and 100,000 projects, one in ten completed (what a
// technique screen reads on opening and the Calibration screen lists), beside the one
// statement that returns the same projects with their actual efforts. Run:
// build/bench/veltrano_bench --benchmark_filter=History
#include "data/connection.h"
#include "data/query.h"
#include "estimation/history/calibration.h"
#include "estimation/history/history_store.h"
#include "mixed_projects.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void HistoryRange(benchmark::State& state)
{
    QList<history::SizedActual> projects;
    QList<double> ratios;
    for (int i = 0; i < state.range(0); ++i) {
        // Spread deterministically between 0.5 and 2 person-days per unit.
        const double ratio = std::exp(std::sin(double(i)) * std::log(2.0));
        projects << history::SizedActual{100.0 + i % 50, ratio * (100.0 + i % 50)};
        ratios << ratio;
    }
    for (auto _ : state) {
        const history::Calibration c = history::calibrateProductivity(projects);
        benchmark::DoNotOptimize(history::rangeFromHistory(120 * c.value.value_or(1), ratios));
    }
}
BENCHMARK(HistoryRange)->Arg(5)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// `n` projects of every technique; every tenth completed on 31 January 2026, its actual
// effort typed on Administration, or (every twentieth) booked on timesheets.
struct CompletedRegister
{
    explicit CompletedRegister(int n)
    {
        main.Conopen();
        const QSqlDatabase& db = main.cn();
        bench_support::fillMixedProjects(db, n, bench_support::Mk2Rows::OneTransaction);
        data::Transaction transaction(db);
        data::exec(db,
                   "UPDATE project SET foc_sz_prj_act_enddt = '2026-01-31' WHERE rowid % 10 = 0");
        data::exec(db, "INSERT INTO project_actual (pa_project_id, pa_actual_pd) SELECT "
                       "foc_sz_project_id, 40 + rowid % 97 FROM project WHERE rowid % 10 = 0 "
                       "AND rowid % 20 <> 0");
        data::exec(
            db,
            "INSERT INTO timesheets (ts_empid, ts_prjid, ts_fordate, ts_totaltime) "
            "SELECT 0, foc_sz_project_id, '2026-01-' || (10 + d), 8 FROM project, "
            "(SELECT 1 AS d UNION ALL SELECT 2 UNION ALL SELECT 3) WHERE project.rowid % 20 = 0");
        transaction.commit();
        data::exec(db, "ANALYZE");
    }
    testing_support::TestContext t;
    data::Timeconnectionclass main{t.context()};
};

void HistoryCompletedProjects(benchmark::State& state)
{
    CompletedRegister r(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(history::completedProjects(r.main.cn()));
}
BENCHMARK(HistoryCompletedProjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the completed projects with their technique, sizes and actual effort in
// one statement (the estimates, which each technique reads from its own tables, left
// out).
void HistoryCompletedProjectsFloor(benchmark::State& state)
{
    CompletedRegister r(int(state.range(0)));
    for (auto _ : state) {
        QSqlQuery q = data::exec(
            r.main.cn(),
            "SELECT p.foc_sz_project_id, p.foc_et_est_tech, p.foc_sz_est_size, p.foc_sz_equi_fp, "
            "coalesce(a.pa_actual_pd, (SELECT sum(t.ts_totaltime) / 8 FROM timesheets t WHERE "
            "t.ts_prjid = p.foc_sz_project_id)) FROM project p LEFT JOIN project_actual a ON "
            "a.pa_project_id = p.foc_sz_project_id WHERE p.foc_sz_prj_act_enddt IS NOT NULL "
            "AND p.foc_sz_prj_act_enddt <> '' ORDER BY p.foc_sz_project_id");
        int rows = 0;
        while (q.next())
            rows += q.value(4).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(HistoryCompletedProjectsFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
