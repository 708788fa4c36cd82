// The LOC screen on a project of 2,000 components: opening, saving a component (which
// rebuilds the whole list), and the estimation-data refresh of that project. Run:
// build/bench/veltrano_bench --benchmark_filter=Loc
#include "data/connection.h"
#include "data/query.h"
#include "estimation/loc/loc_screen.h"
#include "estimation/refresh.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Builds a LOC project P1 with productivity 20 and `n` components, all of type Program with the
// same line counts; module names cycle over 40 values.
void fillProject(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_et_est_tech, foc_sz_productivity) VALUES ('P1', 'Bench', 'LOC', 20)");
    data::Transaction tx(cn.cn());
    for (int i = 0; i < n; ++i)
        data::exec(
            cn.cn(),
            "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, "
            "foc_sz_cmp_type, foc_min_loc, foc_sz_lk_loc, foc_sz_max_loc, "
            "foc_sz_exp_loc) VALUES ('P1', ?, ?, 'Program', 100, 200, 400, 217)",
            {QStringLiteral("Module %1").arg(i % 40), QStringLiteral("Component %1").arg(i)});
    tx.commit();
    // These handOver values match the name, id and technique of the row inserted above.
    t.context().handOver = {"Bench", "P1", "LOC"};
}

void saveComponent(loc::LocScreen& screen, int i)
{
    // Module and component names are set as edit text on combo boxes; "New i" keeps each saved
    // component name distinct.
    screen.findChild<QComboBox*>("Modname")->setEditText("Module 1");
    screen.findChild<QComboBox*>("CmpName")->setEditText(QStringLiteral("New %1").arg(i));
    screen.findChild<QLineEdit*>("MinLines")->setText("10");
    screen.findChild<QLineEdit*>("LkLines")->setText("20");
    screen.findChild<QLineEdit*>("MaxLines")->setText("40");
    screen.findChild<QPushButton*>("CmdSave")->click();
}

void LocOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // Each iteration constructs and destroys a screen, so only opening is measured.
    for (auto _ : state)
        loc::LocScreen screen(t.context());
}
BENCHMARK(LocOpen)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void LocSave(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // One screen is kept for the whole loop, so the project gains one component per save.
    loc::LocScreen screen(t.context());
    int i = 0;
    for (auto _ : state)
        saveComponent(screen, i++);
}
BENCHMARK(LocSave)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void LocRefresh(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // The refresh takes both connections; they are opened once, before the loop, and nothing
    // changes the data between passes.
    data::Timeconnectionclass main(t.context());
    data::AccessClass report(t.context());
    main.Conopen();
    report.Conopen();
    for (auto _ : state)
        estimation::refreshEstimationData(main.cn(), report.acn());
}
BENCHMARK(LocRefresh)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
