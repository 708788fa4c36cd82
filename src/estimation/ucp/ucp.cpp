/*
 * Computes use case points with no widgets or SQL. Factor weights times ratings give TCF and ECF.
 * A range of use cases is reduced to actor sums and use case counts, and figures turns those into
 * UAW, UUCW, UUCP, AUCP and effort. equivalentFp converts an effort into function points.
 */
#include "estimation/ucp/ucp.h"

#include "base/numbers.h"

namespace ucp {

// Copies the weight column of the factor table into an array, in factor order.
std::array<double, kTechnicalFactorCount> defaultTechnicalWeights()
{
    std::array<double, kTechnicalFactorCount> w{};
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = kTechnicalFactors[i].weight;
    return w;
}

std::array<double, kEnvironmentalFactorCount> defaultEnvironmentalWeights()
{
    std::array<double, kEnvironmentalFactorCount> w{};
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = kEnvironmentalFactors[i].weight;
    return w;
}

FactorFigures
factorFigures(const std::array<double, kTechnicalFactorCount>& technicalWeights,
              const std::array<int, kTechnicalFactorCount>& technicalRatings,
              const std::array<double, kEnvironmentalFactorCount>& environmentalWeights,
              const std::array<int, kEnvironmentalFactorCount>& environmentalRatings)
{
    FactorFigures f;
    double technicalSum = 0;
    for (size_t i = 0; i < f.technical.size(); ++i) {
        f.technical[i] = technicalWeights[i] * technicalRatings[i];
        technicalSum += f.technical[i];
    }
    double environmentalSum = 0;
    for (size_t i = 0; i < f.environmental.size(); ++i) {
        f.environmental[i] = environmentalWeights[i] * environmentalRatings[i];
        environmentalSum += f.environmental[i];
    }
    // Example: weighted technical factors summing to 30 give 0.6 + 0.3 = 0.9.
    f.tcf = 0.6 + technicalSum / 100;
    // Example: weighted environmental factors summing to 10 give 1.4 − 0.3 = 1.1, narrowed to
    // float before base::singleAsShown.
    f.ecf = base::singleAsShown(float(1.4 + -0.03 * environmentalSum));
    return f;
}

Totals totals(const UseCase* first, const UseCase* last)
{
    Totals t;
    // Walks the half-open range [first, last), so an empty range gives all zeros.
    for (const UseCase* u = first; u != last; ++u) {
        t.simpleActors += u->simpleActors;
        t.averageActors += u->averageActors;
        t.complexActors += u->complexActors;
        switch (u->complexity) {
        case Complexity::Simple:
            ++t.simpleUseCases;
            break;
        case Complexity::Average:
            ++t.averageUseCases;
            break;
        case Complexity::Complex:
            ++t.complexUseCases;
            break;
        }
    }
    return t;
}

Figures figures(const Totals& t, double tcf, double ecf, double productivity)
{
    Figures f;
    f.simpleActors = t.simpleActors;
    f.averageActors = t.averageActors;
    f.complexActors = t.complexActors;
    f.simpleUseCases = t.simpleUseCases;
    f.averageUseCases = t.averageUseCases;
    f.complexUseCases = t.complexUseCases;
    // Example: 2 simple, 1 average and 1 complex actor give 2 + 2 + 3 = 7. One simple and two
    // average use cases give 5 + 20 = 25, so UUCP is 32.
    f.uaw = double(f.simpleActors) + 2.0 * double(f.averageActors) + 3.0 * double(f.complexActors);
    f.uucw = 5.0 * double(f.simpleUseCases) + 10.0 * double(f.averageUseCases) +
             15.0 * double(f.complexUseCases);
    f.uucp = f.uaw + f.uucw;
    // The screen keeps its ECF in single precision: the product takes that value (0.725
    // is 0.72500002), not its 7-digit text.
    f.aucp = base::roundHalfEven(f.uucp * tcf * double(float(ecf)), 2);
    // A productivity of 0 leaves effort empty instead of 0.
    if (productivity != 0)
        f.effort = base::roundHalfEven(f.aucp * productivity, 2);
    return f;
}

Figures figures(const UseCase* first, const UseCase* last, double tcf, double ecf,
                double productivity)
{
    return figures(totals(first, last), tcf, ecf, productivity);
}

std::optional<double> equivalentFp(double effort, std::optional<Unit> unit, double pdPerFp)
{
    // Example: 80 hours with 2 person-days per function point gives 80 / 8 = 10 days and 10 / 2 =
    // 5. An absent unit counts as hours.
    if (effort == 0 || pdPerFp == 0)
        return std::nullopt;
    const double days = unit == Unit::PersonDays ? effort : effort / 8;
    return base::roundHalfEven(days / pdPerFp, 2);
}

} // namespace ucp
