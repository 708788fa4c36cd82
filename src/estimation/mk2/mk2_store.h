#pragma once

#include "estimation/mk2/mk2.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

namespace mk2 {

// What a project's report row is computed from, besides its productivity.
struct Inputs
{
    Totals totals;
    std::optional<Ratings> ratings; // the project's first ratings row, if any
};

// The totals and ratings of every project at once, or of `projectId` only, by
// lower-case project identifier. Throws data::DbError.
QHash<QString, Inputs> readInputs(const QSqlDatabase& db, const QString* projectId = nullptr);

// Replaces projects' report rows through statements prepared once.
class ReportRows
{
public:
    explicit ReportRows(const QSqlDatabase& db);
    // Throws data::DbError.
    void replace(const QString& projectId, const ReportFigures& figures);
    // Leaves a project's row alone when it is its only row and holds these figures
    // already, so that a refresh of unchanged projects writes nothing. Reads every
    // report row once, at the first call. Throws data::DbError.
    void replaceIfChanged(const QString& projectId, const ReportFigures& figures);

private:
    QSqlDatabase m_db;
    QSqlQuery m_delete;
    QSqlQuery m_insert;
    std::optional<QHash<QString, QList<QVariantList>>> m_stored; // by lower-case id
};

// Rebuilds the Mk II report row of a project from its transactions, its ratings and
// its stored productivity, and returns the figures. Throws data::DbError.
ReportFigures fillfpa2rep(const QSqlDatabase& db, const QString& projectId);

} // namespace mk2
