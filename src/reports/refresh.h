#pragma once

#include "base/context.h"

#include <QSqlDatabase>
#include <QString>

// The estimation-data refresh: one staging row per project in report_estimationdata
// (technique, size in the technique's unit, effort in person-days, equivalent
// function points), and each project's effort in person-days written back into
// foc_sz_estime, so that the screens that follow treat all techniques alike. Each
// technique's results are read once for all its projects; how a technique's effort
// becomes person-days is its own (estimation/technique.h).
namespace reports {

// Runs the refresh on two open connections. The report database is attached to the
// main connection so that one transaction covers both files: on failure neither is
// changed. Throws data::DbError.
void refreshEstimationData(const QSqlDatabase& main, const QSqlDatabase& report);

// The refresh as screens call it: opens its own connections (telling the user when
// one cannot be opened) and shows a database failure. False when it did not run.
bool estimationdata(base::AppContext& context);

} // namespace reports
