#pragma once

class QDateEdit;

namespace schedule {

// Shows a date box in the system's short date form, with the year in four digits so
// that a typed year is never taken for another century, and a calendar to pick from.
void showShortDates(QDateEdit* box);

} // namespace schedule
