#pragma once

#include "schedule/calendar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The high-level schedule (eight phases, analysts and programmers) and the detailed
// schedule of activities built on it: pure computation over the calendar.
namespace schedule {

constexpr int kPhaseCount = 8;

enum Phase
{
    KickOff,
    Requirements,
    Design,
    Construction,
    Testing,
    Documentation,
    Training,
    CloseOut
};

// The phase names, in schedule order.
const QStringList& phaseNames();
// The phase of that name (exact compare), or -1.
int phaseIndex(const QString& name);

// Phase efforts in person-days, kept at single precision as they are stored.
using Efforts = std::array<float, kPhaseCount>;
// Phase durations in working days.
using Durations = std::array<qint64, kPhaseCount>;
using Spans = std::array<Span, kPhaseCount>;

// The default efforts for an estimated effort of `effort` person-days: 3, 15 %, 25 %,
// 35 %, 20 % and 5 % of it, 5 and 5, each rounded to a whole number, halves to even.
// A negative effort counts as 0.
Efforts defaultEfforts(double effort);

// Working days of each phase: analyst phases (requirements, design) divide their
// effort by the analysts, programmer phases (construction, testing, documentation) by
// the programmers; a count of 0 divides nothing. Each is rounded to a whole number,
// halves to even; a negative effort takes no days.
Durations durations(const Efforts& efforts, qint64 analysts, qint64 programmers);

// Total scheduled person-days: the sum of the efforts, rounded to a whole number.
double totalEffort(const Efforts& efforts);

// Lays the phases out on the calendar. Kick-off starts the day after `projectStart`;
// each phase starts the day after the one before it ends, except that testing and
// documentation both follow construction and training follows testing.
Spans layOutPhases(const QDate& projectStart, const Durations& days, const Holidays& holidays);

// The day the project ends were it to take `effort` person-days rather than the
// `planned` person-days its phase efforts were made for: each phase's effort scaled by
// effort / planned, then its durations and its calendar worked out as for the plan
// (durations, layOutPhases): the end of the close-out. Invalid when nothing was
// planned or the effort is not above 0.
QDate finishFor(double effort, double planned, const Efforts& efforts, qint64 analysts,
                qint64 programmers, const QDate& projectStart, const Holidays& holidays);

// One activity of the activity template: its name and its share of the
// requirements duration, in percent.
struct Activity
{
    QString task;
    double percentage = 0;
};

// One row of the detailed schedule.
struct DetailedRow
{
    QString activity;
    qint64 duration = 0;
    QDate start;
    QDate end;
    QString predecessor;
    QString resources;
    bool operator==(const DetailedRow&) const = default;
};

// The full template has this many activities.
constexpr int kActivityCount = 54;

// The detailed schedule of the template's activities (the first 54; with fewer, the
// ones there are). Activity 1 is the kick-off; 2 to 28 run one after the other from
// the start of requirements, 29 to 50 from the start of design, each lasting its
// percentage of the requirements duration (moved off weekends, not off holidays);
// 51 to 53 start together where 50 left off; 54 lasts as long as the close-out and
// follows 53, or 50 when that ends later.
QList<DetailedRow> detailedSchedule(const QList<Activity>& activities, const Durations& days,
                                    const Spans& phases, const QString& analysts,
                                    const QString& programmers, const Holidays& holidays);

} // namespace schedule
