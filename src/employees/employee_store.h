#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The employees table: the people who sign in, their group (an "Administrator" may
// change what the others may not), designation, location and status ("A" active,
// "D" left the organisation: kept for the bookings and records that name them, but
// no longer signed in as an employee).
namespace employees {

struct Employee
{
    QVariant key; // where the row was stored; empty for a row not stored yet
    qint64 empid = 0;
    QString userid;
    QString ename;
    QString empgroup;
    QString designation;
    QString location;
    QString status;
};

// Every method throws data::DbError when a statement fails; on a team database a
// user outside veltrano_admin is refused every change (see data::adminTables()).
class EmployeeStore
{
public:
    explicit EmployeeStore(const QSqlDatabase& main) : m_db(main) {}

    // Every employee in stored order.
    QList<Employee> all() const;
    bool isEmpty() const;
    // Whether an employee other than the row at `exceptKey` has the user id (letter
    // case ignored, as the database compares the column).
    bool userIdTaken(const QString& userid, const QVariant& exceptKey = {}) const;
    // Adds the employee under the next free employee number (from 1: employee 0 is
    // the single estimator of the files) and returns that number.
    qint64 add(const Employee& employee);
    // Allocates to `empid`, from `from`, every project currently allocated to employee
    // 0 (the single estimator of the files) and not yet to them.
    void takeOverSingleEstimatorsProjects(qint64 empid, const QDate& from);
    // Changes every column of the row at `key` but the employee number.
    void change(const QVariant& key, const Employee& employee);
    // Whether the employee has booked time or holds a current allocation: removing
    // them would leave those rows without a person.
    bool hasWork(qint64 empid) const;
    void remove(const QVariant& key);

private:
    QSqlDatabase m_db;
};

} // namespace employees
