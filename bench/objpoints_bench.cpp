// The object points screen on a project of 5,000 objects: opening it, saving an
// object (which recounts and rewrites the report row), leaving the reuse box (which
// sets the reuse of every object), Save Project, and the estimation-data refresh of
// the reports with that project in it. Run:
// build/bench/veltrano_bench --benchmark_filter=Obj
#include "data/connection.h"
#include "data/query.h"
#include "estimation/objpoints/objpoints_screen.h"
#include "estimation/refresh.h"
#include "support/test_context.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// An object points project with `n` objects spread over the types and complexities.
void fillProject(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_et_est_tech) VALUES ('P1', 'Bench', 'Object Points')");
    data::Transaction tx(cn.cn());
    const char* types[] = {"Screens", "Reports", "3GL Components"};
    const char* levels[] = {"Low", "Medium", "High"};
    for (int i = 0; i < n; ++i)
        data::exec(cn.cn(), "INSERT INTO tocsz_obj VALUES ('P1', ?, ?, ?, ?, 10)",
                   {types[i % 3], QStringLiteral("Module %1").arg(i % 40),
                    QStringLiteral("Object %1").arg(i), levels[(i / 3) % 3]});
    tx.commit();
    t.context().handOver = {"Bench", "P1", "Object Points"};
}

void saveObject(objpoints::ObjPointsScreen& screen, int i)
{
    screen.findChild<QComboBox*>("cmb_module")->setEditText("Module 1");
    screen.findChild<QLineEdit*>("Txt_Obj_Name")->setText(QStringLiteral("New %1").arg(i));
    screen.findChild<QPushButton*>("Cmd_OSave")->click();
}

void ObjOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    for (auto _ : state)
        objpoints::ObjPointsScreen screen(t.context());
}
BENCHMARK(ObjOpen)->Arg(5000)->Unit(benchmark::kMillisecond);

void ObjSaveObject(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    objpoints::ObjPointsScreen screen(t.context());
    int i = 0;
    for (auto _ : state)
        saveObject(screen, i++);
}
BENCHMARK(ObjSaveObject)->Arg(5000)->Unit(benchmark::kMillisecond);

// Leaving the reuse box: one statement sets the reuse of every object.
void ObjReuseLeft(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    QMdiArea area;
    area.show();
    QApplication::setActiveWindow(&area);
    auto* screen = new objpoints::ObjPointsScreen(t.context());
    testing_support::openInMdi(area, screen);
    auto* reuse = screen->findChild<QLineEdit*>("Txt_Perc_SwReuse");
    auto* name = screen->findChild<QLineEdit*>("Txt_Obj_Name");
    int i = 0;
    for (auto _ : state) {
        reuse->setFocus();
        reuse->setText(QString::number(i++ % 90));
        name->setFocus();
    }
}
BENCHMARK(ObjReuseLeft)->Arg(5000)->Unit(benchmark::kMillisecond);

void ObjSaveProject(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    objpoints::ObjPointsScreen screen(t.context());
    auto* save = screen.findChild<QPushButton*>("Save_Project");
    for (auto _ : state)
        save->click();
}
BENCHMARK(ObjSaveProject)->Arg(5000)->Unit(benchmark::kMillisecond);

// The refresh of the estimation data with the object points project in it.
void ObjRefresh(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProject(t, int(state.range(0)));
    {
        objpoints::ObjPointsScreen screen(t.context());
        screen.findChild<QPushButton*>("Save_Project")->click();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(estimation::refreshEstimationData(t.context()));
}
BENCHMARK(ObjRefresh)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
