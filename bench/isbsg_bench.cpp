// The ISBSG screen over a register of function point projects: opening it (the project
// list and the first project), choosing another project, and printing (the record and
// the report shown in place of the inputs). Run:
// build/bench/veltrano_bench --benchmark_filter=Isbsg
#include "data/connection.h"
#include "data/query.h"
#include "estimation/isbsg/isbsg_screen.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// `n` function point projects, each counted; every other one already printed once.
void fillRegister(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::Transaction tx(cn.cn());
    for (int i = 0; i < n; ++i) {
        const QString id = QStringLiteral("P%1").arg(i);
        data::exec(cn.cn(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech, foc_sz_prod_type) VALUES (?, ?, 'Function Points', "
                   "'Person Days')",
                   {id, QStringLiteral("Project %1").arg(i)});
        data::exec(cn.cn(), "INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES (?, ?, ?)",
                   {id, 50 + i % 900, 400 + i % 3000});
        if (i % 2)
            data::exec(cn.cn(),
                       "INSERT INTO tocsz_isbsg (foc_sz_project_id, foc_sz_project_name, "
                       "foc_sz_fp, foc_sz_team, foc_sz_gen) VALUES (?, ?, ?, 4, '9.99')",
                       {id, QStringLiteral("Project %1").arg(i), 50 + i % 900});
    }
    tx.commit();
    QFile::copy(QDir(QStringLiteral(VELTRANO_TEMPLATE_DIR)).filePath("rpt_isbsg.rpt"),
                QDir(t.dir()).filePath("rpt_isbsg.rpt"));
}

void IsbsgOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    for (auto _ : state)
        isbsg::IsbsgScreen screen(t.context());
}
BENCHMARK(IsbsgOpen)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Projects far down the list, printed and not, in turn.
void IsbsgChooseProject(benchmark::State& state)
{
    testing_support::TestContext t;
    const int n = int(state.range(0));
    fillRegister(t, n);
    isbsg::IsbsgScreen screen(t.context());
    auto* list = screen.findChild<QComboBox*>("cmb_project");
    int i = 0;
    for (auto _ : state)
        list->setCurrentIndex(n - 1 - (i++ % 50));
}
BENCHMARK(IsbsgChooseProject)->Arg(10000)->Unit(benchmark::kMillisecond);

void IsbsgPrint(benchmark::State& state)
{
    testing_support::TestContext t;
    const int n = int(state.range(0));
    fillRegister(t, n);
    isbsg::IsbsgScreen screen(t.context());
    auto* list = screen.findChild<QComboBox*>("cmb_project");
    auto* print = screen.findChild<QPushButton*>("cmd_rep");
    auto* exit = screen.findChild<QPushButton*>("cmdrepexit");
    int i = 0;
    for (auto _ : state) {
        list->setCurrentIndex(n - 1 - (i++ % 50));
        print->click();
        exit->click();
    }
}
BENCHMARK(IsbsgPrint)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
