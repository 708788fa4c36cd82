/*
 * Converts dates to and from the ISO text an entry stores, and runs an entry's checks in order,
 * stopping at the first refusal.
 */
#include "tracking/register_entry.h"

#include "base/dates.h"

namespace tracking {

QString isoDateText(const QDate& date)
{
    return date.isValid() ? base::isoDate(date) : QString();
}

QDate dateOfIsoText(const QString& text)
{
    return base::fromIsoDate(text);
}

std::optional<EntryCheck> checkEntry(const QList<EntryCheck>& checks, const RegisterEntry& entry)
{
    for (const EntryCheck& check : checks) {
        // QStringList::value gives the empty text for an index the entry lacks, so a missing field
        // fails a Blank check and passes a TooLong one.
        const QString text = entry.value(check.field);
        const bool refused =
            check.kind == EntryCheck::Blank ? text.trimmed().isEmpty() : text.size() > check.length;
        if (refused)
            return check;
    }
    return std::nullopt;
}

} // namespace tracking
