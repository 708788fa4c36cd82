// The working-day calendar: moving off weekends and holidays, extending over them and
// laying out a piece of work, across month ends, year ends and 29 February.
#include "schedule/calendar.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using schedule::Holidays;
using schedule::Span;

QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

Holidays holidays(std::initializer_list<const char*> dates)
{
    QList<QDate> list;
    for (const char* s : dates)
        list << d(s);
    return Holidays(list);
}

TEST(Calendar, MovesOffAWeekendToTheFollowingMonday)
{
    const struct
    {
        const char* date;
        const char* moved;
    } cases[] = {
        {"2026-03-13", "2026-03-13"}, // Friday stays
        {"2026-03-14", "2026-03-16"}, // Saturday
        {"2026-03-15", "2026-03-16"}, // Sunday
        {"2026-02-28", "2026-03-02"}, // Saturday at a month end
        {"2022-12-31", "2023-01-02"}, // Saturday at a year end
        {"2026-01-04", "2026-01-05"}, // Sunday after New Year
    };
    for (const auto& c : cases)
        EXPECT_EQ(schedule::moveOffWeekend(d(c.date)), d(c.moved)) << c.date;
}

TEST(Calendar, MovesOffHolidaysWithoutLookingAtTheWeekend)
{
    const Holidays h = holidays({"2026-03-13", "2026-12-31", "2027-01-01", "2028-02-29"});
    const struct
    {
        const char* date;
        const char* moved;
    } cases[] = {
        {"2026-03-12", "2026-03-12"}, // no holiday
        {"2026-03-13", "2026-03-14"}, // Friday holiday: lands on the Saturday
        {"2026-12-31", "2027-01-02"}, // two holidays over the year end
        {"2028-02-29", "2028-03-01"}, // leap day
    };
    for (const auto& c : cases)
        EXPECT_EQ(schedule::moveOffHolidays(d(c.date), h), d(c.moved)) << c.date;
}

TEST(Calendar, LaysOutWorkOverWeekendsAndHolidays)
{
    const struct
    {
        const char* name;
        const char* start;
        qint64 days;
        Holidays hols;
        const char* from;
        const char* to;
    } cases[] = {
        {"Friday, 3 days", "2026-03-13", 3, {}, "2026-03-13", "2026-03-17"},
        {"Saturday start moves to Monday", "2026-03-14", 3, {}, "2026-03-16", "2026-03-18"},
        {"holiday on the start day", "2026-03-16", 2, holidays({"2026-03-16"}), "2026-03-17",
         "2026-03-18"},
        {"holiday inside", "2026-03-16", 3, holidays({"2026-03-17"}), "2026-03-16", "2026-03-19"},
        {"holiday on the Monday after a weekend", "2026-03-14", 1, holidays({"2026-03-16"}),
         "2026-03-17", "2026-03-17"},
        // A Friday holiday pushes the start to the Saturday, which is kept; its one
        // day then ends on the Monday.
        {"start moved off a holiday onto Saturday", "2026-03-13", 1, holidays({"2026-03-13"}),
         "2026-03-14", "2026-03-16"},
        // A holiday on a weekend day inside the range adds a day besides the weekend.
        {"holiday on a Saturday inside", "2026-03-02", 10, holidays({"2026-03-07"}), "2026-03-02",
         "2026-03-14"},
        {"holiday on a Sunday outside", "2026-03-02", 5, holidays({"2026-03-08"}), "2026-03-02",
         "2026-03-06"},
        {"month end", "2026-04-30", 3, {}, "2026-04-30", "2026-05-04"},
        {"year end", "2025-12-31", 3, {}, "2025-12-31", "2026-01-02"},
        // Days added for holidays are not tested for weekends.
        {"year end with New Year off", "2025-12-31", 3, holidays({"2026-01-01"}), "2025-12-31",
         "2026-01-03"},
        {"31 December a holiday", "2026-12-31", 2, holidays({"2026-12-31"}), "2027-01-01",
         "2027-01-04"},
        {"across 29 February", "2028-02-28", 3, {}, "2028-02-28", "2028-03-01"},
        {"29 February a holiday", "2028-02-28", 3, holidays({"2028-02-29"}), "2028-02-28",
         "2028-03-02"},
        {"start on 29 February", "2024-02-29", 2, {}, "2024-02-29", "2024-03-01"},
        // Work of no days is a milestone on its day, never ending before it starts.
        {"no days is a milestone", "2026-03-16", 0, {}, "2026-03-16", "2026-03-16"},
        {"no days from a Saturday", "2026-03-14", 0, {}, "2026-03-16", "2026-03-16"},
        {"1,000 days: 200 working weeks", "2026-01-05", 1000, {}, "2026-01-05", "2029-11-02"},
    };
    for (const auto& c : cases) {
        const Span s = schedule::layOut(d(c.start), c.days, c.hols);
        EXPECT_EQ(s.start, d(c.from)) << c.name;
        EXPECT_EQ(s.end, d(c.to)) << c.name;
        EXPECT_EQ(s.milestone, c.days == 0) << c.name;
        // What follows starts the day after, or on a milestone's own day.
        EXPECT_EQ(s.next(), c.days == 0 ? s.start : s.end.addDays(1)) << c.name;
        EXPECT_LE(s.start, s.end) << c.name;
    }
}

// The rules walk day by day; the calendar takes shortcuts. Both must agree.
QDate walkWeekends(QDate s, QDate e)
{
    for (QDate x = s; x <= e; x = x.addDays(1))
        if (x.dayOfWeek() >= 6)
            e = e.addDays(1);
    return e;
}

QDate walkHolidays(QDate s, QDate e, const QSet<QDate>& hols)
{
    for (QDate x = s; x <= e; x = x.addDays(1))
        if (hols.contains(x))
            e = e.addDays(1);
    return e;
}

TEST(Calendar, AgreesWithTheDayByDayWalk)
{
    const QList<QDate> list{d("2026-02-27"), d("2026-03-01"), d("2026-03-02"), d("2026-03-03"),
                            d("2026-03-07"), d("2026-03-20"), d("2026-03-21"), d("2026-04-01")};
    const Holidays h(list);
    const QSet<QDate> set(list.begin(), list.end());
    for (QDate start = d("2026-02-21"); start <= d("2026-03-10"); start = start.addDays(1))
        for (qint64 days = -2; days <= 40; ++days) {
            const QDate end = start.addDays(days - 1);
            const QDate weekends = walkWeekends(start, end);
            ASSERT_EQ(schedule::extendOverWeekends(start, end), weekends)
                << start.toString(Qt::ISODate).toStdString() << " " << days;
            ASSERT_EQ(schedule::extendOverHolidays(start, weekends, h),
                      walkHolidays(start, weekends, set))
                << start.toString(Qt::ISODate).toStdString() << " " << days;
        }
}

TEST(Calendar, CountsHolidaysOnceEachInARange)
{
    const Holidays h = holidays({"2026-03-03", "2026-03-03", "2026-03-05", "", "2026-03-10"});
    EXPECT_EQ(h.size(), 3);
    EXPECT_EQ(h.countIn(d("2026-03-03"), d("2026-03-10")), 3);
    EXPECT_EQ(h.countIn(d("2026-03-04"), d("2026-03-09")), 1);
    EXPECT_EQ(h.countIn(d("2026-03-10"), d("2026-03-03")), 0);
    EXPECT_TRUE(h.contains(d("2026-03-05")));
    EXPECT_FALSE(h.contains(d("2026-03-04")));
}

} // namespace
