#pragma once

#include "estimation/common/effort.h"
#include "estimation/ucp/ucp.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The SQL of use case points: the use case list, the factor ratings, the summary row
// and the factor names and weights. Failures throw data::DbError.
namespace ucp {

// A use case row as stored.
struct StoredUseCase
{
    QString module; // upper case
    QString name;
    QString complexity; // "Simple", "Average", "Complex"
    int simpleActors = 0;
    int averageActors = 0;
    int complexActors = 0;
};

// "Simple", "Average" or "Complex" in any case, as the column compares them; none for
// another text.
std::optional<Complexity> complexityFromName(const QString& name);
QString complexityName(Complexity complexity);

// The summary row of a project as the reports read it.
struct Summary
{
    Figures figures;
    double tcf = 0;
    double ecf = 0;
    double productivity = 0;
    double effort = 0;
    // The unit of the productivity, and so of the effort: staged with it.
    estimation::EffortUnit unit = estimation::EffortUnit::PersonHours;
};

// Names and weights of the 21 factors, T1..T13 then E1..E8.
struct FactorTable
{
    std::array<QString, kTechnicalFactorCount> technicalNames;
    std::array<double, kTechnicalFactorCount> technicalWeights{};
    std::array<QString, kEnvironmentalFactorCount> environmentalNames;
    std::array<double, kEnvironmentalFactorCount> environmentalWeights{};
};

class UcpStore
{
public:
    explicit UcpStore(const QSqlDatabase& db) : m_db(db) {}

    // The project id of a project name; none when no project has that name.
    std::optional<QString> projectIdByName(const QString& name) const;

    // The distinct module names of the project's use cases, without Nulls.
    QStringList modules(const QString& projectId) const;
    // The project's use cases in stored order.
    std::vector<StoredUseCase> useCases(const QString& projectId) const;
    // The actors summed and the use cases counted by complexity, in one query.
    Totals totals(const QString& projectId) const;
    // Replaces the project's use case of that name or adds it (module in upper case),
    // then sets the productivity of every use case of the project.
    void saveUseCase(const QString& projectId, const StoredUseCase& useCase,
                     const QVariant& productivity);
    // Deletes the first use case of that module (in any case: modules are stored in
    // upper case) and name. False when none matched.
    bool deleteUseCase(const QString& projectId, const QString& module, const QString& name);

    // The stored ratings; none when the project has no row.
    std::optional<std::array<int, kTechnicalFactorCount>>
    technicalRatings(const QString& projectId) const;
    std::optional<std::array<int, kEnvironmentalFactorCount>>
    environmentalRatings(const QString& projectId) const;
    void saveTechnicalRatings(const QString& projectId,
                              const std::array<int, kTechnicalFactorCount>& ratings);
    void saveEnvironmentalRatings(const QString& projectId,
                                  const std::array<int, kEnvironmentalFactorCount>& ratings);

    // The first row of the factor table; none when it is empty.
    std::optional<FactorTable> factorTable() const;

    // The productivity of the project's summary row; none when there is no row.
    std::optional<QVariant> storedProductivity(const QString& projectId) const;
    // Writes every column of the project's summary row, adding it when missing.
    void writeSummary(const QString& projectId, const Summary& summary);
    // Sets the productivity of the project's summary rows.
    void setProductivity(const QString& projectId, double productivity);
    // Sets productivity, effort, TCF and ECF of the summary row, adding the row when it
    // is missing.
    void saveSummaryFigures(const QString& projectId, double productivity,
                            const estimation::Effort& effort, double tcf, double ecf);
    // Sets the effort with its unit, the person-days per function point and the
    // equivalent function points of the project row. False when the row is gone.
    bool writeProjectFigures(const QString& projectId, const estimation::Effort& effort,
                             double perDaysPerFp, double equivalentFp);

private:
    QSqlDatabase m_db;
};

} // namespace ucp
