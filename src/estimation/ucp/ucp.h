#pragma once

#include "estimation/ucp/ucp_factors.h"

#include <QtGlobal>

#include <array>
#include <optional>

// Use case points: actor and use case weights, the technical and environmental
// factors, the adjusted points, the effort and the equivalent function points.
// No widgets, no SQL.
namespace ucp {

enum class Complexity
{
    Simple,
    Average,
    Complex
};

// One use case as stored: its complexity and its simple, average and complex actors.
struct UseCase
{
    Complexity complexity = Complexity::Simple;
    int simpleActors = 0;
    int averageActors = 0;
    int complexActors = 0;
};

// The productivity unit: person-hours or person-days per use case point.
enum class Unit
{
    PersonHours,
    PersonDays
};

// Weighted factor ratings: weight times rating per factor, then the complexity factor.
struct FactorFigures
{
    std::array<double, kTechnicalFactorCount> technical{};         // weight × rating, T1..T13
    std::array<double, kEnvironmentalFactorCount> environmental{}; // weight × rating, E1..E8
    double tcf = 0;                                                // 0.6 + sum / 100
    double ecf = 0; // 1.4 - 0.03 × sum, kept at single precision as shown
};

FactorFigures
factorFigures(const std::array<double, kTechnicalFactorCount>& technicalWeights,
              const std::array<int, kTechnicalFactorCount>& technicalRatings,
              const std::array<double, kEnvironmentalFactorCount>& environmentalWeights,
              const std::array<int, kEnvironmentalFactorCount>& environmentalRatings);

// The default weights of ucp_factors.h as arrays.
std::array<double, kTechnicalFactorCount> defaultTechnicalWeights();
std::array<double, kEnvironmentalFactorCount> defaultEnvironmentalWeights();

// The actors summed and the use cases counted over a project's use cases. The sums
// are 64-bit: a few dozen use cases of 999 actors each already pass 32,767.
struct Totals
{
    qint64 simpleActors = 0;
    qint64 averageActors = 0;
    qint64 complexActors = 0;
    qint64 simpleUseCases = 0;
    qint64 averageUseCases = 0;
    qint64 complexUseCases = 0;
};

Totals totals(const UseCase* first, const UseCase* last);

// Everything the summary shows for a list of use cases.
struct Figures
{
    qint64 simpleActors = 0; // summed over the use cases
    qint64 averageActors = 0;
    qint64 complexActors = 0;
    qint64 simpleUseCases = 0; // counted by complexity
    qint64 averageUseCases = 0;
    qint64 complexUseCases = 0;
    double uaw = 0;               // simple + 2 × average + 3 × complex actors
    double uucw = 0;              // 5 × simple + 10 × average + 15 × complex use cases
    double uucp = 0;              // UAW + UUCW
    double aucp = 0;              // UUCP × TCF × ECF, to 2 decimals
    std::optional<double> effort; // AUCP × productivity, to 2 decimals; none for 0
};

// The summary from the actor sums and use case counts, TCF, ECF and the productivity
// in its unit.
// AUCP = UUCP × TCF × ECF, the ECF taken in single precision, to 2 decimals.
Figures figures(const Totals& totals, double tcf, double ecf, double productivity);
// The same from the use cases themselves.
template <typename Range>
Figures figures(const Range& useCases, double tcf, double ecf, double productivity);
Figures figures(const UseCase* first, const UseCase* last, double tcf, double ecf,
                double productivity);

template <typename Range>
Figures figures(const Range& useCases, double tcf, double ecf, double productivity)
{
    return figures(std::data(useCases), std::data(useCases) + std::size(useCases), tcf, ecf,
                   productivity);
}

// Effort / person-days per function point to 2 decimals, the effort taken as hours (and
// divided by 8) unless the unit is person-days; none when either is 0.
std::optional<double> equivalentFp(double effort, std::optional<Unit> unit, double pdPerFp);

} // namespace ucp
