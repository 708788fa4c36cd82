/*
 * SQL for the timesheet screen, over two tables: lock, whose first row holds the frozen date, and
 * timesheets, which holds each employee's periods per day. Dates are written and read as ISO text
 * through the base helpers. Reading a day joins in the project names. Saving a day deletes its
 * rows and inserts the new ones, and the caller wraps this in a transaction.
 */
#include "tracking/timesheet/timesheet_store.h"

#include "base/dates.h"
#include "data/query.h"
#include "data/row.h"

#include <QSqlQuery>

namespace timesheet {

std::optional<QDate> TimesheetStore::frozenDate() const
{
    // Only the first row in stored order counts, so rows added later never change the frozen date.
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT ldate FROM lock ORDER BY ") +
                                       data::storedOrder() + QStringLiteral(" LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    return base::fromIsoDate(q.value(0).toString());
}

void TimesheetStore::addFrozenDate(const QDate& date)
{
    data::exec(m_db, QStringLiteral("INSERT INTO lock (ldate) VALUES (?)"), {base::isoDate(date)});
}

QList<StoredPeriod> TimesheetStore::day(qint64 empid, const QDate& date) const
{
    // The project's name comes with each period: one statement for the whole day.
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT t.ts_prjid, p.foc_sz_project_id, p.foc_sz_project_name, "
                       "t.ts_module, t.ts_component, t.ts_description, t.ts_task, "
                       "t.ts_timefrom, t.ts_timeto FROM timesheets t LEFT JOIN project p "
                       "ON p.foc_sz_project_id = t.ts_prjid "
                       "WHERE t.ts_empid = ? AND t.ts_fordate = ? ORDER BY t.ts_slno"),
        {empid, base::isoDate(date)});
    QList<StoredPeriod> out;
    while (q.next()) {
        StoredPeriod p;
        p.projectId = q.value(0).toString();
        // A null project-side id means the left join found no project, and the period's own id is
        // then shown as its name.
        p.projectName = q.value(1).isNull() ? p.projectId : q.value(2).toString();
        p.module = q.value(3).toString();
        p.component = q.value(4).toString();
        p.phase = q.value(5).toString();
        p.task = q.value(6).toString();
        p.from = q.value(7).toString();
        p.to = q.value(8).toString();
        out << p;
    }
    return out;
}

void TimesheetStore::replaceDay(qint64 empid, const QDate& date, const QList<NewPeriod>& periods)
{
    const QString day = base::isoDate(date);
    // Deleting first and then inserting every period makes a save replace the day, so an empty
    // list clears it.
    data::exec(m_db, QStringLiteral("DELETE FROM timesheets WHERE ts_fordate = ? AND ts_empid = ?"),
               {day, empid});
    // The statement is prepared once and run again for each period, with values bound in column
    // order.
    QSqlQuery insert = data::prepare(
        m_db, QStringLiteral("INSERT INTO timesheets (ts_empid, ts_prjid, ts_fordate, ts_module, "
                             "ts_component, ts_description, ts_task, ts_timefrom, ts_timeto, "
                             "ts_totaltime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const NewPeriod& p : periods)
        data::run(insert, {empid, p.projectId, day, p.module, p.component, p.phase, p.task, p.from,
                           p.to, p.hours});
}

} // namespace timesheet
