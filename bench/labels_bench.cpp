// Label customisation of a large screen: 400 captions against a table of 200 rows.
// A screen customised on every activation should stay well under 100 ms.
// Run: build/bench/veltrano_bench --benchmark_filter=Labels
#include "data/connection.h"
#include "data/query.h"
#include "kit/labels.h"
#include "support/test_context.h"

#include <QLabel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

void LabelsLargeScreen(benchmark::State& state)
{
    testing_support::TestContext t;
    {
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        data::Transaction tx(cn.cn());
        for (int i = 0; i < 200; ++i)
            data::exec(cn.cn(), "INSERT INTO drk_labels VALUES (?, ?)",
                       {QStringLiteral("Caption %1").arg(i), QStringLiteral("New %1").arg(i)});
        tx.commit();
    }
    const int controls = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        for (int i = 0; i < controls; ++i)
            layout->addWidget(new QLabel(QStringLiteral("Caption %1").arg(i)));
        state.ResumeTiming();
        kit::setlbls(t.context(), &screen, QStringLiteral("fpa"));
    }
}
BENCHMARK(LabelsLargeScreen)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
