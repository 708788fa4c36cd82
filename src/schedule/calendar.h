#pragma once

#include <QDate>
#include <QList>

#include <vector>

// Working-day arithmetic of the schedule: Saturdays, Sundays and the holidays of the
// organisation's calendar are not worked. Dates are whole days; a date's position is
// its Julian day number, so ranges of any length stay in 64-bit arithmetic.
namespace schedule {

// The holidays of the calendar, held sorted once per calculation so that testing a
// day or counting the holidays of a range never goes back to the database.
class Holidays
{
public:
    Holidays() = default;
    explicit Holidays(const QList<QDate>& dates);

    bool contains(const QDate& date) const;
    // How many holidays lie in [first, last]; 0 when last is before first.
    qint64 countIn(const QDate& first, const QDate& last) const;
    bool isEmpty() const { return m_days.empty(); }
    qsizetype size() const { return qsizetype(m_days.size()); }

private:
    std::vector<qint64> m_days; // Julian day numbers, ascending, no repeats
};

bool isWeekend(const QDate& date);

// A Saturday becomes the following Monday, a Sunday the following Monday; any other
// day is unchanged.
QDate moveOffWeekend(const QDate& date);

// While the date is a holiday it moves one day later. The day it lands on is not
// tested for a weekend.
QDate moveOffHolidays(const QDate& date, const Holidays& holidays);

// Walks the days from `start` to `end`, `end` growing as it goes, and adds a day to
// `end` for every Saturday or Sunday met. An end before the start is returned as is.
QDate extendOverWeekends(const QDate& start, const QDate& end);

// The same for holidays: each holiday met in [start, end] adds a day to `end`; the
// days added are not tested for weekends, so a holiday that falls on a weekend day
// inside the range adds a second day.
QDate extendOverHolidays(const QDate& start, const QDate& end, const Holidays& holidays);

// The first and last day of a piece of work. Work of no days is a milestone: it starts
// and ends on the same day, and what follows it starts that day too.
struct Span
{
    QDate start;
    QDate end;
    bool milestone = false;
    bool operator==(const Span&) const = default;

    // The first day of the work that follows this one.
    QDate next() const { return milestone ? start : end.addDays(1); }
};

// The end of work that starts on `start` (taken as it is) and lasts `days`:
// start + days - 1, extended over weekends and then over holidays; the start itself
// for work of no days (a milestone).
QDate endOf(const QDate& start, qint64 days, const Holidays& holidays);

// Lays out work of `days` working days from `start`: the start is moved off a
// weekend, then off holidays; the end follows from endOf().
Span layOut(const QDate& start, qint64 days, const Holidays& holidays);

} // namespace schedule
