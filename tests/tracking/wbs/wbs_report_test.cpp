/*
 * Renders the shipped WBS register template end to end. Register lines are built with
 * wbs::registerLine and staged through the tracking staging store on the reports connection. The
 * template is then opened, pointed at the test context's report database, given two parameters and
 * rendered to HTML. The assertions check the heading text, the column order of names and dates,
 * HTML escaping of apostrophes, ampersands and angle brackets, and that rows keep their staged
 * order.
 */
#include "data/connection.h"
#include "data/query.h"
#include "reports/report.h"
#include "support/test_context.h"
#include "tracking/tracking_store.h"
#include "tracking/wbs/wbs.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The shipped register rendered from staged lines: company and project in the
// heading, one row per element in the order staged, every name and date in its place.
TEST(WbsReport, TheRegisterShowsEachElementWithItsPeopleAndDatesInStagedOrder)
{
    testing_support::TestContext t;
    data::AccessClass reports(t.context());
    reports.Conopen();
    const tracking::EmployeeNames names({{4, QStringLiteral("Asha O'Neil")}});
    QList<tracking::RegisterLine> lines;
    wbs::ElementProgress first{QStringLiteral("Ledger"), QStringLiteral("Post"), {}, {}};
    // There is one slot per kind of work. The null slots must come out as "Not Allocated" with an
    // empty date cell, and "1999-12-31" as 31-Dec-99.
    first.empids = {QStringLiteral("4"), QVariant(), QVariant(), QStringLiteral("4")};
    first.ends = {QStringLiteral("1999-12-31"), QVariant(), QVariant(),
                  QStringLiteral("2000-01-01")};
    lines << wbs::registerLine(first, names);
    // Empty empids and ends lists: this row only checks that module and component text is escaped.
    lines << wbs::registerLine(
        {QStringLiteral("Billing & Co"), QStringLiteral("<Invoice>"), {}, {}}, names);
    tracking::StagingStore(reports.acn()).append(lines);

    reports::Report report = reports::Report::open(
        QDir(QStringLiteral(VELTRANO_TEMPLATE_DIR)).filePath(QStringLiteral("rpt_wbs_all.rpt")));
    ASSERT_TRUE(report.isValid()) << report.error().toStdString();
    // Table 1 is pointed at the report database where the staging store wrote the lines above.
    report.setTableLocation(1, t.context().reportDatabasePath());
    // Parameter 1 must appear as "Northwind" in the output and parameter 2 as the bold,
    // apostrophe-escaped project name.
    report.setParameter(1, QStringLiteral("Northwind"));
    report.setParameter(2, QStringLiteral("O'Brien's Shop"));
    const reports::RenderResult result = report.render(QStringLiteral("15/03/2026"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString& html = result.html;
    for (const char* expected : {"Northwind", "Work Breakdown Structure", "Construction", "Review",
                                 "Unit Testing", "Integration", "Done on", "2 elements"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(html.contains("<b>O&apos;Brien&apos;s Shop</b>"));
    EXPECT_TRUE(html.contains("<td>Ledger</td><td>Post</td><td>Asha O&apos;Neil</td>"
                              "<td>31-Dec-99</td><td>Not Allocated</td><td></td>"
                              "<td>Not Allocated</td><td></td><td>Asha O&apos;Neil</td>"
                              "<td>01-Jan-00</td>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<td>Billing &amp; Co</td><td>&lt;Invoice&gt;</td>"))
        << "text is escaped";
    // Ledger was staged first, so its row must come before the escaped Billing row.
    EXPECT_LT(html.indexOf("Ledger"), html.indexOf("Billing &amp; Co"));
}

} // namespace
