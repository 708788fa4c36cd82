// The defect manager on a project of 10,000 defects: opening (the list and the
// summary), saving a defect (which refills both), and printing the register (staging
// 10,000 lines in one transaction; the viewer request is recorded, not rendered).
// Run: build/bench/veltrano_bench --benchmark_filter=Defects
#include "data/connection.h"
#include "data/query.h"
#include "kit/tracking_reports.h"
#include "reports/html_blocks.h"
#include "reports/page_layout.h"
#include "reports/report.h"
#include "support/test_context.h"
#include "tracking/defects_screen.h"

#include <QDir>
#include <QElapsedTimer>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

void fillDefects(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    // The project and the employee are inserted before the transaction opens, so only the n defect
    // rows share the single commit below.
    data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                        "foc_sz_project_type, foc_et_est_tech) "
                        "VALUES ('D1', 'Bench', 'SDP', 'Function Points')");
    data::exec(cn.cn(), "INSERT INTO emptable (empid, userid, ename) VALUES (7, 'ann', 'Ann')");
    data::Transaction tx(cn.cn());
    QSqlQuery insert = data::prepare(
        cn.cn(), "INSERT INTO tocbm_bug (focbm_projectid, focbm_module, focbm_componentname, "
                 "focbm_com_type, foc_bm_bug_desc, focbm_reportedby, focbm_reportingdate, "
                 "focbm_analyzed_empid, focbm_analyzed_sch_startdate, "
                 "focbm_analyzed_act_enddate) VALUES ('D1', ?, ?, 'Form', ?, 'Ann', "
                 "'2026-02-01', ?, ?, ?)");
    // The optional columns vary by index: for example, i = 0 fills all three, i = 1 none, i = 2
    // only the scheduled start, i = 3 only the analyst 7 and i = 4 the start and end; modules
    // cycle over 40 names.
    for (int i = 0; i < n; ++i)
        data::run(insert,
                  {QStringLiteral("MODULE %1").arg(i % 40), QStringLiteral("Component %1").arg(i),
                   QStringLiteral("Defect number %1 of the bench").arg(i),
                   i % 3 == 0 ? QVariant(7) : QVariant(),
                   i % 2 == 0 ? QVariant("2026-02-02") : QVariant(),
                   i % 4 == 0 ? QVariant("2026-02-03") : QVariant()});
    tx.commit();
}

void DefectsOpen(benchmark::State& state)
{
    testing_support::TestContext t;
    // Each call stages its own project, employee and n defects in the context built on the line
    // above, so every benchmark starts from the same register.
    fillDefects(t, int(state.range(0)));
    // The screen lives on the stack inside the loop, so both its construction and its destruction
    // fall within the timed part.
    for (auto _ : state)
        tracking::DefectsScreen screen(t.context());
}
BENCHMARK(DefectsOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void DefectsSave(benchmark::State& state)
{
    testing_support::TestContext t;
    fillDefects(t, int(state.range(0)));
    // One screen serves every iteration, so each save runs against the register as the previous
    // saves left it.
    tracking::DefectsScreen screen(t.context());
    for (auto _ : state) {
        // The fields are set again on each iteration, so every click sees the same input whatever
        // the save leaves in them.
        screen.findChild<QComboBox*>("cmb_mod_name")->setEditText("CORE");
        screen.findChild<QLineEdit*>("txt_comp_name")->setText("Login");
        screen.findChild<QLineEdit*>("txt_bug_desc")->setText("Crash");
        screen.findChild<QLineEdit*>("txt_reportedby")->setText("Ann");
        screen.findChild<QToolButton*>("cmd_save_def")->click();
    }
}
BENCHMARK(DefectsSave)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void DefectsPrint(benchmark::State& state)
{
    testing_support::TestContext t;
    fillDefects(t, int(state.range(0)));
    int requests = 0;
    // Replacing the shared show callback keeps printing from opening a viewer; it only counts
    // requests across all iterations, and the count is reported as a counter.
    t.context().shared<kit::TrackingReports>().show = [&](const kit::TrackingReportRequest&) {
        ++requests;
    };
    tracking::DefectsScreen screen(t.context());
    for (auto _ : state)
        screen.findChild<QPushButton*>("cmd_wbs_rep")->click();
    state.counters["requests"] = requests;
}
BENCHMARK(DefectsPrint)->Arg(10000)->Unit(benchmark::kMillisecond);

// The register of 10,000 defects as the tracking viewer shows it: rendered from the
// staged lines and laid out into pages.
void DefectsRegister(benchmark::State& state)
{
    testing_support::TestContext t;
    fillDefects(t, int(state.range(0)));
    // A no-op callback, since only the lines staged by the single click before the loop matter
    // here.
    t.context().shared<kit::TrackingReports>().show = [](const kit::TrackingReportRequest&) {};
    tracking::DefectsScreen screen(t.context());
    screen.findChild<QPushButton*>("cmd_wbs_rep")->click();
    const QString path =
        QDir(QStringLiteral(VELTRANO_TEMPLATE_DIR)).filePath(QStringLiteral("rpt_def_all.rpt"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        reports::Report r = reports::Report::open(path);
        // Table 1 is pointed at the report database where the click staged the lines.
        r.setTableLocation(1, t.context().reportDatabasePath());
        r.setParameter(1, QStringLiteral("Co"));
        r.setParameter(2, QStringLiteral("Bench"));
        const auto result = r.render(QStringLiteral("15/03/2026"));
        // restart returns the elapsed time and starts again, so rendering and layout are measured
        // apart; the counters keep the last iteration's values.
        const qint64 render = timer.restart();
        const auto pages = reports::PagedReport::layOut(reports::parseHtml(result.html));
        state.counters["render_ms"] = double(render);
        state.counters["layout_ms"] = double(timer.restart());
        state.counters["pages"] = pages.pageCount();
        // The error is checked only after the counters are set, so a failed render still reports
        // its timings and page count.
        if (!result.ok)
            state.SkipWithError(result.error.toStdString().c_str());
    }
}
BENCHMARK(DefectsRegister)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
