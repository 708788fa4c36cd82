/*
 * Tests, run for each engine in testing_support::kEngines, how TestUnitsStore and the testunits
 * staging functions read and write the team database, and how the staged lines render through the
 * shipped report template. The fixture opens a main connection (db()) and a report connection
 * (report()), and seeds two projects, P1 and P2, that share one quoted name. The store cases cover
 * the shipped reference lists, weights that are NULL versus absent, project lookup by name, saving
 * and reading a record, and the staged size. The staging cases write summary lines into
 * tocsz_tstptrep, which TestUnitsReportTest then renders as HTML.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/shipped_report.h"
#include "estimation/testunits/testunits_store.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using testunits::Record;
using testunits::TestUnitsStore;

// The name holds both an apostrophe and double quotes. It goes through bound SQL parameters,
// exact-name lookup and HTML escaping in the rendered report.
const QString kQuoted = QStringLiteral("O'Brien's \"Shop\"");

// Each case runs on the files and on a team database.
class TestUnitsStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        // The skip comes before any connection is opened, so an engine that is not set up only
        // skips its cases instead of failing them.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        // Both connections must be open before the insert below, because db() and report() hand
        // back the connections these objects hold.
        m_cn.Conopen();
        m_acn.Conopen();
        // The names are bound as parameters, so the quotes need no escaping. Giving both projects
        // the same name is what the lookup and listing cases depend on.
        data::exec(db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech) VALUES ('P1', ?, 'Function Points'), ('P2', ?, 'LOC')",
                   {kQuoted, kQuoted});
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    QSqlDatabase& report() { return m_acn.acn(); }

    // Members are initialized in declaration order, so m_t must stay declared before m_cn and
    // m_acn, which both take m_t.context().
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
    data::AccessClass m_acn{m_t.context()};
};

// The shipped lists: exactly ten tests in slot order adding up to 1, "Tools" below 1,
// and every weight within the limits the screen's checks and boxes demand.
TEST_P(TestUnitsStoreTest, ShippedReferenceListsAreUsable)
{
    TestUnitsStore store(db());
    const QList<testunits::DefaultTest> tests = store.defaultTests();
    // This is an ASSERT so the loop cannot index past the ten names in expected when the count is
    // wrong.
    ASSERT_EQ(tests.size(), testunits::kSlots);
    const QStringList expected{"Unit Testing",       "Integration Testing", "System Testing",
                               "Acceptance Testing", "Load Testing",        "Parallel Testing",
                               "Stress Testing",     "End to end testing",  "Functional Testing",
                               "Negative Testing"};
    double sum = 0;
    for (int i = 0; i < tests.size(); ++i) {
        EXPECT_EQ(tests[i].name, expected[i]);
        EXPECT_GT(tests[i].weight.toDouble(), 0);
        EXPECT_LE(tests[i].weight.toDouble(), 1);
        sum += tests[i].weight.toDouble();
    }
    // A tolerance is used because adding ten doubles can leave a rounding error, so an exact 1.0
    // cannot be relied on.
    EXPECT_NEAR(sum, 1.0, 1e-9);
    ASSERT_TRUE(store.toolsWeight().has_value());
    EXPECT_DOUBLE_EQ(store.toolsWeight()->toDouble(), 0.8);

    // Both lists must be non-empty, and no name may contain an apostrophe.
    for (const QStringList& names : {store.applicationTypes(), store.languages()}) {
        ASSERT_FALSE(names.isEmpty());
        for (const QString& name : names)
            EXPECT_FALSE(name.contains(QLatin1Char('\''))) << name.toStdString();
    }
    for (const QString& name : store.applicationTypes()) {
        const auto w = store.applicationWeight(name);
        ASSERT_TRUE(w.has_value()) << name.toStdString();
        // QString::number prints with up to six significant digits, so this limits each printed
        // weight to five characters. For example, 1.1 prints as "1.1" and 1.125 prints as "1.125".
        EXPECT_LE(QString::number(w->toDouble()).size(), 5) << name.toStdString();
    }
    EXPECT_DOUBLE_EQ(store.applicationWeight("Web application")->toDouble(), 1.1);
    EXPECT_DOUBLE_EQ(store.languageWeight("C / C++")->toDouble(), 1.2);
    // An unknown name yields an empty optional, not an optional holding a null value.
    EXPECT_FALSE(store.languageWeight("Klingon").has_value());
}

TEST_P(TestUnitsStoreTest, WeightsReadNullAndMissingApart)
{
    // A row whose weight is NULL must give an optional holding a null QVariant, while the deleted
    // Tools row must give no optional at all.
    data::exec(db(), "INSERT INTO tocsz_aptypes VALUES ('Unweighed', NULL)");
    data::exec(db(), "DELETE FROM tocsz_tstwts WHERE foc_sz_test = 'Tools'");
    TestUnitsStore store(db());
    const auto w = store.applicationWeight("Unweighed");
    ASSERT_TRUE(w.has_value());
    EXPECT_TRUE(w->isNull());
    EXPECT_FALSE(store.toolsWeight().has_value());
}

// The list is sorted without regard to case; names alike keep their stored order.
TEST_P(TestUnitsStoreTest, ProjectNamesSortWithoutRegardToCase)
{
    // The seeded P1 and P2 are removed, so only the six projects below are listed.
    data::exec(db(), "DELETE FROM project");
    int n = 0;
    // Ids run 1 to 6 in insert order. "Alpha" (id 2) therefore precedes "ALPHA" (id 6), which
    // compares equal ignoring case, and "alpha0" follows both as the longer name.
    for (const char* name : {"beta", "Alpha", "gamma", "Beta2", "alpha0", "ALPHA"})
        data::exec(db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name) VALUES (?, ?)",
                   {QString::number(++n), QString::fromLatin1(name)});
    EXPECT_EQ(TestUnitsStore(db()).projectNames(),
              (QStringList{"Alpha", "ALPHA", "alpha0", "beta", "Beta2", "gamma"}));
}

TEST_P(TestUnitsStoreTest, ProjectsAreFoundByNameWithQuotes)
{
    TestUnitsStore store(db());
    // Two projects match the full quoted name, and the one returned is P1.
    const auto p = store.project(kQuoted);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->id, "P1"); // the first of two projects of that name
    EXPECT_EQ(p->technique, "Function Points");
    // A prefix of the name does not match, so lookup needs the whole name.
    EXPECT_FALSE(store.project("O'Brien").has_value());
    // The duplicate name is listed once for each project.
    EXPECT_EQ(store.projectNames(), (QStringList{kQuoted, kQuoted}));
}

TEST_P(TestUnitsStoreTest, ARecordIsStoredOncePerProjectAndReadBackWithItsNulls)
{
    TestUnitsStore store(db());
    // Before any save there is no record, so the optional is empty rather than holding a blank
    // record.
    EXPECT_FALSE(store.record("P1").has_value());
    Record r;
    r.size = 100.0;
    r.tech = QStringLiteral("Function Points");
    r.aptype = QStringLiteral("Web application");
    r.apwt = 1.2;
    r.lang = QStringLiteral("Java");
    r.langwt = 1.1;
    r.convfactor = 1.5;
    r.vaf = 1.32;
    r.tstpts = 198.0;
    r.names[0] = QStringLiteral("Unit Testing");
    r.weights[0] = 0.5;
    // Slot 1 holds a single space with weight 0. It must come back as " " and not be trimmed or
    // turned into NULL.
    r.names[1] = QStringLiteral(" ");
    r.weights[1] = 0.0;
    r.tools = true;
    r.toolswt = 0.8;
    r.productivity = 4.0;
    r.effort = 49.5;
    store.save("P1", r);
    r.effort = 50.0;
    // The count of one row shows that the second save replaced the first rather than adding to it.
    store.save("P1", r); // updates, does not add
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM tocsz_tstpts").toInt(), 1);

    const auto back = store.record("P1");
    ASSERT_TRUE(back.has_value());
    EXPECT_DOUBLE_EQ(back->effort.toDouble(), 50.0);
    EXPECT_EQ(back->names[0].toString(), "Unit Testing");
    EXPECT_EQ(back->names[1].toString(), " ");
    // Slots 2 to 9 were never set and read back as null, not as empty strings or zero.
    EXPECT_TRUE(back->names[2].isNull());
    EXPECT_TRUE(back->weights[2].isNull());
    EXPECT_TRUE(back->tools);
    EXPECT_DOUBLE_EQ(back->toolswt.toDouble(), 0.8);
    EXPECT_EQ(back->lang.toString(), "Java");
    // Saving P1 creates nothing for P2, even though both projects share the same name.
    EXPECT_FALSE(store.record("P2").has_value());
}

TEST_P(TestUnitsStoreTest, StagedSizeTellsNoRowFromNullSize)
{
    // Three outcomes are checked: P1 has a row with a size, P2 has a row with a NULL size, and P9
    // has no row.
    data::exec(report(), "INSERT INTO report_estimationdata (focsz_prjid, focsz_size) VALUES "
                         "('P1', 250.5), ('P2', NULL)");
    const auto p1 = testunits::stagedSize(report(), "P1");
    ASSERT_TRUE(p1.has_value());
    EXPECT_DOUBLE_EQ(p1->toDouble(), 250.5);
    const auto p2 = testunits::stagedSize(report(), "P2");
    ASSERT_TRUE(p2.has_value());
    EXPECT_TRUE(p2->isNull());
    EXPECT_FALSE(testunits::stagedSize(report(), "P9").has_value());
}

TEST_P(TestUnitsStoreTest, SummaryLinesAreStagedInOrderAfterTheOldOnesAreGone)
{
    // This old line must not appear in the result, which proves clearSummary removed it before the
    // append.
    data::exec(report(), "INSERT INTO tocsz_tstptrep VALUES ('old', NULL, 1)");
    testunits::clearSummary(report());
    // Each line is a triple of field1, field2 and field3, and QVariant() is written as NULL.
    // "It's" checks that an apostrophe is stored intact.
    testunits::appendSummary(report(), {{QStringLiteral("A"), QVariant(), 1.5},
                                        {QVariant(), QStringLiteral("Tests Included"), QVariant()},
                                        {QStringLiteral("It's"), QVariant(), 0.0}});
    // Ordering by rowid checks that the lines keep the order they were appended in.
    QSqlQuery q = data::exec(report(), "SELECT field1, field2, field3 FROM tocsz_tstptrep "
                                       "ORDER BY rowid");
    QStringList rows;
    while (q.next()) {
        // A NULL shows as "-", so it can be told apart from an empty string.
        const auto shown = [&](int i) {
            return q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString();
        };
        rows << shown(0) + "|" + shown(1) + "|" +
                    (q.value(2).isNull() ? QStringLiteral("-")
                                         : QString::number(q.value(2).toDouble()));
    }
    // The third field is printed with QString::number, so 0.0 shows as "0" and 1.5 as "1.5".
    EXPECT_EQ(rows, (QStringList{"A|-|1.5", "-|Tests Included|-", "It's|-|0"}));
}

// The shipped template shows the staged lines with the company and project names.
class TestUnitsReportTest : public TestUnitsStoreTest
{
protected:
    // The template is installed in the constructor, which gtest runs before SetUp, so it is in
    // place before any case renders.
    TestUnitsReportTest()
    {
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_tstpts.rpt"));
    }
    void SetUp() override { TestUnitsStoreTest::SetUp(); }
    reports::RenderResult render()
    {
        // The arguments are the company name, the project id and the project name. The "&" and
        // kQuoted check that the output is HTML-escaped.
        return testing_support::renderRequest(
            m_t.context(), QStringLiteral("Test Points Estimation"),
            {QStringLiteral("Acme & Co"), QStringLiteral("P1"), kQuoted});
    }
};

TEST_P(TestUnitsReportTest, ShowsTheStagedLinesInOrder)
{
    // These figures agree with one another: 100 × 1.5 gives an unadjusted STU of 150, 150 × 1.32
    // gives 198 test points, and 198 / 4 gives an effort of 49.5.
    Record r;
    r.size = 100.0;
    r.tech = QStringLiteral("Function Points");
    r.aptype = QStringLiteral("Web application");
    r.apwt = 1.2;
    r.lang = QStringLiteral("Java");
    r.langwt = 1.1;
    r.convfactor = 1.5;
    r.vaf = 1.32;
    r.tstpts = 198.0;
    r.names[0] = QStringLiteral("Unit Testing");
    r.weights[0] = 0.5;
    r.names[1] = QStringLiteral("Integration Testing");
    r.weights[1] = 0.25;
    r.names[2] = QStringLiteral("System Testing");
    r.weights[2] = 0.25;
    r.names[3] = QStringLiteral(" ");
    r.weights[3] = 0.0;
    r.productivity = 4.0;
    r.effort = 49.5;
    // The record's lines go straight into the staging table, and the report reads them from there.
    testunits::appendSummary(report(), testunits::reportLines(r));

    const reports::RenderResult out = render();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    const QString& html = out.html;
    EXPECT_TRUE(html.contains("Acme &amp; Co")) << html.toStdString();
    // Both the apostrophes and the double quotes of the project name must be escaped.
    EXPECT_TRUE(html.contains("O&apos;Brien&apos;s &quot;Shop&quot;")) << html.toStdString();
    const QStringList expected{
        "<td>Development Size</td><td class=\"line\">Function Points</td><td class=\"n\">100</td>",
        "<td>Conversion Factor</td><td class=\"line\"></td><td class=\"n\">1.5</td>",
        "<td>unadjusted STU</td><td class=\"line\"></td><td class=\"n\">150</td>",
        "<td>Application Type</td><td class=\"line\">Web application</td><td class=\"n\">1.2</td>",
        "<td>Programming Language</td><td class=\"line\">Java</td><td class=\"n\">1.1</td>",
        "<td></td><td class=\"heading\">Tests Included</td><td class=\"n\"></td>",
        "<td>Unit Testing</td><td class=\"line\"></td><td class=\"n\">0.5</td>",
        "<td>Integration Testing</td><td class=\"line\"></td><td class=\"n\">0.25</td>",
        "<td>System Testing</td><td class=\"line\"></td><td class=\"n\">0.25</td>",
        "<td>Composite Weightage Factor</td><td class=\"line\"></td><td class=\"n\">1.32</td>",
        "<td>STU size</td><td class=\"line\"></td><td class=\"n\">198</td>",
        "<td>Productivity - TP/PD</td><td class=\"line\"></td><td class=\"n\">4</td>",
        "<td>Testing Effort in PD</td><td class=\"line\"></td><td class=\"n\">49.5</td>"};
    // Each search starts where the previous line was found, so a line that is present but out of
    // order still fails.
    qsizetype at = 0;
    for (const QString& cells : expected) {
        const qsizetype found = html.indexOf(cells, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << cells.toStdString();
        if (found >= 0)
            at = found;
    }
    // tools is left unset, so no Tools line is staged, and the staged data means the empty-table
    // message must not appear.
    EXPECT_FALSE(html.contains("Tools Usage"));
    EXPECT_FALSE(html.contains("No test units estimate"));
    // Thirteen lines: the blank fourth slot is not listed.
    EXPECT_EQ(html.count("<td class=\"line\">") + html.count("<td class=\"heading\">"), 13);
}

TEST_P(TestUnitsReportTest, AnEmptyStagingTableSaysSo)
{
    // Nothing is staged in this case, so the template shows its empty-table message instead of any
    // lines.
    const reports::RenderResult out = render();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_TRUE(out.html.contains("No test units estimate has been printed for this project yet."));
    EXPECT_FALSE(out.html.contains("Development Size"));
}

// Each suite is instantiated once per engine, and engineName gives the case-name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, TestUnitsStoreTest, testing_support::kEngines,
                         testing_support::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, TestUnitsReportTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
