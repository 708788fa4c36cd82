/*
 * Formats stored dates for the printed registers and turns employee ids into names for them.
 */
#include "tracking/register_print.h"

#include "base/dates.h"

#include <QDate>
#include <QLocale>

namespace tracking {

QVariant registerDate(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    // A stored QDate is used as it is; anything else is parsed as ISO text.
    const QDate date = stored.typeId() == QMetaType::QDate ? stored.toDate()
                                                           : base::fromIsoDate(stored.toString());
    if (!date.isValid())
        return {};
    // The C locale fixes the English month abbreviations whatever the system language is.
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yy"));
}

QString EmployeeNames::nameOf(const QVariant& empid) const
{
    static const QString notAllocated = QStringLiteral("Not Allocated");
    if (empid.isNull())
        return notAllocated;
    bool ok = false;
    // The id goes through its text, so numbers and texts such as " 12 " both parse. "12.5" or
    // "abc" fail and read as Not Allocated.
    const qint64 id = empid.toString().trimmed().toLongLong(&ok);
    if (!ok || id == 0)
        return notAllocated;
    const auto it = m_names.constFind(id);
    return it == m_names.constEnd() ? notAllocated : it.value();
}

} // namespace tracking
