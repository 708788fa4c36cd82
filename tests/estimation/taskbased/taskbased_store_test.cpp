/*
 * Tests the task store directly on a database connection, once per engine in kEngines. SetUp skips
 * an unavailable engine, opens the connection and adds projects P1 and P2; each store() call
 * builds a new TaskStore over that connection. The tests read the tables back with scalar queries.
 * They cover saves that overwrite matching rows, deletion matching, the report row of phase sums,
 * master-task lookup by phase, and writing project figures by id.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/taskbased/taskbased_store.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using taskbased::Task;

// Each case runs on the files and on a team database.
class TaskStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech) VALUES ('P1', 'Billing', 'Task Based Estimation'), "
                         "('P2', 'Payroll', 'Task Based Estimation')");
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    taskbased::TaskStore store() { return taskbased::TaskStore(db()); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return data::scalar(db(), sql, binds);
    }

    // GetParam picks the engine; m_t must come before m_cn, which is built from its context.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_P(TaskStoreTest, SavingAPhaseAndTaskAgainOverwritesEveryMatchingRow)
{
    // A Task is module, task name, phase, then {optimistic, most likely, pessimistic}. (2 + 4 * 4
    // + 9) / 6 = 4.5 only holds with most likely in the middle.
    store().saveTask("P1", {"core", "Coding", "Construction", {2, 4, 9}});
    store().saveTask("P2", {"core", "Coding", "Construction", {1, 1, 1}});
    // A copy can leave two rows of the same phase and task.
    data::exec(db(), "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_module, "
                     "foc_sz_task_name, foc_sz_phase_name, foc_sz_average) VALUES "
                     "('P1', 'OLD', 'Coding', 'Construction', 3)");
    // The lower-case task and phase match both P1 rows, including the inserted OLD one. Both are
    // rewritten with the upper-cased module and (1 + 4 + 2) / 6 = 1.17, and the apostrophe is
    // kept.
    store().saveTask("P1", {"o'brien", "coding", "construction", {1, 1, 2}});
    EXPECT_EQ(
        value("SELECT count(*) FROM tocsz_task_values WHERE foc_sz_project_id = 'P1'").toInt(), 2);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_task_values WHERE foc_sz_project_id = 'P1' AND "
                    "foc_sz_task_module = 'O''BRIEN' AND foc_sz_average = 1.17")
                  .toInt(),
              2);
    // The other project keeps its row.
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_average FROM tocsz_task_values WHERE foc_sz_project_id = 'P2'")
            .toDouble(),
        1);
    // A different phase makes a new row, which tasks() returns third, in stored order.
    store().saveTask("P1", {"core", "Coding", "Design", {2, 4, 9}});
    const QList<Task> tasks = store().tasks("P1");
    ASSERT_EQ(tasks.size(), 3);
    EXPECT_EQ(tasks[2].phase, QStringLiteral("Design"));
    EXPECT_EQ(tasks[2].module, QStringLiteral("CORE"));
    EXPECT_DOUBLE_EQ(tasks[2].average, 4.5);
    EXPECT_DOUBLE_EQ(tasks[2].estimates.pessimistic, 9);
    // Each module is listed once, though O'BRIEN is stored twice.
    EXPECT_EQ(store().modules("P1"), (QStringList{"O'BRIEN", "CORE"}));
}

TEST_P(TaskStoreTest, DeleteMatchesTheModuleAndRemovesOneRow)
{
    store().saveTask("P1", {"CORE", "Coding", "Construction", {2, 4, 9}});
    // A wrong module or a wrong project makes the deletion return false and leaves the row.
    EXPECT_FALSE(store().deleteTask("P1", "UI", "Construction", "Coding"));
    EXPECT_FALSE(store().deleteTask("P2", "CORE", "Construction", "Coding"));
    // The module is matched regardless of case.
    EXPECT_TRUE(store().deleteTask("P1", "core", "Construction", "Coding"));
    EXPECT_TRUE(store().tasks("P1").isEmpty());
}

TEST_P(TaskStoreTest, ReportRowHoldsThePhaseSumsOfTheProject)
{
    store().saveTask("P1", {"CORE", "High Level Design", "Design", {2, 4, 9}});
    store().saveTask("P1", {"CORE", "Detailed Design", "Design", {1, 1, 2}});
    store().saveTask("P1", {"CORE", "Coding", "Construction", {10, 10, 10}});
    // Maintenance has no column in the report row, so its 5 is counted nowhere.
    store().saveTask("P1", {"CORE", "Patch", "Maintenance", {5, 5, 5}});
    store().saveTask("P2", {"CORE", "Coding", "Construction", {1, 1, 1}});
    store().refreshReport("P1");
    // A second refresh replaces the row and does not add one; P2, never refreshed, gets none.
    store().refreshReport("P1"); // again: still one row
    EXPECT_EQ(value("SELECT count(*) FROM report_taskestimator").toInt(), 1);
    EXPECT_NEAR(value("SELECT EDesg FROM report_taskestimator WHERE Project_Id = 'P1'").toDouble(),
                5.67, 1e-9);
    EXPECT_DOUBLE_EQ(
        value("SELECT EConst FROM report_taskestimator WHERE Project_Id = 'P1'").toDouble(), 10);
    // The fifteen columns other than EDesg and EConst must all be 0.
    EXPECT_NEAR(value("SELECT EPI + ERA + ESRS + EPP + ETP + EUT + EInteg + EIT + ETraining + "
                      "EReview + est + EPC + EDoc + EUAccep + EPD FROM report_taskestimator")
                    .toDouble(),
                0, 1e-12);
    // A deletion followed by a refresh drops the task from its phase.
    store().deleteTask("P1", "CORE", "Construction", "Coding");
    store().refreshReport("P1");
    EXPECT_DOUBLE_EQ(
        value("SELECT EConst FROM report_taskestimator WHERE Project_Id = 'P1'").toDouble(), 0);
}

TEST_P(TaskStoreTest, MasterTasksOfAPhaseComeFromEveryTypeSorted)
{
    data::exec(db(), "DELETE FROM tocsz_task_master");
    data::exec(db(), "INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
                     "VALUES ('SDP', 'Design', 'Review'), ('MNT', 'Design', 'Analyse'), "
                     "('SDP', 'Coding', 'Write'), ('SDP', 'Design', NULL)");
    // The phase is matched regardless of case, tasks of both SDP and MNT are returned sorted, and
    // the NULL task is dropped.
    EXPECT_EQ(store().masterTasks("design"), (QStringList{"Analyse", "Review"}));
    EXPECT_TRUE(store().masterTasks("Nothing").isEmpty());
}

TEST_P(TaskStoreTest, ProjectFiguresById)
{
    // The estimate is passed at float precision, hence the 1e-4 tolerance.
    EXPECT_TRUE(store().writeProjectFigures("P1", double(15.67f), 0.66, 23.74));
    EXPECT_NEAR(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'P1'").toDouble(), 15.67,
        1e-4);
    EXPECT_EQ(
        value("SELECT foc_sz_prod_type FROM project WHERE foc_sz_project_id = 'P1'").toString(),
        "Person Days");
    // An unknown project id writes nothing and returns false.
    EXPECT_FALSE(store().writeFpFigures("P9", 1, 1));
    EXPECT_TRUE(store().writeFpFigures("P2", 0.5, 20));
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_equi_fp FROM project WHERE foc_sz_project_id = 'P2'").toDouble(), 20);
    EXPECT_TRUE(store().writeProjectFigures("P2", 10, 0.5, 20));
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'P2'").toDouble(), 10);
    // The writes to P2 left P1's estimate as it was.
    EXPECT_TRUE(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'P1'").toDouble() > 15);
    EXPECT_FALSE(store().writeProjectFigures("P9", 1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, TaskStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
