// Copying an estimate: opening the copy screen over a register of 10,000 projects
// (both lists filled, the first target and source chosen), and the copy of a LOC
// estimate of 10,000 components, into a new target (every row added) and into a
// target that already holds the same components (every row overwritten). Run:
// build/bench/veltrano_bench --benchmark_filter=Copy
#include "data/connection.h"
#include "data/query.h"
#include "register/copy_estimate.h"
#include "register/copy_store.h"
#include "support/test_context.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// `n` LOC projects; every other one has no estimate yet and is a target.
void fillRegister(const QSqlDatabase& db, int n)
{
    data::Transaction tx(db);
    QSqlQuery insert = data::prepare(db, "INSERT INTO project (foc_sz_project_id, "
                                         "foc_sz_project_name, foc_et_est_tech, foc_sz_estime) "
                                         "VALUES (?, ?, 'LOC', ?)");
    for (int i = 0; i < n; ++i)
        data::run(insert, {QStringLiteral("P%1").arg(i), QStringLiteral("Project %1").arg(n - i),
                           i % 2 ? 10 : 0});
    tx.commit();
}

void fillSource(const QSqlDatabase& db, int components)
{
    data::Transaction tx(db);
    data::exec(db, "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech, foc_sz_estime, foc_sz_productivity) VALUES ('S1', 'Source', "
                   "'LOC', 120, 20)");
    QSqlQuery insert = data::prepare(
        db, "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, foc_sz_cmp_type, "
            "foc_min_loc, foc_sz_lk_loc, foc_sz_max_loc, foc_sz_exp_loc) VALUES ('S1', ?, ?, "
            "'Program', 100, 200, 400, 217)");
    for (int i = 0; i < components; ++i)
        data::run(insert,
                  {QStringLiteral("Module %1").arg(i % 40), QStringLiteral("Component %1").arg(i)});
    tx.commit();
}

void CopyOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    fillRegister(cn.cn(), int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        reg::CopyEstimate screen(t.context());
        state.counters["open_ms"] = double(timer.restart());
        // The sources, read once the screen shows.
        QCoreApplication::processEvents();
        state.counters["sources_ms"] = double(timer.restart());
    }
}
BENCHMARK(CopyOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void CopyActivate(benchmark::State& state)
{
    testing_support::TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    fillRegister(cn.cn(), int(state.range(0)));
    reg::CopyEstimate screen(t.context());
    for (auto _ : state)
        screen.windowActivated();
}
BENCHMARK(CopyActivate)->Arg(10000)->Unit(benchmark::kMillisecond);

void CopyIntoNewTarget(benchmark::State& state)
{
    testing_support::TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    fillSource(cn.cn(), int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = QStringLiteral("T%1").arg(i++);
        data::exec(cn.cn(),
                   "INSERT INTO project (foc_sz_project_id, foc_et_est_tech) VALUES (?, "
                   "'LOC')",
                   {id});
        state.ResumeTiming();
        reg::copyEstimate(cn.cn(), {"S1", id, "LOC"});
    }
}
BENCHMARK(CopyIntoNewTarget)->Arg(10000)->Unit(benchmark::kMillisecond);

void CopyOverTheSameRows(benchmark::State& state)
{
    testing_support::TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    fillSource(cn.cn(), int(state.range(0)));
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_et_est_tech) VALUES ('T1', "
                        "'LOC')");
    reg::copyEstimate(cn.cn(), {"S1", "T1", "LOC"});
    for (auto _ : state)
        reg::copyEstimate(cn.cn(), {"S1", "T1", "LOC"});
}
BENCHMARK(CopyOverTheSameRows)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The two lists the screen reads as it opens, each alone, and the floor of the longer.
void CopyStoreLists(benchmark::State& state)
{
    testing_support::TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    fillRegister(cn.cn(), int(state.range(0)));
    const reg::CopyStore store(cn.cn());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(store.unestimated());
        state.counters["targets_ms"] = double(timer.restart());
        benchmark::DoNotOptimize(store.sources("LOC", "Project 1"));
        state.counters["sources_ms"] = double(timer.restart());
        // The floor: the rows of the sources as the statement returns them.
        QSqlQuery q = data::exec(cn.cn(), "SELECT foc_sz_project_name, foc_sz_project_id FROM "
                                          "project WHERE foc_et_est_tech = 'LOC' ORDER BY rowid");
        qsizetype chars = 0;
        while (q.next())
            chars += q.value(0).toString().size() + q.value(1).toString().size();
        benchmark::DoNotOptimize(chars);
        state.counters["floor_sources_ms"] = double(timer.restart());
    }
}
BENCHMARK(CopyStoreLists)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
