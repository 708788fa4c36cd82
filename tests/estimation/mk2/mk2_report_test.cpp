/*
 * Renders the shipped Mk II report template against a small test database and checks fragments of
 * the HTML it produces. The fixture inserts two projects and their transactions, then builds the
 * report row for M1 only. M1 therefore shows full figures, M2 takes the path with no report row,
 * and M9 the path with no project. Each render points the template's three tables at the test
 * database and passes the project id and a company name as parameters.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/mk2/mk2_store.h"
#include "reports/report.h"
#include "support/test_context.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The shipped Mk II template rendered on a small project: two transactions whose
// report row is built as the screen builds it.
class Mk2ReportTest : public ::testing::Test
{
protected:
    Mk2ReportTest()
    {
        // The connection is opened before any insert. The SQL doubles apostrophes so that names
        // with quotes reach the template, which must return them escaped.
        m_db.Conopen();
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, "
             "foc_et_est_tech, foc_sz_productivity, foc_sz_prod_type, foc_sz_perdays_fp, "
             "foc_sz_equi_fp) VALUES ('M1', 'Ordering <web>', 'SDP', 'FPAII', 2, 'Person Hours', "
             "0.5, 3.39)");
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech) "
             "VALUES ('M2', 'Other', 'FPAII')");
        exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, foc_sz_idets, "
             "foc_sz_odets, foc_sz_etr1, foc_sz_etr2, foc_sz_etr3) VALUES ('M1', 'Customer''s "
             "order', 6, 3, 'Customer', 'O''Brien', ''), ('M1', 'Lieferschein', 4, 2, 'Order', "
             "'', ''), ('M2', 'Hidden', 1, 1, 'x', '', '')");
        // Another 250 transactions for M2 make 251, which the template splits into tables of at
        // most a hundred.
        for (int i = 0; i < 250; ++i)
            exec(QStringLiteral("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, "
                                "foc_sz_idets, foc_sz_odets, foc_sz_etr1) VALUES ('M2', 'T%1', "
                                "1, 1, 'x')")
                     .arg(i));
        // Only M1 gets a report row, which is what lets the M2 test see the no-row message.
        mk2::fillfpa2rep(m_db.cn(), QStringLiteral("M1"));
    }
    void exec(const QString& sql) { data::exec(m_db.cn(), sql); }

    reports::RenderResult render(const QString& projectId)
    {
        reports::Report r =
            reports::Report::open(QDir(VELTRANO_TEMPLATE_DIR).filePath("rpt_fpa2.rpt"));
        EXPECT_TRUE(r.isValid()) << r.error().toStdString();
        // All three tables the template reads are located in the test's main database.
        for (int table = 1; table <= 3; ++table)
            r.setTableLocation(table, m_t.context().mainDatabasePath());
        r.setParameter(1, projectId);
        // The ampersand checks that parameters are HTML-escaped.
        r.setParameter(2, QStringLiteral("Northwind & Co"));
        return r.render(QStringLiteral("13/12/2026"));
    }

    testing_support::TestContext m_t;
    // Declared after m_t, so the context it takes already exists when this member is constructed.
    data::Timeconnectionclass m_db{m_t.context()};
};

TEST_F(Mk2ReportTest, ShowsTheProjectsTotalsIndexEffortAndTransactions)
{
    const reports::RenderResult r = render(QStringLiteral("M1"));
    // Blank ETR columns are not counted, so Customer, O'Brien and Order make 3. Inputs are 6 + 4
    // and outputs 3 + 2, so the weighted sum is 4.98 + 5.8 + 1.3 = 12.08.
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // 3 ETRs, 10 input and 5 output elements, no ratings: FPI 0.65 × 12.08 = 7.852;
    // × 2 = 15.704.
    for (const char* expected :
         {"Northwind &amp; Co", "Mark II Function Point Estimate", "Ordering &lt;web&gt;",
          "<td class=\"n\">3</td><td class=\"n\">1.66</td>",
          "<td class=\"n\">10</td><td class=\"n\">0.58</td>",
          "<td class=\"n\">5</td><td class=\"n\">0.26</td>", "<td class=\"n\">0.65</td>",
          "<td class=\"n\">7.85</td>", "<b>15.70</b>", "Effort unit: Person Hours",
          "Equivalent function points: 3.39 at 0.5 person days",
          "<td>Customer&apos;s order</td><td class=\"n\">2</td><td class=\"n\">6</td>",
          "<td>Lieferschein</td><td class=\"n\">1</td>"})
        EXPECT_TRUE(r.html.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                  << r.html.toStdString();
    EXPECT_FALSE(r.html.contains("Hidden")) << "another project's transaction";
}

TEST_F(Mk2ReportTest, AProjectWithoutAReportRowSaysSoAndLongListsAreSplit)
{
    const reports::RenderResult r = render(QStringLiteral("M2"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("No logical transactions have been counted for this project yet."));
    // 251 rows at a hundred per table give 100, 100 and 51, each table with its own header.
    EXPECT_EQ(r.html.count("<th align=\"left\">Logical transaction</th>"), 3)
        << "251 transactions in tables of a hundred";
    // An unknown project still renders, with its own message and an empty list.
    const reports::RenderResult gone = render(QStringLiteral("M9"));
    ASSERT_TRUE(gone.ok);
    EXPECT_TRUE(gone.html.contains("The project cannot be found."));
    EXPECT_TRUE(gone.html.contains("<p>None.</p>"));
}

} // namespace
