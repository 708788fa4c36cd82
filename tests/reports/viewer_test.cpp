/*
 * Runs the report viewers of the estimation and tracking sides against a small database: each test
 * seeds projects or staged rows, opens a screen in an MDI area, issues a report request and checks
 * the rendered text, paging, PDF export, printing, accessibility and window handling. The fixture
 * copies the shipped .rpt templates into the test directory, where the viewer reads them. It also
 * replaces the context's showReport hook with a recorder, so screens that ask for a report can be
 * checked through the captured requests. Exported PDFs are read back as text with the pdftotext
 * tool.
 */
#include "app/features.h"
#include "app/main_window.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/fpa/fpa_screen.h"
#include "estimation/refresh.h"
#include "reports/estimation_reports.h"
#include "reports/page_layout.h"
#include "reports/page_view.h"
#include "reports/report_viewer.h"
#include "reports/reports_feature.h"
#include "support/test_context.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A function point project with its report row, a company, and the shipped
// templates beside the (test) executable.
class ViewerTest : public ::testing::Test
{
protected:
    ViewerTest()
    {
        // Opens the connection first, because every exec() below runs through it.
        m_db.Conopen();
        // Copies each *.rpt template into the test's own directory, so a test may delete or add
        // templates without touching the shipped ones.
        for (const QString& name : QDir(VELTRANO_TEMPLATE_DIR).entryList({"*.rpt"}))
            QFile::copy(QDir(VELTRANO_TEMPLATE_DIR).filePath(name), QDir(m_t.dir()).filePath(name));
        // The company row is the one every report prints in its heading and passes as parameter 1.
        exec("INSERT INTO tocsz_companydetails VALUES ('Northwind & Co', 'Harbour Road')");
        // A function point project estimated at 1000 Person Hours with 100 equivalent FP; its
        // report_fp row below holds the figures the FP report prints, such as an ILF total of 90.
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, "
             "foc_sz_project_start_date, foc_sz_project_end_date, foc_et_est_tech, foc_sz_estime, "
             "foc_sz_prod_type, foc_sz_equi_fp) VALUES ('P1', 'Billing', 'SDP', '2026-01-05', "
             "'2026-09-30', 'Function Points', 1000, 'Person Hours', 100)");
        exec("INSERT INTO report_fp (projectid, eilow, eiavg, eihigh, eitotal, ilfavg, ilftotal, "
             "T_UnadjFP, VAF_Total, T_AdjFP, FP_PD, PerDays, foc_sz_prod_type) VALUES ('P1', 2, "
             "1, 0, 10, 9, 90, 100, 1, 100, 10, 1000, 'Person Hours')");
        // A second, COCOMO-I project (35.9 effort, 12.5 equivalent FP), so the summary has two
        // projects to add up: 100 + 12.5 gives the 112.50 equivalent FP total.
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
             "foc_sz_estime, foc_sz_equi_fp) VALUES ('C1', 'Payroll', 'COCOMO-I', 35.9, 12.5)");
        exec("INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_effort) VALUES ('C1', "
             "12000, 35.9)");
        // Requests for a report are recorded instead of opening a viewer, so the chooser screens
        // can be checked by what they asked for.
        m_t.context().showReport = [this](const base::ReportRequest& r) { requests << r; };
        // A fixed, shown area gives the child windows real sizes, which the preview's scroll
        // ranges and painted pages depend on.
        m_area.resize(1200, 900);
        m_area.show();
    }

    // Runs a statement on the connection opened in the constructor.
    void exec(const QString& sql) { data::exec(m_db.cn(), sql); }

    // Lets a background export run to its end (the thread's finish wakes the loop).
    static void finishExport(reports::ReportViewer* v)
    {
        // WaitForMoreEvents blocks until something arrives instead of spinning, so the loop sleeps
        // until the export thread's finish is delivered.
        while (v->exporting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    reports::ReportViewer* viewer()
    {
        // Each call makes a new viewer in its own child window of m_area; tests reach that window
        // through parentWidget().
        auto* v = new reports::ReportViewer(m_t.context());
        testing_support::openInMdi(m_area, v);
        return v;
    }

    QString pdfText(const QString& path)
    {
        const QString tool = QStandardPaths::findExecutable("pdftotext");
        // EXPECT rather than ASSERT because the function returns a value; without the tool the
        // output is empty and the callers' text checks fail as well.
        EXPECT_FALSE(tool.isEmpty()) << "pdftotext (poppler-utils) is needed";
        QProcess p;
        // -layout keeps the columns of a row on one line, which the tests' whitespace regexes rely
        // on; "-" sends the text to standard output.
        p.start(tool, {"-layout", path, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Declared before m_db, so it is built first: m_db's initializer uses its context.
    testing_support::TestContext m_t;
    data::Timeconnectionclass m_db{m_t.context()};
    // Destroyed before m_db and m_t, as members die in reverse order, so the viewers in its child
    // windows go before the connection and context they use.
    QMdiArea m_area;
    // Filled by the showReport hook, oldest request first.
    QList<base::ReportRequest> requests;
};

TEST_F(ViewerTest, TheFunctionPointReportShowsTheProjectsFigures)
{
    auto* v = viewer();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Estimation Reports"));
    // The request names the report, then the project id and the project name.
    v->showReport({"Function Points", "P1", "Billing"});
    ASSERT_TRUE(v->error().isEmpty()) << v->error().toStdString();
    const QString text = v->text();
    for (const char* expected :
         {"Northwind & Co", "Function Point Estimate", "Billing", "P1", "1000 Person Hours",
          "10 Person Hours", "Unadjusted function points"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // The ILF total of 90 must stand as its own tab-separated cell, so "90" inside 1000 or 190
    // does not count.
    EXPECT_TRUE(text.contains(QRegularExpression("\t90(\t|\n)"))) << "the ILF total";
}

TEST_F(ViewerTest, ExportingToPdfWritesTheFiguresWithPageNumbers)
{
    auto* v = viewer();
    v->showReport({"Function Points", "P1", "Billing"});
    const QString path = m_t.dir() + "/out/Billing estimate";
    QDir().mkpath(m_t.dir() + "/out");
    m_t.files().paths = {path};
    QSignalSpy finished(v, &reports::ReportViewer::exportFinished);
    v->findChild<QPushButton*>("cmd_pdf")->click();
    // The button stays disabled while the background export runs and is enabled again once
    // exportFinished arrives.
    EXPECT_FALSE(v->findChild<QPushButton*>("cmd_pdf")->isEnabled()) << "one export at a time";
    finishExport(v);
    ASSERT_EQ(finished.size(), 1);
    // The signal's first argument tells whether the file was written.
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_TRUE(v->findChild<QPushButton*>("cmd_pdf")->isEnabled());
    ASSERT_TRUE(QFile::exists(path + ".pdf"));
    const QString text = pdfText(path + ".pdf");
    EXPECT_TRUE(text.contains("Function Point Estimate")) << text.toStdString();
    EXPECT_TRUE(text.contains("Northwind & Co"));
    EXPECT_TRUE(text.contains("1000 Person Hours"));
    EXPECT_TRUE(text.contains("Page 1 of 1")) << "the page number";
    EXPECT_EQ(text.count("Printed on"), 2) << "the template's line and the foot of the page";
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());
}

TEST_F(ViewerTest, AnExportThatCannotBeWrittenIsReported)
{
    auto* v = viewer();
    v->showReport({"Function Points", "P1", "Billing"});
    const QString dir = m_t.dir() + "/locked";
    // mkpath makes a directory named old.pdf, so the export cannot create a file at that path and
    // must report it.
    QDir().mkpath(dir + "/old.pdf"); // a folder where the file should go
    m_t.files().paths = {dir + "/old.pdf"};
    v->findChild<QPushButton*>("cmd_pdf")->click();
    finishExport(v);
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains("cannot be written"));
    m_t.files().paths.clear();
    // With the path list now empty, no file is chosen and the click does nothing.
    v->findChild<QPushButton*>("cmd_pdf")->click(); // cancelled: nothing happens
    EXPECT_EQ(m_t.recorder().messages.size(), 1);
}

// A long export is cancelled from its progress dialog: nothing is written, an older
// file of that name stays as it was, no message shows, and the next export works.
// Closing the screen during an export stops it too.
TEST_F(ViewerTest, ACancelledOrAbandonedExportWritesNothing)
{
    data::AccessClass report(m_t.context());
    report.Conopen();
    // Stages the two fixture projects; the 600 rows added next make the summary long enough to
    // cancel mid-export.
    ASSERT_TRUE(estimation::refreshEstimationData(m_t.context()));
    data::exec(report.acn(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 600) INSERT INTO report_estimationdata (focsz_prjid, "
                             "focsz_prjname, focsz_tech, focsz_size, focsz_pd, foc_sz_equi_fp) "
                             "SELECT 'ID' || i, 'Row ' || i, 'LOC', i, i * 0.5, 1 FROM n");
    auto* v = viewer();
    v->showReport({"Estimation Summary", {}, {}});
    // At least 8 pages leave the export time to be cancelled before it is done.
    ASSERT_GE(v->pages().pageCount(), 8);
    const QString path = m_t.dir() + "/summary.pdf";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    m_t.files().paths = {path};
    QSignalSpy finished(v, &reports::ReportViewer::exportFinished);
    v->findChild<QPushButton*>("cmd_pdf")->click();
    auto* progress = v->findChild<QProgressDialog*>("dlg_pdf_progress");
    ASSERT_NE(progress, nullptr);
    // The progress dialog steps once per page of the report.
    EXPECT_EQ(progress->maximum(), v->pages().pageCount());
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    finishExport(v);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // A cancelled export leaves the earlier file byte for byte, so it never writes over the target
    // until it has finished.
    EXPECT_EQ(kept.readAll(), QByteArray("an older export"));
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());

    m_t.files().paths = {path};
    v->findChild<QPushButton*>("cmd_pdf")->click();
    finishExport(v);
    ASSERT_EQ(finished.size(), 2);
    EXPECT_TRUE(finished[1][0].toBool());
    // The export after a cancel runs through to the last of the 600 staged rows.
    EXPECT_TRUE(pdfText(path).contains("Row 600"));

    const QString abandoned = m_t.dir() + "/abandoned.pdf";
    m_t.files().paths = {abandoned};
    v->findChild<QPushButton*>("cmd_pdf")->click();
    ASSERT_TRUE(v->exporting());
    // Deleting the child window destroys the viewer while the export is still running; the
    // abandoned file must never appear.
    delete v->parentWidget(); // the child window closes with the screen in it
    EXPECT_FALSE(QFile::exists(abandoned));
}

TEST_F(ViewerTest, TheSummaryListsEveryStagedProjectWithTotals)
{
    // Staging turns each project's estimate into the summary's effort column before the report
    // reads it.
    ASSERT_TRUE(estimation::refreshEstimationData(m_t.context()));
    auto* v = viewer();
    v->showReport({"Estimation Summary", {}, {}});
    ASSERT_TRUE(v->error().isEmpty()) << v->error().toStdString();
    const QString text = v->text();
    EXPECT_TRUE(text.contains("Estimation Summary"));
    EXPECT_TRUE(text.contains("Northwind & Co"));
    EXPECT_TRUE(text.contains("125.00")) << text.toStdString(); // 1000 PH
    EXPECT_TRUE(text.contains("747.92"));                       // 35.9 PM
    // 125.00 + 747.92 = 872.92, the sum of the two projects' effort.
    EXPECT_TRUE(text.contains("872.92"));                       // total effort
    EXPECT_TRUE(text.contains("112.50"));                       // total equivalent FP
    EXPECT_TRUE(text.contains("Total of 2 projects"));
}

TEST_F(ViewerTest, AReportWithoutTemplateOrRequestShowsWhy)
{
    // Removes a template from the copied set, so the viewer must name the file it could not find.
    QFile::remove(QDir(m_t.dir()).filePath("rpt_loc.rpt")); // a template gone missing
    auto* v = viewer();
    v->showReport({"LOC", "X", "X"});
    EXPECT_TRUE(v->error().contains("rpt_loc.rpt")) << v->error().toStdString();
    EXPECT_TRUE(v->text().contains("cannot be found"));
    // A request name with no template at all gives its own error naming the request.
    v->showReport({"Guesswork", "X", "X"});
    EXPECT_TRUE(v->error().contains("Guesswork"));
    // Rendered afresh each time, even with the viewer open.
    v->showReport({"Function Points", "P1", "Billing"});
    EXPECT_TRUE(v->error().isEmpty());
}

TEST_F(ViewerTest, EstimationReportsRefreshesForTheSummaryAndHandsOverTheProject)
{
    auto* screen = new reports::EstimationReports(m_t.context());
    testing_support::openInMdi(m_area, screen);
    auto* type = screen->findChild<QComboBox*>("cmb_reptype");
    auto* project = screen->findChild<QComboBox*>("cmb_project");
    EXPECT_EQ(type->currentText(), QStringLiteral("Summary of all Estimates"));
    // The project list stays hidden while the summary is chosen, since the summary covers every
    // project.
    EXPECT_FALSE(project->isVisible());
    screen->findChild<QPushButton*>("cmd_generate")->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request, QStringLiteral("Estimation Summary"));
    data::AccessClass staging(m_t.context());
    staging.Conopen();
    // Generating the summary restages report_estimationdata before asking for the report, as the
    // P1 row with 125 shows.
    EXPECT_EQ(data::scalar(staging.acn(), "SELECT focsz_pd FROM report_estimationdata WHERE "
                                          "focsz_prjid = 'P1'")
                  .toDouble(),
              125)
        << "the summary is staged afresh: 1000 PH";

    type->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the test
    // emits it to act like the user.
    Q_EMIT type->activated(1);
    EXPECT_TRUE(project->isVisible());
    project->setCurrentIndex(project->findText("Payroll"));
    Q_EMIT project->activated(project->currentIndex());
    // Choosing a project in the list sets the name the screen hands over.
    EXPECT_EQ(screen->prjname(), QStringLiteral("Payroll"));
    screen->findChild<QPushButton*>("cmd_generate")->click();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].request, QStringLiteral("COCOMO-I"));
    // The request for a single project carries that project's technique as the report name and its
    // id.
    EXPECT_EQ(requests[1].projectId, QStringLiteral("C1"));
}

TEST_F(ViewerTest, PrintReportOnTheFunctionPointScreenAsksForItsReport)
{
    // The FP screen opens on the project named by the hand-over values.
    m_t.context().handOver = {"Billing", "P1", "Function Points"};
    auto* fpa = new fpa::FpaScreen(m_t.context());
    testing_support::openInMdi(m_area, fpa);
    auto* print = fpa->findChild<QPushButton*>("cmd_rep");
    ASSERT_TRUE(print->isEnabled());
    print->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request, QStringLiteral("Function Points"));
    EXPECT_EQ(requests[0].projectId, QStringLiteral("P1"));
    // After asking once, Print Report stays disabled until the project is saved again.
    EXPECT_FALSE(print->isEnabled());
    fpa->findChild<QPushButton*>("Save_Project")->click();
    EXPECT_TRUE(print->isEnabled());
}

// A summary long enough for several pages, exported and read back with pdftotext:
// every row is there once, and each page starts with the column headings.
TEST_F(ViewerTest, ALongTableRepeatsItsHeadingOnEveryPageAndLosesNoRow)
{
    data::AccessClass report(m_t.context());
    report.Conopen();
    data::exec(report.acn(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 300) INSERT INTO report_estimationdata (focsz_prjid, "
                             "focsz_prjname, focsz_tech, focsz_size, focsz_pd, foc_sz_equi_fp) "
                             "SELECT 'ID' || i, 'Row' || i || 'x', 'LOC', i, i * 0.5, 1 FROM n");
    auto* v = viewer();
    v->showReport({"Estimation Summary", {}, {}});
    ASSERT_TRUE(v->error().isEmpty()) << v->error().toStdString();
    const int pages = v->pages().pageCount();
    // 300 rows spread over at least 4 pages, so headings and page feet repeat several times.
    ASSERT_GE(pages, 4) << "300 rows need several pages";
    const QString path = m_t.dir() + "/long.pdf";
    // Exports in the foreground, returning once the file is written or has failed.
    ASSERT_TRUE(v->exportPdf(path));
    const QString text = pdfText(path);
    // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty text after the
    // last one.
    const QStringList pageTexts = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pageTexts.size(), pages);
    QList<int> seen;
    for (int p = 0; p < pages; ++p) {
        const QString& page = pageTexts[p];
        EXPECT_TRUE(page.contains(QRegularExpression("Project\\s+Identifier\\s+Technique")))
            << "page " << p + 1 << " has no heading:\n"
            << page.left(500).toStdString();
        EXPECT_TRUE(page.contains(QString("Page %1 of %2").arg(p + 1).arg(pages)));
        // Each row's name and identifier carry the same number, so equal captures show every name
        // stays beside its own id; the trailing x ends the name's digits.
        auto it = QRegularExpression("Row(\\d+)x\\s+ID(\\d+)").globalMatch(page);
        while (it.hasNext()) {
            const auto m = it.next();
            EXPECT_EQ(m.captured(1), m.captured(2));
            seen << m.captured(1).toInt();
        }
    }
    // 300 numbers seen in the order 1 to 300 mean no row was dropped, repeated or moved across a
    // page break.
    ASSERT_EQ(seen.size(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(seen[i], i + 1);
    // The effort column holds i * 0.5, so the total is 0.5 * (300 * 301 / 2) = 0.5 * 45150 =
    // 22575.00, and the last row is 300 * 0.5 = 150.00.
    EXPECT_TRUE(text.contains(QRegularExpression("Total of 300 projects\\s+22575.00")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\s150.00\\s"))) << "the last row's effort";
}

// A long report shows its first pages at once; the others are laid out while the
// screen waits for the user, and until then a page's foot cannot name the last page.
TEST_F(ViewerTest, ALongReportShowsItsFirstPagesAndLaysOutTheRestInTheBackground)
{
    data::AccessClass report(m_t.context());
    report.Conopen();
    data::exec(report.acn(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 3000) INSERT INTO report_estimationdata (focsz_prjid, "
                             "focsz_prjname, focsz_pd) SELECT 'ID' || i, 'Row' || i, i FROM n");
    auto* v = viewer();
    auto* view = v->findChild<reports::PageView*>("reportPreview");
    v->showReport({"Estimation Summary", {}, {}});
    // showReport returns with only the first pages laid out; the remaining rows are paged later
    // from the event loop.
    ASSERT_FALSE(v->layoutComplete()) << "3000 rows are more than the first pages";
    // The accessible description is only set once the whole text has been laid out.
    EXPECT_TRUE(view->accessibleDescription().isEmpty()) << "given once the text is whole";
    const int firstRange = view->verticalScrollBar()->maximum();
    EXPECT_GT(firstRange, 0) << "the first pages can be scrolled";

    // Each turn of the event loop lays out one more slice; the scroll range follows.
    int turns = 0;
    // The cap of 1000 turns keeps a layout that never completes from hanging the test.
    while (!v->layoutComplete() && turns < 1000) {
        QCoreApplication::processEvents();
        ++turns;
    }
    ASSERT_TRUE(v->layoutComplete());
    EXPECT_GT(turns, 1) << "laid out in slices, not in one go";
    EXPECT_GT(view->verticalScrollBar()->maximum(), firstRange);
    EXPECT_TRUE(view->accessibleDescription().contains("Row3000"));
    const int pages = v->pages().pageCount();
    ASSERT_GT(pages, 40);

    // Pages painted before the end say "of …"; the whole report names its last page.
    auto doc = std::make_shared<reports::BlockDocument>(
        reports::parseHtml(QString("<p>Line</p>").repeated(200)));
    const auto partial = reports::PagedReport::start(doc);
    // Laying out one page returns false, meaning the document still has pages left.
    ASSERT_FALSE(partial->layOutPages(1));
    ASSERT_EQ(partial->pageCount(), 1);
    ASSERT_TRUE(partial->writePdf(m_t.dir() + "/partial.pdf", "partial"));
    EXPECT_TRUE(
        pdfText(m_t.dir() + "/partial.pdf").contains(QString::fromUtf8("Page 1 of \u2026")));
    const QString path = m_t.dir() + "/whole.pdf";
    ASSERT_TRUE(v->exportPdf(path));
    const QStringList texts = pdfText(path).split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(texts.size(), pages);
    // Once the layout is whole, the export's second page names the real count.
    EXPECT_TRUE(texts[1].contains(QString("Page 2 of %1").arg(pages)));
}

// The pages not in view are not drawn; scrolling draws the ones that come into view.
TEST_F(ViewerTest, ThePreviewDrawsOnlyThePagesInView)
{
    data::AccessClass report(m_t.context());
    report.Conopen();
    data::exec(report.acn(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 400) INSERT INTO report_estimationdata (focsz_prjid, "
                             "focsz_prjname) SELECT 'ID' || i, 'Row' || i FROM n");
    auto* v = viewer();
    v->showReport({"Estimation Summary", {}, {}});
    auto* view = v->findChild<reports::PageView*>("reportPreview");
    ASSERT_NE(view, nullptr);
    ASSERT_GE(v->pages().pageCount(), 5);
    // Maximizing gives the viewport the size it will paint; only pages meeting that size should be
    // drawn.
    v->parentWidget()->showMaximized();
    QImage shot(view->viewport()->size(), QImage::Format_RGB32);
    // Rendering into an image runs a paint without a screen, which records the pages it drew.
    view->viewport()->render(&shot);
    // At the top only the first page is in view and drawn.
    EXPECT_EQ(view->paintedPages(), std::vector<int>{0});
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->viewport()->render(&shot);
    ASSERT_FALSE(view->paintedPages().empty());
    EXPECT_EQ(view->paintedPages().back(), v->pages().pageCount() - 1);
    // At the bottom the last page is drawn, with at most one page above it in view.
    EXPECT_LE(view->paintedPages().size(), 2u);

    const double fitted = view->zoom();
    v->findChild<QPushButton*>("cmd_zoomin")->click();
    EXPECT_GT(view->zoom(), fitted);
    v->findChild<QPushButton*>("cmd_fit")->click();
    // Fit returns to the zoom the view chose when the report was shown.
    EXPECT_DOUBLE_EQ(view->zoom(), fitted);
    v->findChild<QPushButton*>("cmd_zoomout")->click();
    EXPECT_LT(view->zoom(), fitted);
}

// The printer gets the laid-out pages it asks for, with their text.
TEST_F(ViewerTest, PrintingPaintsThePagesOfTheChosenRange)
{
    data::AccessClass report(m_t.context());
    report.Conopen();
    data::exec(report.acn(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 200) INSERT INTO report_estimationdata (focsz_prjid, "
                             "focsz_prjname) SELECT 'ID' || i, 'Row' || i || 'x' FROM n");
    auto* v = viewer();
    v->showReport({"Estimation Summary", {}, {}});
    const int pages = v->pages().pageCount();
    ASSERT_GE(pages, 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_t.dir() + "/printed.pdf");
    // Pages 2 and 3 in the printer's 1-based numbering; the printout must hold exactly those two.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(v->pages().print(printer));
    const QStringList printed =
        pdfText(m_t.dir() + "/printed.pdf").split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(QString("Page 2 of %1").arg(pages)));
    EXPECT_TRUE(printed[1].contains(QString("Page 3 of %1").arg(pages)));
    EXPECT_TRUE(printed[0].contains(QRegularExpression("Row\\d+x"))) << printed[0].toStdString();
    // The company name appears only on page 1, so its absence shows page 1 was skipped.
    EXPECT_FALSE(printed[0].contains("Northwind")) << "page 1 is not printed";
}

// A screen reader reaches the report's text through the page view.
TEST_F(ViewerTest, TheReportsTextIsTheAccessibleDescriptionOfThePages)
{
    auto* v = viewer();
    v->showReport({"Function Points", "P1", "Billing"});
    auto* view = v->findChild<reports::PageView*>("reportPreview");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->accessibleName().isEmpty());
    // StrongFocus lets the view take focus by Tab and by click, where a screen reader can read it.
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
    const QString description = view->accessibleDescription();
    for (const char* expected : {"Northwind & Co", "Function Point Estimate", "Billing",
                                 "Internal Logical Files", "1000 Person Hours"})
        EXPECT_TRUE(description.contains(QString::fromUtf8(expected))) << expected;
    v->showReport({"Guesswork", "X", "X"});
    // An error replaces the description with the error text, not leaving the last report's.
    EXPECT_TRUE(view->accessibleDescription().contains("There is no report for"));
}

// The request carries the project; the viewer leaves the hand-over values alone.
TEST_F(ViewerTest, TheViewerNeverWritesTheHandOverValues)
{
    m_t.context().handOver = {"Billing", "P1", "Function Points"};
    auto* v = viewer();
    // A request for another project than the hand-over names; the hand-over values must stay P1
    // and Billing.
    v->showReport({"FPAII", "M9", "Mk II project"});
    EXPECT_EQ(m_t.context().handOver.Project_Id, QStringLiteral("P1"));
    EXPECT_EQ(m_t.context().handOver.nameproject, QStringLiteral("Billing"));
}

// Two projects of one name: each list entry shows the report of its own project.
TEST_F(ViewerTest, EstimationReportsTellsProjectsOfOneNameApart)
{
    exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech) VALUES "
         "('T1', 'Twin', 'LOC'), ('T2', 'Twin', 'COCOMO-I')");
    auto* screen = new reports::EstimationReports(m_t.context());
    testing_support::openInMdi(m_area, screen);
    auto* type = screen->findChild<QComboBox*>("cmb_reptype");
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    auto* project = screen->findChild<QComboBox*>("cmb_project");
    QList<int> twins;
    for (int i = 0; i < project->count(); ++i)
        if (project->itemText(i) == "Twin")
            twins << i;
    ASSERT_EQ(twins.size(), 2);
    // Picks the later entry first, so neither request can simply come from the entry selected by
    // default.
    for (int pick : {twins[1], twins[0]}) {
        project->setCurrentIndex(pick);
        Q_EMIT project->activated(pick);
        screen->findChild<QPushButton*>("cmd_generate")->click();
    }
    ASSERT_EQ(requests.size(), 2);
    // The later "Twin" entry is T2, so each entry maps to its own project id and technique.
    EXPECT_EQ(requests[0].projectId, QStringLiteral("T2"));
    EXPECT_EQ(requests[0].request, QStringLiteral("COCOMO-I"));
    EXPECT_EQ(requests[1].projectId, QStringLiteral("T1"));
    EXPECT_EQ(requests[1].request, QStringLiteral("LOC"));
    EXPECT_EQ(requests[1].projectName, QStringLiteral("Twin"));
}

// Estimation Reports opens maximized from the main window.
TEST_F(ViewerTest, EstimationReportsOpensMaximized)
{
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(m_t.context(), registry);
    window.show();
    window.load();
    // Opens the chooser through the main window as a user would, with every feature registered.
    QMdiSubWindow* reports = window.openScreen(reports::kEstimationReports);
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(reports->isMaximized());
}

// Closing the viewer maximizes the child window that becomes active, also when the
// user had restored the viewer to a smaller window first.
TEST_F(ViewerTest, ClosingTheViewerMaximizesTheWindowThatBecomesActive)
{
    auto* chooser = new reports::EstimationReports(m_t.context());
    QMdiSubWindow* opener = testing_support::openInMdi(m_area, chooser);
    auto* v = new reports::ReportViewer(m_t.context());
    QMdiSubWindow* viewerWindow = testing_support::openInMdi(m_area, v);
    v->showReport({"Function Points", "P1", "Billing"});
    // Both windows are restored first, so the maximize on close must come from closing the viewer.
    opener->showNormal();
    viewerWindow->showNormal();
    m_area.setActiveSubWindow(viewerWindow);
    ASSERT_FALSE(opener->isMaximized());
    QPointer<QMdiSubWindow> closing = viewerWindow;
    viewerWindow->close();
    // The close leaves a deferred delete; sending those events now deletes the child window, as
    // the QPointer check confirms.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closing.isNull());
    // Delivers the other posted events, such as those that activate and maximize the remaining
    // window.
    QCoreApplication::sendPostedEvents(); // what the closing left to do
    ASSERT_EQ(m_area.subWindowList().size(), 1);
    EXPECT_EQ(m_area.activeSubWindow(), opener);
    EXPECT_TRUE(opener->isMaximized());
}

// A register asks for landscape pages: the preview shows them turned, and the PDF
// is written on turned paper.
TEST_F(ViewerTest, TheDefectRegisterIsShownAndExportedLandscape)
{
    data::AccessClass reportDb(m_t.context());
    reportDb.Conopen();
    data::exec(reportDb.acn(), "INSERT INTO tbl_prj_status (field1, field2, field3, field4, "
                               "field5) VALUES ('Ledger', 'Posting', 'Ann', '15-Mar-26', "
                               "'Not Allocated')");
    // Tracking kind: the viewer shows template-based tracking reports instead of estimation
    // requests.
    auto* v = new reports::ReportViewer(m_t.context(), reports::ReportViewer::Kind::Tracking);
    testing_support::openInMdi(m_area, v);
    v->showTrackingReport({"rpt_def_all.rpt", QStringLiteral("Billing")});
    ASSERT_TRUE(v->error().isEmpty()) << v->error().toStdString();
    // The register template asks for landscape pages, and the preview follows it.
    EXPECT_EQ(v->pages().orientation(), QPageLayout::Landscape);
    EXPECT_GT(v->pages().pageSize().width(), v->pages().pageSize().height());
    const QString path = m_t.dir() + "/defects.pdf";
    ASSERT_TRUE(v->exportPdf(path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Reads the page size straight from the PDF's MediaBox, in points.
    const QRegularExpressionMatch box =
        QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])")
            .match(QString::fromLatin1(pdf.readAll()));
    ASSERT_TRUE(box.hasMatch());
    // 842 by 595 points is A4 turned: wider than tall.
    EXPECT_NEAR(box.captured(1).toDouble(), 842, 1);
    EXPECT_NEAR(box.captured(2).toDouble(), 595, 1);
    EXPECT_TRUE(pdfText(path).contains(QRegularExpression("Ledger\\s+Posting\\s+Ann")));

    // The next report sets its own orientation instead of keeping the register's.
    v->showReport({"Function Points", "P1", "Billing"});
    EXPECT_EQ(v->pages().orientation(), QPageLayout::Portrait) << "each report its own";
}

// The tracking side has its own viewer, "Reports": asked for a template and a
// project, it renders the staged lines with the company and the project as
// parameters 1 and 2, afresh on every request, in one window beside the estimation
// viewer. A report of the whole organisation has no parameter 2.
TEST_F(ViewerTest, TheTrackingViewerShowsATemplateForAProjectAfreshEachTime)
{
    QFile tmpl(QDir(m_t.dir()).filePath("rpt_lines.rpt"));
    ASSERT_TRUE(tmpl.open(QIODevice::WriteOnly));
    // Parameter 1 fills {{company}} and parameter 2 {{project}}; the lines query fills the
    // repeated {{#lines}} section.
    tmpl.write("@title Staged Lines\n@parameter 1 company\n@parameter 2 project\n"
               "@query lines table=1\nSELECT field1, field2 FROM tbl_prj_status ORDER BY seq\n"
               "@body\n<html><body><p>{{company}} / {{project}}</p>"
               "{{#lines}}<p>line {{field1}}={{field2}}.</p>{{/lines}}</body></html>\n");
    // Closes the file so the template is complete on disk before the viewer reads it.
    tmpl.close();
    QFile org(QDir(m_t.dir()).filePath("rpt_org.rpt"));
    ASSERT_TRUE(org.open(QIODevice::WriteOnly));
    org.write("@title Organisation\n@parameter 1 company\n@body\n<p>All of {{company}}</p>\n");
    org.close();
    data::AccessClass reportDb(m_t.context());
    reportDb.Conopen();
    // 'b' is inserted before 'a'; ordering by seq must keep that order, not sort by the field.
    data::exec(reportDb.acn(), "INSERT INTO tbl_prj_status (field1, field2) VALUES ('b', '2'), "
                               "('a', '1')");

    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(m_t.context(), registry);
    window.show();
    window.load();
    // The request is made before the tracking screen is opened; the viewer opened next already
    // shows it.
    kit::showTrackingReport(m_t.context(), {"rpt_lines.rpt", QStringLiteral("O'Brien's Shop")});
    QMdiSubWindow* sub = window.openScreen(kit::screen::trackingReports);
    ASSERT_NE(sub, nullptr);
    auto* v = qobject_cast<reports::ReportViewer*>(sub->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Reports"));
    ASSERT_TRUE(v->error().isEmpty()) << v->error().toStdString();
    // A project name with apostrophes must come through as written.
    EXPECT_TRUE(v->text().contains("Northwind & Co / O'Brien's Shop")) << v->text().toStdString();
    EXPECT_LT(v->text().indexOf("line b=2."), v->text().indexOf("line a=1."));
    EXPECT_EQ(v->findChild<QLabel*>("lbl_report")->text(), QStringLiteral("Staged Lines"));

    data::exec(reportDb.acn(), "DELETE FROM tbl_prj_status");
    data::exec(reportDb.acn(), "INSERT INTO tbl_prj_status (field1, field2) VALUES ('c', '3')");
    kit::showTrackingReport(m_t.context(), {"rpt_lines.rpt", QStringLiteral("Billing")});
    // A second request goes to the same window, rendered again from the changed rows.
    EXPECT_EQ(window.openScreen(kit::screen::trackingReports), sub) << "one tracking viewer";
    EXPECT_TRUE(v->text().contains("Northwind & Co / Billing"));
    EXPECT_TRUE(v->text().contains("line c=3."));
    EXPECT_FALSE(v->text().contains("line a=1."));

    // A report of the whole organisation passes no project, and its template declares only
    // parameter 1.
    kit::showTrackingReport(m_t.context(), {"rpt_org.rpt", std::nullopt});
    EXPECT_TRUE(v->error().isEmpty()) << v->error().toStdString();
    EXPECT_TRUE(v->text().contains("All of Northwind & Co"));

    // An estimation request opens the estimation viewer in its own window, leaving the tracking
    // viewer as it was.
    m_t.context().showReport({"Function Points", "P1", "Billing"});
    QMdiSubWindow* estimation = window.openScreen(kit::screen::reportViewer);
    ASSERT_NE(estimation, nullptr);
    EXPECT_NE(estimation, sub);
    EXPECT_EQ(estimation->widget()->windowTitle(), QStringLiteral("Estimation Reports"));
    EXPECT_TRUE(v->text().contains("All of Northwind & Co"))
        << "the tracking viewer keeps its report";
}

} // namespace
