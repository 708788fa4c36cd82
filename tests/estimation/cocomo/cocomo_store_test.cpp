#include "data/connection.h"
#include "data/query.h"
#include "estimation/cocomo/cocomo_store.h"
#include "estimation/common/project_results.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// Each case runs on the files and on a team database.
class CocomoStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech, foc_sz_perdays_fp, foc_sz_equi_fp) VALUES "
                         "('C1', 'Radar', 'COCOMO-I', 0.5, 12)");
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    cocomo::CocomoStore store() { return cocomo::CocomoStore(db()); }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_P(CocomoStoreTest, SavingTwiceKeepsOneRecordPerProject)
{
    EXPECT_FALSE(store().record("C1"));
    cocomo::Record r{10000, "ORGANIC", {}, 35.9};
    r.ratings[0] = "HIGH";
    store().saveRecord("C1", r);
    r.loc = 20000;
    r.ratings[14] = "LOW";
    store().saveRecord("c1", r);
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM tocsz_cocomo1").toInt(), 1);
    const auto back = store().record("C1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->loc.toInt(), 20000);
    EXPECT_EQ(back->mode, QStringLiteral("ORGANIC"));
    EXPECT_EQ(back->ratings[0], QStringLiteral("HIGH"));
    EXPECT_EQ(back->ratings[1], QString()); // none chosen: saved empty
    EXPECT_EQ(back->ratings[14], QStringLiteral("LOW"));
    EXPECT_EQ(data::scalar(db(), "SELECT foc_sz_dc FROM tocsz_cocomo1").toString(),
              QStringLiteral("LOW"));
    EXPECT_DOUBLE_EQ(back->effort.toDouble(), 35.9);
}

TEST_P(CocomoStoreTest, ProjectFiguresAreWrittenOnlyWhenGiven)
{
    ASSERT_TRUE(store().writeProjectFigures("C1", 35.9, std::nullopt, std::nullopt));
    auto figures = estimation::readProjectHeader(db(), "C1");
    ASSERT_TRUE(figures);
    EXPECT_DOUBLE_EQ(figures->perDaysPerFp.toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(figures->equivalentFp.toDouble(), 12);
    EXPECT_DOUBLE_EQ(data::scalar(db(), "SELECT foc_sz_estime FROM project").toDouble(), 35.9);
    ASSERT_TRUE(store().writeProjectFigures("C1", 35.9, -1, 35.9));
    figures = estimation::readProjectHeader(db(), "C1");
    EXPECT_DOUBLE_EQ(figures->perDaysPerFp.toDouble(), -1);
    EXPECT_DOUBLE_EQ(figures->equivalentFp.toDouble(), 35.9);
    EXPECT_FALSE(store().writeProjectFigures("C9", 1, 1, 1));
    EXPECT_FALSE(store().projectExists("C9"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CocomoStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
