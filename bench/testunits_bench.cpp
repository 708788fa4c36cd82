// The software test units screen over a register of 10,000 and 100,000 projects of
// every technique, each with a stored STU record: opening the screen (the sorted
// project list, and the first project's staged figures brought up to date and its
// record), selecting a project, saving, and printing (the staged summary lines). Run:
// build/bench/veltrano_bench --benchmark_filter=Stu
#include "data/connection.h"
#include "data/query.h"
#include "estimation/testunits/testunits_screen.h"
#include "mixed_projects.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

void fillRegister(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    bench_support::fillMixedProjects(cn.cn(), n, bench_support::Mk2Rows::OneTransaction);
    data::Transaction tx(cn.cn());
    data::exec(cn.cn(), "INSERT INTO tocsz_tstpts (foc_sz_project_id, foc_sz_size, foc_sz_aptype, "
                        "foc_sz_apwt, foc_sz_lang, foc_sz_langwt, foc_sz_convfactor, foc_ut_desc, "
                        "foc_it_desc, foc_sz_utwt, foc_sz_itwt, foc_sz_tools, foc_sz_productivity) "
                        "SELECT foc_sz_project_id, 100, 'Web application', 1.1, 'Java', 1, 1.5, "
                        "'Unit Testing', 'Integration Testing', 0.5, 0.5, 0, 4 FROM project");
    tx.commit();
}

void StuOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    for (auto _ : state)
        testunits::TestUnitsScreen screen(t.context());
}
BENCHMARK(StuOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void StuSelectProject(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    testunits::TestUnitsScreen screen(t.context());
    auto* projects = screen.findChild<QComboBox*>("cmb_prjname");
    int i = 0;
    for (auto _ : state) {
        projects->setCurrentIndex((i += 7919) % projects->count());
        Q_EMIT projects->activated(projects->currentIndex());
    }
}
BENCHMARK(StuSelectProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void StuSaveAndPrint(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    testunits::TestUnitsScreen screen(t.context());
    auto* save = screen.findChild<QPushButton*>("cmd_save");
    auto* print = screen.findChild<QPushButton*>("cmd_rpttstpts");
    for (auto _ : state) {
        save->click();
        print->click();
    }
}
BENCHMARK(StuSaveAndPrint)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
