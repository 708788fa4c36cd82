/*
 * Checks the use-case-points arithmetic with no database. Factor weights and 0–5 ratings become
 * per-factor values and the two complexity factors, TCF and ECF. ucp::figures then sums actors and
 * use cases into UAW, UUCW, UUCP, AUCP and an effort, and equivalentFp turns that effort into
 * equivalent function points. Most checks are tables of worked numbers run under SCOPED_TRACE, so
 * a failure names its case.
 */
#include "estimation/ucp/ucp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ucp::Complexity;
using ucp::Unit;

// Gives every one of the N ratings the same value.
template <size_t N> std::array<int, N> allRated(int rating)
{
    std::array<int, N> a{};
    a.fill(rating);
    return a;
}

// Uses the default weights on both sides, with every factor given the same rating.
ucp::FactorFigures defaultsAllRated(int rating)
{
    return ucp::factorFigures(
        ucp::defaultTechnicalWeights(), allRated<ucp::kTechnicalFactorCount>(rating),
        ucp::defaultEnvironmentalWeights(), allRated<ucp::kEnvironmentalFactorCount>(rating));
}

// The two use cases of the worked examples: a simple one with one simple actor and an
// average one with one average and one complex actor.
const std::vector<ucp::UseCase> kTwoUseCases{{Complexity::Simple, 1, 0, 0},
                                             {Complexity::Average, 0, 1, 1}};

// 33 complex use cases of 999 actors of each kind: every actor sum passes 32,767.
const std::vector<ucp::UseCase> kCrowded(33, ucp::UseCase{Complexity::Complex, 999, 999, 999});

// The expected values fit TCF = 0.6 + 0.01 × Σ(weight × rating) and ECF = 1.4 − 0.03 × Σ(weight ×
// rating). Ratings of 3 give 0.6 + 0.42 = 1.02 and 1.4 − 0.405 = 0.995, so the default technical
// weights add to 14 and the environmental ones to 4.5. T1 alone at 5 adds 0.1, so its weight is 2;
// with the weight changed to 4 it adds 0.2.
TEST(UcpFactors, ComplexityFactorsFromWeightsAndRatings)
{
    struct Case
    {
        const char* what;
        ucp::FactorFigures figures;
        double tcf;
        double ecf;
    };
    std::array<int, ucp::kTechnicalFactorCount> t1Only{};
    t1Only[0] = 5;
    std::array<int, ucp::kEnvironmentalFactorCount> e7Only{};
    e7Only[6] = 5; // part time workers weigh -1: they raise the factor
    auto changedWeights = ucp::defaultTechnicalWeights();
    changedWeights[0] = 4;
    const Case cases[] = {
        {"all ratings 0", defaultsAllRated(0), 0.6, 1.4},
        {"all ratings 3", defaultsAllRated(3), 1.02, 0.995},
        {"all ratings 5", defaultsAllRated(5), 1.3, 0.725},
        {"only T1 and E7 at 5",
         ucp::factorFigures(ucp::defaultTechnicalWeights(), t1Only,
                            ucp::defaultEnvironmentalWeights(), e7Only),
         0.7, 1.55},
        {"a weight changed in the factor table",
         ucp::factorFigures(changedWeights, t1Only, ucp::defaultEnvironmentalWeights(),
                            allRated<ucp::kEnvironmentalFactorCount>(0)),
         0.8, 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.figures.tcf, c.tcf);
        EXPECT_DOUBLE_EQ(c.figures.ecf, c.ecf);
    }
}

// Rating 2 on every factor should give twice each weight from the factor tables, index by index.
TEST(UcpFactors, EachCalculatedFactorIsWeightTimesRating)
{
    const ucp::FactorFigures f = defaultsAllRated(2);
    for (size_t i = 0; i < f.technical.size(); ++i)
        EXPECT_DOUBLE_EQ(f.technical[i], 2 * ucp::kTechnicalFactors[i].weight) << i;
    for (size_t i = 0; i < f.environmental.size(); ++i)
        EXPECT_DOUBLE_EQ(f.environmental[i], 2 * ucp::kEnvironmentalFactors[i].weight) << i;
}

// In the first case the actors weigh 1, 2 and 3, so UAW = 6; simple, average and complex use cases
// weigh 5, 10 and 15, so UUCW = 15 and UUCP = 21; AUCP = 21 × 0.6 × 1.4 = 17.64, and the effort at
// 10 is 176.4. At ratings of 3, 21 × 1.02 × 0.995 = 21.3129 gives 21.31, and × 0.7 = 14.917 gives
// 14.92. In the crowded case, 33 × 999 = 32967 per kind, UAW = 6 × 32967 = 197802 and UUCW = 33 ×
// 15 = 495.
TEST(UcpFigures, SumsCountsWeightsAndEffort)
{
    struct Case
    {
        const char* what;
        std::vector<ucp::UseCase> useCases;
        double tcf, ecf, productivity;
        ucp::Figures expected;
    };
    const Case cases[] = {
        {"worked example, ratings 0, 10 hours per point",
         kTwoUseCases,
         0.6,
         1.4,
         10,
         {1, 1, 1, 1, 1, 0, 6, 15, 21, 17.64, 176.4}},
        {"worked example, ratings 3, 0.7 days per point",
         kTwoUseCases,
         defaultsAllRated(3).tcf,
         defaultsAllRated(3).ecf,
         0.7,
         {1, 1, 1, 1, 1, 0, 6, 15, 21, 21.31, 14.92}},
        {"no use cases", {}, 0.6, 1.4, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"productivity 0 leaves the effort alone",
         kTwoUseCases,
         0.6,
         1.4,
         0,
         {1, 1, 1, 1, 1, 0, 6, 15, 21, 17.64, std::nullopt}},
        {"complex use cases and many actors",
         {{Complexity::Complex, 2, 3, 4},
          {Complexity::Complex, 0, 0, 1},
          {Complexity::Simple, 5, 0, 0}},
         1,
         1,
         20,
         {7, 3, 5, 1, 0, 2, 28, 35, 63, 63, 1260}},
        {"actor sums beyond 16 bits",
         kCrowded,
         1,
         1,
         1,
         {32967, 32967, 32967, 0, 0, 33, 197802, 495, 198297, 198297, 198297}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ucp::Figures f = ucp::figures(c.useCases, c.tcf, c.ecf, c.productivity);
        EXPECT_EQ(f.simpleActors, c.expected.simpleActors);
        EXPECT_EQ(f.averageActors, c.expected.averageActors);
        EXPECT_EQ(f.complexActors, c.expected.complexActors);
        EXPECT_EQ(f.simpleUseCases, c.expected.simpleUseCases);
        EXPECT_EQ(f.averageUseCases, c.expected.averageUseCases);
        EXPECT_EQ(f.complexUseCases, c.expected.complexUseCases);
        EXPECT_DOUBLE_EQ(f.uaw, c.expected.uaw);
        EXPECT_DOUBLE_EQ(f.uucw, c.expected.uucw);
        EXPECT_DOUBLE_EQ(f.uucp, c.expected.uucp);
        EXPECT_DOUBLE_EQ(f.aucp, c.expected.aucp);
        // Checked first, so a case where only one side has an effort stops before the dereference
        // below.
        ASSERT_EQ(f.effort.has_value(), c.expected.effort.has_value());
        if (c.expected.effort) {
            EXPECT_DOUBLE_EQ(*f.effort, *c.expected.effort);
        }
    }
}

TEST(UcpFigures, AdjustedPointsAndEffortRoundHalvesToEven)
{
    // One simple use case without actors: UUCP 5. 5 x 0.25 = 1.25 and 1.25 x 0.5 =
    // 0.625 goes down to the even 0.62.
    const std::vector<ucp::UseCase> one{{Complexity::Simple, 0, 0, 0}};
    EXPECT_DOUBLE_EQ(ucp::figures(one, 1, 0.25, 0.5).effort.value(), 0.62);
    // The ECF is taken in single precision: 0.249 is 0.24899999797 (1.2449999 down to
    // 1.24) and 0.251 is 0.25099998713 (1.2549999 down to 1.25, not the decimal 1.255).
    EXPECT_DOUBLE_EQ(ucp::figures(one, 1, 0.249, 0).aucp, 1.24);
    EXPECT_DOUBLE_EQ(ucp::figures(one, 1, 0.251, 0).aucp, 1.25);
}

// One Simple use case with 2 simple and 1 complex actor (UUCP 10), every rating 5 and
// the default weights: TCF 1.3 and ECF 0.725, which in single precision is 0.72500002.
// AUCP = 10 x 1.3 x 0.72500002 = 9.4250003, so 9.43 (the decimal 9.425 would give
// 9.42); 94.3 PH at 10 PH per point, 17.86 equivalent FP at 0.66 PD per FP.
TEST(UcpFigures, TheEnvironmentalFactorCountsInSinglePrecision)
{
    const ucp::FactorFigures factors = defaultsAllRated(5);
    EXPECT_DOUBLE_EQ(factors.tcf, 1.3);
    EXPECT_DOUBLE_EQ(factors.ecf, 0.725);
    const std::vector<ucp::UseCase> one{{Complexity::Simple, 2, 0, 1}};
    const ucp::Figures f = ucp::figures(one, factors.tcf, factors.ecf, 10);
    EXPECT_DOUBLE_EQ(f.uucp, 10);
    EXPECT_DOUBLE_EQ(f.aucp, 9.43);
    EXPECT_DOUBLE_EQ(f.effort.value(), 94.3);
    // The expected value fits hours ÷ 8 ÷ person-days per FP: 94.3 ÷ 8 = 11.7875 days, and ÷ 0.66
    // that gives 17.86.
    EXPECT_DOUBLE_EQ(ucp::equivalentFp(*f.effort, ucp::Unit::PersonHours, 0.66).value(), 17.86);
}

// An effort in days is divided directly: 14.92 ÷ 0.66 = 22.606, so 22.61. An effort in hours, or
// with no unit, fits ÷ 8 first: 176.4 ÷ 8 ÷ 0.66 = 33.409, so 33.41. A zero effort or zero
// person-days per FP gives no value at all.
TEST(UcpEquivalentFp, EffortTakenAsHoursUnlessTheUnitIsDays)
{
    struct Case
    {
        const char* what;
        double effort;
        std::optional<Unit> unit;
        double pdPerFp;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"worked example in hours", 176.4, Unit::PersonHours, 0.66, 33.41},
        {"worked example in days", 14.92, Unit::PersonDays, 0.66, 22.61},
        {"no unit chosen counts as hours", 176.4, std::nullopt, 0.66, 33.41},
        {"no effort", 0, Unit::PersonDays, 0.66, std::nullopt},
        {"no person-days per function point", 14.92, Unit::PersonDays, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> fp = ucp::equivalentFp(c.effort, c.unit, c.pdPerFp);
        ASSERT_EQ(fp.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*fp, *c.expected);
        }
    }
}

} // namespace
