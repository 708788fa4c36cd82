/*
 * Converts an effort to person-days and maps each unit to and from the text stored beside a
 * figure.
 */
#include "estimation/common/effort.h"

namespace estimation {

double personMonthsToDays(double personMonths)
{
    // One person-month is 2000 / 12 / 8 ≈ 20.83 person-days.
    return personMonths * 2000.0 / 12.0 / kHoursPerDay;
}

double Effort::personDays() const
{
    switch (m_unit) {
    case EffortUnit::PersonHours:
        return m_value / kHoursPerDay;
    case EffortUnit::PersonDays:
        return m_value;
    case EffortUnit::PersonMonths:
        return personMonthsToDays(m_value);
    }
    // Reached only for a value outside the three enumerators; the figure is returned unchanged.
    return m_value;
}

QString storedUnit(EffortUnit unit)
{
    switch (unit) {
    case EffortUnit::PersonHours:
        return QStringLiteral("Person Hours");
    case EffortUnit::PersonDays:
        return QStringLiteral("Person Days");
    case EffortUnit::PersonMonths:
        return QStringLiteral("Person Months");
    }
    return {};
}

std::optional<EffortUnit> effortUnitFromStored(const QString& stored)
{
    // Matches through storedUnit, so the two functions stay inverse; the comparison is exact and
    // case-sensitive.
    for (EffortUnit u : {EffortUnit::PersonHours, EffortUnit::PersonDays, EffortUnit::PersonMonths})
        if (stored == storedUnit(u))
            return u;
    return std::nullopt;
}

} // namespace estimation
