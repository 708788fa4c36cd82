#pragma once

#include <QString>

#include <optional>

// Productivity as time per function point, in person hours or person days, and the
// equivalent function points that every technique reports. No widgets, no SQL.
namespace estimation {

constexpr double kHoursPerDay = 8;

enum class Unit
{
    PersonHours,
    PersonDays
};
// "PH per FP" / "PD per FP" in the unit list; text that does not begin with "PH"
// counts as person days.
Unit unitFromListText(const QString& text);
QString listText(Unit unit);
// "Person Hours" / "Person Days", as stored with an effort.
QString storedUnit(Unit unit);
Unit unitFromStored(const QString& stored);
// The unit a project opens with: none for a Null or empty stored unit, which leaves
// the list at its default; any other text as unitFromStored reads it.
std::optional<Unit> openingUnit(const QString& stored);
// The caption of the effort: "Effort in PH" or "Effort in PD".
QString effortCaption(Unit unit);
// The productivity offered when the box is blank: 10 person hours or 0.7 person days.
QString defaultProductivity(Unit unit);

// An effort in `unit` as person days.
double effortInDays(double effort, Unit unit);

// Equivalent function points: the effort in person days over the person days per
// function point, to 2 decimals. None when there is no divisor (0 or less): the box
// that shows them keeps what it holds, never inf or NaN.
std::optional<double> equivalentFp(double effort, Unit unit, double perDaysPerFp);

} // namespace estimation
