#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The calendar steps of a schedule's time axis, shared by the chart on the screen and
// the chart of the printed report: weeks from Monday, months, quarters, or a number of
// years for schedules that run for decades.
namespace schedule {

struct TimeScale
{
    enum class Unit
    {
        Week,
        Month,
        Year
    };
    Unit unit = Unit::Week;
    int step = 1; // units a period: 3 months make a quarter
    bool operator==(const TimeScale&) const = default;
};

// The first day of the period of `scale` that holds `day`: its Monday for weeks; the
// first of the month for months, of January, April, July or October for quarters;
// the first of January of a year that is a multiple of the step for years.
QDate periodStart(const TimeScale& scale, const QDate& day);

// The position of the period holding `day` among the periods of `scale`, counted
// from the one holding `first`: 0 for that one, negative before it.
qint64 periodIndex(const TimeScale& scale, const QDate& first, const QDate& day);

// How many periods the days from `first` to `last` touch; 0 when there is no such day.
qint64 periodCount(const TimeScale& scale, const QDate& first, const QDate& last);

// The first days of those periods, in order.
QList<QDate> periodStarts(const TimeScale& scale, const QDate& first, const QDate& last);

// The finest of a week, a month, a quarter and 1, 2, 5, 10, 20, 50 ... years whose
// periods over the days from `first` to `last` number at most `maxPeriods` (taken
// as at least 1). A week for an invalid range.
TimeScale chooseScale(const QDate& first, const QDate& last, int maxPeriods);

// A tick of the axis: the first day of a period and its text.
struct Tick
{
    QDate day;
    QString label;
    bool operator==(const Tick&) const = default;
};

// The text of a tick on `day`, with the system's month names: "16 Mar" for weeks,
// "Apr" for months and quarters, "2026" for years; weeks and months followed by the
// year when `withYear` is set.
QString tickLabel(const TimeScale& scale, const QDate& day, bool withYear);

// The ticks of the axis from `first` to `last`: one at each period start on or after
// `first`. The first tick and every tick that starts another year than the one
// before it carry the year, so that no date on the axis is ambiguous.
QList<Tick> axisTicks(const TimeScale& scale, const QDate& first, const QDate& last);

} // namespace schedule
