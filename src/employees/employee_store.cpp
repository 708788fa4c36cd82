/*
 * Reads and writes employee rows in emptable on m_db through data::exec and data::scalar. Rows are
 * keyed by the column that data::storedOrder() names. all() returns that value as Employee::key,
 * and change() and remove() find the row by it. add() numbers a new employee after the largest
 * empid. takeOverSingleEstimatorsProjects() gives that employee the open allocations held under
 * empid 0. hasWork() reports timesheets or an open allocation.
 */
#include "employees/employee_store.h"

#include "base/dates.h"
#include "data/query.h"
#include "data/row.h"

#include <QSqlQuery>

namespace employees {

QList<Employee> EmployeeStore::all() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT %1, empid, userid, ename, empgroup, "
                                                  "designation, location, status FROM emptable "
                                                  "ORDER BY %1")
                                       .arg(data::storedOrder()));
    QList<Employee> out;
    while (q.next()) {
        Employee e;
        // Column 0 is the stored-order value, kept as the key that change() and remove() match on.
        e.key = q.value(0);
        e.empid = q.value(1).toLongLong();
        e.userid = q.value(2).toString();
        e.ename = q.value(3).toString();
        e.empgroup = q.value(4).toString();
        e.designation = q.value(5).toString();
        e.location = q.value(6).toString();
        e.status = q.value(7).toString();
        out << e;
    }
    return out;
}

bool EmployeeStore::isEmpty() const
{
    // An invalid scalar means the query returned no row, so the table has no employees.
    return !data::scalar(m_db, QStringLiteral("SELECT 1 FROM emptable LIMIT 1")).isValid();
}

bool EmployeeStore::userIdTaken(const QString& userid, const QVariant& exceptKey) const
{
    // With no key, any row holding the user id counts. With a key, that employee's own row is
    // skipped, so saving an edit that keeps the same user id is not a clash.
    if (!exceptKey.isValid())
        return data::scalar(m_db, QStringLiteral("SELECT 1 FROM emptable WHERE userid = ?"),
                            {userid})
            .isValid();
    return data::scalar(m_db,
                        QStringLiteral("SELECT 1 FROM emptable WHERE userid = ? AND %1 <> ?")
                            .arg(data::storedOrder()),
                        {userid, exceptKey})
        .isValid();
}

qint64 EmployeeStore::add(const Employee& e)
{
    // The next number after the largest: with empids 3 and 7 stored the new one is 8, and on an
    // empty table it is 1.
    const qint64 empid =
        data::scalar(m_db, QStringLiteral("SELECT coalesce(max(empid), 0) + 1 FROM emptable"))
            .toLongLong();
    data::exec(m_db,
               QStringLiteral("INSERT INTO emptable (empid, userid, ename, empgroup, designation, "
                              "location, status) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {empid, e.userid, e.ename, e.empgroup, e.designation, e.location, e.status});
    return empid;
}

void EmployeeStore::takeOverSingleEstimatorsProjects(qint64 empid, const QDate& from)
{
    // Each open allocation under empid 0 gets a new open row for `empid`, allocated by `empid` on
    // `from`. Projects where `empid` already has an open allocation are skipped. The empid 0 rows
    // stay open, and the new rows are inserted in stored order.
    data::exec(m_db,
               QStringLiteral("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid, "
                              "foc_sz_allocated_by, foc_sz_allocated_date, "
                              "foc_sz_de_allocated_date) "
                              "SELECT a.foc_sz_project_id, ?, ?, ?, NULL FROM allocation a "
                              "WHERE a.foc_sz_empid = 0 AND a.foc_sz_de_allocated_date IS NULL "
                              "AND NOT EXISTS (SELECT 1 FROM allocation b WHERE "
                              "b.foc_sz_project_id = a.foc_sz_project_id AND b.foc_sz_empid = ? "
                              "AND b.foc_sz_de_allocated_date IS NULL) ORDER BY ") +
                   data::storedOrder(QStringLiteral("a")),
               {empid, empid, base::isoDate(from), empid});
}

void EmployeeStore::change(const QVariant& key, const Employee& e)
{
    data::exec(m_db,
               QStringLiteral("UPDATE emptable SET userid = ?, ename = ?, empgroup = ?, "
                              "designation = ?, location = ?, status = ? WHERE %1 = ?")
                   .arg(data::storedOrder()),
               {e.userid, e.ename, e.empgroup, e.designation, e.location, e.status, key});
}

bool EmployeeStore::hasWork(qint64 empid) const
{
    // Any timesheet row, or any allocation not yet ended, counts as work. Ended allocations do
    // not.
    return data::scalar(m_db, QStringLiteral("SELECT 1 FROM timesheets WHERE ts_empid = ? LIMIT 1"),
                        {empid})
               .isValid() ||
           data::scalar(m_db,
                        QStringLiteral("SELECT 1 FROM allocation WHERE foc_sz_empid = ? AND "
                                       "foc_sz_de_allocated_date IS NULL LIMIT 1"),
                        {empid})
               .isValid();
}

void EmployeeStore::remove(const QVariant& key)
{
    data::exec(m_db, QStringLiteral("DELETE FROM emptable WHERE %1 = ?").arg(data::storedOrder()),
               {key});
}

} // namespace employees
