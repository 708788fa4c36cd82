// The estimation-data refresh over many projects of mixed techniques, and the
// summary of 10,000 projects rendered to PDF.
#include "data/connection.h"
#include "data/query.h"
#include "reports/refresh.h"
#include "reports/report.h"
#include "reports/report_viewer.h"
#include "support/test_context.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

const char* const kTechniques[] = {"Function Points", "FPAII", "Object Points", "SSU",
                                   "Use Case Points", "LOC", "Task Based Estimation", "COCOMO-I"};

// `n` projects, one technique after the other, each with its result rows.
void fillProjects(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    QSqlDatabase db = cn.cn();
    data::Transaction tx(db);
    for (int i = 0; i < n; ++i) {
        const QString id = QStringLiteral("P%1").arg(i);
        const QString name = QStringLiteral("Project %1").arg(i);
        const QString tech = QString::fromLatin1(kTechniques[i % 8]);
        data::exec(db, "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                       "foc_et_est_tech, foc_sz_prod_type, foc_sz_productivity, foc_sz_equi_fp) "
                       "VALUES (?, ?, ?, ?, 10, 50)",
                   {id, name, tech, i % 2 ? "Person Hours" : "Person Days"});
        switch (i % 8) {
        case 0: data::exec(db, "INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES (?, 100, 1000)", {id}); break;
        case 1: data::exec(db, "INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_odets, foc_sz_etr1) VALUES (?, 10, 5, 'a')", {id}); break;
        case 2: data::exec(db, "INSERT INTO report_objectpoints (projectid, TotalObjectPoints, EffortPerMonth) VALUES (?, 40, 80)", {id}); break;
        case 3: data::exec(db, "INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_tot_effort, ssu_time_unit) VALUES (?, 30, '240', 'PH per SSU')", {name}); break;
        case 4: data::exec(db, "INSERT INTO report_usecase (Project_Id, aucp, Effort_Req) VALUES (?, 80, 16)", {id}); break;
        case 5: data::exec(db, "INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES (?, 1000), (?, 500)", {id, id}); break;
        case 6: data::exec(db, "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) VALUES (?, 2.5), (?, 4)", {id, id}); break;
        case 7: data::exec(db, "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_effort) VALUES (?, 12000, 35.9)", {id}); break;
        }
    }
    tx.commit();
}

void Refresh(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProjects(t, int(state.range(0)));
    data::Timeconnectionclass main(t.context());
    data::AccessClass report(t.context());
    main.Conopen();
    report.Conopen();
    for (auto _ : state)
        reports::refreshEstimationData(main.cn(), report.acn());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Refresh)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Rendering the summary of 10,000 projects and writing it as PDF.
void SummaryPdf(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProjects(t, int(state.range(0)));
    QFile::copy(QStringLiteral(VELTRANO_TEMPLATE_DIR "/rpt_est_summary.rpt"),
                QDir(t.dir()).filePath("rpt_est_summary.rpt"));
    reports::estimationdata(t.context());
    reports::ReportViewer viewer(t.context());
    for (auto _ : state) {
        viewer.showReport({"Estimation Summary", {}, {}});
        viewer.exportPdf(QDir(t.dir()).filePath("summary.pdf"));
    }
}
BENCHMARK(SummaryPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void SummaryStages(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProjects(t, int(state.range(0)));
    QFile::copy(QStringLiteral(VELTRANO_TEMPLATE_DIR "/rpt_est_summary.rpt"),
                QDir(t.dir()).filePath("rpt_est_summary.rpt"));
    reports::estimationdata(t.context());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        reports::Report r = reports::Report::open(QDir(t.dir()).filePath("rpt_est_summary.rpt"));
        r.setTableLocation(1, t.context().reportDatabasePath());
        r.setParameter(1, "Co");
        const auto result = r.render();
        const qint64 render = timer.restart();
        QTextDocument doc;
        doc.setHtml(result.html);
        const qint64 html = timer.restart();
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(QDir(t.dir()).filePath("s.pdf"));
        doc.print(&pdf);
        const qint64 print = timer.restart();
        state.counters["render_ms"] = double(render);
        state.counters["sethtml_ms"] = double(html);
        state.counters["print_ms"] = double(print);
    }
}
BENCHMARK(SummaryStages)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
