// The steps of the schedule's time axis: periods, the scale chosen for a span, ticks.
#include "schedule/timescale.h"

#include "support/test_context.h"

#include <QLocale>

#include <gtest/gtest.h>

// Readable scales and ticks in failures.
namespace schedule {
inline void PrintTo(const TimeScale& s, std::ostream* out)
{
    const char* units[] = {"week", "month", "year"};
    *out << s.step << " " << units[int(s.unit)];
}
inline void PrintTo(const Tick& t, std::ostream* out)
{
    *out << t.day.toString(Qt::ISODate).toStdString() << " \"" << t.label.toStdString() << '"';
}
} // namespace schedule

namespace {

using schedule::Tick;
using schedule::TimeScale;
using Unit = TimeScale::Unit;

QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The system's short name of a month, as the axis writes it.
QString mon(int month)
{
    return QLocale::system().monthName(month, QLocale::ShortFormat);
}

const TimeScale kWeek{Unit::Week, 1};
const TimeScale kMonth{Unit::Month, 1};
const TimeScale kQuarter{Unit::Month, 3};

TEST(TimeScale, APeriodStartsOnItsMondayMonthQuarterOrRoundYear)
{
    const struct
    {
        TimeScale scale;
        const char* day;
        const char* start;
    } cases[] = {
        {kWeek, "2026-03-13", "2026-03-09"}, // a Friday
        {kWeek, "2026-03-16", "2026-03-16"}, // a Monday
        {kWeek, "2026-03-15", "2026-03-09"}, // a Sunday ends the week
        {kWeek, "2027-01-01", "2026-12-28"}, // across the new year
        {kMonth, "2026-03-31", "2026-03-01"},
        {kQuarter, "2026-05-20", "2026-04-01"},
        {kQuarter, "2026-12-31", "2026-10-01"},
        {{Unit::Year, 1}, "2026-07-04", "2026-01-01"},
        {{Unit::Year, 5}, "2027-03-01", "2025-01-01"},
        {{Unit::Year, 10}, "2026-03-01", "2020-01-01"},
        // The calendar has no year 0: the first period of thousands of years starts in 1.
        {{Unit::Year, 5000}, "2026-03-01", "0001-01-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schedule::periodStart(c.scale, d(c.day)), d(c.start)) << c.day;
}

TEST(TimeScale, PeriodsAreCountedOverTheDaysTheyTouch)
{
    const struct
    {
        TimeScale scale;
        const char* first;
        const char* last;
        qint64 count;
    } cases[] = {
        {kWeek, "2026-03-13", "2026-03-17", 2}, // Friday to Tuesday
        {kWeek, "2026-03-16", "2026-03-22", 1}, // Monday to Sunday
        {kWeek, "2026-03-16", "2026-03-16", 1},
        {kWeek, "2026-03-17", "2026-03-16", 0}, // ends before it starts
        {kMonth, "2026-01-31", "2026-02-01", 2},
        {kMonth, "2026-12-01", "2027-01-31", 2},
        {kQuarter, "2026-03-31", "2026-04-01", 2},
        {kQuarter, "2026-01-01", "2026-12-31", 4},
        {{Unit::Year, 5}, "2024-12-31", "2025-01-01", 2},
        {{Unit::Year, 5}, "2025-01-01", "2029-12-31", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(schedule::periodCount(c.scale, d(c.first), d(c.last)), c.count)
            << c.first << " to " << c.last;
        EXPECT_EQ(schedule::periodStarts(c.scale, d(c.first), d(c.last)).size(), c.count);
    }
    EXPECT_EQ(schedule::periodCount(kWeek, QDate(), d("2026-03-16")), 0);
    EXPECT_EQ(schedule::periodStarts(kWeek, d("2026-03-13"), d("2026-03-30")),
              (QList<QDate>{d("2026-03-09"), d("2026-03-16"), d("2026-03-23"), d("2026-03-30")}));
    EXPECT_EQ(schedule::periodIndex(kWeek, d("2026-03-13"), d("2026-03-30")), 3);
    EXPECT_EQ(schedule::periodIndex(kWeek, d("2026-03-13"), d("2026-03-08")), -1);
}

// The finest scale whose periods number no more than asked: weeks, then months,
// quarters and years in steps of 1, 2, 5, 10 ...
TEST(TimeScale, TheFinestScaleThatFitsIsChosen)
{
    const struct
    {
        QDate first;
        QDate last;
        int most;
        TimeScale scale;
    } cases[] = {
        {d("2026-03-13"), d("2026-09-06"), 26, kWeek},  // 26 weeks, Mon 9 Mar to Sun 6 Sep
        {d("2026-03-13"), d("2026-09-07"), 26, kMonth}, // a 27th week
        {d("2026-01-01"), d("2028-02-29"), 26, kMonth}, // 26 months
        {d("2026-01-01"), d("2028-03-01"), 26, kQuarter},
        {d("2026-01-01"), d("2032-06-30"), 26, kQuarter}, // 26 quarters
        {d("2026-01-01"), d("2032-07-01"), 26, {Unit::Year, 1}},
        {d("2026-01-01"), d("2060-01-01"), 26, {Unit::Year, 2}},
        {d("2026-01-01"), d("2160-01-01"), 26, {Unit::Year, 10}},
        {d("2026-03-13"), QDate(27000, 1, 1), 6, {Unit::Year, 5000}},
        {d("2026-03-13"), d("2026-03-14"), 0, kWeek}, // at least one period
        {d("2026-03-13"), d("2026-03-30"), 0, kMonth},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schedule::chooseScale(c.first, c.last, c.most), c.scale)
            << c.first.toString(Qt::ISODate).toStdString() << " to "
            << c.last.toString(Qt::ISODate).toStdString() << " in " << c.most;
    EXPECT_EQ(schedule::chooseScale(QDate(), QDate(), 10), kWeek);
}

// Every tick from the first day on, the year written on the first tick and wherever
// it changes: "Jan 2027", never a bare "Jan 27".
TEST(TimeScale, TicksCarryTheYearWhereItWouldBeAmbiguous)
{
    const struct
    {
        const char* name;
        TimeScale scale;
        const char* first;
        const char* last;
        QList<Tick> ticks;
    } cases[] = {
        {"weeks over the new year",
         kWeek,
         "2026-12-16",
         "2027-01-12",
         {{d("2026-12-21"), "21 " + mon(12) + " 2026"},
          {d("2026-12-28"), "28 " + mon(12)},
          {d("2027-01-04"), "4 " + mon(1) + " 2027"},
          {d("2027-01-11"), "11 " + mon(1)}}},
        {"months from a first of the month",
         kMonth,
         "2026-11-01",
         "2027-02-15",
         {{d("2026-11-01"), mon(11) + " 2026"},
          {d("2026-12-01"), mon(12)},
          {d("2027-01-01"), mon(1) + " 2027"},
          {d("2027-02-01"), mon(2)}}},
        {"quarters",
         kQuarter,
         "2026-02-10",
         "2026-12-31",
         {{d("2026-04-01"), mon(4) + " 2026"},
          {d("2026-07-01"), mon(7)},
          {d("2026-10-01"), mon(10)}}},
        {"years in fives",
         {Unit::Year, 5},
         "2024-06-01",
         "2040-01-01",
         {{d("2025-01-01"), "2025"},
          {d("2030-01-01"), "2030"},
          {d("2035-01-01"), "2035"},
          {d("2040-01-01"), "2040"}}},
        {"no period starts inside", kWeek, "2026-03-17", "2026-03-20", {}},
        {"ends before it starts", kWeek, "2026-03-20", "2026-03-10", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schedule::axisTicks(c.scale, d(c.first), d(c.last)), c.ticks) << c.name;
    // Thousands of years make a handful of ticks.
    EXPECT_EQ(schedule::axisTicks({Unit::Year, 5000}, d("2026-03-13"), QDate(27000, 1, 1)).size(),
              5);
}

} // namespace
