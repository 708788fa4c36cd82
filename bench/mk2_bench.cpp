// The Mk II screen on a project of 5,000 logical transactions: opening it, saving a
// transaction (summary and report row rebuilt), saving the project, and the
// estimation-data refresh with that project among others. Run:
// build/bench/veltrano_bench --benchmark_filter=Mk2
#include "data/connection.h"
#include "data/query.h"
#include "estimation/mk2/mk2_screen.h"
#include "estimation/refresh.h"
#include "support/test_context.h"

#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// A Mk II project with `n` transactions of three ETRs each, and its ratings.
void fillProject(const QSqlDatabase& db, int n)
{
    // The project row is inserted outside the transaction; its productivity is 10 in Person Hours.
    data::exec(db, "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech, foc_sz_productivity, foc_sz_prod_type) VALUES ('M1', "
                   "'Bench', 'FPAII', 10, 'Person Hours')");
    data::Transaction tx(db);
    // Each transaction has three ETR names and an empty fourth. Input DETs are i % 999 and output
    // DETs are (i × 7) % 999; for i = 1000 these give 1 and 7.
    for (int i = 0; i < n; ++i)
        data::exec(db,
                   "INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, "
                   "foc_sz_idets, foc_sz_odets, foc_sz_etr1, foc_sz_etr2, foc_sz_etr3, "
                   "foc_sz_etr4) VALUES ('M1', ?, ?, ?, 'Customer', 'Order', 'Product', '')",
                   {QStringLiteral("Transaction %1").arg(i), i % 999, (i * 7) % 999});
    // The single rating row goes into the same transaction as the transaction rows.
    data::exec(db, "INSERT INTO tocsz_tcaf (foc_sz_projectid, foc_sz_data_comm, "
                   "foc_sz_security) VALUES ('M1', 3, 4)");
    tx.commit();
}

// Member order matters: `t` is declared first, so it exists before `main` and `report` take its
// context. Both connections are opened in the constructor body, before any rows are written.
struct Project
{
    explicit Project(int n)
    {
        main.Conopen();
        report.Conopen();
        fillProject(main.cn(), n);
        // The handOver is set after the data exists and names the project M1 inserted above.
        t.context().handOver = {"Bench", "M1", "FPAII"};
    }
    testing_support::TestContext t;
    data::Timeconnectionclass main{t.context()};
    data::AccessClass report{t.context()};
};

void saveTransaction(mk2::Mk2Screen& screen, int i)
{
    screen.findChild<QLineEdit*>("Txt_comp_Desc")->setText(QStringLiteral("New %1").arg(i));
    screen.findChild<QLineEdit*>("txt_etrs")->setText("Customer");
    // The ETR is added with its own button before the DETs are typed, so each saved transaction
    // carries one ETR.
    screen.findChild<QPushButton*>("cmd_etrs_add")->click();
    screen.findChild<QLineEdit*>("txt_ipdets")->setText("10");
    screen.findChild<QLineEdit*>("txt_opdets")->setText("5");
    screen.findChild<QPushButton*>("Cmd_Save")->click();
}

void Mk2Open(benchmark::State& state)
{
    Project p(int(state.range(0)));
    // Each iteration constructs and destroys a screen.
    for (auto _ : state)
        mk2::Mk2Screen screen(p.t.context());
}
BENCHMARK(Mk2Open)->Arg(5000)->Unit(benchmark::kMillisecond);

void Mk2SaveTransaction(benchmark::State& state)
{
    Project p(int(state.range(0)));
    mk2::Mk2Screen screen(p.t.context());
    int i = 0;
    for (auto _ : state)
        saveTransaction(screen, i++);
}
BENCHMARK(Mk2SaveTransaction)->Arg(5000)->Unit(benchmark::kMillisecond);

void Mk2SaveProject(benchmark::State& state)
{
    Project p(int(state.range(0)));
    mk2::Mk2Screen screen(p.t.context());
    auto* save = screen.findChild<QPushButton*>("Save_Project");
    // Save Project is clicked repeatedly with nothing edited in between.
    for (auto _ : state)
        save->click();
}
BENCHMARK(Mk2SaveProject)->Arg(5000)->Unit(benchmark::kMillisecond);

// The estimation-data refresh of a register holding the large Mk II project and
// 999 small ones.
void Mk2SummaryRefresh(benchmark::State& state)
{
    Project p(int(state.range(0)));
    {
        data::Transaction tx(p.main.cn());
        // This adds 999 FPAII projects with no transactions beside M1, committed together.
        for (int i = 0; i < 999; ++i)
            data::exec(p.main.cn(),
                       "INSERT INTO project (foc_sz_project_id, "
                       "foc_sz_project_name, foc_et_est_tech) VALUES (?, ?, "
                       "'FPAII')",
                       {QStringLiteral("S%1").arg(i), QStringLiteral("Small %1").arg(i)});
        tx.commit();
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing foc_sz_pd in every report_fpa2 row happens outside the timing, so each measured
        // refresh starts from the same cleared column.
        data::exec(p.main.cn(), "UPDATE report_fpa2 SET foc_sz_pd = NULL");
        state.ResumeTiming();
        estimation::refreshEstimationData(p.main.cn(), p.report.acn());
    }
}
BENCHMARK(Mk2SummaryRefresh)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
