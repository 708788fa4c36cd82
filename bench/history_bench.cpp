// The range of one project's effort from its technique's history: calibrating the
// productivity and taking P10, P50 and P90 from the ratios of 5, 1,000 and 100,000
// completed projects (the goal is under 20 ms a project). And reading the completed
// projects of a register of 10,000 and 100,000 projects, one in ten completed (what a
// technique screen reads on opening and the Calibration screen lists), beside the one
// statement that returns the same projects with their actual efforts. And importing a
// history file of 10,000 and 100,000 projects beside the same rows inserted with
// prepared statements. Run:
// build/bench/veltrano_bench --benchmark_filter=History
#include "data/connection.h"
#include "data/query.h"
#include "estimation/history/calibration.h"
#include "estimation/history/history_store.h"
#include "mixed_projects.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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

// A history file of `n` completed function point projects, as `history import` reads.
QString historyText(int n)
{
    QString text = QStringLiteral(
        "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on\n");
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("H%1,Past project %1,Function Points,%2,%2,%3,person-days,"
                               "2025-0%4-15\n")
                    .arg(i)
                    .arg(50 + i % 400)
                    .arg(40 + i % 97)
                    .arg(1 + i % 9);
    return text;
}

// Importing `n` completed projects into an empty database (the goal is under 3 s for
// 100,000), from the file's text to the committed rows.
// Runs `work` on a new, empty main database each iteration; making and removing the
// database is not timed.
template <typename Work> void onEmptyDatabase(benchmark::State& state, Work work)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<testing_support::TestContext>();
        data::Timeconnectionclass main{t->context()};
        main.Conopen();
        state.ResumeTiming();
        work(main.cn());
        state.PauseTiming();
        main.close();
        t.reset();
        state.ResumeTiming();
    }
}

void HistoryImport(benchmark::State& state)
{
    const QString text = historyText(int(state.range(0)));
    onEmptyDatabase(state, [&](const QSqlDatabase& db) {
        const history::ImportOutcome outcome =
            history::importHistory(db, text, QDate(2026, 12, 14));
        if (!outcome.error.isEmpty())
            state.SkipWithError(outcome.error.toStdString().c_str());
    });
}
BENCHMARK(HistoryImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same rows, already read, inserted with one prepared statement for the
// register and one for the actual efforts, in one transaction.
void HistoryImportFloor(benchmark::State& state)
{
    const int n = int(state.range(0));
    onEmptyDatabase(state, [&](const QSqlDatabase& db) {
        data::Transaction transaction(db);
        QSqlQuery project = data::prepare(
            db, QStringLiteral("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                               "foc_et_est_tech, foc_sz_est_size, foc_sz_equi_fp, "
                               "foc_sz_prj_act_enddt) VALUES (?, ?, ?, ?, ?, ?)"));
        QSqlQuery actual = data::prepare(
            db, QStringLiteral(
                    "INSERT INTO project_actual (pa_project_id, pa_actual_pd) VALUES (?, ?)"));
        for (int i = 0; i < n; ++i) {
            const QString id = QStringLiteral("H%1").arg(i);
            data::run(project, {id, QStringLiteral("Past project %1").arg(i),
                                QStringLiteral("Function Points"), 50.0 + i % 400, 50.0 + i % 400,
                                QStringLiteral("2025-0%1-15").arg(1 + i % 9)});
            data::run(actual, {id, 40.0 + i % 97});
        }
        transaction.commit();
    });
}
BENCHMARK(HistoryImportFloor)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
