#pragma once

#include "estimation/common/productivity.h"

#include <QString>

#include <optional>

// An effort together with the unit it is counted in. A technique works in person
// hours, person days or (COCOMO-I) person months; whatever it worked in, the screens
// after the techniques compare person-days. An Effort cannot be made without saying
// its unit, so a figure never travels without it. No widgets, no SQL.
namespace estimation {

enum class EffortUnit
{
    PersonHours,
    PersonDays,
    PersonMonths
};

// The effort unit of a productivity list's unit.
constexpr EffortUnit effortUnitOf(Unit unit)
{
    return unit == Unit::PersonHours ? EffortUnit::PersonHours : EffortUnit::PersonDays;
}

// Person-days in a person-month: 2000 hours a year, 12 months, 8 hours a day.
double personMonthsToDays(double personMonths);

class Effort
{
public:
    static Effort hours(double value) { return {value, EffortUnit::PersonHours}; }
    static Effort days(double value) { return {value, EffortUnit::PersonDays}; }
    static Effort months(double value) { return {value, EffortUnit::PersonMonths}; }
    // An effort in the unit of a productivity list ("PH per ..." / "PD per ...").
    static Effort in(double value, Unit unit) { return {value, effortUnitOf(unit)}; }
    static Effort in(double value, EffortUnit unit) { return {value, unit}; }

    double value() const { return m_value; }
    EffortUnit unit() const { return m_unit; }
    // The same effort in person-days, unrounded.
    double personDays() const;

    bool operator==(const Effort&) const = default;

private:
    Effort(double value, EffortUnit unit) : m_value(value), m_unit(unit) {}

    double m_value;
    EffortUnit m_unit;
};

// "Person Hours", "Person Days" or "Person Months", as stored beside an effort.
QString storedUnit(EffortUnit unit);
// The unit of a stored text; none for Null, empty or any other text.
std::optional<EffortUnit> effortUnitFromStored(const QString& stored);

} // namespace estimation
