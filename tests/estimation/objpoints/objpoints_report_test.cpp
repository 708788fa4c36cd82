/*
 * Renders the shipped object point report template against a seeded database and checks the HTML
 * it produces. The fixture seeds P1 with a full report_objectpoints row and P2 with none. render
 * opens the template, points its table 1 at the test's main database, passes a company name and
 * the project id as parameters 1 and 2, and renders with a fixed date text.
 */
#include "data/connection.h"
#include "data/query.h"
#include "reports/report.h"
#include "support/test_context.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The shipped object point template rendered on a small project: the worked example
// (33 points, 30 % reuse, 23.1 NOP at 10 person hours each).
class ObjReportTest : public ::testing::Test
{
protected:
    ObjReportTest()
    {
        m_cn.Conopen();
        // 43.75 equivalent function points: 231 person hours / 8 = 28.875 person days, divided by
        // 0.66 person days per point.
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, "
             "foc_et_est_tech, foc_sz_prod_type, foc_sz_perdays_fp, foc_sz_equi_fp, "
             "foc_sz_estime) VALUES ('P1', 'O''Hara Shop', 'SDP', 'Object Points', "
             "'Person Hours', 0.66, 43.75, 231)");
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech) "
             "VALUES ('P2', 'Empty', 'Object Points')");
        // The values are positional, in the table's column order, and carry the figures of the
        // worked example.
        exec("INSERT INTO report_objectpoints VALUES ('P1', 2, 1, 1, 0, 1, 0, 2, 7, 6, 20, 33, "
             "23.1, 30, 10, 231, 'Person Hours')");
    }
    void exec(const char* sql) { data::exec(m_cn.cn(), QString::fromUtf8(sql)); }

    reports::RenderResult render(const char* projectId)
    {
        reports::Report r =
            reports::Report::open(QDir(VELTRANO_TEMPLATE_DIR).filePath("rpt_obj.rpt"));
        EXPECT_TRUE(r.isValid()) << r.error().toStdString();
        r.setTableLocation(1, m_t.context().mainDatabasePath());
        r.setParameter(1, "Northwind & Co");
        r.setParameter(2, QString::fromLatin1(projectId));
        return r.render("15/03/2026");
    }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_F(ObjReportTest, ShowsTheCountsPointsReuseAndEffortOfTheProject)
{
    const reports::RenderResult r = render("P1");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The renderer escapes & and the apostrophe in the stored texts, so the expected texts are
    // written already escaped.
    for (const char* expected :
         {"Northwind &amp; Co", "Object Point Estimate", "O&apos;Hara Shop",
          "<td class=\"n\">7</td>", "<td class=\"n\">6</td>", "<td class=\"n\">20</td>",
          "<b>33</b>", "30 %", "<td class=\"n\">23.1</td>", "10 Person Hours",
          "<b>231 Person Hours</b>", "Equivalent function points: 43.75"})
        EXPECT_TRUE(r.html.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                  << r.html.toStdString();
    EXPECT_FALSE(r.html.contains("No objects have been counted"));
}

TEST_F(ObjReportTest, SaysSoWhenNothingWasCounted)
{
    const reports::RenderResult r = render("P2");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // P2 has no report row, so the template shows its notice instead of the totals table.
    EXPECT_TRUE(r.html.contains("No objects have been counted for this project yet."));
    EXPECT_FALSE(r.html.contains("Total object points"));
}

} // namespace
