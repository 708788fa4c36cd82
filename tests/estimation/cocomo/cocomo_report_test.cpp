/*
 * Renders the COCOMO report template as shipped for two stored projects and checks the HTML it
 * produces. The fixture seeds C1 with a full COCOMO-I record and C2 with none, then installs the
 * template into the test context's directory. Each test renders through the COCOMO-I request,
 * passing a company name, the project id and an empty third value.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/shipped_report.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// The COCOMO template as shipped, rendered through the COCOMO-I request's definition.
class CocomoReportTest : public ::testing::Test
{
protected:
    CocomoReportTest()
    {
        m_cn.Conopen();
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_cocomo.rpt"));
        // C2 has zero effort and zero function points and gets no row in tocsz_cocomo1, so it
        // drives the report's no-estimate branch.
        data::exec(m_cn.cn(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
                   "foc_sz_estime, foc_sz_perdays_fp, foc_sz_equi_fp) VALUES "
                   "('C1', 'Radar & Sonar', 'COCOMO-I', 35.9, 0.66, 1133.21), "
                   "('C2', 'Bare', 'COCOMO-I', 0, 0.66, 0)");
        // No database-size rating is inserted, so that driver must come out as an empty cell
        // rather than break the table.
        data::exec(m_cn.cn(),
                   "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_prj_type, "
                   "foc_sz_rsr, foc_sz_pc, foc_sz_dc, foc_sz_effort) VALUES "
                   "('C1', 10000, 'ORGANIC', 'HIGH', 'EXTRA HIGH', 'NOMINAL', 35.9)");
    }

    reports::RenderResult render(const QString& projectId)
    {
        return testing_support::renderRequest(m_t.dir(), QStringLiteral("COCOMO-I"),
                                              {QStringLiteral("Acme"), projectId, QString()});
    }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_F(CocomoReportTest, ShowsSizeModeDriversAndEffort)
{
    const reports::RenderResult r = render(QStringLiteral("C1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    // The ampersand in the stored project name has to reach the page escaped as an HTML entity.
    EXPECT_TRUE(html.contains("Radar &amp; Sonar")) << html.toStdString();
    EXPECT_TRUE(html.contains("<td class=\"n\">10000</td>"));
    EXPECT_TRUE(html.contains("<td>ORGANIC</td>"));
    EXPECT_TRUE(html.contains("Required software Reliability</td><td>HIGH</td>"));
    EXPECT_TRUE(html.contains("Product Complexity</td><td>EXTRA HIGH</td>"));
    EXPECT_TRUE(html.contains("Database Size</td><td></td>"));
    // The stored effort of 35.9 is printed with two decimals and in bold.
    EXPECT_TRUE(html.contains("<b>35.90</b>"));
    EXPECT_TRUE(html.contains("1133.21"));
    EXPECT_FALSE(html.contains("No COCOMO estimate"));
}

TEST_F(CocomoReportTest, AProjectWithoutARecordSaysSo)
{
    const reports::RenderResult r = render(QStringLiteral("C2"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("No COCOMO estimate has been saved for this project yet."));
    // Without a record, the whole cost-drivers section is left out rather than shown empty.
    EXPECT_FALSE(r.html.contains("Cost drivers"));
}

} // namespace
