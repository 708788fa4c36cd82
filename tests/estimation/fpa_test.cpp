/*
 * Checks the function point rules that the estimation code applies: each component is rated low,
 * average or high from its FTR (or RET) and DET counts, ratings turn into weights and a count
 * table sums them into unadjusted points, and fourteen general ratings give the value adjustment
 * factor. It also checks the exact-spelling name lookups and the effort conversion in the
 * productivity's unit. Each test stands alone and shares no state with the others.
 */
#include "estimation/fpa/fpa.h"

#include <gtest/gtest.h>

namespace {

using fpa::Complexity;
using fpa::ComponentType;

// One row of the classification table: for the two file types, the ftrs field carries the RET
// count the matrix uses instead.
struct ClassifyCase
{
    ComponentType type;
    int ftrs;
    int dets;
    Complexity expected;
};

// Every threshold of the three matrices on both sides.
TEST(ClassifyComponent, FollowsTheMatrixOfEachTypeAtEveryBoundary)
{
    constexpr auto EI = ComponentType::ExternalInput;
    constexpr auto EO = ComponentType::ExternalOutput;
    constexpr auto EQ = ComponentType::ExternalQuery;
    constexpr auto ILF = ComponentType::InternalLogicalFile;
    constexpr auto EIF = ComponentType::ExternalInterfaceFile;
    constexpr auto L = Complexity::Low;
    constexpr auto A = Complexity::Average;
    constexpr auto H = Complexity::High;
    // Each boundary is tried on both sides. For example, an external input with 1 FTR stays Low up
    // to 15 DETs and turns Average at 16, while 99 FTRs with 1 DET is still only Average, which
    // shows the top band has no upper limit.
    const ClassifyCase cases[] = {
        // External Input: FTRs 1 | 2 | 3+, DETs 1-4 | 5-15 | 16+
        {EI, 1, 1, L}, {EI, 1, 4, L}, {EI, 1, 5, L}, {EI, 1, 15, L}, {EI, 1, 16, A},
        {EI, 2, 4, L}, {EI, 2, 5, A}, {EI, 2, 15, A}, {EI, 2, 16, H},
        {EI, 3, 4, A}, {EI, 3, 5, H}, {EI, 3, 16, H}, {EI, 99, 1, A},
        // External Output and Query: FTRs 1 | 2-3 | 4+, DETs 1-5 | 6-19 | 20+
        {EO, 1, 5, L}, {EO, 1, 6, L}, {EO, 1, 19, L}, {EO, 1, 20, A},
        {EO, 2, 5, L}, {EO, 3, 6, A}, {EO, 3, 19, A}, {EO, 3, 20, H},
        {EO, 4, 5, A}, {EO, 4, 6, H}, {EO, 4, 20, H},
        {EQ, 1, 20, A}, {EQ, 2, 6, A}, {EQ, 3, 5, L}, {EQ, 4, 5, A}, {EQ, 4, 6, H},
        // Files: RETs 1 | 2-5 | 6+, DETs 1-19 | 20-50 | 51+
        {ILF, 1, 19, L}, {ILF, 1, 20, L}, {ILF, 1, 50, L}, {ILF, 1, 51, A},
        {ILF, 2, 19, L}, {ILF, 5, 20, A}, {ILF, 5, 50, A}, {ILF, 5, 51, H},
        {ILF, 6, 19, A}, {ILF, 6, 20, H}, {ILF, 6, 51, H},
        {EIF, 1, 50, L}, {EIF, 2, 20, A}, {EIF, 6, 1, A}, {EIF, 6, 999, H},
    };
    // The streamed type and counts identify the failing row, since every row reports the same
    // source line.
    for (const ClassifyCase& c : cases)
        EXPECT_EQ(fpa::classify_component(c.type, c.ftrs, c.dets), c.expected)
            << fpa::typeName(c.type).toStdString() << " " << c.ftrs << "/" << c.dets;
}

TEST(CountTable, WeighsCountsIntoUnadjustedFunctionPoints)
{
    fpa::CountTable table;
    // A fresh table holds no counts, so its total starts at zero.
    EXPECT_EQ(table.unadjusted(), 0);
    table.add(ComponentType::ExternalInput, Complexity::Low, 2);       // 2 × 3
    // With no count given, one component is added: the row total of 12 below is 2 × 3 for the low
    // inputs plus 6 for this one.
    table.add(ComponentType::ExternalInput, Complexity::High);         // 6
    table.add(ComponentType::ExternalOutput, Complexity::Average, 3);  // 3 × 5
    table.add(ComponentType::ExternalQuery, Complexity::High);         // 6
    table.add(ComponentType::InternalLogicalFile, Complexity::Low, 2); // 2 × 7
    table.add(ComponentType::InternalLogicalFile, Complexity::High);   // 15
    table.add(ComponentType::ExternalInterfaceFile, Complexity::Average); // 7
    EXPECT_EQ(table.count(ComponentType::ExternalInput, Complexity::Low), 2);
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalInput), 12);
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalOutput), 15);
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalQuery), 6);
    // 2 low files at 7 each plus one high file at 15 gives 29.
    EXPECT_EQ(table.rowTotal(ComponentType::InternalLogicalFile), 29);
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalInterfaceFile), 7);
    // The unadjusted total is the sum of the row totals: 12 + 15 + 6 + 29 + 7 = 69.
    EXPECT_EQ(table.unadjusted(), 69);
}

TEST(Weights, AreTheFixedWeightsOfEachTypeAndComplexity)
{
    // Rows are indexed by int(type) and columns by int(complexity), so the table relies on the
    // enumerators being numbered from 0 in the order EI, EO, EQ, ILF, EIF and Low, Average, High.
    const int expected[5][3] = {{3, 4, 6}, {4, 5, 7}, {3, 4, 6}, {7, 10, 15}, {5, 7, 10}};
    for (ComponentType t : fpa::kTypes)
        for (Complexity c : fpa::kComplexities)
            EXPECT_EQ(fpa::weight(t, c), expected[int(t)][int(c)]);
}

TEST(ValueAdjustmentFactor, RangesFrom065To135)
{
    // Value-initialised ratings are all 0. The three checks fit 0.65 + 0.01 × the sum of fourteen
    // ratings: 0 gives 0.65, fourteen 5s (70) give 1.35 and fourteen 3s (42) give 1.07.
    fpa::Ratings ratings{};
    EXPECT_DOUBLE_EQ(fpa::valueAdjustmentFactor(ratings), 0.65);
    ratings.fill(5);
    EXPECT_DOUBLE_EQ(fpa::valueAdjustmentFactor(ratings), 1.35);
    ratings.fill(3);
    const double vaf = fpa::valueAdjustmentFactor(ratings);
    EXPECT_DOUBLE_EQ(vaf, 1.07);
    // Scaled to a percentage, the factor must also compare equal to 107 within the assertion's
    // tolerance.
    EXPECT_DOUBLE_EQ(100 * vaf, 107);
}

TEST(Names, RoundTripExactlyAndRejectOtherSpellings)
{
    for (ComponentType t : fpa::kTypes)
        EXPECT_EQ(fpa::typeFromName(fpa::typeName(t)), t);
    // Only the exact spelling that typeName produces is accepted; the lower-case form yields no
    // value.
    EXPECT_FALSE(fpa::typeFromName(QStringLiteral("external input")).has_value());
    EXPECT_FALSE(fpa::complexityFromName(QStringLiteral("low")).has_value());
    // The rating name maps to a zero-based index, and 13 is the last of the fourteen.
    EXPECT_EQ(fpa::gscIndex(QStringLiteral("Facilitate Change")), 13);
    EXPECT_FALSE(fpa::gscIndex(QStringLiteral("facilitate change")).has_value());
}

TEST(Effort, IsInTheUnitOfTheProductivity)
{
    // Effort is size times productivity and keeps the productivity's unit: 100 FP at 10 PH per FP
    // is 1000 PH, and at 0.7 PD per FP it is 70 PD.
    EXPECT_DOUBLE_EQ(fpa::effort(100, 10), 1000);
    EXPECT_DOUBLE_EQ(fpa::effort(100, 0.7), 70);
    // The same unit has three texts: the list entry it is read from, the caption shown, and the
    // form stored.
    EXPECT_EQ(fpa::unitFromListText(QStringLiteral("PH per FP")), fpa::Unit::PersonHours);
    EXPECT_EQ(fpa::unitFromListText(QStringLiteral("PD per FP")), fpa::Unit::PersonDays);
    EXPECT_EQ(fpa::effortCaption(fpa::Unit::PersonHours), QStringLiteral("Effort in PH"));
    EXPECT_EQ(fpa::storedUnit(fpa::Unit::PersonDays), QStringLiteral("Person Days"));
}

} // namespace
