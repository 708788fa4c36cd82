/*
 * Reads and writes the scheduling tables through the handle each store holds. ScheduleStore keeps
 * one schedule row per project, keyed by its id, with eight effort columns in phase order, and
 * also reads the activity template. HolidayStore keeps the calendar as ISO date text.
 * ScheduleReportStore empties and refills three report tables for each print. Schedule rows go
 * through data::Row's find, findOrAdd and store, and the other queries through data::exec with
 * bound values.
 */
#include "schedule/schedule_store.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "data/query.h"
#include "data/row.h"

#include <QSqlQuery>

namespace schedule {
namespace {

const QString kSchedule = QStringLiteral("schedule");

// The effort columns of the schedule row, in phase order.
const std::array<QString, kPhaseCount>& effortColumns()
{
    // Built once on first call; the index is the phase index, so Efforts and
    // StoredSchedule::efforts line up with these columns.
    static const std::array<QString, kPhaseCount> columns{
        QStringLiteral("foc_sz_kickoff"), QStringLiteral("foc_sz_reqs"),
        QStringLiteral("foc_sz_design"),  QStringLiteral("foc_sz_const"),
        QStringLiteral("foc_sz_test"),    QStringLiteral("foc_sz_docs"),
        QStringLiteral("foc_sz_trg"),     QStringLiteral("foc_sz_close")};
    return columns;
}

data::Row::Key scheduleKey(const QString& projectId)
{
    return {{QStringLiteral("foc_sz_project_id"), projectId}};
}

void setEfforts(data::Row& row, const Efforts& efforts)
{
    // Every column is set, so a save overwrites all eight efforts.
    for (int i = 0; i < kPhaseCount; ++i)
        row.set(effortColumns()[size_t(i)], base::singleAsShown(efforts[size_t(i)]));
}

} // namespace

QStringList ScheduleStore::projectNames() const
{
    // Reads the whole list as one part by asking the reader for as many names as a qsizetype can
    // count.
    return projectNameReader().next(std::numeric_limits<qsizetype>::max());
}

data::DistinctReader ScheduleStore::projectNameReader() const
{
    return {m_db, QStringLiteral("project"), QStringLiteral("foc_sz_project_name")};
}

std::optional<QString> ScheduleStore::projectId(const QString& name) const
{
    // Several projects may share a name; the storedOrder sort decides whose id is returned.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_project_id FROM project WHERE "
                                            "foc_sz_project_name = ? ORDER BY ") +
                                 data::storedOrder(),
                             {name});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

std::optional<StoredSchedule> ScheduleStore::schedule(const QString& projectId) const
{
    // A missing row gives nullopt, which the screen takes as a project still to set up.
    const auto row = data::Row::find(m_db, kSchedule, scheduleKey(projectId));
    if (!row)
        return std::nullopt;
    StoredSchedule s;
    s.start = row->value(QStringLiteral("foc_sz_prj_stdt"));
    for (int i = 0; i < kPhaseCount; ++i)
        s.efforts[size_t(i)] = row->value(effortColumns()[size_t(i)]);
    s.analysts = row->value(QStringLiteral("foc_sz_anals"));
    s.programmers = row->value(QStringLiteral("foc_sz_pgmrs"));
    return s;
}

void ScheduleStore::savePhaseEfforts(const QString& projectId, const Efforts& efforts)
{
    // findOrAdd makes a row holding only the key when none exists, and that is how a newly shown
    // project gets its row.
    data::Row row = data::Row::findOrAdd(m_db, kSchedule, scheduleKey(projectId));
    setEfforts(row, efforts);
    row.store();
}

bool ScheduleStore::saveSchedule(const QString& projectId, const ScheduleFigures& f)
{
    auto row = data::Row::find(m_db, kSchedule, scheduleKey(projectId));
    if (!row)
        return false;
    // The start is stored as ISO text, which schedule() returns as it is and the screen parses
    // with fromIsoDate.
    row->set(QStringLiteral("foc_sz_prj_stdt"), base::isoDate(f.start));
    setEfforts(*row, f.efforts);
    row->set(QStringLiteral("foc_sz_anals"), f.analysts)
        .set(QStringLiteral("foc_sz_pgmrs"), f.programmers)
        .set(QStringLiteral("foc_sz_eff_pd"), f.total);
    row->store();
    return true;
}

QList<Activity> ScheduleStore::activities() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_task, foc_sz_percentage FROM "
                                                  "tocsz_sched_master ORDER BY ") +
                                       data::storedOrder());
    QList<Activity> out;
    // Each template row becomes a task name and its percentage as a double.
    while (q.next())
        out << Activity{q.value(0).toString(), q.value(1).toDouble()};
    return out;
}

QList<QDate> HolidayStore::holidays() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_holiday FROM tocsz_holidays "
                                                  "ORDER BY foc_sz_holiday"));
    QList<QDate> out;
    while (q.next()) {
        // The SQL sorts the stored text, which for ISO dates is date order.
        const QDate d = base::fromIsoDate(q.value(0).toString());
        if (d.isValid())
            out << d;
    }
    return out;
}

bool HolidayStore::add(const QDate& date)
{
    const QString day = base::isoDate(date);
    // Only the first ten characters are compared, so a stored value with text after yyyy-MM-dd
    // still counts as that day.
    if (data::scalar(m_db,
                     QStringLiteral("SELECT count(*) FROM tocsz_holidays WHERE "
                                    "substr(foc_sz_holiday, 1, 10) = ?"),
                     {day})
            .toInt() > 0)
        return false;
    data::exec(m_db, QStringLiteral("INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES (?)"),
               {day});
    return true;
}

int HolidayStore::remove(const QDate& date)
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("DELETE FROM tocsz_holidays WHERE "
                                            "substr(foc_sz_holiday, 1, 10) = ?"),
                             {base::isoDate(date)});
    // Counts every row that matched the day, duplicates included.
    return q.numRowsAffected();
}

namespace {

QVariant periodOrNull(qint64 period)
{
    // A negative period means none and is stored as Null.
    return period < 0 ? QVariant() : QVariant(period);
}

QVariant dateOrNull(const QDate& date)
{
    // An invalid date is stored as Null.
    return date.isValid() ? QVariant(base::isoDate(date)) : QVariant();
}

} // namespace

void ScheduleReportStore::stage(const ScheduleReport& report)
{
    // All three tables are emptied before any insert, so each print leaves only its own rows,
    // whatever project was printed before.
    for (const char* table : {"report_schedule", "report_schedule_rows", "report_schedule_periods"})
        data::exec(m_db, QStringLiteral("DELETE FROM ") + QLatin1String(table));
    const ReportProject& p = report.project;
    const FinishRange& f = report.finish;
    data::exec(m_db,
               QStringLiteral("INSERT INTO report_schedule (project_id, project_name, start_date, "
                              "analysts, programmers, total_pd, period, finish_p50, finish_p80, "
                              "finish_p90, finish_note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {p.id, p.name, base::isoDate(p.start), p.analysts, p.programmers, report.totalEffort,
                periodName(report.scale), dateOrNull(f.p50), dateOrNull(f.p80), dateOrNull(f.p90),
                f.note});
    // Prepared once and run for each row.
    QSqlQuery row = data::prepare(
        m_db, QStringLiteral("INSERT INTO report_schedule_rows (project_id, kind, number, name, "
                             "effort, duration, start_date, end_date, predecessor, resources, "
                             "milestone, first_period, last_period) VALUES (?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?)"));
    // Kind is stored as the text phase or activity, a missing effort as Null and the milestone
    // flag as 1 or 0.
    for (const ReportRow& r : report.rows)
        data::run(row,
                  {p.id,
                   r.kind == ReportRow::Kind::Phase ? QStringLiteral("phase")
                                                    : QStringLiteral("activity"),
                   r.number, r.name, r.effort ? QVariant(*r.effort) : QVariant(), r.duration,
                   base::isoDate(r.start), base::isoDate(r.end), r.predecessor, r.resources,
                   r.milestone ? 1 : 0, periodOrNull(r.firstPeriod), periodOrNull(r.lastPeriod)});
    QSqlQuery period = data::prepare(
        m_db, QStringLiteral("INSERT INTO report_schedule_periods (project_id, number, label, "
                             "group_label) VALUES (?, ?, ?, ?)"));
    // Periods are numbered from 0 in list order.
    for (qsizetype i = 0; i < report.periods.size(); ++i)
        data::run(period, {p.id, qint64(i), report.periods[i].label, report.periods[i].group});
}

} // namespace schedule
