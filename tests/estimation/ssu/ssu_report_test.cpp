/*
 * Tests the SSU estimate report rendered from the shipped template, for a project whose name holds
 * an apostrophe and double quotes. The fixture opens the main database, copies the template into
 * the test folder, and stores a company, the project and its size elements, plus one element of
 * another project. Each test adds a summary of phase productivities and renders it. render()
 * reduces the HTML to cell text joined by '|', so whole table rows can be matched as strings, and
 * one test lays the same report out in the viewer.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/shipped_report.h"
#include "reports/report_viewer.h"
#include "support/test_context.h"

#include <QMdiArea>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kProject = QStringLiteral("O'Brien's \"App\"");

// The SSU report of a project whose name holds quotes, rendered from the shipped
// template as the viewer prepares it.
class SsuReportTest : public ::testing::Test
{
protected:
    SsuReportTest()
    {
        m_cn.Conopen();
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_ssu_estimate.rpt"));
        exec("INSERT INTO tocsz_companydetails VALUES ('Northwind & Co', 'Harbour Road')");
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
             "foc_sz_perdays_fp, foc_sz_equi_fp, foc_sz_est_size, foc_sz_estime) VALUES ('P1', ?, "
             "'SSU', 10, 6.4, 3.2, 64)",
             {kProject});
        // Storage order puts Billing before Admin; the report lists by module.
        exec("INSERT INTO ssu_dtls VALUES (?, 'Billing', 'Rechnungsprüfung', 'Input', 10, 10, 2)",
             {kProject});
        exec("INSERT INTO ssu_dtls VALUES (?, 'Admin', 'Login', 'Associated', 10, 10, 2)",
             {kProject});
        // An element of another project, which must never reach the report.
        exec("INSERT INTO ssu_dtls VALUES ('Someone else', 'Admin', 'Hidden', 'Input', 1, 1, 1)");
    }

    void exec(const QString& sql, const QVariantList& binds = {})
    {
        data::exec(m_cn.cn(), sql, binds);
    }
    // prods are the four phase productivities in the order of the phase names, unit says how they
    // count, and total is the effort shown.
    void addSummary(const char* unit, const char* prods[4], const char* total)
    {
        exec("INSERT INTO ssu_summary VALUES (?, 3.2, 'Requirements Analysis', 'Design', "
             "'Construction', 'Testing', ?, ?, ?, ?, ?, ?, 0.35, 1.25)",
             {kProject, prods[0], prods[1], prods[2], prods[3], unit, total});
    }

    QString render()
    {
        const reports::RenderResult r = testing_support::renderRequest(
            m_t.dir(), QStringLiteral("SSU"), {"Northwind & Co", "P1", kProject});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        // Cells without their markup, one per line, to compare rows.
        QString text = r.html;
        // A closing td or th followed by the next opening cell becomes '|', so each row reads as
        // its cells joined by bars.
        text.replace(QRegularExpression("</t[dh]>\\s*<t[dh][^>]*>"), "|");
        text.replace(QRegularExpression("<[^>]*>"), "");
        // &amp; is decoded last so that an escaped "&amp;quot;" is not turned into a quote.
        text.replace("&apos;", "'").replace("&quot;", "\"").replace("&amp;", "&");
        return text;
    }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_F(SsuReportTest, ListsTheElementsAndThePhaseEffortsInPersonHours)
{
    // In PH per SSU each phase effort is its productivity times the size 3.2, so 4 gives 12.80 and
    // 7 gives 22.40.
    const char* prods[4] = {"4", "6", "7", "3"};
    addSummary("PH per SSU", prods, "64");
    const QString text = render();
    for (const char* expected :
         {"Northwind & Co", "Software Size Units Estimate", "O'Brien's \"App\"|",
          "1|Admin|Login|Associated|10|10|2|16.00|4.00",
          "2|Billing|Rechnungsprüfung|Input|10|10|2|16.00|3.20", "Total size|3.2 SSU",
          "Requirements Analysis|4|12.80", "Design|6|19.20", "Construction|7|22.40",
          "Testing|3|9.60", "Total effort|64 person hours", "PH per FP|10",
          "Equivalent function points|6.4"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    EXPECT_FALSE(text.contains("Hidden")) << "another project's element";
}

// Person days divide the size; a productivity of 0 shows 0, never inf.
TEST_F(SsuReportTest, PersonDaysDivideTheSizeAndAZeroProductivityShowsZero)
{
    // In SSU per PD the size 3.2 is divided by each productivity, so 1.6 gives 2.00 and 3.2 gives
    // 1.00, while 0 and the empty text show 0.00.
    const char* prods[4] = {"0", "1.6", "3.2", ""};
    addSummary("SSU per PD", prods, "3");
    const QString text = render();
    for (const char* expected :
         {"Requirements Analysis|0|0.00", "Design|1.6|2.00", "Construction|3.2|1.00",
          "Testing||0.00", "Total effort|3 person days", "PD per FP|10"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    EXPECT_FALSE(text.contains("inf"));
}

// Laid out in the viewer as "Print Report" shows it, the page text holds the figures.
TEST_F(SsuReportTest, TheViewerShowsTheReportOfAnSsuProject)
{
    const char* prods[4] = {"4", "6", "7", "3"};
    addSummary("PH per SSU", prods, "64");
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* viewer = new reports::ReportViewer(m_t.context());
    testing_support::openInMdi(area, viewer);
    viewer->showReport({"SSU", "P1", kProject});
    ASSERT_TRUE(viewer->error().isEmpty()) << viewer->error().toStdString();
    const QString text = viewer->text();
    for (const char* expected : {"Software Size Units Estimate", "Rechnungsprüfung", "22.40",
                                 "Equivalent function points"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
}

TEST_F(SsuReportTest, AProjectNotYetSavedSaysSo)
{
    // With no elements and no summary, the report shows both notices instead of its figures.
    exec("DELETE FROM ssu_dtls");
    const QString text = render();
    EXPECT_TRUE(text.contains("No process elements have been entered")) << text.toStdString();
    EXPECT_TRUE(text.contains("The estimate of this project has not been saved yet."));
}

} // namespace
