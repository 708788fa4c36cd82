/*
 * Sets a date box to the system's short date form, with a four-digit year and a calendar popup.
 */
#include "schedule/date_edit.h"

#include <QDateEdit>
#include <QLocale>

namespace schedule {

void showShortDates(QDateEdit* box)
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A format that already shows four digits is left alone, since replacing "yy" there would
    // double the year.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    box->setDisplayFormat(format);
    box->setCalendarPopup(true);
}

} // namespace schedule
