/*
 * Tests the report engine end to end, from template text to rendered HTML. The fixture opens a
 * main and a report database and seeds them with rows. A test then writes a template to a file,
 * opens it as a `Report`, points each numbered table at a database file and fills the numbered
 * parameters, including those of a named subreport, before calling `render`. The checks cover the
 * escaping and formatting of values, readable errors that take the place of the report, template
 * syntax errors that name the line, the user guide's example, rows split into groups of a hundred,
 * and one query's rows shown within the rows of another.
 */
#include "data/connection.h"
#include "data/query.h"
#include "reports/report.h"
#include "support/test_context.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A template with two parameters, two tables and a subreport with its own parameter.
const char* const kFixture = R"(# fixture
@title Fixture Report
@parameter 1 company
@parameter 2 project_id
@query project table=1
SELECT foc_sz_project_name, foc_sz_estime FROM project WHERE foc_sz_project_id = :project_id
@query staged table=2
SELECT focsz_prjname, focsz_pd FROM report_estimationdata ORDER BY rowid
@subreport details
@parameter 1 project_id
@query modules table=1
SELECT foc_sz_comp_desc, foc_sz_dets FROM tocsz_component WHERE foc_sz_projectid = :project_id ORDER BY rowid
@body
<ul>{{#modules}}<li>{{row_number}}. {{foc_sz_comp_desc}}={{foc_sz_dets}}</li>{{/modules}}</ul>
@end
@body
<h1>{{company}}</h1><p>{{title}} printed {{printed_on}}</p>
{{#project}}<p>Name: {{foc_sz_project_name}}; effort {{#n2}}{{foc_sz_estime}}{{/n2}} raw {{foc_sz_estime}}</p>{{/project}}
{{^project}}<p>none</p>{{/project}}
{{#staged}}[{{focsz_prjname}}:{{focsz_pd}}]{{/staged}}
{{{sub_details}}}
)";

class ReportEngineTest : public ::testing::Test
{
protected:
    ReportEngineTest()
    {
        // Both connections are opened before the inserts. The doubled quote is the SQL escape, so
        // the stored name holds an apostrophe and angle brackets that the render test expects
        // HTML-escaped. The value 12.345 shows the difference between the `n2` section (12.34) and
        // the raw value.
        m_main.Conopen();
        m_report.Conopen();
        data::exec(m_main.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                                "foc_sz_estime) VALUES ('P1', 'O''Brien <Café>', 12.345)");
        // The P2 row must stay out of the output, because the subreport selects only rows whose
        // project id equals its parameter, which is set to P1.
        data::exec(m_main.cn(), "INSERT INTO tocsz_component (foc_sz_projectid, foc_sz_comp_desc, "
                                "foc_sz_dets) VALUES ('P1', 'Orders', 7), ('P1', 'Bills', 3), "
                                "('P2', 'Other', 1)");
        // These rows go into the report database through `acn()`. The fixture's `staged` query
        // orders them by rowid, so A comes before B.
        data::exec(m_report.acn(), "INSERT INTO report_estimationdata (focsz_prjname, focsz_pd) "
                                   "VALUES ('A', 1.5), ('B', 125)");
    }

    QString write(const QString& text)
    {
        // Every call writes to the same file name, so each test's template replaces the previous
        // one. A failed open only records a failure, and the path is still returned.
        const QString path = m_t.dir() + "/rpt_fixture.rpt";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }

    reports::Report openFixture(const QString& text = QString::fromUtf8(kFixture))
    {
        // Table 1 is the main database and table 2 the report database. The subreport numbers its
        // tables and parameters on its own, so its table 1 and parameter 1 are set separately. The
        // subreport is skipped when a modified template has no subreport named `details`.
        reports::Report r = reports::Report::open(write(text));
        r.setTableLocation(1, m_t.context().mainDatabasePath());
        r.setTableLocation(2, m_t.context().reportDatabasePath());
        r.setPromptingOff();
        r.setParameter(1, "Acme & Sons");
        r.setParameter(2, "P1");
        if (reports::Report* sub = r.subreport("details")) {
            sub->setTableLocation(1, m_t.context().mainDatabasePath());
            sub->setParameter(1, "P1");
        }
        return r;
    }

    testing_support::TestContext m_t;
    // Members are initialised in declaration order, so `m_t` exists before these two connections
    // are built from its context.
    data::Timeconnectionclass m_main{m_t.context()};
    data::AccessClass m_report{m_t.context()};
};

TEST_F(ReportEngineTest, RendersQueriesParametersAndASubreport)
{
    reports::Report report = openFixture();
    ASSERT_TRUE(report.isValid()) << report.error().toStdString();
    EXPECT_EQ(report.title(), QStringLiteral("Fixture Report"));
    // With the fixture's values, double braces escape `&`, the apostrophe and `<>`. The `n2`
    // section rounds 12.345 to 12.34. Triple braces insert the subreport's HTML unescaped,
    // `row_number` counts from 1 within the modules list, and the inverted `project` section stays
    // empty because a project row exists.
    const reports::RenderResult r = report.render("15/03/2026");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("<h1>Acme &amp; Sons</h1>")) << r.html.toStdString();
    EXPECT_TRUE(r.html.contains("Fixture Report printed 15/03/2026"));
    EXPECT_TRUE(r.html.contains("Name: O&apos;Brien &lt;Café&gt;; effort 12.34 raw 12.345"))
        << r.html.toStdString();
    EXPECT_TRUE(r.html.contains("[A:1.5][B:125]"));
    EXPECT_TRUE(r.html.contains("<li>1. Orders=7</li><li>2. Bills=3</li>"));
    EXPECT_FALSE(r.html.contains("Other"));
    EXPECT_FALSE(r.html.contains("none"));
}

TEST_F(ReportEngineTest, ParametersCanBeClearedAndSetAgain)
{
    reports::Report report = openFixture();
    // Setting parameter 2 again after clearing it is enough to render. P9 matches no project, so
    // the inverted `{{^project}}` section prints "none".
    report.clearParameter(2);
    report.setParameter(2, "P9");
    const reports::RenderResult r = report.render();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.html.contains("<p>none</p>"));
}

TEST_F(ReportEngineTest, ErrorsAreReadableAndShownInsteadOfTheReport)
{
    {
        // With parameter 2 left cleared, the error names the parameter's number and name. The HTML
        // carries the same message instead of the report.
        reports::Report report = openFixture();
        report.clearParameter(2);
        const reports::RenderResult r = report.render();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error,
                  QStringLiteral("The report needs parameter 2 (project_id), which has no value."));
        EXPECT_TRUE(r.html.contains("parameter 2 (project_id)"));
    }
    {
        // `"FROM project"` occurs only in the `project` query, so only that query fails, and its
        // error is prefixed with the query's name.
        reports::Report report =
            openFixture(QString::fromUtf8(kFixture).replace("FROM project", "FROM no_such_table"));
        const reports::RenderResult r = report.render();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith("Query project:")) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains("no_such_table"));
    }
    {
        // `":project_id ORDER"` occurs only in the subreport's `modules` query, so the unknown
        // parameter named there must appear in the error.
        reports::Report report =
            openFixture(QString::fromUtf8(kFixture).replace(":project_id ORDER", ":unknown ORDER"));
        const reports::RenderResult r = report.render();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(":unknown")) << r.error.toStdString();
    }
    {
        // A missing file still gives a `Report`. It is invalid, and `render` returns an error
        // naming the file rather than failing in some other way.
        reports::Report report = reports::Report::open(m_t.dir() + "/rpt_missing.rpt");
        EXPECT_FALSE(report.isValid());
        const reports::RenderResult r = report.render();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains("rpt_missing.rpt"));
        EXPECT_TRUE(r.html.contains("cannot be found"));
    }
    {
        reports::Report report = openFixture();
        // An empty location for a table the template uses is reported by its table number.
        report.setTableLocation(2, QString());
        EXPECT_EQ(report.render().error,
                  QStringLiteral("Table 2 of the report has no database file."));
    }
}

TEST(ReportTemplate, FormatErrorsNameTheLine)
{
    // Each case pairs a broken template with a fragment of its error. Because `contains` is used,
    // the fragment must appear but the full message may say more.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"@title X\n@query broken\nSELECT 1\n@body\nx", "line 2: write @query NAME table=N"},
        {"@parameter one company\n@body\n", "line 1: write @parameter NUMBER NAME"},
        {"@subreport s\n@body\nx\n", "subreport without @end"},
        {"stray text\n@body\n", "line 1: text outside a query or body"},
        {"@frobnicate\n", "line 1: unknown directive @frobnicate"},
        {"@orientation sideways\n@body\n", "line 1: write @orientation portrait or @orientation "
                                           "landscape"},
        {"@subreport s\n@orientation landscape\n@body\n@end\n@body\n",
         "line 2: a subreport is printed on the pages of its report"},
        {"@query a table=1 in=b by=c\nSELECT 1\n@body\n", "line 1: in=b names no query above"},
        {"@query a table=1\nSELECT 1\n@query b table=1 in=a by=k\nSELECT 1\n@query c table=1 "
         "in=b by=k\nSELECT 1\n@body\n",
         "line 5: in=b names no query above this one (that is not itself within another)"},
    };
    for (const auto& c : cases) {
        reports::ReportTemplate t;
        QString error;
        EXPECT_FALSE(reports::parseTemplate(QString::fromUtf8(c.text), t, &error)) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
    reports::ReportTemplate t;
    QString error;
    // After `@body` the main body runs to the end of the text, so a later line starting with `@`
    // is kept as body text rather than read as a directive.
    ASSERT_TRUE(reports::parseTemplate(
        "@query a table=2\nSELECT 1\n@body\n<b>{{x}}</b>\n@not a directive\n", t, &error));
    ASSERT_EQ(t.queries.size(), 1u);
    EXPECT_EQ(t.queries[0].table, 2);
    EXPECT_TRUE(t.body.contains("@not a directive")) << "the main body runs to the end";
    EXPECT_EQ(t.orientation, QPageLayout::Portrait) << "unless the template turns the paper";
    EXPECT_EQ(reports::Report::fromText("@orientation landscape\n@body\n", "x").orientation(),
              QPageLayout::Landscape);
    EXPECT_EQ(reports::Report::fromText("@orientation portrait\n@body\n", "x").orientation(),
              QPageLayout::Portrait);
}

} // namespace

namespace {

// The complete example of the user guide's template page renders as the page says.
TEST_F(ReportEngineTest, TheUserGuideExampleRenders)
{
    QFile page(QStringLiteral(VELTRANO_HELP_DIR "/report_templates.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // The guide's full example is taken to be its last `<pre>` block. Because the check is `start
    // > 0`, a page without `<pre>` (-1) fails here too. The 5 skipped characters are the length of
    // `"<pre>"`.
    const qsizetype start = html.lastIndexOf("<pre>");
    const qsizetype end = html.indexOf("</pre>", start);
    ASSERT_GT(start, 0);
    QString example = html.mid(start + 5, end - start - 5);
    // `&amp;` is undone last, so an escaped entity such as `&amp;lt;` becomes `&lt;` and not `<`.
    example.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    ASSERT_TRUE(example.contains("@query projects table=1"));
    reports::Report report = reports::Report::open(write(example));
    ASSERT_TRUE(report.isValid()) << report.error().toStdString();
    // The example reads its table 1 from the report database and needs only parameter 1.
    report.setTableLocation(1, m_t.context().reportDatabasePath());
    report.setParameter(1, "Acme");
    const reports::RenderResult r = report.render("today");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("Total of 2 projects")) << r.html.toStdString();
    EXPECT_TRUE(r.html.contains("126.50"));
}

} // namespace

namespace {

TEST_F(ReportEngineTest, LongListsComeInGroupsOfAHundredRows)
{
    data::exec(m_report.acn(), "DELETE FROM report_estimationdata");
    // The recursive CTE counts 1 to 250 and inserts the names p1 to p250.
    data::exec(m_report.acn(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 250) INSERT INTO report_estimationdata (focsz_prjname) "
                               "SELECT 'p' || i FROM n");
    // The `staged_chunks` section splits the 250 rows into groups of at most 100, giving 100, 100
    // and 50, so there are three tables. `row_number` keeps counting across groups, so the second
    // table starts at 101.
    reports::Report report = reports::Report::open(write(
        "@query staged table=1\nSELECT focsz_prjname FROM report_estimationdata ORDER BY rowid\n"
        "@body\n{{#staged_chunks}}<table>{{#rows}}{{row_number}},{{/rows}}</table>{{/"
        "staged_chunks}}"));
    report.setTableLocation(1, m_t.context().reportDatabasePath());
    const reports::RenderResult r = report.render();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.html.count("<table>"), 3);
    EXPECT_TRUE(r.html.contains("99,100,</table><table>101,"));
    EXPECT_TRUE(r.html.contains("250,</table>"));
}

} // namespace

namespace {

// A query shown within each row of another: each row gets the rows of its own key,
// numbered from 1, in the order of the query; a row without any gets none. Both
// ways of reading the report give the same blocks.
TEST_F(ReportEngineTest, RowsOfOneQueryAreShownWithinTheRowsOfAnother)
{
    // The groups are the distinct values 1, 2 and 3. Items exclude the NULL name and are ordered
    // by name descending (c, b, a). Group 1 therefore gets c then a, numbered 1 and 2. Group 2
    // gets b. Group 3 gets no items but still prints its table head, because that markup sits
    // outside the items section.
    data::exec(m_report.acn(),
               "INSERT INTO tbl_prj_status (field1, field2) VALUES ('1', 'a'), ('2', 'b'), "
               "('1', 'c'), ('3', NULL)");
    const QString text =
        "@query groups table=1\nSELECT DISTINCT field1 AS g FROM tbl_prj_status ORDER BY g\n"
        "@query items table=1 in=groups by=g\nSELECT field1 AS g, field2 AS name FROM "
        "tbl_prj_status WHERE field2 IS NOT NULL ORDER BY field2 DESC\n"
        "@body\n{{#groups}}<h2>G{{g}}</h2><table><tr><th>No</th><th>Name</th></tr>{{#items}}"
        "<tr><td>{{row_number}}</td><td>{{name}}</td></tr>{{/items}}</table>{{^items}}<p>none "
        "in {{g}}</p>{{/items}}{{/groups}}[{{#items}}outside{{/items}}]";
    reports::Report report = reports::Report::fromText(text, "rpt_within.rpt");
    ASSERT_TRUE(report.isValid()) << report.error().toStdString();
    report.setTableLocation(1, m_t.context().reportDatabasePath());
    const reports::RenderResult r = report.render();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("<h2>G1</h2><table><tr><th>No</th><th>Name</th></tr><tr><td>1"
                                "</td><td>c</td></tr><tr><td>2</td><td>a</td></tr></table>"))
        << r.html.toStdString();
    EXPECT_TRUE(r.html.contains("<h2>G2</h2><table><tr><th>No</th><th>Name</th></tr><tr><td>1"
                                "</td><td>b</td></tr></table>"));
    EXPECT_TRUE(r.html.contains("<h2>G3</h2><table><tr><th>No</th><th>Name</th></tr></table>"
                                "<p>none in 3</p>"));
    // Outside the `groups` section the `items` section has no rows, so only the brackets print.
    EXPECT_TRUE(r.html.contains("[]")) << "the rows are known only within their groups";
    // `renderDocument` must give the same text as parsing the HTML from `render`.
    const reports::RenderedDocument blocks = report.renderDocument();
    ASSERT_TRUE(blocks.ok);
    EXPECT_EQ(blocks.document->plainText(), reports::parseHtml(r.html).plainText());

    // Renaming `g` to `k` in the `items` query leaves `by=g` with no column to match in that
    // query. The error must name both queries and the column.
    reports::Report missing = reports::Report::fromText(
        QString(text).replace("SELECT field1 AS g,", "SELECT field1 AS k,"), "rpt_within.rpt");
    missing.setTableLocation(1, m_t.context().reportDatabasePath());
    EXPECT_EQ(missing.render().error,
              "Query items: it and query groups both need the column g that by=g matches their "
              "rows by.");
}

} // namespace
