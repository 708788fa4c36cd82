#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// A day's timesheet: periods of work, each on a project's module and component, a
// phase and a task, from one time of day to a later one.
namespace timesheet {

// The length of a period in hours: the whole minutes between the two times of day
// (seconds do not count) divided by 60, rounded to 2 decimals. Negative when `to`
// is earlier.
double duration(const QTime& from, const QTime& to);

// The Duration cell of a period: its length as a plain number ("3", "0.75", "0.17").
QString durationText(const QTime& from, const QTime& to);

// "Total Time": the Duration cells added in single precision and shown as a single
// (7 significant digits), so twelve periods of 5 minutes (0.08 each) show
// "0.9599999".
QString totalText(const QList<QString>& durationCells);

// The frozen date a new database starts with: 365 days before today (not one
// calendar year: across a 29 February the two differ).
QDate defaultFrozenDate(const QDate& today);

// The frozen date as the screen shows it, "dd-MMM-yyyy" in the C locale.
QString frozenText(const QDate& frozen);

// Days up to and including the frozen date cannot be changed; with no frozen date
// every day can.
bool isFrozen(const QDate& day, const QDate& frozen);

// A period as the list shows it: its times as "HH:mm".
struct Period
{
    QString from;
    QString to;
};

// The overlap check over the list in its order (which is the order of the start
// times): each i (from 1) whose period ends after period i + 1 begins, compared as
// "HH:mm" texts; a period ending at the minute the next begins does not overlap.
QList<int> overlaps(const QList<Period>& periods);

// "Times are overlapping in rows :1 and 2".
QString overlapMessage(int row);

} // namespace timesheet
