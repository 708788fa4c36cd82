// The shipped templates laid out on pages: the organisational metrics repeat each
// block's heading on every page it goes on to, the registers are printed landscape
// with every word of every column whole, and the summary shows every identifier.
#include "data/connection.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "reports/catalog.h"
#include "reports/page_layout.h"
#include "reports/report.h"
#include "samples/samples.h"
#include "support/test_context.h"
#include "tracking/orgmetrics/org_metrics.h"
#include "tracking/tracking_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using reports::PagedReport;

// The texts of a page as laid out, without its foot.
QStringList textsOf(const PagedReport& report, int page)
{
    // Texts starting with "Page " or "Printed on" are dropped wherever they appear on the page,
    // body texts included.
    QStringList texts;
    for (const reports::PageText& t : report.page(page).texts)
        if (!t.text.startsWith(QLatin1String("Page ")) &&
            !t.text.startsWith(QLatin1String("Printed on")))
            texts << t.text;
    return texts;
}

// Every word on the pages, as the lines show them.
QSet<QString> wordsOn(const PagedReport& report)
{
    // Words are split on single spaces with empty parts skipped. A value's word is found here only
    // if some line shows it whole.
    QSet<QString> words;
    for (int p = 0; p < report.pageCount(); ++p)
        for (const QString& t : textsOf(report, p))
            for (const QString& w : t.split(' ', Qt::SkipEmptyParts))
                words.insert(w);
    return words;
}

class ReportLayoutTest : public ::testing::Test
{
protected:
    // The report database is opened before any test writes to it through `acn()`.
    ReportLayoutTest() { m_reports.Conopen(); }

    // The shipped template `file` over the report database, laid out as the viewer
    // lays it out.
    PagedReport layOut(const QString& file, reports::Report* opened = nullptr)
    {
        // Parameters 1 and 2 are set whether or not the template uses them. The footer starts with
        // "Printed on" so that `textsOf` removes it, and the page orientation is taken from the
        // template.
        reports::Report report =
            reports::Report::open(QDir(QStringLiteral(VELTRANO_TEMPLATE_DIR)).filePath(file));
        EXPECT_TRUE(report.isValid()) << report.error().toStdString();
        report.setTableLocation(1, m_t.context().reportDatabasePath());
        report.setParameter(1, QStringLiteral("Northwind & Co"));
        report.setParameter(2, QStringLiteral("Billing"));
        const reports::RenderedDocument rendered = report.renderDocument("15/03/2026");
        EXPECT_TRUE(rendered.ok) << rendered.error.toStdString();
        reports::PageOptions options;
        options.footer = QStringLiteral("Printed on 15/03/2026");
        options.orientation = report.orientation();
        // The report is moved out only after rendering, so the caller can inspect it, for example
        // its orientation.
        if (opened)
            *opened = std::move(report);
        return PagedReport::layOut(*rendered.document, options);
    }

    testing_support::TestContext m_t;
    data::AccessClass m_reports{m_t.context()};
};

// The metrics printed for an organisation of 150 projects: the block of effort per
// project goes on over pages, and each page starts with the title of its block and
// the column headings under it.
TEST_F(ReportLayoutTest, EveryPageOfTheOrganisationalMetricsStartsWithItsBlocksHeading)
{
    orgmetrics::PrintedLists lists;
    lists.productivity = {{"Screen", "6", "12", "0.5", "0.5", "0.5"}};
    lists.defects = {{"Defects per FP", "0.25"}};
    lists.origins = {{"Design", "3"}};
    lists.defectCategories = {{"Logic", "3"}};
    // With zero padding the names run from "Project 001" to "Project 150", and the regex below
    // turns them back into 1 to 150 to check order and completeness.
    for (int i = 1; i <= 150; ++i)
        lists.projects << QStringList{QStringLiteral("Project %1").arg(i, 3, 10, QChar('0')), "10",
                                      "12", "20"};
    lists.phases = {{"Design", "5", "6", "20", "50"}};
    lists.changes = {{"Changes per FP", "0.1"}};
    lists.changeCategories = {{"Scope", "3"}};
    // `printedLines` turns the lists into staged lines that the template reads from the report
    // database.
    tracking::StagingStore(m_reports.acn()).append(orgmetrics::printedLines(lists));

    const PagedReport report = layOut(QStringLiteral("rpt_org_metrics.rpt"));
    ASSERT_GE(report.pageCount(), 3);
    const QStringList titles{"Productivity Metrics",    "Defect Metrics",
                             "Defect by Origin",        "Defects by Category",
                             "Effort Variance Metrics", "Phase-wise Effort Metrics",
                             "Change Metrics",          "Category-wise Changes"};
    QStringList seenTitles;
    QList<int> projects;
    for (int p = 0; p < report.pageCount(); ++p) {
        const QStringList texts = textsOf(report, p);
        for (const QString& t : texts) {
            if (titles.contains(t) && !seenTitles.contains(t))
                seenTitles << t;
            if (const auto m = QRegularExpression("^Project (\\d+)$").match(t); m.hasMatch())
                projects << m.captured(1).toInt();
        }
        // The first page is only scanned for titles and projects. Each later page must open with a
        // block title followed by a serial-number heading.
        if (p == 0)
            continue;
        ASSERT_GE(texts.size(), 3) << "page " << p + 1;
        EXPECT_TRUE(titles.contains(texts[0]))
            << "page " << p + 1 << " starts with " << texts.mid(0, 5).join('|').toStdString();
        EXPECT_TRUE(texts[1] == "Sl. No" || texts[1] == "Sl No") << texts[1].toStdString();
        if (texts[0] == "Effort Variance Metrics") {
            // The expected heading is spelled as the template prints it.
            EXPECT_EQ(texts[2], "Atribute") << "page " << p + 1;
        }
    }
    EXPECT_EQ(seenTitles, titles) << "each block once, in order";
    ASSERT_EQ(projects.size(), 150);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(projects[i], i + 1);
}

// The defect, change request and work breakdown registers of a project with many
// lines: landscape pages, the heading rows on every page, and every word of every
// column whole (a change's description wraps over lines).
TEST_F(ReportLayoutTest, TheRegistersArePrintedLandscapeWithEveryColumnReadable)
{
    QList<tracking::RegisterLine> lines;
    QStringList values;
    for (int i = 1; i <= 80; ++i) {
        tracking::RegisterLine line;
        line[0] = QStringLiteral("Receivables-%1").arg(i);
        // Odd lines get a description of several words that has to wrap, even lines a single long
        // word, so both kinds of text must stay whole.
        line[1] = i % 2 ? QStringLiteral("Customer statement reconciliation form number %1").arg(i)
                        : QStringLiteral("StatementReconciliation%1").arg(i);
        line[2] = QStringLiteral("Ann O'Neil-Smithson");
        line[3] = QStringLiteral("15-Mar-26");
        line[4] = QStringLiteral("Not Allocated");
        // The empty value's `toString()` is empty, so it adds no words to check.
        line[5] = QVariant();
        line[6] = QStringLiteral("Bartholomew Featherstonehaugh");
        line[7] = QStringLiteral("03-Mar-26");
        line[8] = QStringLiteral("Not Allocated");
        line[9] = QStringLiteral("31-Dec-26");
        lines << line;
        for (const QVariant& v : line)
            values << v.toString();
    }
    tracking::StagingStore(m_reports.acn()).append(lines);
    const struct
    {
        const char* file;
        QStringList heading;
    } registers[] = {
        {"rpt_def_all.rpt", {"Module", "Component"}},
        {"rpt_chm_all.rpt", {"Module", "Description"}},
        {"rpt_wbs_all.rpt", {"Construction", "Review", "Unit Testing"}},
    };
    for (const auto& r : registers) {
        SCOPED_TRACE(r.file);
        reports::Report opened = reports::Report::fromText({}, {});
        // `layOut` overwrites `opened` with the report it rendered, which lets the orientation be
        // checked.
        const PagedReport report = layOut(QString::fromLatin1(r.file), &opened);
        EXPECT_EQ(opened.orientation(), QPageLayout::Landscape);
        EXPECT_GT(report.pageSize().width(), report.pageSize().height());
        ASSERT_GE(report.pageCount(), 2);
        const QSet<QString> words = wordsOn(report);
        for (const QString& value : values)
            for (const QString& word : value.split(' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(words.contains(word)) << "not whole: " << word.toStdString();
        for (int p = 0; p < report.pageCount(); ++p) {
            const QStringList texts = textsOf(report, p);
            // U+2026 is the ellipsis character. No text on any page may be cut short with it.
            for (const QString& t : texts)
                EXPECT_FALSE(t.contains(QChar(0x2026))) << t.toStdString();
            // The heading texts must follow one another, starting at the first text of the
            // heading.
            const qsizetype at = texts.indexOf(r.heading[0]);
            ASSERT_GE(at, 0) << "page " << p + 1 << " has no heading";
            EXPECT_EQ(texts.mid(at, r.heading.size()), r.heading) << "page " << p + 1;
        }
    }
}

// The summary of the sample estimates shows every project identifier whole.
TEST_F(ReportLayoutTest, TheSummaryShowsEveryIdentifierWhole)
{
    // Every shipped template is copied into the test directory before the report is prepared.
    for (const QString& name : QDir(VELTRANO_TEMPLATE_DIR).entryList({"*.rpt"}))
        QFile::copy(QDir(VELTRANO_TEMPLATE_DIR).filePath(name), QDir(m_t.dir()).filePath(name));
    {
        // The main connection is destroyed at the end of this block, before the estimation data is
        // refreshed.
        data::Timeconnectionclass main(m_t.context());
        main.Conopen();
        QString error;
        ASSERT_TRUE(samples::addSamples(main.cn(), &error)) << error.toStdString();
    }
    ASSERT_TRUE(estimation::refreshEstimationData(m_t.context()));
    const reports::Report report =
        reports::prepareReport(*reports::findReport("Estimation Summary"), m_t.context().appDir(),
                               {"Northwind", {}, {}}, m_t.context().sharedDir());
    const reports::RenderedDocument rendered = report.renderDocument("15/03/2026");
    ASSERT_TRUE(rendered.ok) << rendered.error.toStdString();
    // Default page options are used here. The check is only that each sample project id appears
    // whole and nothing is cut with an ellipsis.
    const PagedReport pages = PagedReport::layOut(*rendered.document);
    const QSet<QString> words = wordsOn(pages);
    ASSERT_FALSE(samples::projectIds().isEmpty());
    for (const QString& id : samples::projectIds())
        EXPECT_TRUE(words.contains(id)) << id.toStdString();
    for (int p = 0; p < pages.pageCount(); ++p)
        for (const QString& t : textsOf(pages, p))
            EXPECT_FALSE(t.contains(QChar(0x2026))) << t.toStdString();
}

} // namespace
