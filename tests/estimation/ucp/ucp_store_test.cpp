/*
 * Checks the use-case-points store against a real database, once for each engine in the
 * test-support list. Every case starts from two projects, U1 and U2, so a check can show that
 * saving, deleting, totalling or rating one project leaves the other alone. Results are read back
 * through the store or by counting rows with plain SQL, which pins the table and column names the
 * store writes.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/ucp/ucp_store.h"
#include "support/test_context.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Each case runs on the files and on a team database.
class UcpStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    // A case with no reachable engine is skipped before anything is opened. The connection is
    // opened before the two project rows are inserted, because every later call relies on those
    // rows.
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech) VALUES ('U1', 'Portal', 'Use Case Points'), "
                         "('U2', 'Kiosk', 'Use Case Points')");
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    // A new store is built over the same connection on each call, so a check can't pass on state
    // kept inside one store object; everything has to round-trip through the database.
    ucp::UcpStore store() { return ucp::UcpStore(db()); }
    int count(const char* sql) { return data::scalar(db(), sql).toInt(); }

    // Declared before m_cn because members are initialised in declaration order and m_cn is built
    // from this member's context().
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

// The second "billing" save for U1 replaces the first, so U1 ends with two use cases and U2 keeps
// its own. The kept row is the Complex one with 2+2+2 = 6 actors, and the module saved as
// "billing" comes back as "BILLING".
TEST_P(UcpStoreTest, SavingAUseCaseTwiceReplacesItAndModulesAreUpperCase)
{
    EXPECT_EQ(store().projectIdByName("Portal"), std::optional<QString>("U1"));
    EXPECT_FALSE(store().projectIdByName("Nowhere"));

    store().saveUseCase("U1", {"billing", "Pay bill", "Simple", 1, 0, 0}, 10);
    store().saveUseCase("U1", {"orders", "Place order", "Average", 0, 1, 1}, 10);
    store().saveUseCase("U2", {"orders", "Place order", "Complex", 3, 0, 0}, 5);
    store().saveUseCase("U1", {"billing", "Pay bill", "Complex", 2, 2, 2}, 12);

    const auto list = store().useCases("U1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].module, QStringLiteral("BILLING"));
    EXPECT_EQ(list[0].name, QStringLiteral("Pay bill"));
    EXPECT_EQ(list[0].complexity, QStringLiteral("Complex"));
    EXPECT_EQ(list[0].simpleActors + list[0].averageActors + list[0].complexActors, 6);
    EXPECT_EQ(store().modules("U1"), (QStringList{"BILLING", "ORDERS"}));
    // The last productivity is written to every use case of the project only.
    EXPECT_EQ(count("SELECT count(*) FROM tocsz_usecase_list WHERE foc_sz_productivity = 12"), 2);
    // Saving U1 with 12 changed U1's two rows, but U2's row still holds 5.
    EXPECT_EQ(count("SELECT count(*) FROM tocsz_usecase_list WHERE foc_sz_productivity = 5"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tocsz_usecase_list WHERE foc_sz_Usecase_Type = "
                    "'Usecase'"),
              3);
}

// A delete must match the project, the module and the name together. The wrong module finds
// nothing and returns false, a second delete of the same row also returns false, and U2's
// identical row survives.
TEST_P(UcpStoreTest, DeletingNeedsTheModuleAndTheNameOfTheProject)
{
    store().saveUseCase("U1", {"ORDERS", "Place order", "Simple", 1, 0, 0}, 10);
    store().saveUseCase("U2", {"ORDERS", "Place order", "Simple", 1, 0, 0}, 10);
    EXPECT_FALSE(store().deleteUseCase("U1", "BILLING", "Place order"));
    EXPECT_TRUE(store().deleteUseCase("U1", "ORDERS", "Place order"));
    EXPECT_FALSE(store().deleteUseCase("U1", "ORDERS", "Place order"));
    EXPECT_TRUE(store().useCases("U1").empty());
    EXPECT_EQ(store().useCases("U2").size(), 1u);
}

TEST_P(UcpStoreTest, DeletingFindsAModuleTypedInAnyCase)
{
    // Modules are stored in upper case; "café" is stored as "CAFÉ", which the column's
    // comparison (ASCII letters only) would not match with "café".
    struct Case
    {
        const char* stored;
        const char* typed;
    };
    const Case cases[] = {{"billing", "Billing"}, {"café", "café"}, {"CAFÉ", "Café"}};
    // Each case deletes what it saved, so the list is empty again before the next case saves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        store().saveUseCase("U1", {QString::fromUtf8(c.stored), "Pay", "Simple", 1, 0, 0}, 10);
        EXPECT_TRUE(store().deleteUseCase("U1", QString::fromUtf8(c.typed), "Pay"));
        EXPECT_TRUE(store().useCases("U1").empty());
    }
}

// The expected sums include the 999 row: simple 1+0+999+2 = 1002, average 0+1+999+3 = 1003,
// complex 0+1+999+4 = 1004. "complex" in lower case counts as Complex, giving two complex use
// cases. U2's 7s are left out, and an unknown project gives zeros.
TEST_P(UcpStoreTest, TotalsSumTheActorsAndCountByComplexityOfOneProject)
{
    const std::vector<ucp::StoredUseCase> list{{"A", "One", "Simple", 1, 0, 0},
                                               {"A", "Two", "Average", 0, 1, 1},
                                               {"B", "Three", "Complex", 999, 999, 999},
                                               {"B", "Four", "complex", 2, 3, 4}};
    for (const auto& u : list)
        store().saveUseCase("U1", u, 10);
    store().saveUseCase("U2", {"A", "One", "Simple", 7, 7, 7}, 10);
    const ucp::Totals t = store().totals("U1");
    EXPECT_EQ(t.simpleActors, 1002);
    EXPECT_EQ(t.averageActors, 1003);
    EXPECT_EQ(t.complexActors, 1004);
    EXPECT_EQ(t.simpleUseCases, 1);
    EXPECT_EQ(t.averageUseCases, 1);
    EXPECT_EQ(t.complexUseCases, 2);
    const ucp::Totals none = store().totals("U9");
    EXPECT_EQ(none.simpleActors + none.simpleUseCases + none.complexUseCases, 0);
}

// The effort goes to the project row with its unit, so that it counts as estimated.
TEST_P(UcpStoreTest, ProjectFiguresCarryTheEffortWithItsUnit)
{
    // The arguments are the effort, the person-days per function point and the equivalent function
    // points. They come back from foc_sz_estime, foc_sz_perdays_fp and foc_sz_equi_fp. U9 has no
    // project row, so false comes back.
    EXPECT_TRUE(store().writeProjectFigures("U1", estimation::Effort::hours(176.4), 0.66, 33.41));
    EXPECT_FALSE(store().writeProjectFigures("U9", estimation::Effort::hours(1), 0.66, 33.41));
    QSqlQuery q = data::exec(db(), "SELECT foc_sz_equi_fp, foc_sz_perdays_fp, foc_sz_estime, "
                                   "foc_sz_prod_type FROM project WHERE foc_sz_project_id = 'U1'");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 33.41);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 0.66);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 176.4);
    EXPECT_EQ(q.value(3).toString(), "Person Hours");
}

// Before any save, both reads give no value. Saving twice keeps one row with the later ratings.
// Technical index 12 lands in foc_sz_spl_training and environmental index 7 in foc_sz_dpl, while
// U2 still has nothing.
TEST_P(UcpStoreTest, RatingsHaveOneRowPerProject)
{
    EXPECT_FALSE(store().technicalRatings("U1"));
    EXPECT_FALSE(store().environmentalRatings("U1"));
    std::array<int, ucp::kTechnicalFactorCount> t{};
    t[0] = 5;
    t[12] = 3;
    store().saveTechnicalRatings("U1", t);
    t[0] = 4;
    store().saveTechnicalRatings("U1", t);
    std::array<int, ucp::kEnvironmentalFactorCount> e{};
    e[7] = 2;
    store().saveEnvironmentalRatings("U1", e);
    EXPECT_EQ(count("SELECT count(*) FROM tocsz_tf"), 1);
    EXPECT_EQ(store().technicalRatings("U1"), t);
    EXPECT_EQ(count("SELECT foc_sz_spl_training FROM tocsz_tf"), 3);
    EXPECT_EQ(store().environmentalRatings("U1"), e);
    EXPECT_EQ(count("SELECT foc_sz_dpl FROM tocsz_ef"), 2);
    EXPECT_FALSE(store().technicalRatings("U2"));
}

// The figures follow the order of ucp::Figures: three actor sums, three use-case counts, UAW 6,
// UUCW 15, UUCP 21, AUCP 17.64 and effort 176.4. Repeated writes and saves update the one summary
// row; they never add a second, and 6 + 15 read back gives 21.
TEST_P(UcpStoreTest, SummaryRowIsAddedOnceAndUpdated)
{
    EXPECT_FALSE(store().storedProductivity("U1"));
    // "Save project" on a project whose summary row is missing adds it.
    store().saveSummaryFigures("U1", 10, estimation::Effort::hours(176.4), 0.6, 1.4);
    EXPECT_EQ(count("SELECT count(*) FROM report_usecase WHERE Project_Id = 'U1'"), 1);
    EXPECT_DOUBLE_EQ(store().storedProductivity("U1")->toDouble(), 10);
    ucp::Summary s;
    s.figures = {1, 1, 1, 1, 1, 0, 6, 15, 21, 17.64, 176.4};
    s.tcf = 0.6;
    s.ecf = 1.4;
    s.productivity = 10;
    s.effort = 176.4;
    store().writeSummary("U1", s);
    store().writeSummary("U1", s);
    EXPECT_EQ(count("SELECT count(*) FROM report_usecase"), 1);
    EXPECT_DOUBLE_EQ(data::scalar(db(), "SELECT aucp FROM report_usecase").toDouble(), 17.64);
    EXPECT_EQ(count("SELECT Actors_UAW + UseCase_UAW FROM report_usecase"), 21);
    store().setProductivity("U1", 0.7);
    EXPECT_DOUBLE_EQ(store().storedProductivity("U1")->toDouble(), 0.7);
    // The effort is now given in days, and the row keeps 14.92 as given, alongside the unit.
    store().saveSummaryFigures("U1", 0.7, estimation::Effort::days(14.92), 1.02, 0.995);
    EXPECT_EQ(count("SELECT count(*) FROM report_usecase"), 1);
    EXPECT_DOUBLE_EQ(data::scalar(db(), "SELECT Effort_Req FROM report_usecase").toDouble(), 14.92);
    EXPECT_EQ(data::scalar(db(), "SELECT effort_unit FROM report_usecase").toString(),
              "Person Days")
        << "the effort is staged with its unit";
    EXPECT_DOUBLE_EQ(data::scalar(db(), "SELECT envi_factors FROM report_usecase").toDouble(),
                     0.995);
}

// Names compare without regard to case. An unknown name or an empty one gives no value, and the
// reverse mapping gives the capitalised form.
TEST(UcpComplexity, NamesMatchInAnyCaseLikeTheStoredColumn)
{
    EXPECT_EQ(ucp::complexityFromName("Average"), ucp::Complexity::Average);
    EXPECT_EQ(ucp::complexityFromName("COMPLEX"), ucp::Complexity::Complex);
    EXPECT_EQ(ucp::complexityFromName("simple"), ucp::Complexity::Simple);
    EXPECT_FALSE(ucp::complexityFromName("Medium"));
    EXPECT_FALSE(ucp::complexityFromName(""));
    EXPECT_EQ(ucp::complexityName(ucp::Complexity::Average), QStringLiteral("Average"));
}

// With the weights table emptied, there is no factor table at all. Column numbers start at 1 and
// array indexes at 0, so tf1/tw1 fill index 0 and ef8/ew8 fill index 7. Padding around a name is
// trimmed, and a negative weight is kept.
TEST_P(UcpStoreTest, FactorTableGivesTrimmedNamesAndWeights)
{
    data::exec(db(), "DELETE FROM tocsz_ucwts");
    EXPECT_FALSE(store().factorTable());
    data::exec(db(), "INSERT INTO tocsz_ucwts (ucwts_tf1, ucwts_tw1, ucwts_ef8, ucwts_ew8) "
                     "VALUES ('  Spread Out  ', 4, 'Hard Language', -2)");
    const auto table = store().factorTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->technicalNames[0], QStringLiteral("Spread Out"));
    EXPECT_DOUBLE_EQ(table->technicalWeights[0], 4);
    EXPECT_EQ(table->environmentalNames[7], QStringLiteral("Hard Language"));
    EXPECT_DOUBLE_EQ(table->environmentalWeights[7], -2);
}

// Runs every TEST_P case once for each engine in kEngines and names each instance with engineName.
INSTANTIATE_TEST_SUITE_P(Engines, UcpStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
