/*
 * Turns a computed schedule into the printed report's rows and chart grid. scheduleReport lists
 * the eight phases, then the activities, and finds the first and last dated day across them. It
 * then picks a scale through reportScale and builds one labelled column per period start. Each
 * dated row gets the column indexes its bar spans. Rows without both dates keep -1 columns, and a
 * schedule with no dated row keeps no periods and a default scale.
 */
#include "schedule/schedule_report.h"

#include "base/numbers.h"

#include <QLocale>

namespace schedule {
namespace {

using Unit = TimeScale::Unit;

ReportPeriod periodOf(const TimeScale& scale, const QDate& start)
{
    // Labels follow the system locale. A week shows its start day under a "MMM yyyy" group, a
    // quarter "Q1" to "Q4" under its year, and a month its narrow name under its year. A year has
    // no group.
    const QLocale locale = QLocale::system();
    switch (scale.unit) {
    case Unit::Week:
        return {QString::number(start.day()), locale.toString(start, QStringLiteral("MMM yyyy"))};
    case Unit::Month:
        if (scale.step == 3)
            return {QStringLiteral("Q%1").arg((start.month() - 1) / 3 + 1),
                    QString::number(start.year())};
        return {locale.standaloneMonthName(start.month(), QLocale::NarrowFormat),
                QString::number(start.year())};
    case Unit::Year:
        return {QString::number(start.year()), QString()};
    }
    return {};
}

// The first and last day any phase or activity takes.
std::pair<QDate, QDate> extent(const QList<ReportRow>& rows)
{
    QDate first, last;
    for (const ReportRow& r : rows) {
        // Rows missing either date are left out of the extent, so they never stretch the chart.
        if (!r.start.isValid() || !r.end.isValid())
            continue;
        if (!first.isValid() || r.start < first)
            first = r.start;
        if (!last.isValid() || r.end > last)
            last = r.end;
    }
    return {first, last};
}

QList<ReportRow> phaseRows(const Efforts& efforts, const Durations& days, const Spans& phases)
{
    QList<ReportRow> rows;
    for (int i = 0; i < kPhaseCount; ++i) {
        const auto n = size_t(i);
        ReportRow r;
        r.kind = ReportRow::Kind::Phase;
        r.number = i + 1;
        r.name = phaseNames()[i];
        // Only phases get an effort, read as its single-precision text shows it (4.1f gives 4.1).
        r.effort = base::singleAsShown(efforts[n]);
        r.duration = days[n];
        r.start = phases[n].start;
        r.end = phases[n].end;
        r.milestone = phases[n].milestone;
        rows << r;
    }
    return rows;
}

ReportRow activityRow(int number, const DetailedRow& a)
{
    ReportRow r;
    r.kind = ReportRow::Kind::Activity;
    r.number = number;
    r.name = a.activity;
    r.duration = a.duration;
    r.start = a.start;
    r.end = a.end;
    r.predecessor = a.predecessor;
    r.resources = a.resources;
    // Work of no days is a milestone, as on the screen's chart.
    r.milestone = a.duration <= 0;
    return r;
}

} // namespace

TimeScale reportScale(const QDate& first, const QDate& last)
{
    const TimeScale scale = chooseScale(first, last, kReportPeriods);
    // When the scale of at most 26 columns comes out in years, the choice is made again with at
    // most 12 columns.
    return scale.unit == Unit::Year ? chooseScale(first, last, kReportYearPeriods) : scale;
}

QString periodName(const TimeScale& scale)
{
    switch (scale.unit) {
    case Unit::Week:
        return QStringLiteral("a week, from Monday");
    case Unit::Month:
        return scale.step == 3 ? QStringLiteral("a quarter") : QStringLiteral("a month");
    case Unit::Year:
        return scale.step == 1 ? QStringLiteral("a year")
                               : QStringLiteral("%1 years").arg(scale.step);
    }
    return {};
}

ScheduleReport scheduleReport(const ReportProject& project, const Efforts& efforts,
                              const Durations& days, const Spans& phases,
                              const QList<DetailedRow>& activities, const FinishRange& finish)
{
    ScheduleReport report;
    report.project = project;
    report.totalEffort = totalEffort(efforts);
    report.finish = finish;
    report.rows = phaseRows(efforts, days, phases);
    for (qsizetype i = 0; i < activities.size(); ++i)
        report.rows << activityRow(int(i + 1), activities[i]);

    const auto [first, last] = extent(report.rows);
    // With no dated row, the report gets no scale or periods, and every row keeps -1 columns.
    if (!first.isValid())
        return report;
    report.scale = reportScale(first, last);
    for (const QDate& start : periodStarts(report.scale, first, last))
        report.periods << periodOf(report.scale, start);
    for (ReportRow& r : report.rows) {
        if (!r.start.isValid() || !r.end.isValid())
            continue;
        r.firstPeriod = periodIndex(report.scale, first, r.start);
        // Taking the later of start and end keeps lastPeriod from falling before firstPeriod when
        // an end lies before its start.
        r.lastPeriod = periodIndex(report.scale, first, std::max(r.start, r.end));
    }
    return report;
}

} // namespace schedule
