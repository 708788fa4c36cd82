/*
 * Maps dates onto a chart's time axis. A scale of weeks, months or years, taken in steps, counts
 * whole periods from a fixed origin, so ordinal gives a date's period number and startOf turns a
 * number back into its first day. periodIndex, periodCount and periodStarts measure a span in
 * those periods, and chooseScale picks the finest scale whose count fits a limit. axisTicks labels
 * every period start inside a range and shows the year only where it changes.
 */
#include "schedule/timescale.h"

#include <QLocale>

#include <limits>

namespace schedule {
namespace {

using Unit = TimeScale::Unit;

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds down rather than toward zero: floorDiv(-3, 7) is -1 where -3 / 7 is 0, so days before
    // the origin fall in the right period.
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A whole number of the period holding `day`, counted across the calendar. Julian day
// 0 is a Monday, so whole weeks of Julian days start on Mondays.
qint64 ordinal(const TimeScale& scale, const QDate& day)
{
    switch (scale.unit) {
    case Unit::Week:
        // With a step of 2, Julian days 0 to 13 are ordinal 0 and days 14 to 27 are ordinal 1.
        return floorDiv(day.toJulianDay(), 7 * qint64(scale.step));
    case Unit::Month:
        // Months are counted from January of year 0: March 2024 is 2024*12 + 2 = 24290 before the
        // division by the step.
        return floorDiv(qint64(day.year()) * 12 + day.month() - 1, scale.step);
    case Unit::Year:
        // With a step of 5, floorDiv(2024, 5) is 404, a period that starts in 2020.
        return floorDiv(day.year(), scale.step);
    }
    return 0;
}

// The calendar has no year 0: a period of years that would start there starts in 1.
QDate firstOfYear(qint64 year, int month = 1)
{
    return QDate(int(year > 0 ? year : 1), month, 1);
}

QDate startOf(const TimeScale& scale, qint64 ordinal)
{
    switch (scale.unit) {
    case Unit::Week:
        return QDate::fromJulianDay(ordinal * 7 * scale.step);
    case Unit::Month: {
        // The reverse of the month ordinal: ordinal 8096 with a step of 3 is month 24288, which is
        // year 2024 with month number 1, so 1 January 2024.
        const qint64 month = ordinal * scale.step;
        const qint64 year = floorDiv(month, 12);
        return firstOfYear(year, int(month - year * 12 + 1));
    }
    case Unit::Year:
        return firstOfYear(ordinal * scale.step);
    }
    return {};
}

} // namespace

QDate periodStart(const TimeScale& scale, const QDate& day)
{
    // An invalid day has no period.
    return day.isValid() ? startOf(scale, ordinal(scale, day)) : QDate();
}

qint64 periodIndex(const TimeScale& scale, const QDate& first, const QDate& day)
{
    // Negative when the day falls in a period before first's.
    return ordinal(scale, day) - ordinal(scale, first);
}

qint64 periodCount(const TimeScale& scale, const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;
    // Counts every period touched, both ends included: weeks 3 to 5 give 3.
    return periodIndex(scale, first, last) + 1;
}

QList<QDate> periodStarts(const TimeScale& scale, const QDate& first, const QDate& last)
{
    QList<QDate> starts;
    const qint64 count = periodCount(scale, first, last);
    const qint64 from = ordinal(scale, first);
    starts.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        starts << startOf(scale, from + i);
    return starts;
}

TimeScale chooseScale(const QDate& first, const QDate& last, int maxPeriods)
{
    // A maxPeriods below 1 is treated as 1.
    const qint64 most = std::max(1, maxPeriods);
    // From finest to coarsest: weekly, monthly, then quarterly; the first one that fits is kept.
    for (const TimeScale s :
         {TimeScale{Unit::Week, 1}, TimeScale{Unit::Month, 1}, TimeScale{Unit::Month, 3}})
        if (periodCount(s, first, last) <= most)
            return s;
    // Years in steps of 1, 2, 5, 10, 20, 50 ...: a schedule of any length gets a
    // handful of periods.
    for (qint64 decade = 1; decade <= std::numeric_limits<int>::max() / 10; decade *= 10)
        for (const qint64 factor : {1, 2, 5}) {
            // decade stops growing before ten times it would pass int's range, so every step fits
            // an int.
            const TimeScale s{Unit::Year, int(decade * factor)};
            if (periodCount(s, first, last) <= most)
                return s;
        }
    // When no step fits, the largest int step is returned.
    return {Unit::Year, std::numeric_limits<int>::max()};
}

QString tickLabel(const TimeScale& scale, const QDate& day, bool withYear)
{
    // Month names follow the system locale.
    const QLocale locale = QLocale::system();
    switch (scale.unit) {
    case Unit::Week:
        return locale.toString(day,
                               withYear ? QStringLiteral("d MMM yyyy") : QStringLiteral("d MMM"));
    case Unit::Month:
        return locale.toString(day, withYear ? QStringLiteral("MMM yyyy") : QStringLiteral("MMM"));
    case Unit::Year:
        return QString::number(day.year());
    }
    return {};
}

QList<Tick> axisTicks(const TimeScale& scale, const QDate& first, const QDate& last)
{
    QList<Tick> ticks;
    if (!first.isValid() || !last.isValid() || last < first)
        return ticks;
    qint64 n = ordinal(scale, first);
    // Ticks begin at the first period start on or after first.
    if (startOf(scale, n) < first)
        ++n;
    for (QDate day = startOf(scale, n); day.isValid() && day <= last; day = startOf(scale, ++n)) {
        if (!ticks.isEmpty() && day <= ticks.last().day)
            continue; // periods before year 1 all start there
        // The first tick, and every tick in a new year, carries the year.
        const bool withYear = ticks.isEmpty() || ticks.last().day.year() != day.year();
        ticks << Tick{day, tickLabel(scale, day, withYear)};
    }
    return ticks;
}

} // namespace schedule
