#pragma once

#include <QSqlDatabase>
#include <QString>

// Who saved an estimate last, and when: every save of an estimate on its technique's
// screen raises the estimate's version number, so that a screen can tell that someone
// else saved the same estimate after it was opened, and no one's estimate is
// replaced without being asked. Failures throw data::DbError.
namespace estimation {

struct EstimateVersion
{
    qint64 number = 0; // 0: never saved since versions were kept
    QString changedBy;
    QString changedAt; // ISO date and time, "2026-12-14T10:42:00"
};

EstimateVersion readEstimateVersion(const QSqlDatabase& db, const QString& projectId);

// Inside the caller's transaction: raises the version of the estimate to the next
// number, noting who saved and when, if it is still `opened`; false, changing
// nothing, when another save raised it first. Two saves from the same version never
// both succeed, on either engine.
bool raiseEstimateVersion(const QSqlDatabase& db, const QString& projectId, qint64 opened,
                          const QString& by, const QString& at);

} // namespace estimation
