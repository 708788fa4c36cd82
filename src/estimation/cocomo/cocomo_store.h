#pragma once

#include "estimation/cocomo/cocomo.h"
#include "estimation/history/history_store.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// The SQL of Intermediate COCOMO: one record per project and its figures in the
// project row. Failures throw data::DbError.
namespace cocomo {

// A project's record as stored: size, mode text and the rating text of each driver
// in screen order (empty when none was chosen).
struct Record
{
    QVariant loc;
    QString mode;
    std::array<QString, kDriverCount> ratings;
    QVariant effort;      // person-months
    QVariant coefficient; // the constant a chosen for the estimate; Null: the published one
};

class CocomoStore
{
public:
    explicit CocomoStore(const QSqlDatabase& db) : m_db(db) {}

    bool projectExists(const QString& projectId) const;

    std::optional<Record> record(const QString& projectId) const;
    // Updates the project's record or adds it.
    void saveRecord(const QString& projectId, const Record& record);
    // The effort (person-months), and each figure that is given. False when the
    // project row is missing.
    bool writeProjectFigures(const QString& projectId, double effort, std::optional<double> pdPerFp,
                             std::optional<double> equivalentFp);

    // The completed projects among `history` that were estimated on this technique's
    // screen with a mode and a size: what fitting the constants needs (their mode,
    // size, adjustment factor and actual effort in person-months). Projects brought in
    // from a history file count when the file gave their mode.
    QList<history::CocomoProject>
    calibrationProjects(const QList<history::CompletedProject>& history) const;

private:
    QSqlDatabase m_db;
};

// A past project's record as a history file gives it: size in lines, mode, ratings.
struct ImportedRecord
{
    QString projectId;
    double loc = 0;
    Mode mode = Mode::Organic;
    std::array<QString, kDriverCount> ratings;
};

// Adds the records of imported projects (new projects, none of which has a record
// yet), many rows a statement, inside the caller's transaction. Their effort stays
// empty: an imported project has no estimate.
void writeImportedRecords(const QSqlDatabase& db, const QList<ImportedRecord>& records);

} // namespace cocomo
