/*
 * Tests the store that lists function point projects, reads a project's adjusted count and saves
 * and reads the ISBSG record, and the shipped report template that renders that record. Each case
 * gets a fresh context for the engine parameter, opens the connection in SetUp and seeds five
 * projects: two share a name, one uses another technique, and one names its technique in lower
 * case. Every store built by store() works over the same open connection, so what one call saves a
 * later call reads. The report fixture installs the template in its constructor and renders by
 * project identifier.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/isbsg/isbsg_store.h"
#include "estimation/shipped_report.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// Each case runs on the files and on a team database.
class IsbsgStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        // An engine that cannot be reached skips the case, and the return comes before the
        // connection is opened.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        // The connection opens before seeding, and db() hands out its database, so every exec and
        // store in the case runs on it.
        m_cn.Conopen();
        // The doubled quote escapes the apostrophe in SQL, so names with quotes and ampersands
        // reach the store and the report. 'function points' in lower case and L1's 'LOC' test the
        // technique filter.
        data::exec(db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech) VALUES ('F2', 'Payroll', 'Function Points'), "
                   "('L1', 'Ledger', 'LOC'), ('F1', 'O''Brien & Sons', 'Function Points'), "
                   "('F3', 'Payroll', 'Function Points'), ('X1', 'Lower', 'function points')");
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    // A new store per call, all on the one connection.
    isbsg::IsbsgStore store() { return isbsg::IsbsgStore(db()); }

    // m_t is declared before m_cn, so it is constructed first, which m_cn's initialiser needs
    // because it reads m_t.context().
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

// Only function point projects are offered, in storage order, each with its own
// identifier even when two share a name. The technique's name matches as every text
// compare in SQL does, ignoring case.
TEST_P(IsbsgStoreTest, FunctionPointProjectsInStorageOrder)
{
    QStringList seen;
    for (const isbsg::ProjectEntry& p : store().functionPointProjects())
        seen << p.id + "=" + p.name;
    // Insertion order, not identifier order: F2 comes before F1, and L1 is left out.
    EXPECT_EQ(seen, QStringList({"F2=Payroll", "F1=O'Brien & Sons", "F3=Payroll", "X1=Lower"}));
}

TEST_P(IsbsgStoreTest, AdjustedCountWithAndWithoutValue)
{
    // F2 has a count row with a NULL value and F3 has no row, which separates "counted without a
    // value" from "never counted".
    data::exec(db(), "INSERT INTO report_fp (projectid, t_adjfp) VALUES ('F1', 131.61), "
                     "('F2', NULL)");
    const struct
    {
        const char* id;
        bool counted;
        std::optional<double> value;
    } cases[] = {{"F1", true, 131.61},
                 {"f1", true, 131.61},
                 {"F2", true, std::nullopt},
                 {"F3", false, std::nullopt}};
    // "f1" expects the same result as "F1", so the identifier lookup ignores case.
    for (const auto& c : cases) {
        const isbsg::AdjustedCount count = store().adjustedCount(c.id);
        EXPECT_EQ(count.counted, c.counted) << c.id;
        EXPECT_EQ(count.value, c.value) << c.id;
    }
}

// The first print adds the record with the project's name; a later one updates the
// same record and leaves the name as it was added.
TEST_P(IsbsgStoreTest, PrintingTwiceUpdatesTheOneRecord)
{
    EXPECT_FALSE(store().record("F1"));
    isbsg::Record r{100, 5, {"11.12", "14.93", "10.98", "8.79", "12.35", "9.84", "10.75", "12.34"}};
    store().saveRecord("F1", "O'Brien & Sons", r);
    // Size, team and both end efforts change between the saves, so the update must write every
    // figure.
    r.size = 131.61;
    r.team = 3;
    r.efforts[0] = "8.27";
    r.efforts[7] = "8.81";
    // The second save passes "Renamed", and the name stays as it was added.
    store().saveRecord("F1", "Renamed", r);
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM tocsz_isbsg").toInt(), 1);
    EXPECT_EQ(data::scalar(db(), "SELECT foc_sz_project_name FROM tocsz_isbsg").toString(),
              "O'Brien & Sons");
    const auto back = store().record("F1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size, 131.61);
    EXPECT_EQ(back->team, 3);
    EXPECT_EQ(back->efforts, r.efforts);
    // The columns are in the same order as the efforts indices 0 to 7, so each text must land in
    // its own column.
    const QStringList columns = {"foc_sz_gen", "foc_sz_mf",  "foc_sz_mr", "foc_sz_dt",
                                 "foc_sz_tgl", "foc_sz_fgl", "foc_sz_en", "foc_sz_nd"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(data::scalar(db(), "SELECT " + columns[i] + " FROM tocsz_isbsg").toString(),
                  r.efforts[size_t(i)])
            << columns[i].toStdString();
}

TEST_P(IsbsgStoreTest, NullFiguresOfARecordReadZero)
{
    // Only the identifier is set, so every figure column is NULL.
    data::exec(db(), "INSERT INTO tocsz_isbsg (foc_sz_project_id) VALUES ('F2')");
    const auto back = store().record("F2");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size, 0);
    EXPECT_EQ(back->team, 0);
    EXPECT_EQ(back->efforts[0], "");
}

// The shipped template reads the record as stored: figures, the eight texts in the
// order of the list, the company name and the project's name as the record holds it.
class IsbsgReportTest : public IsbsgStoreTest
{
protected:
    // The template is installed at construction, before SetUp, so it is in place even when SetUp
    // skips.
    IsbsgReportTest()
    {
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_isbsg.rpt"));
    }
    void SetUp() override { IsbsgStoreTest::SetUp(); }
    reports::RenderResult render(const QString& projectId)
    {
        // The arguments are the company name, the project identifier and an empty third value.
        return testing_support::renderRequest(m_t.context(), QStringLiteral("ISBSG Metrics"),
                                              {QStringLiteral("Acme & Co"), projectId, QString()});
    }
};

TEST_P(IsbsgReportTest, ShowsTheStoredComparison)
{
    store().saveRecord(
        "F1", "O'Brien & Sons",
        {131.61, 3, {"8.27", "13.54", "7.75", "6.84", "9.89", "7.51", "8.01", "8.81"}});
    // A second record lets the check that "Payroll" is absent show that only the requested project
    // is rendered.
    store().saveRecord("F2", "Payroll", {100, 5, {"1", "2", "3", "4", "5", "6", "7", "8"}});
    const reports::RenderResult r = render(QStringLiteral("F1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    EXPECT_TRUE(html.contains("Acme &amp; Co")) << html.toStdString();
    // The apostrophe comes out as &apos; and the ampersand as &amp;.
    EXPECT_TRUE(html.contains("<td width=\"40%\">O&apos;Brien &amp; Sons</td>"));
    EXPECT_TRUE(html.contains("<td><b>Size in FP</b></td><td>131.61</td>"));
    EXPECT_TRUE(html.contains("<td><b>Maximum Team Size</b></td><td>3</td>"));
    EXPECT_TRUE(html.contains("<td width=\"18%\">F1</td>"));
    const char* rows[] = {"<td>1</td><td>General</td><td class=\"n\">8.27</td>",
                          "<td>2</td><td>Main Frame</td><td class=\"n\">13.54</td>",
                          "<td>3</td><td>Mid-Range</td><td class=\"n\">7.75</td>",
                          "<td>4</td><td>Desktop</td><td class=\"n\">6.84</td>",
                          "<td>5</td><td>Third Generation Language</td><td class=\"n\">9.89</td>",
                          "<td>6</td><td>Fourth Generation Language</td><td class=\"n\">7.51</td>",
                          "<td>7</td><td>Enhancement Project</td><td class=\"n\">8.01</td>",
                          "<td>8</td><td>New Development</td><td class=\"n\">8.81</td>"};
    // Each row is searched from where the previous one was found, so the rows must appear in list
    // order. A miss gives -1 and fails the check, and std::max keeps at from falling back to -1.
    qsizetype at = 0;
    for (const char* row : rows) {
        const qsizetype found = html.indexOf(QString::fromLatin1(row), at);
        EXPECT_GT(found, at - 1) << row;
        at = std::max(at, found);
    }
    EXPECT_FALSE(html.contains("Payroll"));
    EXPECT_FALSE(html.contains("No ISBSG comparison"));
}

TEST_P(IsbsgReportTest, AProjectNeverPrintedSaysSo)
{
    // F3 was never saved, so the template shows its empty-record text.
    const reports::RenderResult r = render(QStringLiteral("F3"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("No ISBSG comparison has been printed for this project yet."));
    EXPECT_FALSE(r.html.contains("General"));
}

INSTANTIATE_TEST_SUITE_P(Engines, IsbsgStoreTest, testing_support::kEngines,
                         testing_support::engineName);

// The derived fixture needs its own instantiation over the same engines.
INSTANTIATE_TEST_SUITE_P(Engines, IsbsgReportTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
