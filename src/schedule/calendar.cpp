#include "schedule/calendar.h"

#include <algorithm>

namespace schedule {
namespace {

QDate fromDay(qint64 day)
{
    return QDate::fromJulianDay(day);
}

bool isWeekendDay(qint64 day)
{
    return fromDay(day).dayOfWeek() >= Qt::Saturday;
}

} // namespace

Holidays::Holidays(const QList<QDate>& dates)
{
    m_days.reserve(size_t(dates.size()));
    for (const QDate& d : dates)
        if (d.isValid())
            m_days.push_back(d.toJulianDay());
    std::sort(m_days.begin(), m_days.end());
    m_days.erase(std::unique(m_days.begin(), m_days.end()), m_days.end());
}

bool Holidays::contains(const QDate& date) const
{
    return date.isValid() && std::binary_search(m_days.begin(), m_days.end(), date.toJulianDay());
}

qint64 Holidays::countIn(const QDate& first, const QDate& last) const
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;
    const auto from = std::lower_bound(m_days.begin(), m_days.end(), first.toJulianDay());
    const auto to = std::upper_bound(from, m_days.end(), last.toJulianDay());
    return to - from;
}

bool isWeekend(const QDate& date)
{
    return date.dayOfWeek() >= Qt::Saturday;
}

QDate moveOffWeekend(const QDate& date)
{
    switch (date.dayOfWeek()) {
    case Qt::Saturday:
        return date.addDays(2);
    case Qt::Sunday:
        return date.addDays(1);
    default:
        return date;
    }
}

QDate moveOffHolidays(const QDate& date, const Holidays& holidays)
{
    QDate d = date;
    while (holidays.contains(d))
        d = d.addDays(1);
    return d;
}

// The walk ends on the first day x at or after start - 1 for which x = end + (weekend
// days in [start, x]): the working day that is the (end - start + 1)-th from the
// start. Whole weeks are skipped at once, so a long phase costs no more than a short
// one.
QDate extendOverWeekends(const QDate& start, const QDate& end)
{
    const qint64 s = start.toJulianDay();
    const qint64 e = end.toJulianDay();
    const qint64 workingDays = e - s + 1;
    if (workingDays <= 0)
        return end;
    qint64 day = s;
    while (isWeekendDay(day))
        ++day;
    const qint64 rest = workingDays - 1;
    day += 7 * (rest / 5);
    for (qint64 left = rest % 5; left > 0;) {
        ++day;
        if (!isWeekendDay(day))
            --left;
    }
    return fromDay(day);
}

// The same fixed point with holidays: x = end + (holidays in [start, x]). Each round
// takes in the holidays the last extension reached, so the rounds are at most one
// more than the holidays inside the range.
QDate extendOverHolidays(const QDate& start, const QDate& end, const Holidays& holidays)
{
    if (end < start)
        return end;
    QDate x = end;
    for (;;) {
        const QDate next = end.addDays(holidays.countIn(start, x));
        if (next == x)
            return x;
        x = next;
    }
}

QDate endOf(const QDate& start, qint64 days, const Holidays& holidays)
{
    if (days <= 0)
        return start;
    const QDate end = extendOverWeekends(start, start.addDays(days - 1));
    return extendOverHolidays(start, end, holidays);
}

Span layOut(const QDate& start, qint64 days, const Holidays& holidays)
{
    const QDate s = moveOffHolidays(moveOffWeekend(start), holidays);
    return {s, endOf(s, days, holidays), days <= 0};
}

} // namespace schedule
