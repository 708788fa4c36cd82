#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Dates are stored as ISO text and shown in the system's short form.
namespace base {

// The system locale's short date text, for example "15/03/2009".
QString shortDate(const QDate& date);

// The system locale's short time of day, for example "10:24 AM".
QString shortTime(const QTime& time);

// "YYYY-MM-DD"; the empty text for an invalid date.
QString isoDate(const QDate& date);

// Reads "YYYY-MM-DD" (also the date part of "YYYY-MM-DDTHH:mm..."); invalid otherwise.
QDate fromIsoDate(const QString& text);

} // namespace base
