/*
 * Checks that the shipped LOC report template renders one project's component list and its
 * "Project Summary" subreport as HTML. The fixture opens a connection, installs the template and
 * seeds two projects, each with components, so every assertion also shows that rows of the other
 * project stay out. Each test renders through the "LOC" request for one project id. Names holding
 * angle brackets and an apostrophe check that text is HTML-escaped.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/shipped_report.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// The LOC template as shipped, rendered through the LOC request's definition.
class LocReportTest : public ::testing::Test
{
protected:
    LocReportTest()
    {
        // The connection is opened first because every data::exec below runs on m_cn.cn().
        m_cn.Conopen();
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_loc.rpt"));
        // L1's stored figures (20, 14.1, 21.36) are what the summary must print. L2 exists only so
        // that its component "Elsewhere" can be shown to stay out of L1's report.
        data::exec(m_cn.cn(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
                   "foc_sz_productivity, foc_sz_estime, foc_sz_perdays_fp, foc_sz_equi_fp) "
                   "VALUES ('L1', 'Ledger <North>', 'LOC', 20, 14.1, 0.66, 21.36), "
                   "('L2', 'Other', 'LOC', 10, 1, 0.66, 1.52)");
        // 'O''Brien' is the SQL-escaped apostrophe. L1's stored expected LOC values are 217 + 65 =
        // 282, the total the summary must show.
        data::exec(m_cn.cn(),
                   "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, "
                   "foc_sz_cmp_type, foc_min_loc, foc_sz_lk_loc, foc_sz_max_loc, foc_sz_exp_loc) "
                   "VALUES ('L1', 'Core', 'O''Brien', 'Program', 100, 200, 400, 217), "
                   "('L1', 'Billing', 'Invoice', 'Report', 50, 60, 100, 65), "
                   "('L2', 'Core', 'Elsewhere', 'Form', 1, 1, 1, 1)");
    }

    reports::RenderResult render(const QString& projectId)
    {
        // The project id is the second of the three request parameters; the other two are passed
        // as shown.
        return testing_support::renderRequest(m_t.dir(), QStringLiteral("LOC"),
                                              {QStringLiteral("Acme"), projectId, QString()});
    }

    // m_t is declared before m_cn, so it is built first and its context exists when m_cn is
    // constructed from it.
    testing_support::TestContext m_t;
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_F(LocReportTest, ListsTheProjectsComponentsAndItsSummary)
{
    const reports::RenderResult r = render(QStringLiteral("L1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    EXPECT_TRUE(html.contains("Ledger &lt;North&gt;")) << html.toStdString();
    // Ordered by module: Billing before Core, numbered 1 and 2.
    const qsizetype billing = html.indexOf(QStringLiteral("<td>Invoice</td>"));
    // The apostrophe must come out as &apos;.
    const qsizetype core = html.indexOf(QStringLiteral("<td>O&apos;Brien</td>"));
    ASSERT_GE(billing, 0) << html.toStdString();
    ASSERT_GE(core, 0);
    EXPECT_LT(billing, core);
    // Core is the second module in order, so its row is numbered 2.
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"n\">2</td><td>Core</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Elsewhere")));
    // The subreport "Project Summary" of the same project.
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>Project Summary</h2>")));
    // 282 is the sum of L1's stored expected LOC, 217 + 65.
    EXPECT_TRUE(html.contains(QStringLiteral("Total LOC</td><td class=\"n\">282</td>")));
    // The stored effort 14.1 is printed with two decimals and in bold.
    EXPECT_TRUE(html.contains(QStringLiteral("<b>14.10</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("21.36")));
}

TEST_F(LocReportTest, AProjectWithoutComponentsSaysSo)
{
    // With L1's components gone, the list gives way to its empty message and the summary total
    // becomes 0.
    data::exec(m_cn.cn(), "DELETE FROM tocsz_loc WHERE projid = 'L1'");
    const reports::RenderResult r = render(QStringLiteral("L1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("No components have been estimated for this project yet."));
    EXPECT_TRUE(r.html.contains(QStringLiteral("Total LOC</td><td class=\"n\">0</td>")))
        << r.html.toStdString();
}

} // namespace
