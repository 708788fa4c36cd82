#pragma once

#include "tracking/progress.h"
#include "tracking/resolution_register.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The change requests of a project (toccm_chgmgr) and the change categories. Every
// method throws data::DbError when a statement fails.
namespace tracking {

// What the change manager records of a request.
struct ChangeEntry
{
    QString requestId; // as typed; not unique
    QString module;
    QString description;
    QString requestedBy;
    QDate requestedOn;
    QString category;
};

// A stored request; Null columns read as empty texts and an invalid date.
struct StoredChange
{
    qint64 id = 0;
    ChangeEntry entry;
    bool hasDescription = false;
};

class ChangeStore
{
public:
    explicit ChangeStore(const QSqlDatabase& main) : m_db(main) {}

    // The project's requests in the order they were stored.
    QList<StoredChange> changes(const QString& projectId) const;
    // One request by its key.
    std::optional<StoredChange> change(qint64 id) const;

    // Adds a request of the project; returns its key.
    qint64 add(const QString& projectId, const ChangeEntry& entry);
    // Rewrites what the screen records of the request `id` (its project stays); false
    // when there is no such request any more.
    bool rewrite(qint64 id, const ChangeEntry& entry);

    // Progress of analysis, fixing and testing over the project's requests, the
    // cancelled ones included.
    std::array<ProgressCounts, 3> summary(const QString& projectId) const;

    // The change categories in the order they were stored.
    QStringList categories() const;

    // The project's change request register, in the order the requests were stored.
    QList<RegisterLine> registerLines(const QString& projectId, const EmployeeNames& names) const;

private:
    QSqlDatabase m_db;
};

} // namespace tracking
