#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace timesheet {

// A period of one day as stored, with the name of its project (the project id itself
// when no project has that id).
struct StoredPeriod
{
    QString projectId;
    QString projectName;
    QString module;
    QString component;
    QString phase;
    QString task;
    QString from; // as stored, normally "HH:mm"
    QString to;
};

// A period to store: its times as "HH:mm" and its length in hours.
struct NewPeriod
{
    QString projectId;
    QString module;
    QString component;
    QString phase;
    QString task;
    QString from;
    QString to;
    double hours = 0;
};

// The SQL of the timesheet screen. Every method throws data::DbError when a statement
// fails.
class TimesheetStore
{
public:
    explicit TimesheetStore(const QSqlDatabase& main) : m_db(main) {}

    // The frozen date: nothing while the lock table is empty; an invalid date when its
    // first row holds no readable date.
    std::optional<QDate> frozenDate() const;
    // Stores the frozen date; only ever called while the lock table is empty.
    void addFrozenDate(const QDate& date);

    // The periods of an employee's day, in the order they were stored.
    QList<StoredPeriod> day(qint64 empid, const QDate& date) const;

    // Replaces the periods of an employee's day by `periods`, in their order. The
    // caller runs it in a transaction, so that a failure leaves the day as it was.
    void replaceDay(qint64 empid, const QDate& date, const QList<NewPeriod>& periods);

private:
    QSqlDatabase m_db;
};

} // namespace timesheet
