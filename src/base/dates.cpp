/*
 * Converts dates and times between Qt values and text: the system locale's short forms for display
 * and the ISO form for storage. An invalid value always gives the empty text.
 */
#include "base/dates.h"

#include <QLocale>

namespace base {

QString shortDate(const QDate& date)
{
    return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
}

QString shortTime(const QTime& time)
{
    return time.isValid() ? QLocale::system().toString(time, QLocale::ShortFormat) : QString();
}

QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromIsoDate(const QString& text)
{
    // Only the first 10 characters are read, so an ISO date-time yields its YYYY-MM-DD part.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace base
