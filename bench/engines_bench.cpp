// The same work on the two engines side by side, at 10,000 projects of mixed
// techniques: the estimation-data refresh, the summary report, and opening the
// screens that read every project. Arguments: engine (0 the files, 1 a team database),
// number of projects. The team database needs a test cluster:
//   scripts/pg-cluster start /tmp/pgb
//   VELTRANO_TEST_PGHOST=/tmp/pgb build/bench/veltrano_bench --benchmark_filter=Engines
#include "data/connection.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "mixed_projects.h"
#include "register/administration.h"
#include "register/estimation_dialog.h"
#include "reports/catalog.h"
#include "reports/report.h"
#include "support/test_context.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using testing_support::Engine;

// A register of `n` mixed projects on one engine, staged once; nothing when the
// engine cannot be had (the benchmark says why).
struct Register
{
    Register(Engine engine, int n) : t(engine)
    {
        if (!t.available())
            return;
        t.context().setSharedDir(QStringLiteral(VELTRANO_TEMPLATE_DIR));
        main.Conopen();
        report.Conopen();
        bench_support::fillMixedProjects(main.cn(), n, bench_support::Mk2Rows::OneTransaction);
        estimation::refreshEstimationData(main.cn(), report.acn());
        // A server in use has statistics of its tables (its autovacuum gathers them);
        // a database filled a moment ago has none yet.
        if (engine == Engine::Server)
            data::exec(main.cn(), "ANALYZE");
    }
    testing_support::TestContext t;
    data::Timeconnectionclass main{t.context()};
    data::AccessClass report{t.context()};
};

std::unique_ptr<Register> registerFor(benchmark::State& state)
{
    const Engine engine = state.range(0) == 0 ? Engine::Files : Engine::Server;
    state.SetLabel(engine == Engine::Files ? "files" : "team database");
    auto r = std::make_unique<Register>(engine, int(state.range(1)));
    if (!r->t.available()) {
        state.SkipWithError(r->t.whyNot().toStdString().c_str());
        return nullptr;
    }
    return r;
}

void EnginesRefreshAllChanged(benchmark::State& state)
{
    const auto r = registerFor(state);
    if (!r)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        data::exec(r->main.cn(), "UPDATE project SET foc_sz_equi_fp = foc_sz_equi_fp");
        state.ResumeTiming();
        estimation::refreshEstimationData(r->main.cn(), r->report.acn());
    }
}

void EnginesRefreshNothingChanged(benchmark::State& state)
{
    const auto r = registerFor(state);
    if (!r)
        return;
    for (auto _ : state)
        estimation::refreshEstimationData(r->main.cn(), r->report.acn());
}

// The summary of every project, read into blocks as the viewer shows it.
void EnginesSummary(benchmark::State& state)
{
    const auto r = registerFor(state);
    if (!r)
        return;
    const reports::ReportDefinition* summary = reports::findReport("Estimation Summary");
    for (auto _ : state) {
        const reports::Report report =
            reports::prepareReport(*summary, r->t.context(), {"Northwind", {}, {}});
        const reports::RenderedDocument document = report.renderDocument("15/03/2026");
        if (!document.error.isEmpty())
            state.SkipWithError(document.error.toStdString().c_str());
        benchmark::DoNotOptimize(document.document.get());
    }
}

// A screen opened in a child window of a wide main area until it is laid out and
// painted, and closed untimed.
void openScreen(benchmark::State& state, const std::function<QWidget*()>& make)
{
    QMdiArea area;
    area.resize(1600, 1000);
    area.show();
    for (auto _ : state) {
        QMdiSubWindow* window = area.addSubWindow(make());
        window->showMaximized();
        QApplication::processEvents();
        state.PauseTiming();
        window->close();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void EnginesOpenAdministration(benchmark::State& state)
{
    const auto r = registerFor(state);
    if (r)
        openScreen(state, [&] { return new reg::Administration(r->t.context()); });
}

void EnginesOpenEstimate(benchmark::State& state)
{
    const auto r = registerFor(state);
    if (r)
        openScreen(state, [&] { return new reg::EstimationDialog(r->t.context()); });
}

void engines(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"engine", "projects"})->Args({0, 10000})->Args({1, 10000});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(EnginesRefreshAllChanged)->Apply(engines);
BENCHMARK(EnginesRefreshNothingChanged)->Apply(engines);
BENCHMARK(EnginesSummary)->Apply(engines);
BENCHMARK(EnginesOpenAdministration)->Apply(engines);
BENCHMARK(EnginesOpenEstimate)->Apply(engines);

} // namespace
