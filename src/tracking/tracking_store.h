#pragma once

#include "base/context.h"
#include "tracking/register_print.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The SQL the tracking screens share: the current user, the projects allocated to an
// employee, employee names and the staging table of the printed registers. Every
// method throws data::DbError when a statement fails.
namespace tracking {

// A current allocation: the project's id and name; no name when no project has the
// id (the allocation table is then out of step with the projects).
struct AllocatedProject
{
    QString id;
    std::optional<QString> name;
};

class TrackingStore
{
public:
    explicit TrackingStore(const QSqlDatabase& main) : m_db(main) {}

    // The employee whose user identifier is `userid` (letter case ignored, as the
    // database compares the column), if any: the first such row in stored order. The
    // empty identifier finds nobody.
    std::optional<base::CurrentUser> employeeOfUser(const QString& userid) const;
    // Whether the employees table has any row at all.
    bool hasEmployees() const;

    // The projects currently allocated to `empid` (not de-allocated), each once, in
    // the order the allocations were stored.
    QList<AllocatedProject> allocatedProjects(qint64 empid) const;
    // The first project allocated to `empid` (in the order of allocatedProjects) that
    // has a row in `table` (its project id in `column`); empty when none has. Table
    // and column are the program's own names, never the user's.
    QString firstAllocatedWith(qint64 empid, const QString& table, const QString& column) const;

    // Every employee's name by id.
    EmployeeNames employeeNames() const;

    // A project's technique, id, name and type, found by its id.
    struct Project
    {
        QString technique;
        QString id;
        QString name;
        QString type;
    };
    std::optional<Project> project(const QString& id) const;

    // The modules and the component names of a project's work breakdown elements,
    // each once (letter case ignored), in the order they were stored, without blanks.
    QStringList wbsModules(const QString& projectId) const;
    QStringList wbsComponents(const QString& projectId) const;

    // The phases of a project type, and the tasks of a phase name under every project
    // type, each once, in the order of the task master, without blanks.
    QStringList phases(const QString& projectType) const;
    QStringList tasks(const QString& phase) const;

private:
    QSqlDatabase m_db;
};

// The staging table `tbl_prj_status` of the report database, which the register
// templates read in the order of its `seq` column.
class StagingStore
{
public:
    explicit StagingStore(const QSqlDatabase& reports) : m_db(reports) {}

    void clear();
    // Appends the lines after those already staged, in their order.
    void append(const QList<RegisterLine>& lines);
    // The staged lines in their order (for checks and tests).
    QList<RegisterLine> lines() const;

private:
    QSqlDatabase m_db;
};

} // namespace tracking
