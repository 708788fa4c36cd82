// Rows read straight into table blocks give the document the HTML of the same rows
// gives: every text, style, width and heading row, whatever the values hold. A row
// the blocks cannot take as it stands is read through its HTML.
#include "data/connection.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "estimation/technique.h"
#include "reports/catalog.h"
#include "reports/html_blocks.h"
#include "reports/page_layout.h"
#include "reports/report.h"
#include "samples/samples.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using reports::BlockDocument;

// Each run is written as [text|style], so runs that are split, merged or styled differently give
// different strings even when their joined text is the same.
QString describeRuns(const std::vector<reports::TextRun>& runs)
{
    QString out;
    for (const reports::TextRun& r : runs)
        out += QStringLiteral("[%1|%2]").arg(r.text).arg(r.style);
    return out;
}

// The unit is printed as its integer beside the value, so a percent width and a fixed width of the
// same number still differ.
QString describeLength(const reports::Length& l)
{
    return QStringLiteral("%1:%2").arg(int(l.unit)).arg(l.value);
}

// Everything the layout reads from a document, one line per paragraph and cell.
QString describe(const BlockDocument& doc)
{
    // The style list is printed in order before any block, so two documents whose runs and cells
    // match but whose style tables differ still compare unequal.
    QString out;
    for (const reports::TextStyle& s : doc.styles)
        out += QStringLiteral("style %1 %2 %3 %4 %5\n")
                   .arg(s.family)
                   .arg(s.pointSize)
                   .arg(s.bold)
                   .arg(s.italic)
                   .arg(s.color.name());
    for (const reports::Block& block : doc.blocks) {
        // Paragraphs are handled here, and everything else goes to std::get<Table>, which throws
        // std::bad_variant_access if a block is some other alternative.
        if (const auto* p = std::get_if<reports::Paragraph>(&block)) {
            out += QStringLiteral("p %1 %2 %3 %4\n")
                       .arg(int(p->align))
                       .arg(p->marginTop)
                       .arg(p->marginBottom)
                       .arg(describeRuns(p->runs));
            continue;
        }
        const auto& t = std::get<reports::Table>(block);
        out += QStringLiteral("table %1 %2 %3 %4 %5 %6 heading %7 rows %8\n")
                   .arg(describeLength(t.width))
                   .arg(int(t.align))
                   .arg(t.border)
                   .arg(t.borderColor.name())
                   .arg(t.padding)
                   .arg(t.spacing)
                   .arg(t.headingRows)
                   .arg(t.rowCount());
        // Rows are reached through rowCount and row(r, scratch), not through a stored row list, so
        // the same walk describes held and streamed tables. One scratch row is reused for every r.
        reports::TableRow scratch;
        for (int r = 0; r < t.rowCount(); ++r) {
            for (const reports::TableCell& c : t.row(r, scratch).cells)
                out += QStringLiteral("  cell %1 %2 %3 %4 %5 %6 %7\n")
                           .arg(int(c.align))
                           .arg(c.colspan)
                           .arg(c.background.isValid() ? c.background.name() : QString())
                           .arg(describeLength(c.width))
                           .arg(c.heading)
                           .arg(c.style)
                           .arg(describeRuns(c.runs));
            // The end marker fixes row boundaries, so a cell moved from one row to the next
            // changes the description.
            out += QStringLiteral(" end of row\n");
        }
    }
    return out;
}

// True when at least one table block has its stream flag set. A document with no tables gives
// false.
bool streams(const BlockDocument& doc)
{
    return std::any_of(doc.blocks.begin(), doc.blocks.end(), [](const reports::Block& b) {
        const auto* t = std::get_if<reports::Table>(&b);
        return t && t->stream;
    });
}

// Both ways of reading a report, side by side.
void expectSameDocument(const reports::Report& report, bool streamed, const std::string& what)
{
    // Both paths get the same date string, so date-dependent text such as a footer cannot make
    // them differ.
    const reports::RenderResult html = report.render("15/03/2026");
    const reports::RenderedDocument blocks = report.renderDocument("15/03/2026");
    // ok and error are compared too, so a failure on only one path fails the case even if both
    // documents happen to match.
    EXPECT_EQ(blocks.ok, html.ok) << what;
    EXPECT_EQ(blocks.error, html.error) << what;
    // The assertion stops the case before a null document is dereferenced below.
    ASSERT_TRUE(blocks.document) << what;
    // The HTML path is brought to blocks through parseHtml, so both sides are compared in the same
    // described form, line by line.
    EXPECT_EQ(describe(*blocks.document).toStdString(),
              describe(reports::parseHtml(html.html)).toStdString())
        << what;
    // Identical output cannot show which path ran, so the stream flag checks that rows went
    // straight into blocks exactly where the case expects it.
    EXPECT_EQ(streams(*blocks.document), streamed) << what;
}

class StreamedRowsTest : public ::testing::Test
{
protected:
    // The report connection is opened here so the rows below can be inserted before any case
    // builds a report over them.
    StreamedRowsTest()
    {
        m_report.Conopen();
        // Values that HTML changes on the way: blanks, markup, entities, nothing.
        data::exec(m_report.acn(),
                   "INSERT INTO report_estimationdata (focsz_prjid, focsz_prjname, focsz_tech, "
                   "focsz_size, focsz_pd, foc_sz_equi_fp) VALUES "
                   "('P1', '  two  spaces  ', 'LOC', '12', 1.005, 2.5),"
                   "('P2', 'line' || char(10) || 'break' || char(9) || 'tab', 'A & B', "
                   "' 7 ', 2.675, NULL),"
                   "('P3', '<b>bold</b> &amp; a&b &lt;', '', 'abc', 'n/a', 1e20),"
                   "('P4', NULL, 'Caf\u00e9 \u2014 \u65e5\u672c', NULL, -0.005, 0),"
                   "('P5', '\"quoted\" ''single''', ' ', '3.14159', 1234567.125, -2.5)");
    }

    // Builds a report with one parameter, company, and one query, rows, bound to table 1. The CASE
    // has no ELSE, so only P1 gets a real date, P2 a string that is not a date, and every other
    // row NULL. The where text goes before ORDER BY, so "WHERE 0" yields no rows at all.
    reports::Report fromRows(const QString& body, const QString& where = {})
    {
        const QString text =
            "@title Streamed\n@parameter 1 company\n@query rows table=1\n"
            "SELECT focsz_prjid, focsz_prjname, focsz_tech, focsz_size, focsz_pd, foc_sz_equi_fp,"
            " CASE focsz_prjid WHEN 'P1' THEN '2026-03-15' WHEN 'P2' THEN 'not a date' END AS d"
            " FROM report_estimationdata " +
            where + " ORDER BY focsz_prjid\n@body\n" + body + "\n";
        reports::Report r = reports::Report::fromText(text, "rpt_streamed.rpt");
        // Table 1 points at the report database the constructor filled, so every case reads the
        // same five rows.
        r.setTableLocation(1, m_t.context().reportDatabasePath());
        // The ampersand in the parameter checks that {{company}} is escaped the same way on both
        // paths.
        r.setParameter(1, "Acme & Sons");
        return r;
    }

    // m_t is declared before m_report, and members are built in declaration order, so
    // m_t.context() exists by the time m_report is constructed from it.
    testing_support::TestContext m_t;
    data::AccessClass m_report{m_t.context()};
};

TEST_F(StreamedRowsTest, RowsReadStraightIntoTheTableMatchTheirHtml)
{
    // head and tail are shared by every case and wrap each section. They give a style sheet, a
    // heading row with a percent width, a spanning closing row and a paragraph after the table.
    const QString head = "<style>td.n { text-align: right; } .x td { color: #a00000; }</style>"
                         "<h1>{{company}}</h1><table width=\"90%\" border=\"1\" cellpadding=\"2\">"
                         "<tr><th width=\"10%\">#</th><th>Name</th><th>Tech</th><th>Size</th>"
                         "<th>PD</th><th>FP</th><th>Date</th><th>Co</th><th>Fixed</th></tr>";
    const QString tail = "<tr><td colspan=\"9\"><b>End</b></td></tr></table><p>After</p>";
    struct Case
    {
        const char* what;
        QString section;
        QString where;
        bool streamed;
    };
    // Only the first two shapes are expected to stream. In each of the others some value, section
    // or row shape cannot be placed straight into a cell, so the document must come from the HTML
    // and still match.
    const Case cases[] = {
        {"every kind of slot",
         "{{#rows}}<tr><td class=\"n\">{{row_number}}</td><td>{{focsz_prjname}}</td>"
         "<td>{{focsz_tech}}</td><td class=\"n\">{{#n0}}{{focsz_size}}{{/n0}}</td>"
         "<td class=\"n\">{{#n2}}{{focsz_pd}}{{/n2}}</td><td>{{#n1}}{{foc_sz_equi_fp}}{{/n1}}"
         "</td><td>{{#date}}{{d}}{{/date}}</td><td>{{company}}</td><td><i>same</i></td>"
         "</tr>{{/rows}}",
         {},
         true},
        {"blanks around the row and in its tags",
         "{{#rows}}\n  <tr class=\"x\">\n<td> {{ row_number }} </td><td bgcolor=\"#eeeeee\">"
         "{{focsz_prjname}}</td><td width=\"20%\">{{ focsz_tech }}</td><td>{{focsz_size}}</td>"
         "<td>{{focsz_pd}}</td><td>{{foc_sz_equi_fp}}</td><td>{{d}}</td><td></td><td>-</td>"
         "</tr>\n{{/rows}}",
         {},
         true},
        {"no rows, and the section for none",
         "{{#rows}}<tr><td>{{focsz_prjname}}</td></tr>{{/rows}}{{^rows}}<tr><td>None</td>"
         "</tr>{{/rows}}",
         "WHERE 0", false},
        {"a value beside other text in its cell",
         "{{#rows}}<tr><td>{{focsz_pd}} PD</td><td>{{focsz_prjname}}</td></tr>{{/rows}}",
         {},
         false},
        {"a value in an attribute",
         "{{#rows}}<tr><td width=\"{{focsz_size}}\">x</td><td>{{focsz_prjid}}</td></tr>{{/rows}}",
         {},
         false},
        {"a raw value", "{{#rows}}<tr><td>{{{focsz_prjname}}}</td></tr>{{/rows}}", {}, false},
        {"a section inside the row",
         "{{#rows}}<tr><td>{{#focsz_size}}has{{/focsz_size}}</td></tr>{{/rows}}",
         {},
         false},
        {"two rows per row of data",
         "{{#rows}}<tr><td>{{focsz_prjid}}</td></tr><tr><td>{{focsz_tech}}</td></tr>{{/rows}}",
         {},
         false},
    };
    for (const Case& c : cases)
        expectSameDocument(fromRows(head + c.section + tail, c.where), c.streamed, c.what);

    // Rows outside a table, and a section whose rows are also counted elsewhere.
    expectSameDocument(fromRows("<p>{{#rows}}<tr><td>{{focsz_prjid}}</td></tr>{{/rows}}</p>"),
                       false, "rows in a paragraph");
    // {{rows}} is also used outside its section here, so the section is read through HTML even
    // though it sits in a table.
    expectSameDocument(fromRows("<table>{{#rows}}<tr><td>{{focsz_prjid}}</td></tr>{{/rows}}"
                                "</table><p>{{rows}}</p>"),
                       false, "the rows named elsewhere");
}

// Every shipped template reads the sample estimates the same both ways, and the
// summary, the longest of them, streams its rows.
TEST(StreamedRows, EveryShippedTemplateGivesTheSameDocumentBothWays)
{
    // Each run gets a fresh context, and the shipped templates are copied into its directory
    // before any report is prepared.
    testing_support::TestContext t;
    for (const QString& name : QDir(VELTRANO_TEMPLATE_DIR).entryList({"*.rpt"}))
        QFile::copy(QDir(VELTRANO_TEMPLATE_DIR).filePath(name), QDir(t.dir()).filePath(name));
    {
        // The braces end main's lifetime after the samples are added and before the estimation
        // data is refreshed.
        data::Timeconnectionclass main(t.context());
        main.Conopen();
        QString error;
        ASSERT_TRUE(samples::addSamples(main.cn(), &error)) << error.toStdString();
    }
    ASSERT_TRUE(estimation::refreshEstimationData(t.context()));
    // The four named reports plus one request per estimation technique.
    QStringList requests{"Test Points Estimation", "Project Costing", "Estimation Summary",
                         "ISBSG Metrics"};
    for (const estimation::Technique* technique : estimation::techniques())
        requests << technique->name;
    const QString project = samples::projectIds().first();
    for (const QString& request : requests) {
        const reports::ReportDefinition* definition = reports::findReport(request);
        ASSERT_NE(definition, nullptr) << request.toStdString();
        // The three values are the company, the first sample project and "Sample", in that order.
        const reports::Report report =
            reports::prepareReport(*definition, t.context().appDir(),
                                   {"Northwind", project, "Sample"}, t.context().sharedDir());
        ASSERT_TRUE(report.isValid()) << report.error().toStdString();
        // Only the Estimation Summary is expected to stream, so any other template starting to
        // stream, or the summary falling back to HTML, fails here.
        expectSameDocument(report, request == "Estimation Summary", request.toStdString());
    }
    // These templates are opened directly rather than through findReport, with table 1 and both
    // parameters set by hand.
    for (const char* file :
         {"rpt_def_all.rpt", "rpt_chm_all.rpt", "rpt_wbs_all.rpt", "rpt_org_metrics.rpt"}) {
        reports::Report report = reports::Report::open(
            reports::templateFile(t.context().appDir(), t.context().sharedDir(), file));
        ASSERT_TRUE(report.isValid()) << report.error().toStdString();
        report.setTableLocation(1, t.context().reportDatabasePath());
        report.setParameter(1, "Northwind");
        report.setParameter(2, "Sample");
        // Only the descriptions are compared here, and blocks.document is dereferenced without a
        // check.
        const reports::RenderedDocument blocks = report.renderDocument("15/03/2026");
        EXPECT_EQ(describe(*blocks.document).toStdString(),
                  describe(reports::parseHtml(report.render("15/03/2026").html)).toStdString())
            << file;
    }
}

// Pages laid out a few at a time are the pages laid out at once; until the last is
// placed, the page count is the pages already whole.
TEST(StreamedRows, PagesLaidOutInSlicesAreThePagesLaidOutAtOnce)
{
    // Four hundred rows, with every seventh one long enough to wrap, so rows differ in height and
    // page breaks fall at uneven points.
    QString html = "<h1>Long</h1><table width=\"100%\" border=\"1\"><tr><th>N</th><th>Text</th>"
                   "</tr>";
    for (int i = 1; i <= 400; ++i)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(i)
                    .arg(i % 7 == 0 ? QStringLiteral("a longer text that wraps onto a second line "
                                                     "in a narrow column of the table")
                                    : QStringLiteral("row"));
    html += "</table><p>The end</p>";
    // start is given the shared pointer while layOut reads the document by reference, so both
    // layouts work from one parsed document.
    auto doc = std::make_shared<BlockDocument>(reports::parseHtml(html));
    reports::PageOptions options;
    options.footer = "Printed on 15/03/2026";
    const reports::PagedReport whole = reports::PagedReport::layOut(*doc, options);
    // At least four pages, so the slicing below takes several steps.
    ASSERT_GE(whole.pageCount(), 4);

    const auto sliced = reports::PagedReport::start(doc, options);
    EXPECT_EQ(sliced->pageCount(), 0);
    EXPECT_FALSE(sliced->isComplete());
    int slices = 0;
    // Each call asks for one page more than is already whole and returns true once the layout is
    // complete. With five pages, four calls return false and the fifth returns true, so slices
    // ends at pageCount() - 1.
    while (!sliced->layOutPages(sliced->pageCount() + 1)) {
        ++slices;
        EXPECT_EQ(sliced->pageCount(), slices) << "one more page whole per slice";
    }
    EXPECT_EQ(slices, whole.pageCount() - 1);
    ASSERT_EQ(sliced->pageCount(), whole.pageCount());
    // Pages match when every text, its baseline and the number of boxes agree. Box positions are
    // not compared.
    for (int p = 0; p < whole.pageCount(); ++p) {
        const auto& a = whole.page(p).texts;
        const auto& b = sliced->page(p).texts;
        ASSERT_EQ(a.size(), b.size()) << "page " << p;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_EQ(a[i].baseline, b[i].baseline);
        }
        EXPECT_EQ(whole.page(p).boxes.size(), sliced->page(p).boxes.size());
    }
    EXPECT_EQ(sliced->text(), whole.text());
}

} // namespace

// A team database prints what a pair of files prints: every shipped template, over the
// sample estimates and a few staged register lines, gives the same document, figure
// for figure, from either.
TEST(TeamDatabaseReports, EveryShippedTemplateShowsWhatTheFilesShow)
{
    // One context keeps its data in files, the other on a server engine, and both are filled the
    // same way below.
    testing_support::TestContext files;
    testing_support::TestContext server(testing_support::Engine::Server);
    // Without a reachable server the test is skipped with the reason the context gives, rather
    // than failing.
    if (!server.available())
        GTEST_SKIP() << server.whyNot().toStdString();
    const QString project = samples::projectIds().first();
    for (testing_support::TestContext* t : {&files, &server}) {
        for (const QString& name : QDir(VELTRANO_TEMPLATE_DIR).entryList({"*.rpt"}))
            QFile::copy(QDir(VELTRANO_TEMPLATE_DIR).filePath(name), QDir(t->dir()).filePath(name));
        {
            data::Timeconnectionclass main(t->context());
            main.Conopen();
            QString error;
            ASSERT_TRUE(samples::addSamples(main.cn(), &error)) << error.toStdString();
        }
        ASSERT_TRUE(estimation::refreshEstimationData(t->context()));
        data::AccessClass staging(t->context());
        staging.Conopen();
        // The status table is emptied first, so exactly three staged lines exist on each engine
        // before the tracking templates read it.
        data::exec(staging.acn(), "DELETE FROM tbl_prj_status");
        for (const char* line : {"Design", "Build", "Test"})
            data::exec(staging.acn(),
                       "INSERT INTO tbl_prj_status (field1, field2, field3) VALUES (?, ?, ?)",
                       {line, "Sample", "12.5"});
    }
    // A missing definition records a failure and gives an empty string, so the comparison loop
    // below still runs for every other request.
    auto document = [&](testing_support::TestContext& t, const QString& request) {
        const reports::ReportDefinition* definition = reports::findReport(request);
        EXPECT_NE(definition, nullptr) << request.toStdString();
        if (!definition)
            return QString();
        const reports::Report report =
            reports::prepareReport(*definition, t.context(), {"Northwind", project, "Sample"});
        const reports::RenderedDocument rendered = report.renderDocument("15/03/2026");
        EXPECT_TRUE(rendered.error.isEmpty())
            << request.toStdString() << ": " << rendered.error.toStdString();
        return describe(*rendered.document);
    };
    // Project Schedule is included here as well, so it too is compared across the two engines.
    QStringList requests{"Test Points Estimation", "Project Costing", "Estimation Summary",
                         "ISBSG Metrics", "Project Schedule"};
    for (const estimation::Technique* technique : estimation::techniques())
        requests << technique->name;
    for (const QString& request : requests)
        EXPECT_EQ(document(server, request).toStdString(), document(files, request).toStdString())
            << request.toStdString();

    // Table 1 is given a table source for the report database instead of a file path, so the same
    // call serves both engines.
    auto tracking = [&](testing_support::TestContext& t, const char* file) {
        reports::Report report = reports::Report::open(
            reports::templateFile(t.context().appDir(), t.context().sharedDir(), file));
        report.setTableSource(1, reports::tableSource(t.context(), reports::Database::Report));
        report.setParameter(1, "Northwind");
        report.setParameter(2, "Sample");
        const reports::RenderedDocument rendered = report.renderDocument("15/03/2026");
        EXPECT_TRUE(rendered.error.isEmpty()) << file << ": " << rendered.error.toStdString();
        return describe(*rendered.document);
    };
    for (const char* file :
         {"rpt_def_all.rpt", "rpt_chm_all.rpt", "rpt_wbs_all.rpt", "rpt_org_metrics.rpt"}) {
        const QString fromServer = tracking(server, file);
        // Checking for "Build" makes sure the staged lines reached the server output, so two
        // equally empty documents cannot pass.
        EXPECT_TRUE(fromServer.contains("Build")) << file;
        EXPECT_EQ(fromServer.toStdString(), tracking(files, file).toStdString()) << file;
    }
}
