// The task-based screen on a project of 2,000 tasks: opening, saving a task (which
// rewrites the task report row and rebuilds the phase totals), and the estimation-data
// refresh of that project. Run:
// build/bench/veltrano_bench --benchmark_filter=Task
#include "data/connection.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "estimation/taskbased/taskbased_screen.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Seeds project P1 with `n` task rows in the task-based technique, then sets the context's
// hand-over to its name, id and technique, the values the screens below are opened with.
void fillProject(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_et_est_tech) VALUES ('P1', 'Bench', 'Task Based Estimation')");
    // The master is emptied before its single row is inserted, so it holds exactly that one row
    // whatever the context started with.
    data::exec(cn.cn(), "DELETE FROM tocsz_task_master");
    data::exec(cn.cn(), "INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, "
                        "foc_sz_task) VALUES ('SDP', 'Design', 'Detailed Design')");
    static const char* const phases[] = {"Design", "Construction", "Unit Testing", "Review",
                                         "Documentation"};
    // All `n` inserts run inside one transaction and are committed together at the end.
    data::Transaction tx(cn.cn());
    // Modules cycle through 40 names and phases through the five above; for example, i = 47 gives
    // MODULE 7 and phases[47 % 5 = 2], "Unit Testing". Every row carries the same figures: 2, 4
    // and 9, with 4.5 as the average.
    for (int i = 0; i < n; ++i)
        data::exec(cn.cn(),
                   "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_module, "
                   "foc_sz_task_name, foc_sz_phase_name, foc_sz_optimistic, "
                   "foc_sz_mostlikely, foc_sz_pessimistic, foc_sz_average) VALUES "
                   "('P1', ?, ?, ?, 2, 4, 9, 4.5)",
                   {QStringLiteral("MODULE %1").arg(i % 40), QStringLiteral("Task %1").arg(i),
                    QString::fromLatin1(phases[i % 5])});
    tx.commit();
    t.context().handOver = {"Bench", "P1", "Task Based Estimation"};
}

void TaskOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // Seeding happens before the loop, so only building and destroying the screen is timed.
    for (auto _ : state)
        taskbased::TaskBasedScreen screen(t.context());
}
BENCHMARK(TaskOpen)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void TaskSave(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // The screen is built once, outside the timed loop, so each iteration measures only the edits
    // and the save click.
    taskbased::TaskBasedScreen screen(t.context());
    for (auto _ : state) {
        // The same values are entered each round, so every click saves module CORE with the
        // figures 1, 2 and 4.
        screen.findChild<QComboBox*>("cmb_module")->setEditText("CORE");
        screen.findChild<QLineEdit*>("txt_optimistic")->setText("1");
        screen.findChild<QLineEdit*>("txt_mostlikely")->setText("2");
        screen.findChild<QLineEdit*>("txt_pessimistic")->setText("4");
        screen.findChild<QPushButton*>("cmd_task_save")->click();
    }
}
BENCHMARK(TaskSave)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void TaskRefresh(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // Both connections are opened before timing; the refresh is given the main connection and the
    // report connection's acn().
    data::Timeconnectionclass main(t.context());
    data::AccessClass report(t.context());
    main.Conopen();
    report.Conopen();
    for (auto _ : state)
        estimation::refreshEstimationData(main.cn(), report.acn());
}
BENCHMARK(TaskRefresh)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
