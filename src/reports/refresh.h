#pragma once

#include "base/context.h"

#include <QSqlDatabase>
#include <QString>

// The estimation-data refresh: one staging row per project in report_estimationdata
// (technique, size in the technique's unit, effort in person-days, equivalent
// function points), and each project's effort in person-days written back into
// foc_sz_estime, so that the screens that follow treat all techniques alike.
namespace reports {

// Person-days from an effort in person hours (8 hours a day).
constexpr double kHoursPerDay = 8;
// Person-days in a COCOMO person-month: 2000 hours a year, 12 months, 8 hours a day.
double personMonthsToDays(double personMonths);

// Runs the refresh on two open connections. The report database is attached to the
// main connection so that one transaction covers both files: on failure neither is
// changed. Throws data::DbError.
void refreshEstimationData(const QSqlDatabase& main, const QSqlDatabase& report);

// The refresh as screens call it: opens its own connections (telling the user when
// one cannot be opened) and shows a database failure. False when it did not run.
bool estimationdata(base::AppContext& context);

} // namespace reports
