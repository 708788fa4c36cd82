/*
 * Checks the object points arithmetic: fixed weights per type and complexity, counts that sum
 * weighted points without 32-bit overflow, exact-name parsing of types, complexities and units,
 * and the figures function that turns counts, reuse, productivity and unit into new object points,
 * effort and equivalent function points. Each test builds Counts with add, then compares weight,
 * points, total or figures against hand-worked numbers. The figure cases also pass in the effort
 * and equivalent FP already shown, and expect those back unchanged wherever a divisor is zero,
 * negative or infinite.
 */
#include "estimation/objpoints/objpoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using objpoints::Complexity;
using objpoints::ObjectType;
using objpoints::Unit;

// One-letter aliases keep each case in the tables below on one short line.
constexpr auto S = ObjectType::Screens;
constexpr auto R = ObjectType::Reports;
constexpr auto C = ObjectType::Components3GL;
constexpr auto L = Complexity::Low;
constexpr auto M = Complexity::Medium;
constexpr auto H = Complexity::High;

// A 3GL component weighs 10 only when High; Low and Medium weigh 0, so those entries add nothing
// to points.
TEST(ObjectPointWeights, AreOneTwoThreeTwoSixEightAndTenForAHighComponentOnly)
{
    const struct
    {
        ObjectType type;
        Complexity complexity;
        int weight;
    } cases[] = {{S, L, 1}, {S, M, 2}, {S, H, 3}, {R, L, 2}, {R, M, 6},
                 {R, H, 8}, {C, L, 0}, {C, M, 0}, {C, H, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(objpoints::weight(c.type, c.complexity), c.weight)
            << objpoints::typeName(c.type).toStdString() << " "
            << objpoints::complexityName(c.complexity).toStdString();
}

// The worked example: 2 low, 1 medium and 1 high screen, 1 medium report and two
// 3GL components, one of them stored as Low (which is not counted).
objpoints::Counts workedExample()
{
    objpoints::Counts counts;
    counts.add(S, L, 2);
    counts.add(S, M);
    counts.add(S, H);
    counts.add(R, M);
    counts.add(C, H, 2);
    // After this, count(C, L) still reads 0, so the five add nothing to count, points or total.
    counts.add(C, L, 5); // never counted
    return counts;
}

TEST(ObjectPointCounts, WeighTheWorkedExampleInto33Points)
{
    const objpoints::Counts counts = workedExample();
    EXPECT_EQ(counts.count(C, L), 0);
    // Screens: 2 Low × 1 + 1 Medium × 2 + 1 High × 3 = 7; the one Medium report is 6; two High
    // components are 2 × 10 = 20; 7 + 6 + 20 = 33.
    EXPECT_EQ(counts.points(S), 7);
    EXPECT_EQ(counts.points(R), 6);
    EXPECT_EQ(counts.points(C), 20);
    EXPECT_EQ(counts.total(), 33);
}

// 400,000,000 High reports × 8 = 3,200,000,000, above the 2,147,483,647 an int holds, so total
// must sum in a 64-bit type.
TEST(ObjectPointCounts, DoNotOverflowWithCountsBeyond32Bits)
{
    objpoints::Counts counts;
    counts.add(R, H, 400'000'000);
    EXPECT_EQ(counts.total(), 3'200'000'000LL);
}

TEST(ObjectPointNames, ReadOnlyTheExactStoredNames)
{
    EXPECT_EQ(objpoints::typeFromName("3GL Components"), C);
    // Matching is exact and case-sensitive: lowercase "screens" is not a type.
    EXPECT_EQ(objpoints::typeFromName("screens"), std::nullopt);
    EXPECT_EQ(objpoints::complexityFromName("Medium"), M);
    EXPECT_EQ(objpoints::complexityFromName("Average"), std::nullopt);
    // A unit written to its list text and read back must give the same unit, for both hours and
    // days.
    EXPECT_EQ(estimation::unitFromListText(objpoints::unitListText(Unit::PersonHours)),
              Unit::PersonHours);
    EXPECT_EQ(estimation::unitFromListText(objpoints::unitListText(Unit::PersonDays)),
              Unit::PersonDays);
}

using Opt = std::optional<double>;

struct FigureCase
{
    const char* what;
    objpoints::Inputs in;
    // The expected new object points, effort and equivalent FP; an empty optional means figures
    // must give none.
    double nop;
    Opt effort;
    Opt equivalentFp;
};

void expectNear(Opt actual, Opt expected, const char* what, const char* figure)
{
    // A missing or unexpected value stops the check before *actual is read, and a finite value is
    // required as well as equality.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what << ": " << figure;
    if (expected) {
        EXPECT_DOUBLE_EQ(*actual, *expected) << what << ": " << figure;
        EXPECT_TRUE(std::isfinite(*actual)) << what << ": " << figure;
    }
}

TEST(ObjectPointFigures, FollowTheWorkedExamplesAndKeepShownValuesWhereNothingDivides)
{
    const objpoints::Counts ex = workedExample();
    objpoints::Counts ten; // 10 screens of medium complexity: 20 points
    ten.add(S, M, 10);
    objpoints::Counts two;
    two.add(S, H, 2);        // 6 points
    objpoints::Counts forty; // 40 points: 80 at 2 per object point
    forty.add(C, H, 4);
    const double inf = std::numeric_limits<double>::infinity();
    const auto PH = Unit::PersonHours;
    const auto PD = Unit::PersonDays;
    // First case traced: 33 × (1 − 0.30) = 23.1 NOP; 23.1 × 10 PH = 231 PH; 231 / 8 = 28.875 days;
    // 28.875 / 0.66 = 43.75 equivalent FP. With productivity 0, the shown effort 12.5 PH is kept
    // and becomes 1.5625 days, rounded to 1.56.
    const FigureCase cases[] = {
        {"30 % reuse", {ex, 30, false, 10, PH, 0.66, {}, {}}, 23.1, 231, 43.75},
        {"no reuse", {ex, 0, false, 0.7, PD, 0.66, {}, {}}, 33, 23.1, 35},
        {"NOP unrounded on a recount",
         {ex, 12.345, false, 1, PD, 1, {}, {}},
         28.92615,
         28.93,
         28.93},
        {"NOP to 2 decimals on leaving the reuse box",
         {ex, 12.345, true, 1, PD, 1, {}, {}},
         28.93,
         28.93,
         28.93},
        {"reuse 100 leaves nothing", {ex, 100, false, 10, PH, 0.5, {}, {}}, 0, 0, 0},
        {"reuse 150 leaves nothing, never less", {ex, 150, false, 10, PH, 0.5, {}, {}}, 0, 0, 0},
        {"80 PH at 0.5 PD per FP", {forty, 0, false, 2, PH, 0.5, {}, {}}, 40, 80, 20},
        {"80 PD at 0.5 PD per FP", {forty, 0, false, 2, PD, 0.5, {}, {}}, 40, 80, 160},
        {"productivity 0 keeps the effort shown",
         {ten, 0, false, 0, PH, 1, 12.5, 7},
         20,
         12.5,
         1.56},
        {"productivity 0 and no effort yet: none to show or store",
         {ten, 0, false, 0, PH, 1, {}, {}},
         20,
         {},
         {}},
        {"person days 0 keeps the equivalent FP shown",
         {ten, 0, false, 1, PD, 0, {}, 7},
         20,
         20,
         7},
        {"person days -1 keeps the equivalent FP shown",
         {ten, 0, false, 1, PD, -1, {}, 7},
         20,
         20,
         7},
        {"no objects", {{}, 30, false, 10, PH, 0.66, {}, {}}, 0, 0, 0},
        {"an infinite productivity keeps the effort shown",
         {two, 0, false, inf, PD, 1, 3, 3},
         6,
         3,
         3},
        {"a huge productivity", {two, 0, false, 99999, PD, 1, {}, {}}, 6, 599994, 599994},
    };
    for (const FigureCase& c : cases) {
        const objpoints::Figures f = objpoints::figures(c.in);
        EXPECT_DOUBLE_EQ(f.nop, c.nop) << c.what;
        // total is the raw weighted sum, unaffected by reuse or rounding.
        EXPECT_EQ(f.total, c.in.counts.total()) << c.what;
        expectNear(f.effort, c.effort, c.what, "effort");
        expectNear(f.equivalentFp, c.equivalentFp, c.what, "equivalent FP");
    }
}

TEST(ObjectPointFigures, StoreOneWhenThereAreNoEquivalentFunctionPoints)
{
    // Zero or no equivalent FP is stored as 1, not 0.
    EXPECT_EQ(objpoints::storedEquivalentFp(0), 1);
    EXPECT_EQ(objpoints::storedEquivalentFp(std::nullopt), 1);
    EXPECT_EQ(objpoints::storedEquivalentFp(43.75), 43.75);
}

} // namespace
