#pragma once

#include "estimation/history/calibration.h"
#include "schedule/calendar.h"
#include "schedule/schedule.h"

#include <QDate>
#include <QString>

#include <optional>

// The ends of a project at P50, P80 and P90 of its effort's range: worked out once
// here, shown by the schedule screen beside the planned end and printed by its report.
namespace schedule {

// The plan the ends are worked out on: the estimated effort the phase efforts were
// made for, those efforts, the team and the calendar.
struct FinishPlan
{
    double estimated = 0; // person-days
    Efforts efforts{};
    qint64 analysts = 0;
    qint64 programmers = 0;
    QDate start;
    Holidays holidays;
};

struct FinishRange
{
    // Invalid without a spread or an estimated effort above 0.
    QDate p50;
    QDate p80;
    QDate p90;
    // Says which efforts the ends stand for and where their spread comes from, or why
    // there are none.
    QString note;
};

// The end of the close-out were the project to take the P50, P80 and P90 of the
// spread (history::scheduleFigures) in place of the estimated effort: each phase's
// effort scaled to the figure on the plan's calendar (finishFor).
// `spread` is the range of the estimated effort, in person-days, and where it comes
// from.
FinishRange finishRange(const FinishPlan& plan, const std::optional<history::RangeOutcome>& spread);

} // namespace schedule
