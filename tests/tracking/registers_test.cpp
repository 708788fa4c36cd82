/*
 * Checks how resolution records become register lines and how the two shipped register templates
 * render staged lines. defectLine and changeLine map a ResolutionRecord to a RegisterLine through
 * EmployeeNames. The template test inserts lines into the report database's tbl_prj_status table,
 * opens a template from the template directory, points its table at that database, sets the
 * company and project parameters and then inspects the rendered HTML.
 */
#include "data/connection.h"
#include "data/query.h"
#include "reports/report.h"
#include "support/test_context.h"
#include "tracking/resolution_register.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using tracking::ResolutionRecord;

// Turns a line into texts with "<null>" for Null values, so that a Null date and an empty one can
// be told apart in the expectations.
QStringList texts(const tracking::RegisterLine& line)
{
    QStringList out;
    for (const QVariant& v : line)
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return out;
}

// The lines of the defect and change registers: names of allocated employees or
// "Not Allocated" (unknown id, 0, Null, text), dates as dd-MMM-yy in the C locale
// (Null and unreadable dates stay Null), the request's description cut to 50.
TEST(ResolutionRegister, LinesOfDefectsAndChanges)
{
    const tracking::EmployeeNames names({{7, QStringLiteral("Ann O'Neil")}, {8, "Bob"}});
    struct Case
    {
        const char* name;
        bool change;
        ResolutionRecord record;
        QStringList expected;
    };
    const QString sixty(60, QLatin1Char('d'));
    // A record holds, in order, the module, the component or description, a third text, the
    // reporting date, three employee ids and three dates; the line puts each stage's name before
    // its date. In "nobody allocated" both the empty string and the unreadable date come out Null.
    const Case cases[] = {
        {"everything set",
         false,
         {"Core",
          "Login",
          "Cy",
          "1999-12-31",
          {7, "8", 7},
          {"2000-01-01", "2026-02-28", "2024-02-29"}},
         {"Core", "Login", "Cy", "31-Dec-99", "Ann O'Neil", "01-Jan-00", "Bob", "28-Feb-26",
          "Ann O'Neil", "29-Feb-24"}},
        {"nobody allocated",
         false,
         {"Core", "Login", "Cy", QVariant(), {QVariant(), 0, 99}, {QVariant(), "", "not a date"}},
         {"Core", "Login", "Cy", "<null>", "Not Allocated", "<null>", "Not Allocated", "<null>",
          "Not Allocated", "<null>"}},
        {"long description of a change",
         true,
         {"Core", sixty, "Cy", "2026-03-15", {8, QVariant(), QVariant()}, {}},
         {"Core", QString(50, QLatin1Char('d')), "Cy", "15-Mar-26", "Bob", "<null>",
          "Not Allocated", "<null>", "Not Allocated", "<null>"}},
        {"short and Null descriptions stay as they are",
         true,
         {"Core", QVariant(), QVariant(), "2026-03-15", {}, {}},
         {"Core", "<null>", "<null>", "15-Mar-26", "Not Allocated", "<null>", "Not Allocated",
          "<null>", "Not Allocated", "<null>"}},
        {"a defect's component is never cut",
         false,
         {"Core", sixty, "Cy", "2026-03-15", {}, {}},
         {"Core", sixty, "Cy", "15-Mar-26", "Not Allocated", "<null>", "Not Allocated", "<null>",
          "Not Allocated", "<null>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The builder that runs decides the cut: the change line cuts its second text to 50
        // characters, while the defect line keeps all 60.
        const tracking::RegisterLine line = c.change ? tracking::changeLine(c.record, names)
                                                     : tracking::defectLine(c.record, names);
        EXPECT_EQ(texts(line), c.expected);
    }
}

// The shipped register templates rendered over staged lines: company and project in
// the heading, every line in the order staged with its fields, and a sentence for an
// empty register.
class RegisterTemplate : public ::testing::TestWithParam<const char*>
{
protected:
    // Opens the report database whose tbl_prj_status the tests fill and the templates are rendered
    // over.
    RegisterTemplate() { m_reports.Conopen(); }

    reports::RenderResult render(const QString& project)
    {
        const QString file = QString::fromLatin1(GetParam());
        reports::Report report =
            reports::Report::open(QDir(QStringLiteral(VELTRANO_TEMPLATE_DIR)).filePath(file));
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a function
        // returning void; rendering still goes on, and the caller checks its result.
        EXPECT_TRUE(report.isValid()) << report.error().toStdString();
        // Table 1 is read from the report database; parameter 1 is the company and parameter 2 the
        // project, as the heading checks below expect.
        report.setTableLocation(1, m_t.context().reportDatabasePath());
        report.setParameter(1, QStringLiteral("Northwind & Co"));
        report.setParameter(2, project);
        return report.render(QStringLiteral("15/03/2026"));
    }

    // Declared before m_reports, which is built from m_t.context().
    testing_support::TestContext m_t;
    data::AccessClass m_reports{m_t.context()};
};

TEST_P(RegisterTemplate, ShowsTheStagedLinesInOrder)
{
    // Two lines are staged out of alphabetical order, with quotes doubled for SQL, some Null
    // dates, and three "Not Allocated" names to count in the output.
    data::exec(m_reports.acn(),
               "INSERT INTO tbl_prj_status (field1, field2, field3, field4, field5, field6, "
               "field7, field8, field9, field10) VALUES "
               "('Zeta', 'Cust''mer form', 'O''Brien', '31-Dec-99', 'Ann', '01-Jan-00', "
               "'Not Allocated', NULL, 'Bob', '02-Mar-26'), "
               "('Alpha', 'Login', 'Cy', '01-Feb-26', 'Not Allocated', NULL, 'Dee', '03-Mar-26', "
               "'Not Allocated', NULL)");
    const reports::RenderResult result = render(QStringLiteral("O'Brien's Shop"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString& html = result.html;
    // Ampersands and apostrophes in the parameters and fields come out escaped as HTML entities.
    EXPECT_TRUE(html.contains("Northwind &amp; Co")) << html.toStdString();
    EXPECT_TRUE(html.contains("O&apos;Brien&apos;s Shop")) << "the project, escaped";
    EXPECT_TRUE(html.contains("Cust&apos;mer form"));
    for (const char* text : {"Cust", "31-Dec-99", "01-Jan-00", "02-Mar-26", "Dee", "03-Mar-26"})
        EXPECT_TRUE(html.contains(QLatin1String(text))) << text;
    EXPECT_LT(html.indexOf("Zeta"), html.indexOf("Alpha")) << "stored order, not sorted";
    EXPECT_EQ(html.count("Not Allocated"), 3);
    EXPECT_FALSE(html.contains("No defects") || html.contains("No change requests"));
}

TEST_P(RegisterTemplate, SaysSoWhenTheRegisterIsEmpty)
{
    const reports::RenderResult result = render(QStringLiteral("Billing"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.html.contains("No defects have been reported for this project.") ||
                result.html.contains("No change requests have been raised for this project."));
    // An empty register renders no table cell at all.
    EXPECT_FALSE(result.html.contains("<td>"));
}

// The test name is taken from characters 4 to 6 of the file name, giving "def" and "chm".
INSTANTIATE_TEST_SUITE_P(Shipped, RegisterTemplate,
                         ::testing::Values("rpt_def_all.rpt", "rpt_chm_all.rpt"),
                         [](const auto& info) { return std::string(info.param).substr(4, 3); });

} // namespace
