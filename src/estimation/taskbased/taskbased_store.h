#pragma once

#include "estimation/taskbased/taskbased.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The SQL of task-based estimation: the project's tasks, the phase and task master, the
// task report row and the project's figures. Failures throw data::DbError.
namespace taskbased {

struct Task
{
    QString module;
    QString name;
    QString phase;
    Estimates estimates;
    double average = 0;
};

class TaskStore
{
public:
    explicit TaskStore(const QSqlDatabase& db) : m_db(db) {}

    // The phases of the standard project type "SDP": each once, in the order they
    // first appear, without blanks.
    QStringList standardPhases() const;
    // The tasks of one phase in the master, of every project type, sorted by name.
    QStringList masterTasks(const QString& phase) const;
    // The project's module names, each once.
    QStringList modules(const QString& projectId) const;
    // The project's tasks in the order they were stored.
    QList<Task> tasks(const QString& projectId) const;
    QList<TaskEffort> efforts(const QString& projectId) const;

    // Overwrites every row of the project with the task's phase and name, or adds one;
    // the module is stored in upper case with the expected value.
    void saveTask(const QString& projectId, const Task& task);
    // Deletes the first row with this module, phase and task; false when none.
    bool deleteTask(const QString& projectId, const QString& module, const QString& phase,
                    const QString& name);

    // Rewrites the project's task report row from its stored tasks.
    void refreshReport(const QString& projectId);

    // After a task save and on "Save Project": the effort (person-days), person-days
    // per function point and equivalent function points of the project; false when
    // the project is gone.
    bool writeProjectFigures(const QString& projectId, double effort, double pdPerFp,
                             double equivalentFp);
    // Leaving the person-days per function point: both function point figures.
    bool writeFpFigures(const QString& projectId, double pdPerFp, double equivalentFp);

private:
    QSqlDatabase m_db;
};

} // namespace taskbased
