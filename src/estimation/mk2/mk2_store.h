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
// its stored productivity, and returns the figures. The delete and the add stand or
// fall together (a savepoint inside the caller's transaction). Throws data::DbError.
ReportFigures fillfpa2rep(const QSqlDatabase& db, const QString& projectId);

// One logical transaction of a project.
struct LogicalTransaction
{
    QString name;
    long long inputDets = 0;
    long long outputDets = 0;
    EtrSlots::Slots etrs;
};

// The SQL of the Mk II screen; every call throws data::DbError on failure.
class Mk2Store
{
public:
    explicit Mk2Store(const QSqlDatabase& db) : m_db(db) {}

    // The project's totals and first ratings row, in one aggregate read each.
    Inputs inputs(const QString& projectId) const;
    // Stores the twenty ratings into the project's row, adding it when missing.
    void saveRatings(const QString& projectId, const Ratings& ratings);

    // The project's transactions in stored order.
    QList<LogicalTransaction> transactions(const QString& projectId) const;
    // The transaction of this name (letter case ignored, blanks count).
    std::optional<LogicalTransaction> findTransaction(const QString& projectId,
                                                      const QString& name) const;
    // Updates the transaction of this name, or adds it.
    void saveTransaction(const QString& projectId, const LogicalTransaction& transaction);
    void deleteTransaction(const QString& projectId, const QString& name);

private:
    QSqlDatabase m_db;
};

} // namespace mk2
