/*
 * Pure helpers behind the timesheet screen: period lengths and their text, the day's total, the
 * frozen-date rule and the overlap check over a day's periods. They keep no state. The screen
 * passes in the times and cells it shows, and receives numbers, texts and row numbers back.
 */
#include "tracking/timesheet/timesheet.h"

#include "base/numbers.h"

#include <QLocale>

namespace timesheet {

double duration(const QTime& from, const QTime& to)
{
    // Counting minutes of the day drops seconds: 09:00:59 to 09:45:00 is 585 − 540 = 45 minutes,
    // which is 0.75 hours.
    const int minutes = (to.hour() * 60 + to.minute()) - (from.hour() * 60 + from.minute());
    return base::roundHalfEven(minutes / 60.0, 2);
}

QString durationText(const QTime& from, const QTime& to)
{
    return base::plainText(duration(from, to));
}

QString totalText(const QList<QString>& durationCells)
{
    float total = 0;
    for (const QString& cell : durationCells)
        total += static_cast<float>(base::val(cell));
    return base::plainTextSingle(total);
}

QDate defaultFrozenDate(const QDate& today)
{
    return today.addDays(-365);
}

QString frozenText(const QDate& frozen)
{
    return frozen.isValid() ? QLocale::c().toString(frozen, QStringLiteral("dd-MMM-yyyy"))
                            : QString();
}

bool isFrozen(const QDate& day, const QDate& frozen)
{
    return frozen.isValid() && day <= frozen;
}

QList<int> overlaps(const QList<Period>& periods)
{
    QList<int> out;
    for (qsizetype i = 0; i + 1 < periods.size(); ++i) {
        const QString& nextFrom = periods[i + 1].from;
        // A blank next start is skipped. The texts compare in time order only because both are
        // zero-padded "HH:mm": periods 09:00–10:30 and 10:00–11:00 give "10:30" > "10:00", so 1 is
        // reported.
        if (!nextFrom.trimmed().isEmpty() && periods[i].to > nextFrom)
            out << static_cast<int>(i + 1);
    }
    return out;
}

QString overlapMessage(int row)
{
    // `row` is the value from overlaps, the 1-based number of the earlier row, so 1 names rows 1
    // and 2.
    return QStringLiteral("Times are overlapping in rows :%1 and %2").arg(row).arg(row + 1);
}

} // namespace timesheet
