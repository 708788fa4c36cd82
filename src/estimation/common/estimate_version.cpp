#include "estimation/common/estimate_version.h"

#include "data/query.h"

#include <QSqlQuery>

namespace estimation {

EstimateVersion readEstimateVersion(const QSqlDatabase& db, const QString& projectId)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT version, changed_by, changed_at FROM "
                                            "estimate_versions WHERE project_id = ?"),
                             {projectId});
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

bool raiseEstimateVersion(const QSqlDatabase& db, const QString& projectId, qint64 opened,
                          const QString& by, const QString& at)
{
    // The condition is checked as the row is changed: a second save from the same
    // version waits for the first and then finds the row changed.
    QSqlQuery q = data::exec(db,
                             QStringLiteral("UPDATE estimate_versions SET version = version + 1, "
                                            "changed_by = ?, changed_at = ? "
                                            "WHERE project_id = ? AND version = ?"),
                             {by, at, projectId, opened});
    if (q.numRowsAffected() == 1)
        return true;
    if (opened != 0)
        return false;
    // The first save: of two first saves at once, the unique index lets one in; the
    // other waits for it and then inserts nothing.
    QSqlQuery first = data::exec(
        db,
        QStringLiteral("INSERT INTO estimate_versions (project_id, version, changed_by, "
                       "changed_at) VALUES (?, 1, ?, ?) ON CONFLICT (project_id) DO NOTHING"),
        {projectId, by, at});
    return first.numRowsAffected() == 1;
}

} // namespace estimation
