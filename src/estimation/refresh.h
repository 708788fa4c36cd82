#pragma once

#include "base/context.h"

#include <QSqlDatabase>
#include <QString>

// The estimation-data refresh. The report database's report_estimationdata holds one
// row per project: technique, size in the technique's unit, effort in person-days and
// equivalent function points, the figures of estimation::projectFigures, and P10 and
// P90 of the effort in person-days (history::projectRange over the completed projects
// of the technique, read once per refresh; empty without an effort). A range follows
// the history as it stood when its project was last staged: a project completed since
// changes the ranges of the others at the next whole refresh. The refresh
// keeps those rows current. It recomputes only the projects that the main database
// noted as changed since it last ran (schema step 7), and every project when the
// staging was never made or was made from another main database (each refresh that
// writes gives both databases a new generation, so a copied file never passes for the
// one staged). The main database keeps its own figures: the refresh writes only the
// staging, the Mk II report rows of the projects it recomputes and its notes.
namespace estimation {

struct RefreshOutcome
{
    int recomputed = 0; // projects whose figures were worked out anew
    bool whole = false; // the staging was rebuilt whole
};

// Runs the refresh on two open connections, outside any transaction of the main
// connection. One transaction covers both files: on failure neither is changed.
// Throws data::DbError.
RefreshOutcome refreshEstimationData(const QSqlDatabase& main, const QSqlDatabase& report);

// Recomputes the staged row of one project (adding it, or removing it when the
// project is gone), whether or not it was noted as changed. The same conditions as
// above. Throws data::DbError.
void refreshProject(const QSqlDatabase& main, const QSqlDatabase& report, const QString& projectId);

// The refreshes as screens call them: they open their own connections (telling the
// user when one cannot be opened) and show a database failure. False when the refresh
// did not run.
bool refreshEstimationData(base::AppContext& context);
bool refreshProject(base::AppContext& context, const QString& projectId);

} // namespace estimation
