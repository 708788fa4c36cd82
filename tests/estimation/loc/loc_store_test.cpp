/*
 * Exercises the LOC store directly against each engine. The tests check that a module and
 * component name pair is replaced on a second save, that quotes and long names are stored as
 * typed, and how the lists are ordered and kept per project. They also check what each delete
 * returns and which project columns each of the two project writes changes. The fixture skips when
 * the engine is unavailable and seeds projects P1 and P2.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/common/project_results.h"
#include "estimation/loc/loc_store.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// Each case runs on the files and on a team database.
class LocStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        // An unavailable engine skips the case before any connection is opened.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech) VALUES ('P1', 'Billing', 'LOC'), "
                         "('P2', 'Payroll', 'LOC')");
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    loc::LocStore store() { return loc::LocStore(db()); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return data::scalar(db(), sql, binds);
    }

    // m_t is declared before m_cn, so the parameterised context exists when the connection is
    // built from it.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_P(LocStoreTest, SavingAnExistingModuleAndNameReplacesItsNumbers)
{
    store().saveComponent("P1", {"Core", "Login", "Program", {100, 200, 400}});
    // Same module and name as the first save, so this replaces its type and counts. The stored
    // expected LOC becomes (1 + 4·3 + 8) / 6 = 3.5, rounded to the even 4.
    store().saveComponent("P1", {"Core", "Login", "Form", {1, 3, 8}});
    store().saveComponent("P1", {"Core", "Logout", "Report", {50, 60, 100}});
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_loc").toInt(), 2);
    const QList<loc::Component> all = store().components("P1");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].name, QStringLiteral("Login"));
    EXPECT_EQ(all[0].type, QStringLiteral("Form"));
    EXPECT_DOUBLE_EQ(all[0].counts.likely, 3);
    EXPECT_EQ(value("SELECT foc_sz_exp_loc FROM tocsz_loc WHERE foc_sz_cmp_name = 'Login'").toInt(),
              4);
}

TEST_P(LocStoreTest, QuotesAndLongNamesAreStoredAsTyped)
{
    const QString longName(60, QLatin1Char('m'));
    store().saveComponent("P1", {"O'Brien", longName, "Program", {1, 1.5, 2}});
    const QList<loc::Component> all = store().components("P1");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].module, QStringLiteral("O'Brien"));
    EXPECT_EQ(all[0].name, longName);
    EXPECT_DOUBLE_EQ(all[0].counts.likely, 1.5);
    // Asking with "o'brien" still finds the module saved as "O'Brien".
    EXPECT_EQ(store().componentNames("P1", "o'brien"), QStringList{longName});
}

TEST_P(LocStoreTest, ListsAreOrderedByModuleThenTypeAndKeptPerProject)
{
    store().saveComponent("P1", {"Web", "Page", "Program", {1, 1, 1}});
    store().saveComponent("P1", {"Core", "B", "Report", {1, 1, 1}});
    store().saveComponent("P1", {"Core", "A", "Form", {1, 1, 1}});
    store().saveComponent("P2", {"Core", "A", "Form", {9, 9, 9}});
    QStringList order;
    for (const loc::Component& c : store().components("P1"))
        order << c.module + "/" + c.name;
    EXPECT_EQ(order, (QStringList{"Core/A", "Core/B", "Web/Page"}));
    // The module and name lists here come out in the order the rows were saved, not in the sorted
    // order of components().
    EXPECT_EQ(store().modules("P1"), (QStringList{"Web", "Core"}));
    EXPECT_EQ(store().componentNames("P1", "Core"), (QStringList{"B", "A"}));

    // The same module and component in another project is independent.
    EXPECT_TRUE(store().deleteComponent("P1", "Core", "A"));
    // Deleting the same pair again finds nothing and returns false.
    EXPECT_FALSE(store().deleteComponent("P1", "Core", "A"));
    EXPECT_EQ(store().components("P2").size(), 1);
    EXPECT_EQ(store().components("P1").size(), 2);
}

TEST_P(LocStoreTest, ProjectFiguresOfBothSaves)
{

    // This write stores the effort 14.1 and an equivalent figure of 7, which the next write must
    // keep.
    ASSERT_TRUE(store().writeComponentFigures("P1", 14.1, 9999, 0, 7));
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id='P1'").toDouble(), 14.1);
    // Passing nullopt for the equivalent function points leaves the stored 7 in place.
    // Productivity and days per function point are overwritten, and the productivity type is set
    // to "Person Days".
    ASSERT_TRUE(store().writeProjectFigures("P1", 20, 0.66, std::nullopt));
    auto after = estimation::readProjectHeader(db(), "P1");
    ASSERT_TRUE(after);
    EXPECT_DOUBLE_EQ(after->productivity.toDouble(), 20);
    EXPECT_DOUBLE_EQ(after->perDaysPerFp.toDouble(), 0.66);
    EXPECT_DOUBLE_EQ(after->equivalentFp.toDouble(), 7); // left as it was
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project WHERE foc_sz_project_id='P1'"),
              QVariant(QStringLiteral("Person Days")));
    ASSERT_TRUE(store().writeProjectFigures("P1", 20, 0.66, 21.36));
    EXPECT_DOUBLE_EQ(estimation::readProjectHeader(db(), "P1")->equivalentFp.toDouble(), 21.36);
    // "Save" leaves the effort alone.
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id='P1'").toDouble(), 14.1);
    // A write to an unknown project returns false.
    EXPECT_FALSE(store().writeProjectFigures("P9", 20, 0.66, 1));
    EXPECT_FALSE(store().projectExists("P9"));
    // The lookup finds "P1" when asked for "p1".
    EXPECT_TRUE(store().projectExists("p1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LocStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
