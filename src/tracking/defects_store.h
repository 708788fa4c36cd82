#pragma once

#include "tracking/progress.h"
#include "tracking/resolution_register.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// The defects of a project (tocbm_bug). Every method throws data::DbError when a
// statement fails.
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

// A stored defect as the list shows it; Null columns read as empty texts and an
// invalid date.
struct StoredDefect
{
    qint64 id = 0;
    DefectEntry entry;
    bool hasDescription = false;
};

class DefectStore
{
public:
    explicit DefectStore(const QSqlDatabase& main) : m_db(main) {}

    // The project's defects in the order they were stored.
    QList<StoredDefect> defects(const QString& projectId) const;
    // One defect by its key.
    std::optional<StoredDefect> defect(qint64 id) const;

    // Adds a defect of the project; returns its key.
    qint64 add(const QString& projectId, const DefectEntry& entry);
    // Rewrites what the screen records of the defect `id` (its project stays); false
    // when there is no such defect any more.
    bool rewrite(qint64 id, const DefectEntry& entry);

    // Progress of analysis, fixing, review and testing over the project's defects.
    std::array<ProgressCounts, 4> summary(const QString& projectId) const;

    // The project's defect register, in the order the defects were stored.
    QList<RegisterLine> registerLines(const QString& projectId, const EmployeeNames& names) const;

private:
    QSqlDatabase m_db;
};

} // namespace tracking
