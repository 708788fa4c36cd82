// The estimation-data refresh over many projects of mixed techniques, and the
// summary of up to 10,000 projects rendered, shown and exported to PDF.
#include "data/connection.h"
#include "data/query.h"
#include "data/row.h"
#include "estimation/refresh.h"
#include "mixed_projects.h"
#include "reports/html_blocks.h"
#include "reports/page_layout.h"
#include "reports/page_view.h"
#include "reports/report.h"
#include "reports/report_viewer.h"
#include "support/test_context.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// `n` projects, one technique after the other, each with its result rows.
void fillProjects(testing_support::TestContext& t, int n)
{
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    bench_support::fillMixedProjects(cn.cn(), n, bench_support::Mk2Rows::OneTransaction);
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
        estimation::refreshEstimationData(main.cn(), report.acn());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Refresh)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Peak resident memory of the process so far, in MB. Run one size per process
// (--benchmark_filter=.../10000) to read the peak of that size alone.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The rows of the summary as the database returns them, read as text: the floor of
// everything the report does with them.
qint64 readSummaryRows(const QString& reportDb)
{
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "floor");
        db.setDatabaseName(reportDb);
        db.open();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(data::withStoredOrder("SELECT focsz_prjid, focsz_prjname, focsz_tech, focsz_size, "
                                     "focsz_pd, foc_sz_equi_fp FROM report_estimationdata ORDER "
                                     "BY STORED_ORDER"));
        qsizetype chars = 0;
        while (q.next())
            for (int i = 0; i < 6; ++i)
                chars += q.value(i).toString().size();
        benchmark::DoNotOptimize(chars);
    }
    QSqlDatabase::removeDatabase("floor");
    return timer.elapsed();
}

// The summary as the user gets it: rendered, its first page laid out and painted in
// the viewer (show_ms, with the peak memory then), the other pages laid out (rest_ms),
// then exported to PDF. The floor is the SQL that returns the same rows.
void SummaryViewer(benchmark::State& state)
{
    testing_support::TestContext t;
    fillProjects(t, int(state.range(0)));
    QFile::copy(QStringLiteral(VELTRANO_TEMPLATE_DIR "/rpt_est_summary.rpt"),
                QDir(t.dir()).filePath("rpt_est_summary.rpt"));
    estimation::refreshEstimationData(t.context());
    reports::ReportViewer viewer(t.context());
    viewer.resize(900, 700);
    viewer.show();
    auto* view = viewer.findChild<reports::PageView*>("reportPreview");
    for (auto _ : state) {
        state.counters["floor_sql_ms"] = double(readSummaryRows(t.context().reportDatabasePath()));
        QElapsedTimer timer;
        timer.start();
        viewer.showReport({"Estimation Summary", {}, {}});
        view->viewport()->repaint();
        const qint64 show = timer.restart();
        state.counters["show_peak_MB"] = peakMb();
        const int pages = viewer.pages().pageCount();
        const qint64 rest = timer.restart();
        viewer.exportPdf(QDir(t.dir()).filePath("summary.pdf"));
        const qint64 pdf = timer.restart();
        state.counters["show_ms"] = double(show);
        state.counters["rest_ms"] = double(rest);
        state.counters["pdf_ms"] = double(pdf);
        state.counters["pages"] = pages;
    }
    state.counters["peak_MB"] = peakMb();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SummaryViewer)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The stages one by one: the template filled in and read into blocks, the first
// pages laid out and painted, the other pages laid out, the PDF written.
void measureStages(benchmark::State& state, const QString& templateText, const QString& subreport)
{
    testing_support::TestContext t;
    fillProjects(t, int(state.range(0)));
    const QString path = QDir(t.dir()).filePath("rpt_bench.rpt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(templateText.toUtf8());
    file.close();
    estimation::refreshEstimationData(t.context());
    reports::PageView view;
    view.resize(900, 700);
    view.show();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        reports::Report r = reports::Report::open(path);
        r.setTableLocation(1, t.context().reportDatabasePath());
        r.setParameter(1, "Co");
        if (reports::Report* sub = r.subreport(subreport))
            sub->setTableLocation(1, t.context().reportDatabasePath());
        const auto result = r.renderDocument("15/03/2026");
        const qint64 render = timer.restart();
        auto pages = reports::PagedReport::start(result.document);
        pages->layOutPages(2);
        const qint64 first = timer.restart();
        view.setReport(pages);
        view.viewport()->repaint();
        const qint64 show = timer.restart();
        pages->finishLayout();
        const qint64 layout = timer.restart();
        pages->writePdf(QDir(t.dir()).filePath("s.pdf"), "bench");
        const qint64 pdf = timer.restart();
        state.counters["render_ms"] = double(render);
        state.counters["first_pages_ms"] = double(first);
        state.counters["layout_ms"] = double(layout);
        state.counters["show_ms"] = double(show);
        state.counters["pdf_ms"] = double(pdf);
        state.counters["pages"] = pages->pageCount();
        if (!result.ok)
            state.SkipWithError(result.error.toStdString().c_str());
    }
    state.counters["peak_MB"] = peakMb();
    state.SetComplexityN(state.range(0));
}

QString summaryTemplate()
{
    QFile f(QStringLiteral(VELTRANO_TEMPLATE_DIR "/rpt_est_summary.rpt"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void SummaryStages(benchmark::State& state)
{
    measureStages(state, summaryTemplate(), {});
}
BENCHMARK(SummaryStages)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The summary with a subreport that totals the effort of each technique.
void SummaryWithSubreport(benchmark::State& state)
{
    QString text = summaryTemplate();
    const QString sub = QStringLiteral(
        "@subreport by technique\n"
        "@query techniques table=1\n"
        "SELECT focsz_tech, count(*) AS projects, sum(focsz_pd) AS effort FROM "
        "report_estimationdata "
        "GROUP BY focsz_tech ORDER BY focsz_tech\n"
        "@body\n<h2>By technique</h2><table width=\"60%\" border=\"1\" cellspacing=\"0\">"
        "<tr><th>Technique</th><th>Projects</th><th>Effort</th></tr>{{#techniques}}<tr><td>"
        "{{focsz_tech}}</td><td class=\"n\">{{projects}}</td><td class=\"n\">{{#n2}}{{effort}}"
        "{{/n2}}</td></tr>{{/techniques}}</table>\n@end\n");
    text.replace(QStringLiteral("@body\n"), sub + QStringLiteral("@body\n"));
    text.replace(QStringLiteral("</body>"), QStringLiteral("{{{sub_by_technique}}}</body>"));
    measureStages(state, text, QStringLiteral("by technique"));
}
BENCHMARK(SummaryWithSubreport)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
