// Opening the function point screen, saving a component, deleting one and saving a
// rating on projects of growing size. Run:
// build/bench/veltrano_bench --benchmark_filter=Fpa
#include "data/connection.h"
#include "data/query.h"
#include "estimation/fpa/fpa_screen.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// A function point project with `n` components spread over the five types.
void fillProject(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    // The project row goes in before the transaction starts; each component refers back to it
    // through foc_sz_projectid = 'P1'.
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_et_est_tech) VALUES ('P1', 'Bench', 'Function Points')");
    data::Transaction tx(cn.cn());
    const char* types[] = {"External Input", "External Output", "External Query",
                           "Internal Logical File", "External Interface File"};
    const char* levels[] = {"Low", "Average", "High"};
    // The fields cycle independently: for i = 7 the row is Module 7, Component 7, External Query
    // (7 % 5 = 2) and Average (7 % 3 = 1). With n = 2000 each of the 40 modules holds 50
    // components.
    for (int i = 0; i < n; ++i)
        data::exec(cn.cn(),
                   "INSERT INTO tocsz_component (foc_sz_projectid, foc_sz_comp_module, "
                   "foc_sz_comp_desc, foc_sz_comp_type, foc_sz_comp_complexity, "
                   "foc_sz_ftrs, foc_sz_dets) VALUES ('P1', ?, ?, ?, ?, 2, 10)",
                   {QStringLiteral("Module %1").arg(i % 40), QStringLiteral("Component %1").arg(i),
                    types[i % 5], levels[i % 3]});
    tx.commit();
    // The three handOver values match the name, id and technique of the row inserted above.
    t.context().handOver = {"Bench", "P1", "Function Points"};
}

// Saves a new component through the screen's controls.
void saveComponent(fpa::FpaScreen& screen, int i)
{
    // Module 1 already exists from the seed data (i = 1), so each new component joins an existing
    // module.
    screen.findChild<QComboBox*>("cmb_module_name")->setEditText("Module 1");
    // The description depends on `i`, so each save names a different component.
    screen.findChild<QLineEdit*>("Txt_comp_Desc")->setText(QStringLiteral("New %1").arg(i));
    screen.findChild<QLineEdit*>("txt_ftrs")->setText("2");
    screen.findChild<QLineEdit*>("txt_dets")->setText("10");
    // The save runs through the button's click, so the measured time includes whatever the screen
    // does on save.
    screen.findChild<QPushButton*>("Cmd_Save")->click();
}

void FpaOpenAndSave(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        // A fresh screen is built and destroyed in every iteration, so each timed pass covers
        // opening plus one save, and the project grows by one component per pass.
        fpa::FpaScreen screen(t.context());
        saveComponent(screen, i++);
    }
}
BENCHMARK(FpaOpenAndSave)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void FpaSave(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // The screen is opened once, before the loop, so only the saves are timed; the component count
    // keeps rising with each iteration.
    fpa::FpaScreen screen(t.context());
    int i = 0;
    for (auto _ : state)
        saveComponent(screen, i++);
}
BENCHMARK(FpaSave)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// Saves a component, opens it from its list and deletes it: the delete rewrites the
// project's results as the save does.
void FpaSaveAndDelete(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    // Any message prompt raised during the loop gets Ok from the recorder, so the delete goes
    // ahead without waiting for a user.
    t.recorder().defaultAnswer = base::MessageService::Answer::Ok;
    fpa::FpaScreen screen(t.context());
    auto* tabs = screen.findChild<QTabWidget*>("SSTab1");
    auto* list = screen.findChild<QTreeWidget*>("Lvw_EI");
    int i = 0;
    for (auto _ : state) {
        saveComponent(screen, i++);
        tabs->setCurrentIndex(1);
        // This takes the last top-level item of the list; if the list were empty,
        // `topLevelItem(-1)` would return null.
        QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
        // The signal is emitted directly instead of simulating mouse input, so the screen's
        // double-click handling loads that item before the delete.
        Q_EMIT list->itemDoubleClicked(last, 0);
        screen.findChild<QPushButton*>("cmd_delete")->click();
    }
}
BENCHMARK(FpaSaveAndDelete)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void FpaRate(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    fpa::FpaScreen screen(t.context());
    auto* degree = screen.findChild<QComboBox*>("cmb_deg_inf");
    int i = 0;
    for (auto _ : state) {
        // The index cycles through 0 to 5 (i = 7 selects 1), so each save writes a different
        // degree from the one before it.
        degree->setCurrentIndex(i++ % 6);
        screen.findChild<QPushButton*>("cmd_Vsave")->click();
    }
}
BENCHMARK(FpaRate)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
