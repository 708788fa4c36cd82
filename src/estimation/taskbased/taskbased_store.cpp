/*
 * Task-based estimation data is read and written here through one database handle. Phases and task
 * names come from the master table, and a project's task rows come from tocsz_task_values. Tasks
 * are saved by trying an update and inserting only when nothing matched. The report row is rebuilt
 * from the same task averages that efforts() reads. Project figures are passed to
 * estimation::writeProjectResults, which does the actual write.
 */
#include "estimation/taskbased/taskbased_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/common/project_results.h"

#include <QSqlQuery>

namespace taskbased {
namespace {

// The per-project task table, used where a helper takes a table name; the raw SQL below spells the
// same name inline.
const QString kTable = QStringLiteral("tocsz_task_values");

} // namespace

QStringList TaskStore::standardPhases() const
{
    // The placeholder is bound to "SDP", so phases used only by other project types never appear.
    return data::distinctValues(m_db, QStringLiteral("tocsz_task_master"),
                                QStringLiteral("foc_sz_phase"),
                                QStringLiteral("foc_sz_prjtype = ?"), {QStringLiteral("SDP")});
}

QStringList TaskStore::masterTasks(const QString& phase) const
{
    // The stored order is fetched but then replaced by the case-insensitive sort below; for
    // example "beta", "Alpha" comes out as "Alpha", "beta".
    QStringList tasks = data::column(m_db,
                                     QStringLiteral("SELECT foc_sz_task FROM tocsz_task_master "
                                                    "WHERE foc_sz_phase = ? ORDER BY ") +
                                         data::storedOrder(),
                                     {phase});
    // Null and empty names both compare equal to QString(), so both are dropped; duplicate names
    // are kept.
    tasks.removeAll(QString());
    tasks.sort(Qt::CaseInsensitive);
    return tasks;
}

QStringList TaskStore::modules(const QString& projectId) const
{
    return data::distinctValues(m_db, kTable, QStringLiteral("foc_sz_task_module"),
                                QStringLiteral("foc_sz_project_id = ?"), {projectId});
}

QList<Task> TaskStore::tasks(const QString& projectId) const
{
    // Result columns 0 to 6 map onto Task in declaration order: module, name, phase, the
    // optimistic, most likely and pessimistic estimates, then the stored average. A Null number
    // reads as 0.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_task_module, foc_sz_task_name, "
                                            "foc_sz_phase_name, foc_sz_optimistic, "
                                            "foc_sz_mostlikely, foc_sz_pessimistic, "
                                            "foc_sz_average FROM tocsz_task_values WHERE "
                                            "foc_sz_project_id = ? ORDER BY ") +
                                 data::storedOrder(),
                             {projectId});
    QList<Task> out;
    while (q.next())
        out << Task{q.value(0).toString(),
                    q.value(1).toString(),
                    q.value(2).toString(),
                    {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()},
                    q.value(6).toDouble()};
    return out;
}

QList<TaskEffort> TaskStore::efforts(const QString& projectId) const
{
    // Only phase and average are read, because these are all the report totals need.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_phase_name, foc_sz_average FROM "
                                            "tocsz_task_values WHERE foc_sz_project_id = ? "
                                            "ORDER BY ") +
                                 data::storedOrder(),
                             {projectId});
    QList<TaskEffort> out;
    while (q.next())
        out << TaskEffort{q.value(0).toString(), q.value(1).toDouble()};
    return out;
}

void TaskStore::saveTask(const QString& projectId, const Task& t)
{
    // The seven values are listed in SET column order and reused as the INSERT values after the
    // project id, so both statements must list their columns in this same order. The average is
    // recomputed from the estimates, and t.average is ignored.
    const QVariantList values{t.module.toUpper(),
                              t.name,
                              t.phase,
                              t.estimates.optimistic,
                              t.estimates.likely,
                              t.estimates.pessimistic,
                              expectedValue(t.estimates)};
    // The match is on project, phase and task name only, so a changed module overwrites the
    // existing row rather than adding a second one.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("UPDATE tocsz_task_values SET foc_sz_task_module = ?, "
                                            "foc_sz_task_name = ?, foc_sz_phase_name = ?, "
                                            "foc_sz_optimistic = ?, foc_sz_mostlikely = ?, "
                                            "foc_sz_pessimistic = ?, foc_sz_average = ? WHERE "
                                            "foc_sz_project_id = ? AND foc_sz_phase_name = ? AND "
                                            "foc_sz_task_name = ?"),
                             values + QVariantList{projectId, t.phase, t.name});
    // If at least one row matched, the task already existed and no insert follows.
    if (q.numRowsAffected() > 0)
        return;
    data::exec(m_db,
               QStringLiteral("INSERT INTO tocsz_task_values (foc_sz_project_id, "
                              "foc_sz_task_module, foc_sz_task_name, foc_sz_phase_name, "
                              "foc_sz_optimistic, foc_sz_mostlikely, foc_sz_pessimistic, "
                              "foc_sz_average) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{projectId} + values);
}

bool TaskStore::deleteTask(const QString& projectId, const QString& module, const QString& phase,
                           const QString& name)
{
    // The row must match all four columns; a row that differs only in module is left in place.
    return data::deleteFirst(m_db, kTable,
                             {{QStringLiteral("foc_sz_project_id"), projectId},
                              {QStringLiteral("foc_sz_task_module"), module},
                              {QStringLiteral("foc_sz_phase_name"), phase},
                              {QStringLiteral("foc_sz_task_name"), name}});
}

// Both values and phases are indexed by report phase, so values[i] goes into the column of
// phases[i]. store() writes the row whether it was found or newly added.
void TaskStore::refreshReport(const QString& projectId)
{
    const auto values = reportValues(efforts(projectId));
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("report_taskestimator"),
                                         {{QStringLiteral("Project_Id"), projectId}});
    const auto& phases = reportPhases();
    for (int i = 0; i < kReportPhases; ++i)
        row.set(QLatin1String(phases[i].column), values[i]);
    row.store();
}

bool TaskStore::writeFpFigures(const QString& projectId, double pdPerFp, double equivalentFp)
{
    // effort is left at its default here, so only the two function point figures are handed on.
    return estimation::writeProjectResults(m_db, projectId,
                                           {.perDaysPerFp = pdPerFp, .equivalentFp = equivalentFp});
}

bool TaskStore::writeProjectFigures(const QString& projectId, double effort, double pdPerFp,
                                    double equivalentFp)
{
    // The effort arrives in person-days and is wrapped as such before being written with the
    // function point figures.
    return estimation::writeProjectResults(m_db, projectId,
                                           {.effort = estimation::Effort::days(effort),
                                            .perDaysPerFp = pdPerFp,
                                            .equivalentFp = equivalentFp});
}

} // namespace taskbased
