// The effort distribution screen over a register of 10,000 allocated projects: opening
// it (the project list and the first project's distribution), choosing a project whose
// type has many phases (the equal split), editing one phase of a long list (list,
// totals and chart redrawn) and saving a long distribution in one transaction. Run:
// build/bench/veltrano_bench --benchmark_filter=EffDist
#include "data/connection.h"
#include "data/query.h"
#include "estimation/effdist/effdist_screen.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// `projects` function point projects of 100 person-days (each allocated to employee 0
// as it is added); the first has `phases` stored rows, the second a type of `phases`
// phases and nothing stored.
void fillRegister(testing_support::TestContext& t, int projects, int phases)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::Transaction tx(cn.cn());
    QSqlQuery project = data::prepare(
        cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                 "foc_sz_project_type, foc_et_est_tech, foc_sz_prod_type, "
                 "foc_sz_project_start_date) VALUES (?, ?, ?, 'Function Points', 'Person Days', "
                 "'2026-01-05')");
    QSqlQuery result =
        data::prepare(cn.cn(), "INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES (?, "
                               "10, 100)");
    for (int i = 0; i < projects; ++i) {
        const QString id = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        data::run(project, {id, QStringLiteral("Project %1").arg(i), QStringLiteral("LONG")});
        data::run(result, {id});
    }
    QSqlQuery phase = data::prepare(cn.cn(), "INSERT INTO tocsz_task_master (foc_sz_prjtype, "
                                             "foc_sz_phase, foc_sz_task) VALUES ('LONG', ?, 'T')");
    QSqlQuery stored = data::prepare(cn.cn(), "INSERT INTO tcdrk_eff_dist (tocpm_projid, "
                                              "tocpm_phase, tocpm_pd) VALUES ('P00000', ?, 1.5)");
    for (int i = 0; i < phases; ++i) {
        data::run(phase, {QStringLiteral("Phase %1").arg(i)});
        data::run(stored, {QStringLiteral("Phase %1").arg(i)});
    }
    tx.commit();
}

void EffDistOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, 10000, int(state.range(0)));
    for (auto _ : state)
        effdist::EffDistScreen screen(t.context());
}
BENCHMARK(EffDistOpen)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void EffDistSelectSplit(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, 10000, int(state.range(0)));
    effdist::EffDistScreen screen(t.context());
    auto* box = screen.findChild<QComboBox*>("cmb_prjname");
    for (auto _ : state)
        box->setCurrentIndex(box->currentIndex() == 1 ? 2 : 1);
}
BENCHMARK(EffDistSelectSplit)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void EffDistEditPhase(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, 10000, int(state.range(0)));
    effdist::EffDistScreen screen(t.context());
    auto* list = screen.findChild<QTreeWidget*>("matlist1");
    for (auto _ : state) {
        Q_EMIT list->itemDoubleClicked(list->topLevelItem(list->topLevelItemCount() / 2), 1);
        screen.findChild<QLineEdit*>("matrate")->setText("2.5");
        screen.findChild<QToolButton*>("savematl")->click();
    }
}
BENCHMARK(EffDistEditPhase)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void EffDistSave(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, 10000, int(state.range(0)));
    effdist::EffDistScreen screen(t.context());
    auto* save = screen.findChild<QPushButton*>("cmd_savedist");
    for (auto _ : state)
        save->click();
}
BENCHMARK(EffDistSave)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
