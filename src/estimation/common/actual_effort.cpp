#include "estimation/common/actual_effort.h"

#include "base/dates.h"
#include "data/query.h"
#include "estimation/common/productivity.h"

#include <QSqlQuery>

namespace estimation {

bool writeActualEffort(const QSqlDatabase& db, const QString& projectId, const ActualEffort& actual)
{
    data::Transaction transaction(db);
    const QVariant date =
        actual.completedOn.isValid() ? QVariant(base::isoDate(actual.completedOn)) : QVariant();
    QSqlQuery q = data::exec(db,
                             QStringLiteral("UPDATE project SET foc_sz_prj_act_enddt = ? WHERE "
                                            "foc_sz_project_id = ?"),
                             {date, projectId});
    if (q.numRowsAffected() <= 0)
        return false;
    q.finish();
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

std::optional<ActualEffort> enteredActualEffort(const QSqlDatabase& db, const QString& projectId)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT p.foc_sz_prj_act_enddt, a.pa_actual_pd FROM "
                                            "project p LEFT JOIN project_actual a ON "
                                            "a.pa_project_id = p.foc_sz_project_id WHERE "
                                            "p.foc_sz_project_id = ?"),
                             {projectId});
    if (!q.next())
        return std::nullopt;
    ActualEffort out;
    out.completedOn = base::fromIsoDate(q.value(0).toString());
    if (!q.value(1).isNull())
        out.personDays = q.value(1).toDouble();
    return out;
}

std::optional<double> actualEffortInPersonDays(const QSqlDatabase& db, const QString& projectId)
{
    const std::optional<ActualEffort> entered = enteredActualEffort(db, projectId);
    if (!entered)
        return std::nullopt;
    if (entered->personDays)
        return entered->personDays;
    const QVariant hours = data::scalar(
        db, QStringLiteral("SELECT SUM(ts_totaltime) FROM timesheets WHERE ts_prjid = ?"),
        {projectId});
    if (hours.isNull() || hours.toDouble() <= 0)
        return std::nullopt;
    return hours.toDouble() / kHoursPerDay;
}

QStringList completedProjectIds(const QSqlDatabase& db)
{
    return data::column(db, QStringLiteral("SELECT foc_sz_project_id FROM project WHERE "
                                           "foc_sz_prj_act_enddt IS NOT NULL AND "
                                           "foc_sz_prj_act_enddt <> '' ORDER BY "
                                           "foc_sz_project_id"));
}

} // namespace estimation
