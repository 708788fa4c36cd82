#pragma once

#include <QVariant>

#include <array>
#include <optional>

// Mk II function point analysis: the index from entity references and data
// elements, the technical complexity adjustment and the effort. No widgets, no SQL.
namespace mk2 {

constexpr double kEtrWeight = 1.66;
constexpr double kInputDetWeight = 0.58;
constexpr double kOutputDetWeight = 0.26;
constexpr double kTcafBase = 0.65;
constexpr double kTcafStep = 0.005;
// The productivity the report row assumes when the project has none.
constexpr double kReportDefaultProductivity = 0.65;

using Ratings = std::array<int, 20>;

// Totals of a project's logical transactions.
struct Totals
{
    int etrs = 0;
    int inputDets = 0;
    int outputDets = 0;
};

// 0.65 + 0.005 × (sum of the twenty ratings), to 3 decimals; 0.65 without ratings.
float tcaf(const std::optional<Ratings>& ratings);

// The adjusted function point index: TCAF × (ETRs × 1.66 + input DETs × 0.58 +
// output DETs × 0.26), at single precision.
float functionPointIndex(float tcaf, const Totals& totals);

// The figures of the report row of a project.
struct ReportFigures
{
    Totals totals;
    QVariant storedProductivity; // as stored with the project, possibly Null
    float tcaf = 0;
    float fpi = 0;
    double effort = 0; // fpi × productivity, to 2 decimals
};

ReportFigures reportFigures(const Totals& totals, const std::optional<Ratings>& ratings,
                            const QVariant& storedProductivity);

} // namespace mk2
