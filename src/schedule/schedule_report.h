#pragma once

#include "schedule/finish_range.h"
#include "schedule/schedule.h"
#include "schedule/timescale.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the printed schedule shows: the project, its ends at P50, P80 and P90, its
// phases and activities, and the chart drawn as a grid of calendar periods, each bar given by the
// periods it covers.
namespace schedule {

// The chart of the report has at most this many period columns; a scale of years
// gets at most the second number, so that a year's four digits fit its column.
constexpr int kReportPeriods = 26;
constexpr int kReportYearPeriods = 12;

struct ReportProject
{
    QString id;
    QString name;
    QDate start;
    qint64 analysts = 0;
    qint64 programmers = 0;
};

struct ReportRow
{
    enum class Kind
    {
        Phase,
        Activity
    };
    Kind kind = Kind::Phase;
    int number = 0; // from 1, as the lists number them
    QString name;
    std::optional<double> effort; // phases only, in person-days
    qint64 duration = 0;
    QDate start;
    QDate end;
    QString predecessor;
    QString resources;
    bool milestone = false;
    // The first and last column of the chart the bar covers, from 0; -1 for a row
    // without dates.
    qint64 firstPeriod = -1;
    qint64 lastPeriod = -1;
};

// A column of the chart: its text, and the text of the heading above it that spans
// the columns of one month (weeks) or one year (months and quarters).
struct ReportPeriod
{
    QString label;
    QString group;
    bool operator==(const ReportPeriod&) const = default;
};

struct ScheduleReport
{
    ReportProject project;
    double totalEffort = 0;
    // The ends at P50, P80 and P90 as the screen shows them.
    FinishRange finish;
    TimeScale scale;
    QList<ReportRow> rows; // the phases, then the activities
    QList<ReportPeriod> periods;
};

// The report of a schedule: the phases with their efforts, durations and spans, the
// ends at P50, P80 and P90 (finishRange), the activities of the detailed schedule, and
// the chart's columns, the finest scale of at most kReportPeriods columns that covers
// every phase and activity.
ScheduleReport scheduleReport(const ReportProject& project, const Efforts& efforts,
                              const Durations& days, const Spans& phases,
                              const QList<DetailedRow>& activities, const FinishRange& finish);

// The chart's scale for the days from `first` to `last`.
TimeScale reportScale(const QDate& first, const QDate& last);

// What one column of the chart stands for, as the report says it: "a week, from
// Monday", "a month", "a quarter", "a year" or "5 years".
QString periodName(const TimeScale& scale);

} // namespace schedule
