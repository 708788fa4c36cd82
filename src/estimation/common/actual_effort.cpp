/*
 * Stores and reads what a project really took: its completion date in the project row and its
 * typed person-days in project_actual, with at most one row per project. writeActualEffort
 * replaces both figures together, and the bulk pair serves freshly imported projects. Both readers
 * fall back from a typed figure to the timesheet hours divided by kHoursPerDay through actualDays,
 * so a single project and completedActuals follow the same rule.
 */
#include "estimation/common/actual_effort.h"

#include "base/dates.h"
#include "data/bulk_insert.h"
#include "data/query.h"
#include "estimation/common/productivity.h"

#include <QSqlQuery>

namespace estimation {

bool writeActualEffort(const QSqlDatabase& db, const QString& projectId, const ActualEffort& actual)
{
    // The update and the replacement of the actual row commit together; the early return for a
    // missing project never reaches commit.
    data::Transaction transaction(db);
    // An invalid date is written as Null, which clears the completion.
    const QVariant date =
        actual.completedOn.isValid() ? QVariant(base::isoDate(actual.completedOn)) : QVariant();
    QSqlQuery q = data::exec(db,
                             QStringLiteral("UPDATE project SET foc_sz_prj_act_enddt = ? WHERE "
                                            "foc_sz_project_id = ?"),
                             {date, projectId});
    // No row matched, so there is no such project and project_actual is left as it was.
    if (q.numRowsAffected() <= 0)
        return false;
    // Releases the update's result before the next statement runs on the same connection.
    q.finish();
    // Delete, then insert, keeps at most one actual row per project; without personDays the old
    // figure is only cleared.
    data::exec(db, QStringLiteral("DELETE FROM project_actual WHERE pa_project_id = ?"),
               {projectId});
    if (actual.personDays)
        data::exec(db,
                   QStringLiteral("INSERT INTO project_actual (pa_project_id, pa_actual_pd) "
                                  "VALUES (?, ?)"),
                   {projectId, *actual.personDays});
    transaction.commit();
    return true;
}

QVariant completionDateValue(const ActualEffort& actual)
{
    return actual.completedOn.isValid() ? QVariant(base::isoDate(actual.completedOn)) : QVariant();
}

void insertActualEfforts(const QSqlDatabase& db, const QList<QPair<QString, ActualEffort>>& actuals)
{
    // Only projects with typed person-days get a row; their completion dates go in with the
    // project rows through completionDateValue.
    data::BulkInsert efforts(db, QStringLiteral("project_actual"),
                             {QStringLiteral("pa_project_id"), QStringLiteral("pa_actual_pd")});
    for (const auto& [projectId, actual] : actuals)
        if (actual.personDays)
            efforts.add({projectId, *actual.personDays});
    efforts.flush();
}

std::optional<ActualEffort> enteredActualEffort(const QSqlDatabase& db, const QString& projectId)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT p.foc_sz_prj_act_enddt, a.pa_actual_pd FROM "
                                            "project p LEFT JOIN project_actual a ON "
                                            "a.pa_project_id = p.foc_sz_project_id WHERE "
                                            "p.foc_sz_project_id = ?"),
                             {projectId});
    // No row means no such project, whereas a project with nothing entered still yields a value.
    if (!q.next())
        return std::nullopt;
    ActualEffort out;
    out.completedOn = base::fromIsoDate(q.value(0).toString());
    // The LEFT JOIN gives Null here when the project has no project_actual row.
    if (!q.value(1).isNull())
        out.personDays = q.value(1).toDouble();
    return out;
}

namespace {

// The rule of the actual effort: the typed figure, else the booked hours in days.
std::optional<double> actualDays(const QVariant& typed, const QVariant& bookedHours)
{
    // A typed figure wins even when it is 0.
    if (!typed.isNull())
        return typed.toDouble();
    // No booked hours, or a sum of 0 or less, gives none rather than 0 days.
    if (bookedHours.isNull() || bookedHours.toDouble() <= 0)
        return std::nullopt;
    // For example, 60 booked hours are 60 / 8 = 7.5 person-days.
    return bookedHours.toDouble() / kHoursPerDay;
}

} // namespace

std::optional<double> actualEffortInPersonDays(const QSqlDatabase& db, const QString& projectId)
{
    const std::optional<ActualEffort> entered = enteredActualEffort(db, projectId);
    if (!entered)
        return std::nullopt;
    // The timesheets are read only when no figure was typed.
    if (entered->personDays)
        return entered->personDays;
    // SUM over no timesheet rows is Null, which actualDays turns into none.
    return actualDays(QVariant(),
                      data::scalar(db,
                                   QStringLiteral("SELECT SUM(ts_totaltime) FROM timesheets "
                                                  "WHERE ts_prjid = ?"),
                                   {projectId}));
}

QList<CompletedActual> completedActuals(const QSqlDatabase& db)
{
    // The hours are summed only for a project without a typed figure.
    QSqlQuery q = data::exec(
        db,
        QStringLiteral(
            "SELECT p.foc_sz_project_id, p.foc_sz_project_name, "
            "p.foc_et_est_tech, p.foc_sz_est_size, p.foc_sz_equi_fp, "
            "p.foc_sz_productivity, p.foc_sz_prod_type, a.pa_actual_pd, "
            "CASE WHEN a.pa_actual_pd IS NULL THEN (SELECT SUM(t.ts_totaltime) "
            "FROM timesheets t WHERE t.ts_prjid = p.foc_sz_project_id) END, "
            "p.foc_sz_prj_act_enddt FROM project p LEFT JOIN project_actual a ON a.pa_project_id = "
            "p.foc_sz_project_id WHERE p.foc_sz_prj_act_enddt IS NOT NULL AND "
            "p.foc_sz_prj_act_enddt <> '' ORDER BY p.foc_sz_project_id"));
    // Column 7 is the typed figure and column 8 the summed hours; actualDays combines them as it
    // does for a single project, and the WHERE clause drops a Null or empty completion date.
    QList<CompletedActual> out;
    while (q.next())
        out << CompletedActual{q.value(0).toString(),
                               q.value(1).toString(),
                               q.value(2).toString(),
                               q.value(3),
                               q.value(4),
                               q.value(5),
                               q.value(6).toString(),
                               actualDays(q.value(7), q.value(8)),
                               base::fromIsoDate(q.value(9).toString())};
    return out;
}

} // namespace estimation
