/*
 * Queries shared by the tracking screens, run through the data helpers. TrackingStore reads
 * employees, allocations, projects, work breakdown lists and the task master from the main
 * database. StagingStore clears, fills and reads the staging table of the report database. Neither
 * keeps any state beyond its database handle. Where several rows can match, data::storedOrder sets
 * the order and LIMIT 1 keeps the first.
 */
#include "tracking/tracking_store.h"

#include "data/query.h"
#include "data/row.h"

#include <QSet>

#include <unordered_set>

namespace tracking {

std::optional<base::CurrentUser> TrackingStore::employeeOfUser(const QString& userid) const
{
    // The empty identifier returns before any query runs.
    if (userid.isEmpty())
        return std::nullopt;
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT userid, ename, empgroup, status, empid FROM "
                                            "emptable WHERE userid = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" LIMIT 1"),
                             {userid});
    if (!q.next())
        return std::nullopt;
    base::CurrentUser user;
    user.userid = q.value(0).toString();
    user.username = q.value(1).toString();
    user.empgroup = q.value(2).toString();
    user.status = q.value(3).toString();
    user.empid = q.value(4).toLongLong();
    return user;
}

bool TrackingStore::hasEmployees() const
{
    // Any row makes the value valid, and an empty table gives an invalid one.
    return data::scalar(m_db, QStringLiteral("SELECT 1 FROM emptable LIMIT 1")).isValid();
}

QList<AllocatedProject> TrackingStore::allocatedProjects(qint64 empid) const
{
    // One statement for the whole list: the project of each allocation comes with
    // it, and a missing project shows as a Null id on the project side.
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT a.foc_sz_project_id, p.foc_sz_project_id, p.foc_sz_project_name "
                       "FROM allocation a LEFT JOIN project p "
                       "ON p.foc_sz_project_id = a.foc_sz_project_id "
                       "WHERE a.foc_sz_empid = ? AND a.foc_sz_de_allocated_date IS NULL "
                       "ORDER BY ") +
            data::storedOrder(QStringLiteral("a")),
        {empid});
    QList<AllocatedProject> out;
    // Ids compare without regard to letter case, as the column does: each is hashed
    // and compared letter by letter with its case folded, without a folded copy.
    struct Caseless
    {
        QString id;
        bool operator==(const Caseless& o) const
        {
            return id.compare(o.id, Qt::CaseInsensitive) == 0;
        }
    };
    struct CaselessHash
    {
        size_t operator()(const Caseless& k) const
        {
            // Each character is case-folded, so ids that operator== treats as equal hash alike.
            // Both "ab" and "AB" give 97 × 31 + 98 = 3105.
            size_t h = 0;
            for (const QChar c : k.id)
                h = h * 31 + c.toCaseFolded().unicode();
            return h;
        }
    };
    std::unordered_set<Caseless, CaselessHash> seen;
    while (q.next()) {
        const QString id = q.value(0).toString();
        // Only the first allocation of each id is kept. Later duplicates, even in another letter
        // case, are skipped, so the first spelling seen is the one listed.
        if (!seen.insert(Caseless{id}).second)
            continue;
        AllocatedProject project{id, std::nullopt};
        // The project-side id is null only when the join found no project, in which case the name
        // stays empty.
        if (!q.value(1).isNull())
            project.name = q.value(2).toString();
        out << project;
    }
    return out;
}

QString TrackingStore::firstAllocatedWith(qint64 empid, const QString& table,
                                          const QString& column) const
{
    // Table and column pass through data::identifier before they are spliced into the text, while
    // empid stays a bound parameter. Both EXISTS tests must hold for an allocation to count.
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT a.foc_sz_project_id FROM allocation a "
                       "WHERE a.foc_sz_empid = ? AND a.foc_sz_de_allocated_date IS NULL "
                       "AND EXISTS (SELECT 1 FROM project p WHERE p.foc_sz_project_id = "
                       "a.foc_sz_project_id) AND EXISTS (SELECT 1 FROM %1 t WHERE t.%2 = "
                       "a.foc_sz_project_id) ORDER BY %3 LIMIT 1")
            .arg(data::identifier(table), data::identifier(column),
                 data::storedOrder(QStringLiteral("a"))),
        {empid});
    // An empty string means that no allocation matched.
    return q.next() ? q.value(0).toString() : QString();
}

EmployeeNames TrackingStore::employeeNames() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT empid, ename FROM emptable "
                                                  "WHERE empid IS NOT NULL"));
    QHash<qint64, QString> names;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (!names.contains(id)) // the first employee of an id, as a look-up would find
            names.insert(id, q.value(1).toString());
    }
    return EmployeeNames(std::move(names));
}

std::optional<TrackingStore::Project> TrackingStore::project(const QString& id) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_et_est_tech, foc_sz_project_id, "
                                            "foc_sz_project_name, foc_sz_project_type "
                                            "FROM project WHERE foc_sz_project_id = ?"),
                             {id});
    if (!q.next())
        return std::nullopt;
    // The fields follow the SELECT order: technique, id, name, type.
    return Project{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                   q.value(3).toString()};
}

QStringList TrackingStore::wbsModules(const QString& projectId) const
{
    return data::distinctValues(m_db, QStringLiteral("tocsz_pro_component"),
                                QStringLiteral("foc_wbs_module"), QStringLiteral("foc_wbs_id = ?"),
                                {projectId});
}

QStringList TrackingStore::wbsComponents(const QString& projectId) const
{
    return data::distinctValues(m_db, QStringLiteral("tocsz_pro_component"),
                                QStringLiteral("foc_wbs_com_name"),
                                QStringLiteral("foc_wbs_id = ?"), {projectId});
}

QStringList TrackingStore::phases(const QString& projectType) const
{
    // Phases are keyed by project type, so projects of the same type share one phase list.
    return data::distinctValues(m_db, QStringLiteral("tocsz_task_master"),
                                QStringLiteral("foc_sz_phase"),
                                QStringLiteral("foc_sz_prjtype = ?"), {projectType});
}

QStringList TrackingStore::tasks(const QString& phase) const
{
    return data::distinctValues(m_db, QStringLiteral("tocsz_task_master"),
                                QStringLiteral("foc_sz_task"), QStringLiteral("foc_sz_phase = ?"),
                                {phase});
}

void StagingStore::clear()
{
    // This empties the whole staging table, including whatever earlier runs left there.
    data::exec(m_db, QStringLiteral("DELETE FROM tbl_prj_status"));
}

void StagingStore::append(const QList<RegisterLine>& lines)
{
    QSqlQuery insert = data::prepare(
        m_db, QStringLiteral("INSERT INTO tbl_prj_status (field1, field2, field3, field4, field5, "
                             "field6, field7, field8, field9, field10) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const RegisterLine& line : lines)
        data::run(insert, QVariantList(line.begin(), line.end()));
}

QList<RegisterLine> StagingStore::lines() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT field1, field2, field3, field4, field5, "
                                                  "field6, field7, field8, field9, field10 "
                                                  "FROM tbl_prj_status ORDER BY seq"));
    QList<RegisterLine> out;
    while (q.next()) {
        RegisterLine line;
        // Each line is read back as exactly ten values, matching the ten fields that append
        // writes.
        for (int i = 0; i < 10; ++i)
            line[i] = q.value(i);
        out << line;
    }
    return out;
}

} // namespace tracking
