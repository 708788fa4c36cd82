// The Gantt chart, read through what it says it draws: its rows, axis, today and
// milestones.
#include "schedule/gantt_chart.h"

#include "support/test_context.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using schedule::GanttChart;
using schedule::Span;
using schedule::Tick;
using schedule::TimeScale;
using Unit = TimeScale::Unit;

// Parses an ISO "yyyy-MM-dd" literal; a malformed literal gives an invalid QDate, so a typo in a
// case shows up as a failed comparison rather than a crash.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Expected labels use the system locale's short month name, because the chart builds them the same
// way; the tests do not assume English.
QString mon(int month)
{
    return QLocale::system().monthName(month, QLocale::ShortFormat);
}

// Three rows; the second name is the longest, so the label column and the size hint are sized by
// it.
const QStringList kNames{"Project Kick Off", "Integration & System Testing", "Sign-off"};

class GanttChartTest : public ::testing::Test
{
protected:
    // A fixed width makes the axis deterministic, since whether weekly ticks fit depends on the
    // pixels available.
    GanttChartTest() { m_chart.resize(1200, 300); }

    // Lays out one row per name: the first a span of one day on `first`, the second from `first`
    // to `last`, and the third on `last` with the extra `true`, which is the only row the
    // milestone test expects to be a milestone. Together they make the axis run from `first` to
    // `last`.
    void show(const char* first, const char* last)
    {
        m_chart.setSchedule(
            kNames,
            {Span{d(first), d(first)}, Span{d(first), d(last)}, Span{d(last), d(last), true}}, {});
    }

    // gtest builds a new fixture for every test, so each test starts from an empty chart of the
    // size set above.
    GanttChart m_chart;
};

// Each row is named in full, left of the bars, and the chart asks for room for the
// longest name.
TEST_F(GanttChartTest, RowsAreLabelledWithTheirWholeNames)
{
    show("2026-03-13", "2026-04-20");
    ASSERT_EQ(m_chart.rowCount(), 3);
    const QFontMetricsF metrics(m_chart.font());
    qreal longest = 0;
    for (int row = 0; row < kNames.size(); ++row) {
        EXPECT_EQ(m_chart.rowLabel(row), kNames[row]);
        const QRectF label = m_chart.labelRect(row);
        // The label must hold the whole text and end before its bar begins, so names are never
        // clipped or overlapped by bars.
        EXPECT_GE(label.width(), metrics.horizontalAdvance(kNames[row])) << row;
        EXPECT_LE(label.right(), m_chart.barRect(row).left()) << row;
        longest = std::max(longest, metrics.horizontalAdvance(kNames[row]));
    }
    // The hint must exceed the longest name by more than 100 px, so room for the bars is kept
    // beside the labels.
    const int wanted = m_chart.minimumSizeHint().width();
    EXPECT_GT(wanted, longest + 100);
    // The tooltip opens with the first row's name followed by ": ".
    EXPECT_TRUE(m_chart.toolTip().startsWith("Project Kick Off: "))
        << m_chart.toolTip().toStdString();

    // Shorter names free the room again.
    m_chart.setSchedule({"A"}, {Span{d("2026-03-13"), d("2026-03-20")}}, {});
    // With only "A" left, the hint must drop by more than half the old longest name, proving it
    // follows the current names rather than keeping the widest seen.
    EXPECT_LT(m_chart.minimumSizeHint().width(), wanted - longest / 2);
}

// The axis is marked in weeks while a tick every week fits the width, else in months
// (years for decades); the first tick and each new year carry the year.
TEST_F(GanttChartTest, TheAxisIsMarkedInWeeksOrMonthsAsTheSpanAllows)
{
    // Worked cases: 13 March to 6 April ticks on Mondays from the 16th, and only the first tick
    // names the year. 16 December to 12 January names 2026 on the first tick and 2027 on 4
    // January. 13 November to 20 May is too long for weekly ticks, so it ticks on the first of
    // each month, and January carries the new year.
    const struct
    {
        const char* first;
        const char* last;
        TimeScale scale;
        QList<Tick> start; // the first ticks
    } cases[] = {
        {"2026-03-13",
         "2026-04-06",
         {Unit::Week, 1},
         {{d("2026-03-16"), "16 " + mon(3) + " 2026"}, {d("2026-03-23"), "23 " + mon(3)}}},
        {"2026-12-16",
         "2027-01-12",
         {Unit::Week, 1},
         {{d("2026-12-21"), "21 " + mon(12) + " 2026"},
          {d("2026-12-28"), "28 " + mon(12)},
          {d("2027-01-04"), "4 " + mon(1) + " 2027"}}},
        {"2026-11-13",
         "2027-05-20",
         {Unit::Month, 1},
         {{d("2026-12-01"), mon(12) + " 2026"},
          {d("2027-01-01"), mon(1) + " 2027"},
          {d("2027-02-01"), mon(2)}}},
    };
    for (const auto& c : cases) {
        show(c.first, c.last);
        EXPECT_EQ(m_chart.scale(), c.scale) << c.first;
        const QList<Tick> ticks = m_chart.ticks();
        // Only the leading ticks are compared; later ticks may vary, but every tick must lie
        // inside the span of days shown.
        ASSERT_GE(ticks.size(), c.start.size()) << c.first;
        EXPECT_EQ(ticks.mid(0, c.start.size()), c.start) << c.first;
        for (const Tick& t : ticks) {
            EXPECT_GE(t.day, d(c.first));
            EXPECT_LE(t.day, d(c.last));
        }
    }
    // The same months in a narrower chart: fewer ticks, never crowded.
    show("2026-11-13", "2027-05-20");
    const qsizetype wide = m_chart.ticks().size();
    // Resizing alone must recompute the ticks, with no new schedule; the width is an input to the
    // tick choice.
    m_chart.resize(450, 300);
    EXPECT_LT(m_chart.ticks().size(), wide);
    const QList<Tick> ticks = m_chart.ticks();
    const QFontMetricsF metrics(m_chart.font());
    // Consecutive ticks must be further apart than the earlier tick's label is wide, so no two
    // labels overlap.
    for (qsizetype i = 1; i < ticks.size(); ++i)
        EXPECT_GT(m_chart.dayRect(ticks[i].day).left() - m_chart.dayRect(ticks[i - 1].day).left(),
                  metrics.horizontalAdvance(ticks[i - 1].label))
            << ticks[i - 1].label.toStdString();
}

TEST_F(GanttChartTest, ALineMarksTodayWhenItFallsOnTheAxis)
{
    show("2026-03-13", "2026-04-20");
    // todayX is an optional that stays empty until a today is set.
    EXPECT_FALSE(m_chart.todayX()) << "no today given";
    // Boundary cases: both ends of the axis are inclusive, while the day before `first` and the
    // day after `last` give no line.
    const struct
    {
        const char* today;
        bool shown;
    } cases[] = {
        {"2026-03-12", false}, {"2026-03-13", true},  {"2026-03-30", true},
        {"2026-04-20", true},  {"2026-04-21", false},
    };
    for (const auto& c : cases) {
        m_chart.setToday(d(c.today));
        const auto x = m_chart.todayX();
        ASSERT_EQ(x.has_value(), c.shown) << c.today;
        if (x) {
            // The line's x must fall inside the rectangle of that very day.
            const QRectF day = m_chart.dayRect(d(c.today));
            EXPECT_GE(*x, day.left()) << c.today;
            EXPECT_LE(*x, day.right()) << c.today;
        }
    }
}

TEST_F(GanttChartTest, WorkOfNoDaysIsAMilestone)
{
    show("2026-03-13", "2026-04-20");
    EXPECT_FALSE(m_chart.isMilestone(0));
    EXPECT_FALSE(m_chart.isMilestone(1));
    EXPECT_TRUE(m_chart.isMilestone(2));
    // An index past the last row answers false rather than failing.
    EXPECT_FALSE(m_chart.isMilestone(3));
    // A milestone is drawn on its day, the last of the axis.
    EXPECT_GE(m_chart.barRect(2).left(), m_chart.dayRect(d("2026-04-20")).left());
    EXPECT_TRUE(m_chart.toolTip().contains("Sign-off: ")) << m_chart.toolTip().toStdString();
    EXPECT_TRUE(m_chart.toolTip().contains("(milestone)"));
}

TEST_F(GanttChartTest, AnEmptyChartSaysWhy)
{
    EXPECT_EQ(m_chart.emptyText(), "No activities scheduled yet");
    EXPECT_EQ(m_chart.toolTip(), "No activities scheduled yet");
    show("2026-03-13", "2026-04-20");
    EXPECT_TRUE(m_chart.emptyText().isEmpty());
    // Rows without dates draw nothing either.
    m_chart.setSchedule({"Later"}, {Span{}}, {});
    EXPECT_EQ(m_chart.emptyText(), "No activities scheduled yet");
    EXPECT_TRUE(m_chart.barRect(0).isEmpty());
    // clear drops the rows and the axis ticks, returning to the empty text.
    m_chart.clear();
    EXPECT_EQ(m_chart.rowCount(), 0);
    EXPECT_EQ(m_chart.emptyText(), "No activities scheduled yet");
    EXPECT_TRUE(m_chart.ticks().isEmpty());
}

} // namespace
