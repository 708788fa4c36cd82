#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

// What the printed registers of the tracking screens (work breakdown, defects, change
// requests) share: their lines, employee names and dates.
namespace tracking {

// One line of a printed register: field1 to field10 of the staging table (a Null
// field prints empty).
using RegisterLine = std::array<QVariant, 10>;

// A date of a printed register, "dd-MMM-yy" in the C locale whatever the system's
// language ("31-Dec-99", "01-Jan-00"). `stored` is the stored ISO text (or a date);
// Null, the empty text and a text that is not a date give a Null value, which the
// templates print as an empty field.
QVariant registerDate(const QVariant& stored);

// The names of the employees, by id, read once for a whole printed register.
class EmployeeNames
{
public:
    EmployeeNames() = default;
    explicit EmployeeNames(QHash<qint64, QString> names) : m_names(std::move(names)) {}

    // The name of the employee `empid` (a number, or the text of one, as the id
    // columns hold it), or "Not Allocated" when there is no such employee. Null, the
    // empty text, a text that is not a whole number and 0 (no one is allocated; 0 is
    // also this product's own user, who has no employee row) are "Not Allocated".
    QString nameOf(const QVariant& empid) const;

private:
    QHash<qint64, QString> m_names;
};

} // namespace tracking
