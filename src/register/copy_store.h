#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace estimation {
struct CopiedTable;
}

// Copying the estimate of one project into another that has none yet: the lists the
// copy screen offers and the copy itself. Every statement binds its values. Failures
// throw data::DbError.
namespace reg {

// A project as a list of names offers it: the entry knows its project, so that two
// projects of one name are never taken for each other.
struct ListedName
{
    QString name;
    QString id;
    bool operator==(const ListedName&) const = default;
};

class CopyStore
{
public:
    explicit CopyStore(const QSqlDatabase& db) : m_db(db) {}

    // The projects not estimated yet (effort 0 or Null), in storage order.
    QList<ListedName> unestimated() const;
    // The projects of the technique that another project can be copied from: the
    // first project of each name (letter case ignored), leaving out the name `except`
    // (exact compare), sorted by name ignoring letter case.
    QList<ListedName> sources(const QString& technique, const QString& except) const;
    // Names of the employees of a group that are not deleted (status other than "D"),
    // in storage order.
    QStringList employees(const QString& group) const;

    // Appends a row for the project to the effort comparison of the tracking reports.
    void addEffortComparison(const QString& projectId);

    // Copies the result and costing columns of the source project's row into the
    // target's, then the rows of the technique's own tables (as the technique lists
    // them; none for a text that is no technique). Several statements: the caller
    // holds them in one transaction. False, with nothing written, when either project
    // is missing.
    bool copyEstimate(const QString& sourceId, const QString& targetId, const QString& technique);

private:
    void copyProjectColumns(const QString& sourceId, const QString& targetId);
    void copyTable(const estimation::CopiedTable& table, const QString& sourceKey,
                   const QString& targetKey);

    QSqlDatabase m_db;
};

// What "&Save" on the copy screen asks for.
struct CopyRequest
{
    QString sourceId;  // the source project's identifier
    QString targetId;  // the target project's identifier, as stored
    QString technique; // the technique shown for the target
};

enum class CopyOutcome
{
    Copied,
    NotFound // the source or the target project is missing: nothing but the
             // effort comparison row was written
};

// Appends the target's effort comparison row, then copies the estimate, in one
// transaction: a failure part way leaves the database exactly as it was.
// Throws data::DbError.
CopyOutcome copyEstimate(const QSqlDatabase& db, const CopyRequest& request);

} // namespace reg
