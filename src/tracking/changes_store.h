#pragma once

#include "tracking/register_store.h"

#include <QDate>
#include <QString>

// The change requests of a project (toccm_chgmgr) as a value type, for code that
// records requests without the change manager. Every method throws data::DbError when
// a statement fails.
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

using StoredChange = StoredAs<ChangeEntry>;

class ChangeStore : public TypedRegisterStore<ChangeEntry>
{
public:
    explicit ChangeStore(const QSqlDatabase& main);

    // The project's requests in the order they were stored.
    QList<StoredChange> changes(const QString& projectId) const { return entries(projectId); }
};

} // namespace tracking
