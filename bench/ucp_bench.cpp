// The use case points screen on a project of 10,000 use cases: opening (which refreshes
// the summary row), saving a use case (which rewrites the productivity of every use
// case and refreshes the summary), and filling the use case list. Run:
// build/bench/veltrano_bench --benchmark_filter=Ucp
#include "data/connection.h"
#include "data/query.h"
#include "estimation/ucp/ucp_screen.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

void fillProject(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_et_est_tech) VALUES ('U1', 'Bench', 'Use Case Points')");
    static const char* const complexities[] = {"Simple", "Average", "Complex"};
    data::Transaction tx(cn.cn());
    for (int i = 0; i < n; ++i)
        data::exec(cn.cn(),
                   "INSERT INTO tocsz_usecase_list (foc_sz_project_id, foc_sz_use_module, "
                   "foc_sz_Usecase_Desc, foc_sz_Usecase_Type, foc_sz_complexity, "
                   "foc_sz_actors_simple, foc_sz_actors_average, foc_sz_actors_complex, "
                   "foc_sz_productivity) VALUES ('U1', ?, ?, 'Usecase', ?, 1, 2, 3, 10)",
                   {QStringLiteral("MODULE %1").arg(i % 40), QStringLiteral("Use case %1").arg(i),
                    QString::fromLatin1(complexities[i % 3])});
    tx.commit();
    t.context().handOver = {"Bench", "U1", "Use Case Points"};
}

void UcpOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    for (auto _ : state)
        ucp::UcpScreen screen(t.context());
}
BENCHMARK(UcpOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void UcpSave(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    ucp::UcpScreen screen(t.context());
    int round = 0;
    for (auto _ : state) {
        // A new productivity each time, so that every use case row is rewritten.
        screen.findChild<QLineEdit*>("Txt_UAW7")->setText(QString::number(10 + (++round % 2)));
        screen.findChild<QComboBox*>("cmb_module")->setEditText("CORE");
        screen.findChild<QLineEdit*>("Txt_Usename_Desc")->setText("Bench case");
        screen.findChild<QLineEdit*>("Txt_simp")->setText("1");
        screen.findChild<QLineEdit*>("Txt_Aver")->setText("2");
        screen.findChild<QLineEdit*>("Txt_Complex")->setText("3");
        screen.findChild<QPushButton*>("Cmd_Usave")->click();
    }
}
BENCHMARK(UcpSave)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void UcpList(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    ucp::UcpScreen screen(t.context());
    auto* tabs = screen.findChild<QTabWidget*>("UcTab");
    for (auto _ : state) {
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
    }
}
BENCHMARK(UcpList)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
