#pragma once

#include "estimation/common/productivity.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The project row as every technique screen reads it at load and writes it back on
// "Save project". Failures throw data::DbError.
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

// A technique's results. Each technique writes only what it owns: a figure left
// empty keeps the stored value.
struct ProjectResults
{
    std::optional<double> size;         // foc_sz_est_size
    std::optional<double> productivity; // foc_sz_productivity
    std::optional<double> perDaysPerFp; // foc_sz_perdays_fp
    double effort = 0;                  // foc_sz_estime, in `unit`
    double equivalentFp = 0;            // foc_sz_equi_fp
    Unit unit = Unit::PersonHours;      // foc_sz_prod_type
};

// Writes the results into the project row; false (nothing written) when the row is
// gone. Runs inside the caller's transaction, with the caller's other writes.
bool writeProjectResults(const QSqlDatabase& db, const QString& projectId,
                         const ProjectResults& results);

} // namespace estimation
