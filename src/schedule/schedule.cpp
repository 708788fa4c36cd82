/*
 * Works out a project's high-level schedule and its detailed activity schedule, with no I/O.
 * durations turns person-day efforts into working days, dividing the analyst and programmer phases
 * by their team size. layOutPhases then places those days on the calendar, each phase after its
 * predecessor. detailedSchedule spreads the template's activities over the requirements and design
 * spans. finishFor chains durations and layOutPhases for a rescaled effort. Rounding is to whole
 * numbers, halves to even, on efforts read as their single-precision text shows them.
 */
#include "schedule/schedule.h"

#include "base/numbers.h"

namespace schedule {
namespace {

// Rounds to the nearest integer, halves to even: 4.5 gives 4 and 5.5 gives 6.
qint64 whole(double value)
{
    return qint64(base::roundHalfEven(value, 0));
}

// The effort of a phase as its single-precision text shows it: 4.1f reads 4.1.
double effortOf(float effort)
{
    return base::singleAsShown(effort);
}

// A phase of 10 person-days for 4 people takes 10 / 4 = 2.5, rounded to 2 days. A divisor of 0
// leaves the effort undivided, and an effort at or below 0 takes 0 days.
qint64 divided(float effort, qint64 by)
{
    const double e = effortOf(effort);
    if (e <= 0)
        return 0;
    return whole(by != 0 ? e / double(by) : e);
}

} // namespace

const QStringList& phaseNames()
{
    static const QStringList names{QStringLiteral("Project Kick Off"),
                                   QStringLiteral("Requirements Analysis"),
                                   QStringLiteral("System Design"),
                                   QStringLiteral("Construction"),
                                   QStringLiteral("Integration & System Testing"),
                                   QStringLiteral("Documentation"),
                                   QStringLiteral("User Training"),
                                   QStringLiteral("Project Close Out")};
    return names;
}

int phaseIndex(const QString& name)
{
    return int(phaseNames().indexOf(name));
}

Efforts defaultEfforts(double effort)
{
    const double e = effort > 0 ? effort : 0;
    // The shares are double constants: 30 * 0.15 is 4.5 and rounds to 4, where a
    // single-precision 0.15 would give a hair more and round to 5.
    return {3.0f,
            float(whole(e * 0.15)),
            float(whole(e * 0.25)),
            float(whole(e * 0.35)),
            float(whole(e * 0.2)),
            float(whole(e * 0.05)),
            5.0f,
            5.0f};
}

Durations durations(const Efforts& efforts, qint64 analysts, qint64 programmers)
{
    Durations d{};
    // Kick-off, training and close-out have no team, so by stays 0 and their effort becomes their
    // days.
    for (int i = 0; i < kPhaseCount; ++i) {
        qint64 by = 0;
        if (i == Requirements || i == Design)
            by = analysts;
        else if (i == Construction || i == Testing || i == Documentation)
            by = programmers;
        d[size_t(i)] = divided(efforts[size_t(i)], by);
    }
    return d;
}

double totalEffort(const Efforts& efforts)
{
    double sum = 0;
    for (float e : efforts)
        sum += effortOf(e);
    // The sum is rounded, not each effort: 1.5 + 1.5 gives 3, where rounding each first would give
    // 2 + 2 = 4.
    return base::roundHalfEven(sum, 0);
}

Spans layOutPhases(const QDate& projectStart, const Durations& days, const Holidays& holidays)
{
    Spans s{};
    auto after = [](const Span& span) { return span.next(); };
    s[KickOff] = layOut(projectStart.addDays(1), days[KickOff], holidays);
    s[Requirements] = layOut(after(s[KickOff]), days[Requirements], holidays);
    s[Design] = layOut(after(s[Requirements]), days[Design], holidays);
    s[Construction] = layOut(after(s[Design]), days[Construction], holidays);
    s[Testing] = layOut(after(s[Construction]), days[Testing], holidays);
    // Documentation and testing both start after construction, so they run side by side; training
    // waits only on testing.
    s[Documentation] = layOut(after(s[Construction]), days[Documentation], holidays);
    s[Training] = layOut(after(s[Testing]), days[Training], holidays);
    s[CloseOut] = layOut(after(s[Training]), days[CloseOut], holidays);
    return s;
}

QDate finishFor(double effort, double planned, const Efforts& efforts, qint64 analysts,
                qint64 programmers, const QDate& projectStart, const Holidays& holidays)
{
    // Writing !(x > 0) also turns away NaN, so a NaN effort or plan gives an invalid date.
    if (!(planned > 0) || !(effort > 0))
        return {};
    Efforts scaled = efforts;
    // Scaled at double precision: an effort of 10 planned for 100 person-days and run at 150
    // becomes 10 * 150 / 100 = 15 before durations rounds it.
    for (float& e : scaled)
        e = float(double(e) * effort / planned);
    return layOutPhases(projectStart, durations(scaled, analysts, programmers), holidays)[CloseOut]
        .end;
}

namespace {

// Rows are numbered from 1 as the list shows them.
constexpr int kLastAnalystRow = 28;
// Activities 29 to 50 are the programmers'. Activities 51 to 53 are the closing ones, and each
// lists as predecessor the row five before it (51 gives 46).
constexpr int kLastProgrammerRow = 50;
constexpr int kLastClosingRow = 53;

} // namespace

QList<DetailedRow> detailedSchedule(const QList<Activity>& activities, const Durations& days,
                                    const Spans& phases, const QString& analysts,
                                    const QString& programmers, const Holidays& holidays)
{
    // With fewer than 54 activities, every row after the first takes the middle branch; only a row
    // 54 takes the close-out branch.
    const int count = int(std::min<qsizetype>(activities.size(), kActivityCount));
    const QString analystTeam = QStringLiteral("Analysts -") + analysts.trimmed();
    const QString programmerTeam = QStringLiteral("Programmers -") + programmers.trimmed();
    // Every activity after the first lasts its percentage of the requirements duration, design
    // activities included.
    const qint64 base = days[Requirements];

    QList<DetailedRow> rows;
    rows.reserve(count);
    QDate cursor;
    // cursor carries the day the next chained activity starts from. It is reset at row 2 to the
    // start of requirements and at row 29 to the start of design.
    for (int n = 1; n <= count; ++n) {
        const Activity& a = activities[n - 1];
        DetailedRow r;
        r.activity = a.task;
        if (n == 1) {
            r.duration = days[KickOff];
            r.start = phases[KickOff].start;
            r.end = phases[KickOff].end;
        } else if (n < kActivityCount) {
            if (n == 2)
                cursor = phases[Requirements].start;
            else if (n == kLastAnalystRow + 1)
                cursor = phases[Design].start;
            // A 20-day requirements phase and 12.5 % give 2.5, rounded to 2 days.
            r.duration = whole(double(base) * a.percentage / 100.0);
            r.start = moveOffWeekend(cursor);
            r.end = endOf(r.start, r.duration, holidays);
            const bool closing = n > kLastProgrammerRow;
            r.predecessor = QString::number(closing ? n - 5 : n - 1);
            r.resources = (n > kLastAnalystRow && !closing) ? programmerTeam : analystTeam;
            // The closing activities run side by side from where the last programmer
            // activity left off.
            if (!closing)
                cursor = Span{r.start, r.end, r.duration <= 0}.next();
        } else {
            r.duration = days[CloseOut];
            // Row 53 sits at index 52 of rows.
            const QDate after53 = rows[kLastClosingRow - 1].end;
            // cursor still holds where activity 50 left off, since 51 to 53 do not move it. When
            // that is later than 53's end, 54 starts there and lists both as predecessors.
            if (cursor > after53) {
                r.start = moveOffWeekend(cursor);
                r.predecessor = QStringLiteral("50, 53");
            } else {
                r.start = moveOffWeekend(after53);
                r.predecessor = QString::number(kLastClosingRow);
            }
            // The close-out ends D8 days after its start, not D8 - 1.
            r.end = endOf(r.start, r.duration + 1, holidays);
        }
        rows << r;
    }
    return rows;
}

} // namespace schedule
