#pragma once

#include "estimation/common/actual_effort.h"
#include "estimation/common/effort.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The result columns of a project row: size, effort with its unit, productivity,
// person-days per function point and equivalent function points. This is the only
// code that writes them; every technique, the administration screen, a copy of an
// estimate and the samples come through here. Failures throw data::DbError.
namespace estimation {

// What a technique screen reads of its project; Null where nothing is stored.
struct ProjectHeader
{
    QString id;
    QString name;
    QVariant productivity;
    QString prodType;
    QVariant perDaysPerFp;
    QVariant equivalentFp;
};

std::optional<ProjectHeader> readProjectHeader(const QSqlDatabase& db, const QString& projectId);

// A technique's results. A figure left empty keeps the stored value; the effort and
// its unit are written together or not at all.
struct ProjectResults
{
    std::optional<Effort> effort = std::nullopt;       // foc_sz_estime with foc_sz_prod_type
    std::optional<double> size = std::nullopt;         // foc_sz_est_size
    std::optional<double> productivity = std::nullopt; // foc_sz_productivity
    std::optional<double> perDaysPerFp = std::nullopt; // foc_sz_perdays_fp
    std::optional<double> equivalentFp = std::nullopt; // foc_sz_equi_fp
};

// Writes the results into the project row in one statement; false (nothing written)
// when no project has the identifier. Runs inside the caller's transaction, with the
// caller's other writes.
bool writeProjectResults(const QSqlDatabase& db, const QString& projectId,
                         const ProjectResults& results);

// A project new to the register, completed: what a history file brings in.
struct NewCompletedProject
{
    QString id;
    QString name;
    QString technique;
    ProjectResults results;
    ActualEffort actual;
};

// Adds new projects to the register, each row whole in one insert (many rows a
// statement) with its results and completion date, and their actual efforts: the
// same rows writeProjectResults and writeActualEffort would leave after inserting the
// bare rows, in a few statements for many rows. Runs inside the caller's
// transaction; an identifier the register has already is refused by the database.
void insertCompletedProjects(const QSqlDatabase& db, const QList<NewCompletedProject>& projects);

// The effort typed on the administration screen. It is kept in the unit the project
// keeps its effort in, or in person hours (the box's "Estimated Hours") while the
// project has none. False when no project has the identifier.
bool writeEnteredEffort(const QSqlDatabase& db, const QString& projectId, double effort);

// A copy of an estimate: the target takes over the source's result columns value for
// value (Null stays Null). False when either project is missing.
bool copyProjectResults(const QSqlDatabase& db, const QString& sourceId, const QString& targetId);

} // namespace estimation
