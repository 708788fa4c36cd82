#pragma once

#include "estimation/mk2/mk2.h"

#include <QSqlDatabase>
#include <QString>

namespace mk2 {

// Rebuilds the Mk II report row of a project from its transactions, its ratings and
// its stored productivity, and returns the figures. Throws data::DbError.
ReportFigures fillfpa2rep(const QSqlDatabase& db, const QString& projectId);

} // namespace mk2
