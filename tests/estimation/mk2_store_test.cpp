/*
 * Runs two MK II store checks on a single default test context. One reads the summed inputs of all
 * projects and of each project alone; the other rebuilds one project's report_fpa2 row with
 * fillfpa2rep. The fixture constructor opens the connection and seeds projects A and B, so every
 * case starts from the same rows. Rows stored under 'A' and 'a' belong to one project, because ids
 * are matched without regard to letter case.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/mk2/mk2_store.h"
#include "support/test_context.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class Mk2Store : public ::testing::Test
{
protected:
    Mk2Store()
    {
        m_main.Conopen();
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_productivity) VALUES ('A', 2), ('B', "
             "NULL)");
        // A: 3 ETRs over two transactions (an empty slot does not count), its first
        // ratings row counts; B: one transaction, no ratings.
        exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_odets, foc_sz_etr1, "
             "foc_sz_etr2, foc_sz_etr3) VALUES ('A', 10, 5, 'x', '', 'y'), ('a', 3, NULL, 'z', "
             "NULL, NULL), ('B', 1, 1, 'q', NULL, NULL)");
        // Only the first ratings row, 'a' with 5 and 5, is read, so A's rating sum is 10.
        exec("INSERT INTO tocsz_tcaf (foc_sz_projectid, foc_sz_data_comm, foc_sz_usr_defs) VALUES "
             "('a', 5, 5), ('A', 0, 0)");
        // The rebuilt rows must keep these foc_sz_pd values.
        exec("INSERT INTO report_fpa2 (foc_sz_projid, foc_sz_pd) VALUES ('A', 1), ('B', 2)");
    }
    void exec(const QString& sql) { data::exec(db(), sql); }
    const QSqlDatabase& db() { return m_main.cn(); }
    // Joins the seven report cells with '|', writes Null as NULL and joins rows with ';', so a
    // missing row is an empty string and a duplicate row shows as a second segment.
    QString reportRow(const QString& id)
    {
        QSqlQuery q = data::exec(db(),
                                 "SELECT foc_sz_etrs, foc_sz_idets, foc_sz_odets, "
                                 "foc_sz_prod, foc_sz_tcaf, foc_sz_fpi, foc_sz_pd FROM "
                                 "report_fpa2 WHERE foc_sz_projid = ?",
                                 {id});
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            rows << cells.join('|');
        }
        return rows.join(';');
    }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_main{m_t.context()};
};

// All projects read at once give what each project read alone gives.
TEST_F(Mk2Store, InputsOfAllProjectsMatchEachProjectAlone)
{
    const auto all = mk2::readInputs(db());
    ASSERT_EQ(all.size(), 2);
    for (const QString id : {"A", "b"}) {
        const auto one = mk2::readInputs(db(), &id);
        ASSERT_EQ(one.size(), 1) << id.toStdString();
        const mk2::Inputs& a = all[id.toLower()];
        const mk2::Inputs& o = *one.constBegin();
        EXPECT_EQ(a.totals.etrs, o.totals.etrs);
        EXPECT_EQ(a.totals.inputDets, o.totals.inputDets);
        EXPECT_EQ(a.totals.outputDets, o.totals.outputDets);
        EXPECT_EQ(a.ratings, o.ratings);
    }
    const mk2::Inputs& a = all["a"];
    EXPECT_EQ(a.totals.etrs, 3);
    EXPECT_EQ(a.totals.inputDets, 13);
    EXPECT_EQ(a.totals.outputDets, 5);
    ASSERT_TRUE(a.ratings.has_value());
    EXPECT_EQ((*a.ratings)[0], 5);
    EXPECT_FALSE(all["b"].ratings.has_value());
}

// One project's row is rebuilt; the other project's row stays as it was.
TEST_F(Mk2Store, FillingOneProjectReplacesOnlyItsReportRow)
{
    // The lower-case id must still find the rows stored under 'A'.
    const mk2::ReportFigures f = mk2::fillfpa2rep(db(), "a");
    // TCAF 0.65 + 0.005 × 10 = 0.7; FPI 0.7 × (3 × 1.66 + 13 × 0.58 + 5 × 0.26) = 9.674.
    EXPECT_FLOAT_EQ(f.tcaf, 0.7f);
    EXPECT_FLOAT_EQ(f.fpi, 9.674f);
    // 9.674 × productivity 2 = 19.348, rounded to two places.
    EXPECT_DOUBLE_EQ(f.effort, 19.35);
    EXPECT_EQ(reportRow("A"), "3|13|5|2|0.7|9.674|19.35");
    EXPECT_EQ(reportRow("B"), "NULL|NULL|NULL|NULL|NULL|NULL|2");
    // Without ratings or productivity: TCAF 0.65 and 0.65 a point.
    mk2::fillfpa2rep(db(), "B");
    // 0.65 × (1.66 + 0.58 + 0.26) = 1.625 points, and 1.625 × 0.65 = 1.05625, rounded to 1.06.
    // foc_sz_prod stays Null and foc_sz_pd keeps 2.
    EXPECT_EQ(reportRow("B"), "1|1|1|NULL|0.65|1.625|1.06");
}

} // namespace
