/*
 * Renders the shipped costing report template for a stored report row and checks the HTML it
 * produces: which cost lines are listed and how they are numbered, the amounts and totals,
 * escaping of names, and the texts shown when a costing or project is missing. The fixture stores
 * one report row per project through cost::reportRow and CostStore, then renders the "Project
 * Costing" request for one project id.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/cost/cost.h"
#include "estimation/cost/cost_store.h"
#include "estimation/shipped_report.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// The cost template as shipped, rendered through the "Project Costing" request.
class CostReportTest : public ::testing::Test
{
protected:
    // Two projects are inserted so a test can store a second row and show that only the requested
    // project's figures appear. The angle brackets in one name check escaping.
    CostReportTest()
    {
        m_cn.Conopen();
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_costing.rpt"));
        data::exec(m_cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name) "
                              "VALUES ('C1', 'Ledger <North>'), ('C2', 'Other')");
    }

    // The effort is passed separately from the costing because reportRow combines the two into the
    // single row the report reads.
    void write(const QString& projectId, const cost::StoredCosting& costing, double effort)
    {
        cost::CostStore(m_cn.cn()).writeReportRow(projectId, cost::reportRow(costing, effort));
    }

    reports::RenderResult render(const QString& projectId)
    {
        // The first value is printed in the report (escaped, as checked below), the second selects
        // the project row, and the third is left empty.
        return testing_support::renderRequest(
            m_t.dir(), QStringLiteral("Project Costing"),
            {QStringLiteral("Acme & Sons"), projectId, QString()});
    }

    testing_support::TestContext m_t;
    // Declared after m_t, because members initialise in declaration order and the connection is
    // built from the test context.
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_F(CostReportTest, ListsTheUsedLinesAndTheProjectCost)
{
    cost::StoredCosting costing;
    costing.costPerPd = 2500;
    for (cost::StoredLine& line : costing.lines)
        line = {QStringLiteral("0"), 0.0, 0.0};
    costing.lines[0] = {QStringLiteral("Men's kit"), 2, 45.5};
    costing.lines[1] = {QString(), 0.0, 0.0};
    // Used lines are renumbered in order on the report, so slot 4 prints as row 2.
    costing.lines[4] = {QStringLiteral("Travel (per trip)"), 1.5, 8000};
    write("C1", costing, 12.12);
    cost::StoredCosting other = costing;
    other.lines[0] = {QStringLiteral("Elsewhere"), 1, 1};
    write("C2", other, 1);

    const reports::RenderResult r = render("C1");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    EXPECT_TRUE(html.contains("Acme &amp; Sons")) << html.toStdString();
    EXPECT_TRUE(html.contains("Ledger &lt;North&gt;"));
    // Amounts are quantity times unit cost with two decimals: 2 × 45.50 = 91.00 and 1.5 × 8000 =
    // 12000.00. The quantity prints as stored.
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"n\">1</td><td>Men&apos;s kit</td>"
                                             "<td class=\"n\">2</td><td class=\"n\">45.50</td>"
                                             "<td class=\"n\">91.00</td>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"n\">2</td><td>Travel (per trip)</td>"
                                             "<td class=\"n\">1.5</td><td class=\"n\">8000.00</td>"
                                             "<td class=\"n\">12000.00</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<td>0</td>"))) << "unused lines are left out";
    EXPECT_FALSE(html.contains(QStringLiteral("<td class=\"n\">3</td><td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Elsewhere")));
    EXPECT_TRUE(html.contains(QStringLiteral("Effort in person-days</td><td class=\"n\">12.12<")));
    EXPECT_TRUE(html.contains(QStringLiteral("Cost per person-day</td><td class=\"n\">2500.00<")));
    // 30300.00 is 12.12 person-days × 2500, and the bold total 42391.00 adds both lines: 30300 +
    // 91 + 12000.
    EXPECT_TRUE(html.contains(QStringLiteral("Cost of effort</td><td class=\"n\">30300.00<")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>42391.00</b>")));
}

// A costing never saved has no cost per person-day: its cost of effort and total are
// shown empty, and a project without lines says so.
TEST_F(CostReportTest, ANeverSavedCostingShowsEmptyTotals)
{
    // A default StoredCosting has no cost per person-day and no used lines, but the effort still
    // prints with two decimals.
    write("C1", cost::StoredCosting(), 3.5);
    const reports::RenderResult r = render("C1");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains(QStringLiteral("Effort in person-days</td><td class=\"n\">3.50<")))
        << r.html.toStdString();
    EXPECT_TRUE(r.html.contains(QStringLiteral("Cost of effort</td><td class=\"n\"></td>")));
    EXPECT_TRUE(r.html.contains(QStringLiteral("<b></b>")));
    EXPECT_TRUE(r.html.contains("No other cost items are recorded for this project."));
    EXPECT_FALSE(r.html.contains("Sl. No"));

    // C9 has neither a project nor a report row, yet rendering succeeds and each missing part is
    // explained in text.
    const reports::RenderResult none = render("C9");
    ASSERT_TRUE(none.ok) << none.error.toStdString();
    EXPECT_TRUE(none.html.contains("The project cannot be found."));
    EXPECT_TRUE(none.html.contains("No costing has been printed for this project yet."));
}

} // namespace
