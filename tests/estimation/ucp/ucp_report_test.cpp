/*
 * Renders the shipped use case points report template against a freshly seeded database and checks
 * the HTML it produces. The fixture opens the connection and installs the template into the test
 * directory. It then inserts project U1 with two use cases and a summary row, and project U2 with
 * neither. render() asks for the report by technique name, passing a company, the project id and
 * an empty third field. The tests check escaping, table rows, number formatting and the texts
 * shown when nothing has been saved.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/shipped_report.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// The use case points template as shipped, rendered through the technique's definition.
class UcpReportTest : public ::testing::Test
{
protected:
    UcpReportTest()
    {
        // Conopen has to run first, because every insert below goes through cn().
        m_cn.Conopen();
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_ucp.rpt"));
        data::exec(m_cn.cn(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
                   "foc_sz_perdays_fp, foc_sz_equi_fp, foc_sz_prod_type) VALUES "
                   "('U1', 'Portal & Shop', 'Use Case Points', 0.66, 33.41, 'Person Hours'), "
                   "('U2', 'Bare', 'Use Case Points', 0.66, 0, NULL)");
        data::exec(m_cn.cn(),
                   "INSERT INTO tocsz_usecase_list (foc_sz_project_id, foc_sz_use_module, "
                   "foc_sz_Usecase_Desc, foc_sz_Usecase_Type, foc_sz_complexity, "
                   "foc_sz_actors_simple, foc_sz_actors_average, foc_sz_actors_complex) VALUES "
                   "('U1', 'BILLING', 'Pay bill', 'Usecase', 'Simple', 1, 0, 0), "
                   "('U1', 'ORDERS', 'Place order', 'Usecase', 'Average', 0, 1, 1)");
        // Positional insert into report_usecase: the 21 total, the 17.64 adjusted points,
        // productivity 10 and effort 176.4 are the values the first test looks for.
        data::exec(m_cn.cn(), "INSERT INTO report_usecase VALUES "
                              "('U1', 1, 1, 1, 1, 1, 0, 6, 15, 21, 0.6, 1.4, 17.64, 10, 176.4, "
                              "'Person Hours')");
    }

    reports::RenderResult render(const QString& projectId)
    {
        return testing_support::renderRequest(m_t.dir(), QStringLiteral("Use Case Points"),
                                              {QStringLiteral("Acme"), projectId, QString()});
    }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_F(UcpReportTest, ShowsUseCasesSummaryAndEffort)
{
    const reports::RenderResult r = render(QStringLiteral("U1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    // The ampersand in the project name has to come out escaped.
    EXPECT_TRUE(html.contains("Portal &amp; Shop")) << html.toStdString();
    EXPECT_TRUE(html.contains("<td>BILLING</td><td>Pay bill</td><td>Simple</td>"));
    EXPECT_TRUE(html.contains("<td>ORDERS</td><td>Place order</td><td>Average</td>"));
    EXPECT_TRUE(html.contains("<td class=\"n\">21</td>"));
    EXPECT_TRUE(html.contains("<b>17.64</b>"));
    // The stored effort of 176.4 is shown with two decimals.
    EXPECT_TRUE(html.contains("<b>176.40</b>"));
    EXPECT_TRUE(html.contains("Person Hours"));
    EXPECT_TRUE(html.contains("33.41"));
    EXPECT_FALSE(html.contains("No use cases"));
    EXPECT_FALSE(html.contains("No use case points estimate"));
}

TEST_F(UcpReportTest, AProjectWithoutUseCasesOrSummarySaysSo)
{
    // U2 has no use case rows and no report_usecase row, so both empty texts should appear and the
    // adjusted points table should not.
    const reports::RenderResult r = render(QStringLiteral("U2"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("No use cases have been entered for this project yet."));
    EXPECT_TRUE(
        r.html.contains("No use case points estimate has been saved for this project yet."));
    EXPECT_FALSE(r.html.contains("Adjusted Use Case Points"));
}

} // namespace
