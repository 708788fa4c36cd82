/*
 * Tests ssu::SsuStore directly against the database, once for each engine in
 * testing_support::kEngines. SetUp skips when the engine is not available, opens the connection
 * and inserts two project rows that share the name kProject. The fields are built in declaration
 * order: the test context, then the connection made from it, then the store on that connection's
 * database, so their order matters. The tests write through the store and read back through the
 * store or with plain SQL.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/ssu/ssu_store.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using ssu::ProcessElement;

const QString kProject = QStringLiteral("O'Brien's \"App\"");

// Each case runs on the files and on a team database.
class SsuStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        // Without an engine the test is skipped before any connection is opened.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        // The connection must be open before any query, the store's included.
        m_cn.Conopen();
        // Two rows of one name, P1 and P2, let the results test check which of them gets written.
        data::exec(db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech) VALUES ('P1', ?, 'SSU'), ('P2', ?, 'SSU')",
                   {kProject, kProject});
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    static ProcessElement pe(const QString& module, const QString& name, const char* nature,
                             int nde, int ade, int cde)
    {
        // The counts are NDE, ADE and CDE, in that order.
        return {module, name, QString::fromLatin1(nature), {nde, ade, cde}};
    }
    QStringList names(const QList<ProcessElement>& pes)
    {
        QStringList out;
        for (const ProcessElement& p : pes)
            out << p.module + "/" + p.name + "/" + p.nature;
        return out;
    }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
    ssu::SsuStore m_store{m_cn.cn()};
};

// A PE is identified by module, name and nature: saving it again updates its counts,
// another nature adds a second PE. Names with quotes and non-ASCII letters are keys
// like any other.
TEST_P(SsuStoreTest, SavesProcessElementsByTheirFourPartKey)
{
    m_store.savePe(kProject, pe("Billing", "Rechnungsprüfung", "Input", 1, 2, 3));
    m_store.savePe(kProject, pe("Admin", "Login", "Input", 4, 0, 0));
    // The same module, name and nature updates the first save's counts from 1, 2, 3 to 7, 8, 9,
    // and the element keeps its place.
    m_store.savePe(kProject, pe("Billing", "Rechnungsprüfung", "Input", 7, 8, 9));
    m_store.savePe(kProject, pe("Billing", "Rechnungsprüfung", "Output", 1, 1, 1));
    // A row under another project must never show up in kProject's lists.
    m_store.savePe("Other", pe("Billing", "Elsewhere", "Input", 1, 1, 1));

    const auto stored = m_store.processElements(kProject);
    EXPECT_EQ(names(stored), (QStringList{"Billing/Rechnungsprüfung/Input", "Admin/Login/Input",
                                          "Billing/Rechnungsprüfung/Output"}));
    EXPECT_EQ(stored[0].counts.nde, 7);
    EXPECT_EQ(stored[0].counts.cde, 9);
    // Grouped by module, Admin comes first, while the plain list above keeps the order of saving.
    EXPECT_EQ(names(m_store.processElementsByModule(kProject)),
              (QStringList{"Admin/Login/Input", "Billing/Rechnungsprüfung/Input",
                           "Billing/Rechnungsprüfung/Output"}));
    // Modules are listed once each, in the order they were first saved.
    EXPECT_EQ(m_store.modules(kProject), (QStringList{"Billing", "Admin"}));

    EXPECT_TRUE(m_store.deletePe(kProject, "Billing", "Rechnungsprüfung", "Input"));
    // A second delete finds nothing and reports false.
    EXPECT_FALSE(m_store.deletePe(kProject, "Billing", "Rechnungsprüfung", "Input"));
    EXPECT_EQ(names(m_store.processElements(kProject)),
              (QStringList{"Admin/Login/Input", "Billing/Rechnungsprüfung/Output"}));
    EXPECT_EQ(m_store.processElements("Other").size(), 1);
}

// Two process elements alike (left by a copy): deleting removes the one found.
TEST_P(SsuStoreTest, DeletingRemovesOneOfTwoAlike)
{
    // The rows are inserted directly, because savePe would turn the second one into an update.
    for (int i = 0; i < 2; ++i)
        data::exec(db(),
                   "INSERT INTO ssu_dtls (ssu_prjname, ssu_module, ssu_pe, ssu_nature, "
                   "ssu_nde) VALUES (?, 'Billing', 'Twice', 'Input', ?)",
                   {kProject, i + 1});
    EXPECT_TRUE(m_store.deletePe(kProject, "Billing", "Twice", "Input"));
    EXPECT_EQ(data::column(db(), "SELECT ssu_nde FROM ssu_dtls WHERE ssu_pe = 'Twice'"),
              QStringList({"2"}))
        << "the first one found goes, the other stays";
    EXPECT_TRUE(m_store.deletePe(kProject, "Billing", "Twice", "Input"));
    EXPECT_FALSE(m_store.deletePe(kProject, "Billing", "Twice", "Input"));
}

// Counts saved blank are stored as 0; counts stored as Null (never set) read back
// as missing, so they add nothing.
TEST_P(SsuStoreTest, BlankCountsAreStoredAsZeroAndNullsReadAsMissing)
{
    // ADE and CDE left empty are written as 0, not Null.
    m_store.savePe(kProject, {"M", "A", "Input", {5, std::nullopt, std::nullopt}});
    // This raw insert leaves ADE and CDE Null, as if they had never been set.
    data::exec(db(),
               "INSERT INTO ssu_dtls (ssu_prjname, ssu_module, ssu_pe, ssu_nature, "
               "ssu_nde) VALUES (?, 'M', 'B', 'Input', 3)",
               {kProject});
    EXPECT_EQ(data::scalar(db(), "SELECT ssu_ade FROM ssu_dtls WHERE ssu_pe = 'A'").toInt(), 0);
    EXPECT_FALSE(data::scalar(db(), "SELECT ssu_ade FROM ssu_dtls WHERE ssu_pe = 'A'").isNull());
    const auto stored = m_store.processElements(kProject);
    EXPECT_EQ(stored[0].counts.ade, 0);
    EXPECT_EQ(stored[1].counts.ade, std::nullopt);
}

TEST_P(SsuStoreTest, SummaryKeepsTextsAsTypedAndOneRowPerProject)
{
    // A project with no summary row yet gives an empty result.
    EXPECT_FALSE(m_store.summary(kProject));
    ssu::Summary s;
    s.size = 3.2;
    s.phaseNames = {"Anforderungsanalyse 12345", "Design", "Construction", "Testing"};
    // Productivities stay text, so "4.50", "" and "3." come back exactly as written.
    s.productivities = {"4.50", "6", "", "3."};
    s.timeUnit = ssu::kSsuPerDay;
    s.totalEffort = "1.89";
    s.adeWeight = 0.35;
    s.cdeWeight = -1.0;
    m_store.saveSummary(kProject, s);
    s.size = 6.4;
    // Saving again replaces the project's row instead of adding one.
    m_store.saveSummary(kProject, s);

    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM ssu_summary").toInt(), 1);
    const auto back = m_store.summary(kProject);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->size, 6.4);
    EXPECT_EQ(back->phaseNames, s.phaseNames);
    EXPECT_EQ(back->productivities, s.productivities);
    EXPECT_EQ(back->timeUnit, ssu::kSsuPerDay);
    EXPECT_EQ(back->totalEffort, "1.89");
    EXPECT_DOUBLE_EQ(back->adeWeight.toDouble(), 0.35);
    EXPECT_DOUBLE_EQ(back->cdeWeight.toDouble(), -1);
}

// Two projects of one name share the rows; the results go to the first of them.
TEST_P(SsuStoreTest, ProjectResultsGoToTheFirstProjectOfTheName)
{
    EXPECT_TRUE(m_store.storedPdPerFp(kProject).isNull());
    EXPECT_TRUE(m_store.writeProjectResults(
        kProject, {12.5, 5.12, 3.2, ssu::totalEffort(64, QStringLiteral("PH per SSU"))}));
    EXPECT_DOUBLE_EQ(m_store.storedPdPerFp(kProject).toDouble(), 12.5);
    QSqlQuery q = data::exec(db(), "SELECT foc_sz_perdays_fp, foc_sz_equi_fp, foc_sz_est_size, "
                                   "foc_sz_estime, foc_sz_prod_type FROM project ORDER BY rowid");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 5.12);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 3.2);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 64);
    EXPECT_EQ(q.value(4).toString(), "Person Hours") << "the effort's unit comes with it";
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    // A name with no project row writes nothing and reports false.
    EXPECT_FALSE(m_store.writeProjectResults("Nobody", {1, 1, 1, estimation::Effort::days(1)}));
    EXPECT_TRUE(m_store.storedPdPerFp("Nobody").isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, SsuStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
