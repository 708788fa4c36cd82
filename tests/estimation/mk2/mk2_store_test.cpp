/*
 * Checks the MK II store functions against a seeded database, once for each engine in
 * testing_support::kEngines. The cases cover reading the summed inputs of every project or of one,
 * rebuilding a project's report_fpa2 row with fillfpa2rep, saving and finding named transactions
 * through Mk2Store, and summing large counts. SetUp opens the connection and seeds projects A and
 * B before every case, so each case starts from the same rows. Rows stored under 'A' and 'a' sum
 * into one project, because ids are matched without regard to letter case.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/mk2/mk2_store.h"
#include "support/test_context.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Each case runs on the files and on a team database.
class Mk2Store : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        // A case whose engine cannot be reached is skipped with the reason the context gives,
        // before anything is opened or written.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_main.Conopen();
        // A stores productivity 2 and B stores Null, so B's rebuilt row shows how a missing
        // productivity is handled.
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_productivity) VALUES ('A', 2), ('B', "
             "NULL)");
        // A: 3 ETRs over two transactions (an empty slot does not count), its first
        // ratings row counts; B: one transaction, no ratings.
        exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_odets, foc_sz_etr1, "
             "foc_sz_etr2, foc_sz_etr3) VALUES ('A', 10, 5, 'x', '', 'y'), ('a', 3, NULL, 'z', "
             "NULL, NULL), ('B', 1, 1, 'q', NULL, NULL)");
        // The two ratings rows differ, so a case can tell which one was read: the expected first
        // rating 5 comes from the 'a' row, giving a rating sum of 10 for A.
        exec("INSERT INTO tocsz_tcaf (foc_sz_projectid, foc_sz_data_comm, foc_sz_usr_defs) VALUES "
             "('a', 5, 5), ('A', 0, 0)");
        // The report rows exist before any rebuild and carry only foc_sz_pd, which the rebuilt row
        // must keep: 1 for A and 2 for B.
        exec("INSERT INTO report_fpa2 (foc_sz_projid, foc_sz_pd) VALUES ('A', 1), ('B', 2)");
    }
    void exec(const QString& sql) { data::exec(db(), sql); }
    const QSqlDatabase& db() { return m_main.cn(); }
    // Returns the seven report columns of each matching row as cells joined by '|', with Null
    // written as NULL and rows joined by ';'. A missing row reads as an empty string, and a
    // duplicate row shows up as a second segment.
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

    // Built from the test parameter at construction, before SetUp runs; m_main is declared after
    // it because it is built from this context.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_main{m_t.context()};
};

// All projects read at once give what each project read alone gives.
TEST_P(Mk2Store, InputsOfAllProjectsMatchEachProjectAlone)
{
    const auto all = mk2::readInputs(db());
    ASSERT_EQ(all.size(), 2);
    // The lower-case 'b' checks that a single-project read matches ids without regard to case,
    // just as the all-projects map is keyed in lower case.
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
    // 10 from 'A' plus 3 from 'a' makes 13; the output sum of 5 shows that a Null count adds
    // nothing.
    EXPECT_EQ(a.totals.inputDets, 13);
    EXPECT_EQ(a.totals.outputDets, 5);
    ASSERT_TRUE(a.ratings.has_value());
    EXPECT_EQ((*a.ratings)[0], 5);
    EXPECT_FALSE(all["b"].ratings.has_value());
}

// One project's row is rebuilt; the other project's row stays as it was.
TEST_P(Mk2Store, FillingOneProjectReplacesOnlyItsReportRow)
{
    // The id is passed in lower case while the report row is stored under 'A', so the rebuild must
    // match ids case-insensitively.
    const mk2::ReportFigures f = mk2::fillfpa2rep(db(), "a");
    // TCAF 0.65 + 0.005 × 10 = 0.7; FPI 0.7 × (3 × 1.66 + 13 × 0.58 + 5 × 0.26) = 9.674.
    EXPECT_FLOAT_EQ(f.tcaf, 0.7f);
    EXPECT_FLOAT_EQ(f.fpi, 9.674f);
    // 9.674 × productivity 2 = 19.348, stored and returned rounded to two places.
    EXPECT_DOUBLE_EQ(f.effort, 19.35);
    EXPECT_EQ(reportRow("A"), "3|13|5|2|0.7|9.674|19.35");
    EXPECT_EQ(reportRow("B"), "NULL|NULL|NULL|NULL|NULL|NULL|2");
    // Without ratings or productivity: TCAF 0.65 and 0.65 a point.
    mk2::fillfpa2rep(db(), "B");
    // FPI 0.65 × (1.66 + 0.58 + 0.26) = 1.625, and effort 1.625 × 0.65 = 1.05625, rounded to 1.06.
    // foc_sz_prod stays Null because no productivity is stored, and foc_sz_pd keeps 2.
    EXPECT_EQ(reportRow("B"), "1|1|1|NULL|0.65|1.625|1.06");
}

// The delete and the add of the report row stand or fall together, also inside the
// caller's transaction.
TEST_P(Mk2Store, AFailedRebuildKeepsTheOldReportRow)
{
    // Every INSERT into report_fpa2 now fails, so the rebuild cannot add its new row.
    testing_support::refuseWrites(db(), "INSERT", "report_fpa2", "refused");
    EXPECT_THROW(mk2::fillfpa2rep(db(), "A"), data::DbError);
    // The old row, with only foc_sz_pd set, is still there.
    EXPECT_EQ(reportRow("A"), "NULL|NULL|NULL|NULL|NULL|NULL|1");
    {
        data::Transaction outer(db());
        exec("UPDATE project SET foc_sz_productivity = 3 WHERE foc_sz_project_id = 'A'");
        // The same failure inside the caller's open transaction must undo only the rebuild's own
        // writes, not the UPDATE just above.
        EXPECT_THROW(mk2::fillfpa2rep(db(), "A"), data::DbError);
        outer.commit();
    }
    EXPECT_EQ(reportRow("A"), "NULL|NULL|NULL|NULL|NULL|NULL|1");
    EXPECT_EQ(data::scalar(db(), "SELECT foc_sz_productivity FROM project WHERE "
                                 "foc_sz_project_id = 'A'")
                  .toInt(),
              3)
        << "the caller's own writes stand";
}

// Transactions are found by name ignoring letter case, listed in stored order, and
// keep quotes and other letters as typed.
TEST_P(Mk2Store, TransactionsRoundTripByName)
{
    mk2::Mk2Store store(db());
    mk2::LogicalTransaction t;
    t.name = QStringLiteral("Kundenänderung 'eilig'");
    t.inputDets = 999;
    // Slots are zero-based: etrs[0] and etrs[2] land in foc_sz_etr1 and foc_sz_etr3, leaving
    // foc_sz_etr2 free.
    t.etrs[0] = QStringLiteral("O'Hara");
    t.etrs[2] = QStringLiteral("Straße");
    store.saveTransaction("C", t);
    t.name = QStringLiteral("Zweite");
    store.saveTransaction("C", t);

    const auto found = store.findTransaction("C", QStringLiteral("KUNDENänderung 'EILIG'"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, QStringLiteral("Kundenänderung 'eilig'"));
    EXPECT_EQ(found->inputDets, 999);
    EXPECT_EQ(found->etrs[0], QStringLiteral("O'Hara"));
    EXPECT_TRUE(found->etrs[1].isEmpty());
    EXPECT_EQ(found->etrs[2], QStringLiteral("Straße"));
    // A leading space makes a different name, because matching ignores case but does not trim.
    EXPECT_FALSE(store.findTransaction("C", QStringLiteral(" Zweite")).has_value());
    // A free slot holds an empty text, not Null.
    EXPECT_EQ(data::column(db(), "SELECT CASE WHEN foc_sz_etr2 = '' AND foc_sz_etr10 = '' "
                                 "THEN 1 ELSE 0 END FROM "
                                 "tocsz_fpamk2 WHERE foc_sz_proj_id = 'C' ORDER BY rowid"),
              QStringList({"1", "1"}));

    const QList<mk2::LogicalTransaction> all = store.transactions("C");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].name, QStringLiteral("Zweite"));
    const mk2::Inputs in = store.inputs("C");
    // Each saved transaction fills two slots, giving 2 + 2 = 4 ETRs and 999 + 999 = 1998 input
    // elements.
    EXPECT_EQ(in.totals.etrs, 4);
    EXPECT_EQ(in.totals.inputDets, 1998);

    // Deleting matches the name without regard to case, as finding does.
    store.deleteTransaction("C", QStringLiteral("zweite"));
    EXPECT_EQ(store.transactions("C").size(), 1);
}

// Sums past 16 bits are exact.
TEST_P(Mk2Store, LargeSumsDoNotOverflow)
{
    // Adds transactions T1 to T40 for project D, each with 999 input and output elements and one
    // ETR. 40 × 999 = 39960, which is above the 32767 a signed 16-bit value can hold.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) INSERT "
         "INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, foc_sz_idets, foc_sz_odets, "
         "foc_sz_etr1) SELECT 'D', 'T' || i, 999, 999, 'x' FROM n");
    const mk2::ReportFigures f = mk2::fillfpa2rep(db(), "D");
    EXPECT_EQ(f.totals.outputDets, 39960);
    EXPECT_EQ(reportRow("D").section('|', 0, 2), "40|39960|39960");
}

// Runs every case once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Mk2Store, testing_support::kEngines, testing_support::engineName);

} // namespace
