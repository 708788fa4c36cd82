#pragma once

#include "tracking/register_store.h"

#include <QDate>
#include <QString>

// The defects of a project (tocbm_bug) as a value type, for code that records defects
// without the defect manager. Every method throws data::DbError when a statement fails.
namespace tracking {

// What the defect manager records of a defect.
struct DefectEntry
{
    QString module;
    QString component;
    QString type;
    QString description;
    QString phase;
    QString task;
    QString reportedBy;
    QDate reportedOn;
};

using StoredDefect = StoredAs<DefectEntry>;

class DefectStore : public TypedRegisterStore<DefectEntry>
{
public:
    explicit DefectStore(const QSqlDatabase& main);

    // The project's defects in the order they were stored.
    QList<StoredDefect> defects(const QString& projectId) const { return entries(projectId); }
};

} // namespace tracking
