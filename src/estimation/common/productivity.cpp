/*
 * Converts the productivity unit between the unit list's text, the stored text and the effort
 * unit, offers per-unit defaults and captions, and derives equivalent function points; text that
 * is not recognised reads as person days.
 */
#include "estimation/common/productivity.h"

#include "base/numbers.h"
#include "estimation/common/effort.h"

namespace estimation {

Unit unitFromListText(const QString& text)
{
    return text.trimmed().startsWith(QLatin1String("PH")) ? Unit::PersonHours : Unit::PersonDays;
}

QString listText(Unit unit)
{
    return unit == Unit::PersonHours ? QStringLiteral("PH per FP") : QStringLiteral("PD per FP");
}

QString storedUnit(Unit unit)
{
    return storedUnit(effortUnitOf(unit));
}

Unit unitFromStored(const QString& stored)
{
    // Only the exact text matches, so an empty, Null or differently spelt value reads as person
    // days.
    return stored == QLatin1String("Person Hours") ? Unit::PersonHours : Unit::PersonDays;
}

std::optional<Unit> openingUnit(const QString& stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    return unitFromStored(stored);
}

QString effortCaption(Unit unit)
{
    return unit == Unit::PersonHours ? QStringLiteral("Effort in PH")
                                     : QStringLiteral("Effort in PD");
}

QString defaultProductivity(Unit unit)
{
    return unit == Unit::PersonHours ? QStringLiteral("10") : QStringLiteral("0.7");
}

double effortInDays(double effort, Unit unit)
{
    return Effort::in(effort, unit).personDays();
}

std::optional<double> equivalentFp(double effort, Unit unit, double perDaysPerFp)
{
    // Written as a negation so that a NaN divisor is turned away too, which a test of <= 0 would
    // let through.
    if (!(perDaysPerFp > 0))
        return std::nullopt;
    // An effort of 3 person days at 0.7 days per point gives 3 / 0.7 = 4.2857…, kept as 4.29.
    return base::roundHalfEven(effortInDays(effort, unit) / perDaysPerFp, 2);
}

} // namespace estimation
