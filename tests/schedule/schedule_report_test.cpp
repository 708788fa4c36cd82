// The printed schedule: what it is made of, how it is staged in the report database,
// and the shipped template rendered through the "Project Schedule" request.
#include "schedule/finish_range.h"
#include "schedule/schedule_report.h"
#include "schedule/schedule_store.h"

#include "base/dates.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/shipped_report.h"
#include "support/test_context.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

using namespace schedule;
using Unit = TimeScale::Unit;

QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Formats through base::shortDate, the same formatting the screen and report use, so the
// expectations follow the locale.
QString shortDate(const char* iso)
{
    return base::shortDate(d(iso));
}

// The worked example of the guide: 100 person-days, 2 analysts and 3 programmers,
// starting on Thursday 12 March 2026, with holidays on 18 March, 3 April and 25 May.
class ScheduleReportTest : public ::testing::Test
{
protected:
    ScheduleReportTest()
    {
        // Both the main and the report connections are opened, and the shipped template is copied
        // into the test directory for rendering.
        m_main.Conopen();
        m_report.Conopen();
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_schedule.rpt"));
    }

    // With the default spread about the 100 person-days unless told otherwise.
    ScheduleReport
    example(const QString& id = QStringLiteral("P1"),
            const QString& name = QStringLiteral("Billing <North>"),
            const std::optional<history::RangeOutcome>& spread = history::RangeOutcome{
                history::rangeFromThreePoint({100, 100, 100}, 1), false, 2})
    {
        // The pipeline runs in order, each step feeding the next: efforts for 100 PD, durations
        // for 2 analysts and 3 programmers, phases laid out from 12 March around the holidays, the
        // detailed rows from the stored activities, the finish range under `spread`, and finally
        // the report.
        const Holidays holidays({d("2026-03-18"), d("2026-04-03"), d("2026-05-25")});
        const Efforts efforts = defaultEfforts(100);
        const Durations days = durations(efforts, 2, 3);
        const Spans phases = layOutPhases(d("2026-03-12"), days, holidays);
        const QList<DetailedRow> detail = detailedSchedule(ScheduleStore(m_main.cn()).activities(),
                                                           days, phases, "2", "3", holidays);
        const FinishRange finish =
            finishRange({100, efforts, 2, 3, d("2026-03-12"), holidays}, spread);
        return scheduleReport({id, name, d("2026-03-12"), 2, 3}, efforts, days, phases, detail,
                              finish);
    }

    void stage(const ScheduleReport& report)
    {
        // Staging happens inside a transaction that is committed here, so later queries see the
        // staged rows.
        data::Transaction transaction(m_report.acn());
        ScheduleReportStore(m_report.acn()).stage(report);
        transaction.commit();
    }

    // Renders the named request with three parameters: the company, the project id and a project
    // name.
    reports::RenderResult render(const QString& projectId)
    {
        return testing_support::renderRequest(
            m_t.dir(), QStringLiteral("Project Schedule"),
            {QStringLiteral("Acme & Sons"), projectId, QStringLiteral("Billing")});
    }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_main{m_t.context()};
    data::AccessClass m_report{m_t.context()};
};

// Throws on an unknown name, so a misspelt row fails the test loudly instead of reading garbage.
const ReportRow& row(const ScheduleReport& r, const QString& name)
{
    for (const ReportRow& each : r.rows)
        if (each.name == name)
            return each;
    throw std::runtime_error("no row " + name.toStdString());
}

TEST_F(ScheduleReportTest, HoldsThePhasesTheActivitiesAndTheWeeksOfTheChart)
{
    const ScheduleReport r = example();
    // Rows are every phase, then every activity.
    ASSERT_EQ(r.rows.size(), kPhaseCount + kActivityCount);
    EXPECT_EQ(r.totalEffort, 113);
    EXPECT_EQ(r.project.analysts, 2);

    // With the start on Thursday 12 March, the first phase runs Friday 13, Monday 16 and Tuesday
    // 17, which is 3 working days over the weekend. Its successor starts on the 19th because the
    // 18th is a holiday.
    const ReportRow& kickOff = r.rows[0];
    EXPECT_EQ(kickOff.kind, ReportRow::Kind::Phase);
    EXPECT_EQ(kickOff.name, "Project Kick Off");
    EXPECT_EQ(kickOff.effort, 3);
    EXPECT_EQ(kickOff.start, d("2026-03-13"));
    EXPECT_EQ(kickOff.end, d("2026-03-17"));
    const ReportRow& first = r.rows[kPhaseCount];
    EXPECT_EQ(first.kind, ReportRow::Kind::Activity);
    EXPECT_EQ(first.number, 1);
    // Activity rows carry no effort of their own; the optional is empty.
    EXPECT_FALSE(first.effort);
    EXPECT_EQ(r.rows.last().predecessor, "53");

    // Eleven weeks and more from Monday 9 March: one column a week.
    EXPECT_EQ(r.scale, (TimeScale{Unit::Week, 1}));
    // Periods are weeks from Monday 9 March, the week holding the start. Each label is the day of
    // that Monday and each group is its month and year: 9, 16, 23 and 30 March, and the 18 May
    // column is index 10 (9 March plus 70 days).
    EXPECT_EQ(periodName(r.scale), "a week, from Monday");
    ASSERT_GE(r.periods.size(), 12);
    const QString march = QLocale::system().toString(d("2026-03-01"), "MMM yyyy");
    const QString may = QLocale::system().toString(d("2026-05-01"), "MMM yyyy");
    EXPECT_EQ(r.periods[0], (ReportPeriod{"9", march}));
    EXPECT_EQ(r.periods[3], (ReportPeriod{"30", march}));
    EXPECT_EQ(r.periods[10], (ReportPeriod{"18", may}));

    // Period indices per bar: 13 to 17 March touches the weeks of 9 and 16 March (0 to 1), 19 to
    // 30 March the weeks of 16, 23 and 30 (1 to 3), and 21 to 28 May the weeks of 18 and 25 May
    // (10 to 11).
    const struct
    {
        const char* name;
        qint64 first;
        qint64 last;
        bool milestone;
    } bars[] = {
        {"Project Kick Off", 0, 1, false},      // Fri 13 to Tue 17 March
        {"Requirements Analysis", 1, 3, false}, // 19 to 30 March
        {"Project Close Out", 10, 11, false},   // 21 to 28 May
        // 3 % of 8 days is none: a milestone on Friday 27 March.
        {"Obtain sign-off on requirements", 2, 2, true},
    };
    for (const auto& b : bars) {
        const ReportRow& each = row(r, b.name);
        EXPECT_EQ(each.firstPeriod, b.first) << b.name;
        EXPECT_EQ(each.lastPeriod, b.last) << b.name;
        EXPECT_EQ(each.milestone, b.milestone) << b.name;
    }
    // Invariants for every row: the first period is no later than the last, both lie inside the
    // columns, and a row is a milestone exactly when its duration is zero.
    for (const ReportRow& each : r.rows) {
        EXPECT_LE(each.firstPeriod, each.lastPeriod) << each.name.toStdString();
        EXPECT_LT(each.lastPeriod, r.periods.size()) << each.name.toStdString();
        EXPECT_EQ(each.milestone, each.duration == 0) << each.name.toStdString();
    }
}

// Columns of weeks, months, quarters or years, never more than fit the page; years get
// fewer, wider columns, so that four digits fit.
TEST(ReportScale, TheFinestScaleOfAtMostTwentySixColumns)
{
    // Cases: one more day (6 to 7 September) tips weeks into months. Years use their own column
    // limit. The first five-year column starts at 2025, before the first day. Labels and groups
    // list only the leading columns; year columns have empty groups.
    const struct
    {
        const char* first;
        const char* last;
        const char* name;
        QStringList labels; // of the first columns
        QStringList groups;
    } cases[] = {
        {"2026-03-13", "2026-09-06", "a week, from Monday", {"9", "16"}, {}},
        {"2026-03-13", "2026-09-07", "a month", {}, {"2026", "2026"}},
        {"2026-01-01", "2028-03-01", "a quarter", {"Q1", "Q2", "Q3"}, {"2026", "2026"}},
        {"2026-01-01", "2037-12-31", "a year", {"2026", "2027"}, {"", ""}},
        {"2026-01-01", "2040-01-01", "2 years", {"2026", "2028"}, {"", ""}},
        {"2026-01-01", "2050-01-01", "5 years", {"2025", "2030"}, {"", ""}},
    };
    for (const auto& c : cases) {
        const TimeScale scale = reportScale(d(c.first), d(c.last));
        EXPECT_EQ(periodName(scale), c.name) << c.first << " to " << c.last;
        const qint64 columns = periodCount(scale, d(c.first), d(c.last));
        // Year scales are checked against their own limit, which gives fewer, wider columns.
        EXPECT_LE(columns, scale.unit == Unit::Year ? kReportYearPeriods : kReportPeriods);
        // The report's own columns, through a schedule of one phase of those days.
        Spans spans{};
        spans[0] = {d(c.first), d(c.last)};
        for (int i = 1; i < kPhaseCount; ++i)
            spans[size_t(i)] = spans[0];
        const ScheduleReport r = scheduleReport({}, {}, {}, spans, {}, {});
        EXPECT_EQ(r.periods.size(), columns) << c.name;
        for (int i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(r.periods.value(i).label, c.labels[i]) << c.name << " column " << i;
        for (int i = 0; i < c.groups.size(); ++i)
            EXPECT_EQ(r.periods.value(i).group, c.groups[i]) << c.name << " column " << i;
    }
    // Months are written with the initial of their name.
    const ScheduleReport months =
        scheduleReport({}, {}, {}, Spans{Span{d("2026-03-13"), d("2026-12-07")}}, {}, {});
    // Month columns are labelled with the narrow standalone month name of the locale.
    EXPECT_EQ(months.periods.value(0).label,
              QLocale::system().standaloneMonthName(3, QLocale::NarrowFormat));
}

TEST_F(ScheduleReportTest, StagingReplacesTheLastPrint)
{
    // P2 is staged first and P1 second; the single header row left afterwards shows that staging
    // replaces what was there rather than adding to it.
    stage(example("P2", "Payroll"));
    const ScheduleReport r = example();
    stage(r);
    const QSqlDatabase& db = m_report.acn();
    // total_pd comes back as 113.0, stored as a real.
    EXPECT_EQ(data::column(db, "SELECT project_name || '|' || start_date || '|' || analysts || "
                               "'|' || programmers || '|' || total_pd || '|' || period FROM "
                               "report_schedule"),
              QStringList{"Billing <North>|2026-03-12|2|3|113.0|a week, from Monday"});
    ASSERT_TRUE(r.finish.p50.isValid());
    // The three finish dates are stored as ISO text beside their note.
    EXPECT_EQ(data::column(db, "SELECT finish_p50 || '|' || finish_p80 || '|' || finish_p90 || "
                               "'|' || finish_note FROM report_schedule"),
              QStringList{base::isoDate(r.finish.p50) + "|" + base::isoDate(r.finish.p80) + "|" +
                          base::isoDate(r.finish.p90) + "|" + r.finish.note});
    // Without a range the dates are empty and the sentence says why.
    stage(example("P1", "Billing", std::nullopt));
    EXPECT_EQ(data::column(db, "SELECT coalesce(finish_p50, '-') || coalesce(finish_p80, '-') || "
                               "coalesce(finish_p90, '-') || finish_note FROM report_schedule"),
              QStringList{"---The project has no estimated effort: no finish dates at P50, P80 "
                          "and P90."});
    // Restaging leaves no row of another project behind.
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM report_schedule_rows WHERE project_id <> "
                               "'P1'")
                  .toInt(),
              0);
    EXPECT_EQ(data::column(db, "SELECT kind || '|' || number || '|' || name || '|' || "
                               "coalesce(effort, '-') || '|' || duration || '|' || start_date "
                               "|| '|' || end_date || '|' || first_period || '|' || last_period "
                               "FROM report_schedule_rows ORDER BY seq LIMIT 2"),
              (QStringList{"phase|1|Project Kick Off|3.0|3|2026-03-13|2026-03-17|0|1",
                           "phase|2|Requirements Analysis|15.0|8|2026-03-19|2026-03-30|1|3"}));
    // Activities 2 and 13 have no effort, name their predecessor and resources, and only 13 (no
    // days) is flagged a milestone.
    EXPECT_EQ(data::column(db, "SELECT kind || '|' || number || '|' || coalesce(effort, '-') || "
                               "'|' || predecessor || '|' || resources || '|' || milestone FROM "
                               "report_schedule_rows WHERE kind = 'activity' AND number IN (2, "
                               "13) ORDER BY seq"),
              (QStringList{"activity|2|-|1|Analysts -2|0", "activity|13|-|12|Analysts -2|1"}));
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM report_schedule_rows").toInt(),
              kPhaseCount + kActivityCount);
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM report_schedule_periods").toInt(),
              r.periods.size());
    EXPECT_EQ(data::column(db, "SELECT label FROM report_schedule_periods ORDER BY number LIMIT 3"),
              (QStringList{"9", "16", "23"}));
}

TEST_F(ScheduleReportTest, TheTemplateShowsBothSchedulesAndTheChart)
{
    const ScheduleReport staged = example();
    stage(staged);
    const reports::RenderResult r = render("P1");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString& html = r.html;
    const auto has = [&](const QString& part) {
        EXPECT_TRUE(html.contains(part)) << part.toStdString();
    };
    has("Acme &amp; Sons");
    has("<td width=\"30%\">Billing &lt;North&gt;</td>");
    has("<td><b>Project start date</b></td><td>" + shortDate("2026-03-12") + "</td>");
    has("<td><b>Total scheduled person-days</b></td><td>113</td>");
    has("<td><b>Analysts</b></td><td>2</td><td></td><td><b>Programmers</b></td><td>3</td>");
    // The planned end (the close-out's) beside the ends at P50, P80 and P90, and why.
    ASSERT_TRUE(staged.finish.p90.isValid());
    // The default spread gives distinct P80 and P90 ends, so a swap of the two would show in the
    // rows below.
    EXPECT_LT(staged.finish.p80, staged.finish.p90);
    // The planned end is the close-out's end, 28 May, printed beside the P50 end.
    has("<tr><td><b>Planned End</b></td><td>" + shortDate("2026-05-28") +
        "</td><td></td><td><b>Finish at P50</b></td><td>" + base::shortDate(staged.finish.p50) +
        "</td></tr>");
    has("<tr><td><b>Finish at P80</b></td><td>" + base::shortDate(staged.finish.p80) +
        "</td><td></td><td><b>Finish at P90</b></td><td>" + base::shortDate(staged.finish.p90) +
        "</td></tr>");
    // The note gives each percentile's effort: 100, 152.32 and 189.8 are 100 times 1, 1.5232 and
    // 1.898.
    has("<p class=\"small\">Finish at P50, P80 and P90: the phases with 100, 152.32 and 189.8 "
        "person-days in place of the estimated 100; the default spread");
    // The high-level schedule.
    has("<tr><td class=\"n\">2</td><td>Requirements Analysis</td><td class=\"n\">15</td><td "
        "class=\"n\">8</td><td>" +
        shortDate("2026-03-19") + "</td><td>" + shortDate("2026-03-30") + "</td></tr>");
    // The detailed schedule, with predecessors and resources.
    has("<tr><td class=\"n\">54</td><td>Project close-out</td><td class=\"n\">5</td>");
    has("<td>53</td><td></td></tr>");
    has("<td>1</td><td>Analysts -2</td></tr>");
    // The chart: a heading of months over weeks, then a bar over the weeks of each row,
    // between the narrow columns at either end.
    const qsizetype n = staged.periods.size();
    // March heads four week columns, those of 9, 16, 23 and 30 March.
    has(QStringLiteral("<th colspan=\"4\">%1</th>")
            .arg(QLocale::system().toString(d("2026-03-01"), "MMM yyyy")));
    // Each week column takes 66% divided by n, rounded to three decimals; for example, n = 12
    // gives 66000 / 12 = 5500, then / 1000 = 5.5%.
    has(QStringLiteral("<th width=\"%1%\">9</th><th width=\"%1%\">16</th>")
            .arg(QString::number(std::round(66000.0 / double(n)) / 1000)));
    has("Each column stands for a week, from Monday.");
    // Row cells: name, a gap of the narrow column plus the weeks before the bar, the bar, then the
    // rest. Kick Off's gap is 1 (first period 0) and its bar is 2; the trailing cell is the
    // remaining n - 2 weeks plus the closing narrow column, n - 1, giving n + 3 in all.
    has(QStringLiteral("<tr><td>Project Kick Off</td><td colspan=\"1\"></td><td class=\"phase\" "
                       "colspan=\"2\"></td><td colspan=\"%1\"></td></tr>")
            .arg(n - 1));
    // Close-out starts at period 10: gap 1 + 10 = 11, bar 2, trailing n - 12 + 1 = n - 11.
    has(QStringLiteral("<tr><td>Project Close Out</td><td colspan=\"11\"></td><td "
                       "class=\"phase\" colspan=\"2\"></td><td colspan=\"%1\"></td></tr>")
            .arg(n - 11));
    // The milestone sits in period 2: gap 3, one diamond cell, trailing n - 3 + 1 = n - 2.
    has(QStringLiteral("<tr><td>13 Obtain sign-off on requirements</td><td colspan=\"3\"></td>"
                       "<td class=\"milestone\" colspan=\"1\">\u25C6</td><td "
                       "colspan=\"%1\"></td></tr>")
            .arg(n - 2));
    // A part heading spans the whole row: name, two narrow columns and n weeks.
    has(QStringLiteral("<td class=\"part\" colspan=\"%1\">Activities</td>").arg(n + 3));
    EXPECT_FALSE(html.contains("No schedule has been printed"));
}

// The chart as the report engine reads it: each bar a coloured cell over the columns
// of its weeks, a milestone a diamond in its week.
TEST_F(ScheduleReportTest, TheChartIsReadAsCellsColouredOverTheWeeks)
{
    const ScheduleReport staged = example();
    stage(staged);
    // The report is prepared with three parameters and rendered with a fixed date string, so no
    // real clock is involved.
    const reports::ReportDefinition* definition = reports::findReport("Project Schedule");
    ASSERT_NE(definition, nullptr);
    const reports::RenderedDocument doc =
        reports::prepareReport(*definition, m_t.dir(), {"Acme", "P1", "Billing"})
            .renderDocument("15/03/2026");
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    // The chart is the last block of the document.
    const auto* chart = std::get_if<reports::Table>(&doc.document->blocks.back());
    ASSERT_NE(chart, nullptr);
    // Two heading rows, a row naming each part, one row a phase and one an activity.
    EXPECT_EQ(chart->rowCount(), 2 + 2 + kPhaseCount + kActivityCount);
    EXPECT_EQ(chart->headingRows, 2);

    reports::TableRow scratch;
    int checked = 0;
    for (int i = 0; i < chart->rowCount(); ++i) {
        // row is given a scratch row that the loop reuses for every index.
        const reports::TableRow& tr = chart->row(i, scratch);
        // Only bar rows have exactly four cells; heading and part rows are skipped.
        if (tr.cells.size() != 4)
            continue;
        QString name;
        for (const reports::TextRun& run : tr.cells[0].runs)
            name += run.text;
        const auto each =
            std::find_if(staged.rows.begin(), staged.rows.end(), [&](const ReportRow& r) {
                // Phases are named plainly and activities with their number in front, as in the
                // HTML.
                return name == r.name || name == QString::number(r.number) + " " + r.name;
            });
        ASSERT_NE(each, staged.rows.end()) << name.toStdString();
        const reports::TableCell& bar = tr.cells[2];
        // Columns: the name, a narrow one, then the weeks.
        EXPECT_EQ(1 + tr.cells[1].colspan, 2 + each->firstPeriod) << name.toStdString();
        EXPECT_EQ(bar.colspan, each->lastPeriod - each->firstPeriod + 1) << name.toStdString();
        EXPECT_EQ(1 + tr.cells[1].colspan + bar.colspan + tr.cells[3].colspan,
                  staged.periods.size() + 3);
        // A milestone cell has no background and holds a single U+25C6 run.
        if (each->milestone) {
            EXPECT_FALSE(bar.background.isValid()) << name.toStdString();
            ASSERT_EQ(bar.runs.size(), 1u);
            EXPECT_EQ(bar.runs[0].text, QString(QChar(0x25C6)));
        } else {
            // Bars are coloured by kind, one colour for phases and another for activities, and
            // hold no text.
            const QColor colour(each->kind == ReportRow::Kind::Phase ? "#1d3f6e" : "#2f6fb5");
            EXPECT_EQ(bar.background, colour) << name.toStdString();
            EXPECT_TRUE(bar.runs.empty()) << name.toStdString();
        }
        EXPECT_FALSE(tr.cells[1].background.isValid());
        EXPECT_FALSE(tr.cells[3].background.isValid());
        ++checked;
    }
    // Every phase and activity row was found and checked exactly once.
    EXPECT_EQ(checked, kPhaseCount + kActivityCount);
}

TEST_F(ScheduleReportTest, AProjectWithoutAStagedScheduleSaysSo)
{
    // Only P2 is staged, so the P1 report must say nothing was printed and must not leak P2's name
    // or bars.
    stage(example("P2", "Payroll"));
    const reports::RenderResult r = render("P1");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("No schedule has been printed for this project yet."));
    EXPECT_TRUE(r.html.contains("No phases have been scheduled."));
    EXPECT_TRUE(r.html.contains("No activities have been scheduled."));
    EXPECT_FALSE(r.html.contains("Payroll"));
    EXPECT_FALSE(r.html.contains("class=\"phase\""));
}

} // namespace
