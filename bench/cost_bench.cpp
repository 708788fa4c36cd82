// The costing screens over large registers: the cost item master of many items, and
// the project costing screen over many projects and items, opened, switched from one
// project to another, and printed while the cost report table holds a row for every
// project.
#include "data/connection.h"
#include "data/query.h"
#include "estimation/cost/cost_items_screen.h"
#include "estimation/cost/cost_screen.h"
#include "estimation/shipped_report.h"
#include "mixed_projects.h"
#include "reports/report_viewer.h"
#include "support/test_context.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

void fillItems(const QSqlDatabase& db, int n)
{
    data::Transaction tx(db);
    data::exec(db, "DELETE FROM tocsz_cost_items");
    QSqlQuery insert =
        data::prepare(db, "INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, "
                          "foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (?, ?, ?)");
    for (int i = 0; i < n; ++i)
        data::run(insert, {i + 1, QStringLiteral("Cost item %1").arg(i), 100 + i % 90000});
    tx.commit();
}

// Every project with a saved costing and a row in the cost report table.
void fillCostings(const QSqlDatabase& db)
{
    data::Transaction tx(db);
    data::exec(db, "UPDATE project SET foc_sz_pd_cost = 2500, foc_sz_cost1 = 'Cost item 1', "
                   "foc_sz_qt1 = 2, foc_sz_utrt1 = 101");
    data::exec(db, "INSERT INTO report_costing (foc_sz_project_id, foc_sz_cost1, foc_sz_qt1, "
                   "foc_sz_utrt1, foc_sz_amt1) SELECT foc_sz_project_id, foc_sz_cost1, "
                   "foc_sz_qt1, foc_sz_utrt1, 202 FROM project");
    tx.commit();
}

struct Register
{
    explicit Register(int projects, int items)
    {
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        bench_support::fillMixedProjects(cn.cn(), projects, bench_support::Mk2Rows::OneTransaction);
        fillItems(cn.cn(), items);
        fillCostings(cn.cn());
        testing_support::installTemplate(t.dir(), QStringLiteral("rpt_costing.rpt"));
        area.resize(1400, 780);
        area.show();
        QCoreApplication::processEvents();
    }
    QMdiSubWindow* open(QWidget* screen)
    {
        QMdiSubWindow* window = area.addSubWindow(screen);
        window->showMaximized();
        QCoreApplication::processEvents(); // lays out and paints the screen
        return window;
    }

    testing_support::TestContext t;
    QMdiArea area;
};

void CostItemsOpen(benchmark::State& state)
{
    Register r(10, int(state.range(0)));
    int listed = 0;
    for (auto _ : state) {
        auto* screen = new cost::CostItemsScreen(r.t.context());
        QMdiSubWindow* window = r.open(screen);
        listed = screen->findChild<QTreeWidget*>("matlist1")->topLevelItemCount();
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CostItemsOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Opening with n projects and n cost items: both lists filled, the first project loaded.
void CostScreenOpen(benchmark::State& state)
{
    Register r(int(state.range(0)), int(state.range(0)));
    int projects = 0;
    for (auto _ : state) {
        auto* screen = new cost::CostScreen(r.t.context());
        QMdiSubWindow* window = r.open(screen);
        projects = screen->findChild<QComboBox*>("cmb_proj_name")->count();
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["projects"] = projects;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CostScreenOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Choosing projects in turn among n: the project looked up by name, its effort in
// person-days and its costing loaded.
void CostProjectSelect(benchmark::State& state)
{
    Register r(int(state.range(0)), 100);
    auto* screen = new cost::CostScreen(r.t.context());
    r.open(screen);
    auto* projects = screen->findChild<QComboBox*>("cmb_proj_name");
    int next = 0;
    for (auto _ : state) {
        next = (next + 997) % projects->count();
        projects->setCurrentIndex(next);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CostProjectSelect)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Print Cost Report with a report row for each of n projects: the row rewritten and
// the report rendered and laid out in the page view, then Exit.
void CostPrint(benchmark::State& state)
{
    Register r(int(state.range(0)), 100);
    auto* screen = new cost::CostScreen(r.t.context());
    r.open(screen);
    auto* projects = screen->findChild<QComboBox*>("cmb_proj_name");
    projects->setCurrentIndex(projects->count() - 1);
    auto* print = screen->findChild<QAbstractButton*>("cmd_prntcost");
    auto* exit = screen->findChild<QAbstractButton*>("cmdrepexit");
    bool shown = true;
    for (auto _ : state) {
        print->setEnabled(true);
        print->click();
        QCoreApplication::processEvents();
        shown = shown && screen->reportView() && screen->reportView()->error().isEmpty();
        exit->click();
    }
    state.counters["shown"] = shown ? 1 : 0;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CostPrint)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
