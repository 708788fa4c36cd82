/*
 * Checks the shipped task-based report template as rendered for one project from rows in three
 * tables: project, tocsz_task_values and report_taskestimator. The fixture opens the connection,
 * installs the template and stores two projects, so that each test can check that only the asked
 * project's rows appear. render() goes through the request named "Task Based Estimation", and each
 * test inspects the returned HTML as text. The tests cover escaping, task order, the phase-summary
 * subreport with its two totals, phases outside the standard set, and the messages shown for a
 * project with no data.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/shipped_report.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// The task-based template as shipped, rendered through the request's definition.
class TaskReportTest : public ::testing::Test
{
protected:
    // Every test starts from the same two projects, T1 and T2; the connection must be open before
    // any exec.
    TaskReportTest()
    {
        m_cn.Conopen();
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_task.rpt"));
        // T1's name holds angle brackets to prove escaping. Its estimate of 15.67 is 5.67 + 10,
        // and 15.67 / 0.66 = 23.74, the equivalent FP asserted at the end.
        data::exec(m_cn.cn(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
                   "foc_sz_estime, foc_sz_perdays_fp, foc_sz_equi_fp) VALUES "
                   "('T1', 'Ledger <North>', 'Task Based Estimation', 15.67, 0.66, 23.74), "
                   "('T2', 'Other', 'Task Based Estimation', 1, 0.66, 1.52)");
        // T1's averages follow (optimistic + 4 * most likely + pessimistic) / 6: (2 + 16 + 9) / 6
        // = 4.5 and (1 + 4 + 2) / 6 = 1.17. The doubled quote stores O'BRIEN. T2's "Elsewhere"
        // must never show up in T1's report.
        data::exec(m_cn.cn(),
                   "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_module, "
                   "foc_sz_task_name, foc_sz_phase_name, foc_sz_optimistic, foc_sz_mostlikely, "
                   "foc_sz_pessimistic, foc_sz_average) VALUES "
                   "('T1', 'CORE', 'High Level Design', 'Design', 2, 4, 9, 4.5), "
                   "('T1', 'O''BRIEN', 'Detailed Design', 'Design', 1, 1, 2, 1.17), "
                   "('T1', 'CORE', 'Coding', 'Construction', 10, 10, 10, 10), "
                   "('T2', 'CORE', 'Elsewhere', 'Design', 1, 1, 1, 1)");
        // T1's phase sums: EDesg = 4.5 + 1.17 = 5.67 and EConst = 10, with every other phase at 0.
        data::exec(m_cn.cn(),
                   "INSERT INTO report_taskestimator (Project_Id, EPI, ERA, ESRS, EDesg, EPP, "
                   "EConst, ETP, EUT, EInteg, EIT, ETraining, EReview, est, EPC, EDoc, EUAccep, "
                   "EPD) VALUES ('T1', 0, 0, 0, 5.67, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                   "('T2', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    }

    reports::RenderResult render(const QString& projectId)
    {
        return testing_support::renderRequest(m_t.dir(), QStringLiteral("Task Based Estimation"),
                                              {QStringLiteral("Acme"), projectId, QString()});
    }

    // m_t must be declared before m_cn, because members are built in declaration order and m_cn is
    // built from m_t.context().
    testing_support::TestContext m_t;
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_F(TaskReportTest, ListsTheTasksAndThePhaseSummary)
{
    const reports::RenderResult r = render(QStringLiteral("T1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    // The project name is HTML-escaped.
    EXPECT_TRUE(html.contains("Ledger &lt;North&gt;")) << html.toStdString();
    const qsizetype high = html.indexOf(QStringLiteral("<td>High Level Design</td>"));
    const qsizetype coding = html.indexOf(QStringLiteral("<td>Coding</td>"));
    ASSERT_GE(high, 0) << html.toStdString();
    ASSERT_GE(coding, 0);
    EXPECT_LT(high, coding); // in the order stored
    // The apostrophe in the module is escaped as &apos;.
    EXPECT_TRUE(html.contains(QStringLiteral("<td>O&apos;BRIEN</td>")));
    // Tasks of another project are left out.
    EXPECT_FALSE(html.contains(QStringLiteral("Elsewhere")));
    // The subreport "task_summary": seventeen phases in report order, then the total.
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>Effort per Phase</h2>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Design</td><td class=\"n\">5.67</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Construction</td><td class=\"n\">10.00</td>")));
    // Phases with no effort are still listed, with two decimals.
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Post-Delivery</td><td class=\"n\">0.00</td>")));
    EXPECT_LT(html.indexOf(QStringLiteral("<td>Project Initiation</td>")),
              html.indexOf(QStringLiteral("<td>Requirements Analysis</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Total of the standard phases: 15.67 person-days")));
    // 4.5 + 1.17 + 10 gives the same 15.67 as the report row's phase sums, so no other-phase
    // section is printed.
    EXPECT_TRUE(html.contains(QStringLiteral("Effort of all tasks: 15.67 person-days")));
    EXPECT_FALSE(html.contains(QStringLiteral("not among the standard ones")));
    EXPECT_TRUE(html.contains(QStringLiteral("23.74")));
}

// Tasks may name phases that are not among the seventeen standard ones: the report
// lists them apart, and the standard phases and the others add up to the project's
// effort (a web shop of 28.66 person-days, 11.66 of them in standard phases).
TEST_F(TaskReportTest, StandardAndOtherPhasesAddUpToTheEffort)
{
    // Only the estimate is given, so T3's person-days per FP and equivalent FP stay NULL.
    data::exec(m_cn.cn(),
               "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
               "foc_sz_estime) VALUES ('T3', 'Shop', 'Task Based Estimation', 28.66)");
    // The averages add up to 28.66. Only "Requirements analysis" and "Design" are counted in the
    // report row. "Coding" and "coding" end up in one row, "Testing" is kept, and the NULL phase
    // shows as "(no phase)".
    data::exec(m_cn.cn(), "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_name, "
                          "foc_sz_phase_name, foc_sz_average) VALUES "
                          "('T3', 'Analyse', 'Requirements analysis', 5.33), "
                          "('T3', 'Architecture', 'Design', 6.33), "
                          "('T3', 'Pages', 'Coding', 12.67), ('T3', 'Search', 'coding', 0.33), "
                          "('T3', 'Payments', 'Testing', 4), ('T3', 'Loose end', NULL, 0)");
    data::exec(m_cn.cn(), "INSERT INTO report_taskestimator (Project_Id, ERA, EDesg) VALUES "
                          "('T3', 5.33, 6.33)");
    const reports::RenderResult r = render(QStringLiteral("T3"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    EXPECT_TRUE(html.contains(QStringLiteral("Total of the standard phases: 11.66 person-days")))
        << html.toStdString();
    // 12.67 + 0.33 = 13.00: the two spellings of "coding" are grouped regardless of case.
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Coding</td><td class=\"n\">13.00</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Testing</td><td class=\"n\">4.00</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>(no phase)</td><td class=\"n\">0.00</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Effort of all tasks: 28.66 person-days")));
    EXPECT_LT(html.indexOf(QStringLiteral("<td>Coding</td>")),
              html.indexOf(QStringLiteral("<td>Testing</td>")))
        << "in the order the tasks were stored";
}

TEST_F(TaskReportTest, AProjectWithoutTasksOrSummarySaysSo)
{
    // The project row stays, so the render still succeeds; only the tasks and the summary are
    // gone.
    data::exec(m_cn.cn(), "DELETE FROM tocsz_task_values WHERE foc_sz_project_id = 'T1'");
    data::exec(m_cn.cn(), "DELETE FROM report_taskestimator WHERE Project_Id = 'T1'");
    const reports::RenderResult r = render(QStringLiteral("T1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("No tasks have been estimated for this project yet."));
    EXPECT_TRUE(r.html.contains("No phase summary has been saved for this project yet."))
        << r.html.toStdString();
}

} // namespace
