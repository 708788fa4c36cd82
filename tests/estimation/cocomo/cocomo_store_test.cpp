/*
 * Exercises the COCOMO store directly on each database engine: saving and reading a project's
 * record, writing the project's figures, and picking the completed projects that the constants are
 * fitted to. Every test starts from a C1 project whose person-days figure is 0.5 and whose
 * equivalent function points are 12. A fresh CocomoStore is built on the open connection for each
 * call, so each result must come from the database and not from the object.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/cocomo/cocomo_store.h"
#include "estimation/common/actual_effort.h"
#include "estimation/common/effort.h"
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
    // A new store per call means nothing can be carried from one call to the next except through
    // the database.
    cocomo::CocomoStore store() { return cocomo::CocomoStore(db()); }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_P(CocomoStoreTest, SavingTwiceKeepsOneRecordPerProject)
{
    // A project with no saved record yields an empty optional.
    EXPECT_FALSE(store().record("C1"));
    cocomo::Record r{10000, "ORGANIC", {}, 35.9};
    r.ratings[0] = "HIGH";
    store().saveRecord("C1", r);
    r.loc = 20000;
    r.ratings[14] = "LOW";
    // The id in lower case still updates C1's row, so the project id is matched ignoring case and
    // the count stays 1.
    store().saveRecord("c1", r);
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM tocsz_cocomo1").toInt(), 1);
    const auto back = store().record("C1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->loc.toInt(), 20000);
    EXPECT_EQ(back->mode, QStringLiteral("ORGANIC"));
    EXPECT_EQ(back->ratings[0], QStringLiteral("HIGH"));
    // A rating left empty in the record reads back as an empty string.
    EXPECT_EQ(back->ratings[1], QString()); // none chosen: saved empty
    EXPECT_EQ(back->ratings[14], QStringLiteral("LOW"));
    // Rating 14 is stored in foc_sz_dc.
    EXPECT_EQ(data::scalar(db(), "SELECT foc_sz_dc FROM tocsz_cocomo1").toString(),
              QStringLiteral("LOW"));
    EXPECT_DOUBLE_EQ(back->effort.toDouble(), 35.9);
    // A record saved without a constant keeps its coefficient NULL.
    EXPECT_TRUE(back->coefficient.isNull()) << "the published constant is no constant stored";

    // Setting and then clearing the constant checks that a save both writes it and resets it to
    // NULL.
    r.coefficient = 2.87;
    store().saveRecord("C1", r);
    EXPECT_DOUBLE_EQ(store().record("C1")->coefficient.toDouble(), 2.87);
    r.coefficient = QVariant();
    store().saveRecord("C1", r);
    EXPECT_TRUE(store().record("C1")->coefficient.isNull());
}

// The constants are fitted to the completed projects estimated on the screen with a
// mode and a size: a project of another technique, one without a record (brought in
// from a history file), one without a mode or a size and one not completed are left
// out.
TEST_P(CocomoStoreTest, TheProjectsToFitTheConstantsToAreTheEstimatedCompletedOnes)
{
    const struct
    {
        const char* id;
        const char* tech;
        bool record;
        const char* mode;
        int loc;
        // Of the seven projects, only H1 and H2 have all four conditions at once: the COCOMO-I
        // technique, a record, a mode with a size, and an actual effort.
        double actualDays; // 0: not completed
    } projects[] = {
        {"H1", "COCOMO-I", true, "ORGANIC", 20000, 1000},
        {"H2", "COCOMO-I", true, "EMBEDDED", 5000, 250},
        {"H3", "COCOMO-I", false, "", 0, 400},
        {"H4", "COCOMO-I", true, "", 8000, 300},
        {"H5", "COCOMO-I", true, "ORGANIC", 0, 300},
        {"H6", "COCOMO-I", true, "ORGANIC", 9000, 0},
        {"H7", "Function Points", true, "ORGANIC", 9000, 300},
    };
    for (const auto& p : projects) {
        data::exec(db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech) VALUES (?, ?, ?)",
                   {p.id, p.id, p.tech});
        if (p.record) {
            cocomo::Record r{p.loc, p.mode, {}, 1};
            // A single HIGH reliability rating makes the adjustment factor 1.15, which the fitted
            // data must carry.
            r.ratings[0] = "HIGH"; // RELY 1.15
            store().saveRecord(p.id, r);
        }
        // A project counts as completed only once both its results and its actual effort are
        // written.
        if (p.actualDays > 0) {
            estimation::ProjectResults results;
            results.effort = estimation::Effort::months(1);
            ASSERT_TRUE(estimation::writeProjectResults(db(), p.id, results));
            ASSERT_TRUE(
                estimation::writeActualEffort(db(), p.id, {p.actualDays, QDate(2026, 1, 31)}));
        }
    }
    const QList<history::CocomoProject> fit =
        store().calibrationProjects(history::completedProjects(db()));
    // Five projects are left out: H3 has no record, H4 no mode, H5 no size, H6 no actual effort,
    // and H7 is of another technique.
    ASSERT_EQ(fit.size(), 2);
    const double daysPerMonth = estimation::personMonthsToDays(1);
    EXPECT_EQ(fit[0].mode, cocomo::Mode::Organic);
    // The stored size of 20000 lines is given to the fit as 20 KLOC.
    EXPECT_DOUBLE_EQ(fit[0].kloc, 20);
    EXPECT_DOUBLE_EQ(fit[0].eaf, 1.15);
    // Actual days are turned into months with the same conversion the estimates use.
    EXPECT_DOUBLE_EQ(fit[0].actualMonths, 1000 / daysPerMonth);
    EXPECT_EQ(fit[1].mode, cocomo::Mode::Embedded);
    EXPECT_DOUBLE_EQ(fit[1].kloc, 5);
    EXPECT_DOUBLE_EQ(fit[1].actualMonths, 250 / daysPerMonth);
}

TEST_P(CocomoStoreTest, ProjectFiguresAreWrittenOnlyWhenGiven)
{
    // The two missing figures leave the stored 0.5 and 12 untouched; only the effort is written.
    ASSERT_TRUE(store().writeProjectFigures("C1", 35.9, std::nullopt, std::nullopt));
    auto figures = estimation::readProjectHeader(db(), "C1");
    ASSERT_TRUE(figures);
    EXPECT_DOUBLE_EQ(figures->perDaysPerFp.toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(figures->equivalentFp.toDouble(), 12);
    EXPECT_DOUBLE_EQ(data::scalar(db(), "SELECT foc_sz_estime FROM project").toDouble(), 35.9);
    // A negative divisor is stored as given.
    ASSERT_TRUE(store().writeProjectFigures("C1", 35.9, -1, 35.9));
    figures = estimation::readProjectHeader(db(), "C1");
    EXPECT_DOUBLE_EQ(figures->perDaysPerFp.toDouble(), -1);
    EXPECT_DOUBLE_EQ(figures->equivalentFp.toDouble(), 35.9);
    // Writing to an unknown project reports failure and does not create the project.
    EXPECT_FALSE(store().writeProjectFigures("C9", 1, 1, 1));
    EXPECT_FALSE(store().projectExists("C9"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CocomoStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
