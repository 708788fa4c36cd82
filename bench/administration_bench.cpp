// The administration screen opened over a register of many projects, until its list
// of projects is painted.
#include "data/connection.h"
#include "data/query.h"
#include "register/administration.h"
#include "register/estimation_dialog.h"
#include "register/project_list_model.h"
#include "register/project_store.h"
#include "support/test_context.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

void fillRegister(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    QSqlDatabase db = cn.cn();
    data::Transaction tx(db);
    QSqlQuery q(db);
    q.prepare("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, "
              "foc_sz_project_incharge, foc_sz_project_start_date, foc_sz_project_end_date, "
              "foc_et_est_tech, foc_sz_estime) VALUES (?, ?, 'SDP', ?, ?, ?, 'LOC', ?)");
    for (int i = 0; i < n; ++i) {
        q.addBindValue(QStringLiteral("P%1").arg(i));
        q.addBindValue(QStringLiteral("Project %1").arg((i * 7919) % n)); // not in id order
        q.addBindValue(QStringLiteral("Leader %1").arg(i % 50));
        q.addBindValue(QStringLiteral("2026-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("2027-06-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        q.addBindValue(i % 1000);
        q.exec();
    }
    tx.commit();
}

// Counts the paintings of a widget, to be sure the list was drawn.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Opens the screen `make` builds in a child window of a wide main area (maximized, or
// at its own size), once an iteration, until it is laid out and painted, and closes it
// untimed. Counts how many openings painted the view named `view`, and hands each
// screen to `opened` before it closes.
template <class View>
void openUntilPainted(benchmark::State& state, const std::function<QWidget*()>& make,
                      const QString& view, bool maximized,
                      const std::function<void(View*)>& opened = {})
{
    QMdiArea area;
    area.resize(1400, 780);
    area.show();
    QCoreApplication::processEvents();
    int painted = 0;
    for (auto _ : state) {
        QWidget* screen = make();
        auto* list = screen->findChild<View*>(view);
        PaintCounter counter;
        list->viewport()->installEventFilter(&counter);
        QMdiSubWindow* window = area.addSubWindow(screen);
        if (maximized)
            window->showMaximized();
        else
            window->show();
        QCoreApplication::processEvents(); // lays out and paints the screen
        painted += counter.paints > 0 ? 1 : 0;
        state.PauseTiming();
        if (opened)
            opened(list);
        list->viewport()->removeEventFilter(&counter);
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["painted"] = double(painted) / double(state.iterations());
}

void AdministrationOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    openUntilPainted<QTreeView>(
        state, [&] { return new reg::Administration(t.context()); }, QStringLiteral("Lvw_projects"),
        true);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AdministrationOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Entering "Project Id", which fills it with every identifier.
void AdministrationEnterIdentifiers(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    QMdiArea area;
    area.resize(1400, 780);
    area.show();
    QApplication::setActiveWindow(&area);
    auto* screen = new reg::Administration(t.context());
    area.addSubWindow(screen)->showMaximized();
    QCoreApplication::processEvents();
    auto* ids = screen->findChild<QComboBox*>(QStringLiteral("cmb_projid"));
    auto* other = screen->findChild<QLineEdit*>(QStringLiteral("txt_projname"));
    for (auto _ : state) {
        state.PauseTiming();
        other->setFocus();
        state.ResumeTiming();
        ids->setFocus();
    }
    state.counters["entries"] = ids->count();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AdministrationEnterIdentifiers)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A click on the "Project Name" heading, then on "Estimated Hours".
void AdministrationSort(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    reg::ProjectListModel model;
    model.setProjects(reg::ProjectStore(cn.cn()).listByName());
    for (auto _ : state) {
        model.sort(reg::ProjectListModel::Name, Qt::DescendingOrder);
        model.sort(reg::ProjectListModel::Estime, Qt::AscendingOrder);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AdministrationSort)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The part of the opening that reads the rows.
void AdministrationListQuery(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    for (auto _ : state)
        benchmark::DoNotOptimize(reg::ProjectStore(cn.cn()).listByName());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AdministrationListQuery)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The floor of reading the whole list: the statement that returns the same rows,
// stepped through. The screen opens on its first rows and reads the rest in slices.
void AdministrationListFloor(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    qsizetype rows = 0;
    for (auto _ : state) {
        QSqlQuery q(cn.cn());
        q.setForwardOnly(true);
        q.exec("SELECT foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, "
               "foc_sz_project_incharge, foc_sz_project_start_date, foc_sz_project_end_date, "
               "foc_sz_estime FROM project ORDER BY foc_sz_project_name, rowid");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(AdministrationListFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The open-estimate dialog, until its list of every project is painted, beside its
// floor: the statement that returns the same names, stepped through.
void OpenEstimateDialog(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    qsizetype rows = 0;
    openUntilPainted<QListView>(
        state, [&] { return new reg::EstimationDialog(t.context()); },
        QStringLiteral("lst_projects"), false,
        [&](QListView* list) { rows = list->model()->rowCount(); });
    state.counters["rows"] = double(rows);
}
BENCHMARK(OpenEstimateDialog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void OpenEstimateDialogFloor(benchmark::State& state)
{
    testing_support::TestContext t;
    fillRegister(t, int(state.range(0)));
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    qsizetype rows = 0;
    for (auto _ : state) {
        QSqlQuery q = data::exec(cn.cn(), "SELECT foc_sz_project_name FROM project ORDER BY rowid");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(OpenEstimateDialogFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
