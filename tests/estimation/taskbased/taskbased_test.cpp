/*
 * Checks the task-based estimation arithmetic against hand-worked figures. It covers a task's
 * three-point expected value, the whole-number average of a copied task, and the grouping of tasks
 * into phases with a single-precision total. It also covers the sums placed into the seventeen
 * report columns and the conversion of a total into equivalent function points. Each table-driven
 * test streams its inputs on failure, so a mismatch names its case.
 */
#include "estimation/taskbased/taskbased.h"

#include <gtest/gtest.h>

namespace {

using taskbased::Estimates;
using taskbased::TaskEffort;

// The expected value is (optimistic + 4 × likely + pessimistic) / 6, rounded to two decimals; for
// example 2, 4, 9 gives (2 + 16 + 9) / 6 = 4.5.
TEST(TaskExpectedValue, IsTheThreePointValueToTwoDecimals)
{
    struct Case
    {
        Estimates estimates;
        double expected;
    };
    const Case cases[] = {
        {{2, 4, 9}, 4.5},   // 27 / 6
        {{1, 1, 2}, 1.17},  // 7 / 6 = 1.1667
        {{10, 10, 10}, 10}, // all equal
        {{0.25, 0.25, 0.25}, 0.25},
        {{5, 1, 0.5}, 1.58}, // optimistic above pessimistic is taken as it is: 9.5 / 6
        {{999, 999, 999}, 999},
        {{1, 2, 4}, 2.17}, // 13 / 6 = 2.1667
    };
    // EXPECT_DOUBLE_EQ needs the exact double of the two-decimal figure, so the function must
    // return 1.17 rather than 1.1667.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(taskbased::expectedValue(c.estimates), c.expected)
            << c.estimates.optimistic << "/" << c.estimates.likely << "/"
            << c.estimates.pessimistic;
}

// The average of a copied task is the whole number of the final average, halves to
// even; the three estimates are not rounded first.
TEST(TaskCopiedAverage, WholeNumberOfTheFinalAverage)
{
    struct Case
    {
        taskbased::Estimates estimates;
        double expected;
    };
    const Case cases[] = {
        {{1, 2, 4}, 2},    // 13 / 6 = 2.17
        {{1, 2, 6}, 2},    // 15 / 6 = 2.5: halves to even
        {{1, 3, 8}, 4},    // 21 / 6 = 3.5: halves to even
        {{3.5, 1, 1}, 1},  // 8.5 / 6 = 1.42; rounding 3.5 first would give 2
        {{0, 0, 0}, 0},    //
        {{2, 10, 20}, 10}, // 62 / 6 = 10.33
        {{-6, 0, 0}, -1},  // a negative estimate as stored
    };
    // EXPECT_EQ compares exactly, so the result must already be a whole number such as 2 or -1.
    for (const Case& c : cases)
        EXPECT_EQ(taskbased::copiedAverage(c.estimates), c.expected)
            << c.estimates.optimistic << "/" << c.estimates.likely << "/"
            << c.estimates.pessimistic;
}

// Two Design tasks (4.5 and 1.17) and one Construction task (10).
TEST(TaskFigures, PhasesInOrderOfFirstAppearanceWithCountsAndSinglePrecisionTotal)
{
    const QList<TaskEffort> tasks{{"Design", 4.5}, {"Construction", 10}, {"Design", 1.17}};
    const taskbased::Figures f = taskbased::figures(tasks);
    ASSERT_EQ(f.phases.size(), 2);
    EXPECT_EQ(f.phases[0].phase, QStringLiteral("Design"));
    EXPECT_EQ(f.phases[0].tasks, 2);
    // Design sums 4.5 + 1.17, and a sum of two decimal doubles is only compared within a
    // tolerance.
    EXPECT_NEAR(f.phases[0].expected, 5.67, 1e-9);
    EXPECT_EQ(f.phases[1].phase, QStringLiteral("Construction"));
    EXPECT_EQ(f.phases[1].tasks, 1);
    EXPECT_DOUBLE_EQ(f.phases[1].expected, 10);
    EXPECT_FLOAT_EQ(f.total, 15.67f);
    // Widened, the single value is not the double 15.67.
    EXPECT_NE(double(f.total), 15.67);
    EXPECT_NEAR(double(f.total), 15.67, 1e-4);
    // The widened total divided by 0.66 is about 23.742, which still rounds to 23.74 despite the
    // float's error.
    EXPECT_DOUBLE_EQ(taskbased::equivalentFp(double(f.total), 0.66), 23.74);

    // Letter case does not make another phase.
    const taskbased::Figures mixed =
        taskbased::figures({{"Design", 4.5}, {"design", 1.17}, {"DESIGN", 1}});
    // The single phase keeps the spelling of its first task and counts all three tasks.
    ASSERT_EQ(mixed.phases.size(), 1);
    EXPECT_EQ(mixed.phases[0].phase, QStringLiteral("Design"));
    EXPECT_EQ(mixed.phases[0].tasks, 3);

    const taskbased::Figures none = taskbased::figures({});
    EXPECT_TRUE(none.phases.isEmpty());
    EXPECT_EQ(none.total, 0.0f);
}

// 124 × 999 = 123876, plus 0.78 gives 123876.78, eight significant digits. The float holds this
// only approximately, so it matches the float literal but not the double.
TEST(TaskFigures, TotalKeepsSevenSignificantDigits)
{
    QList<TaskEffort> tasks;
    for (int i = 0; i < 124; ++i)
        tasks << TaskEffort{"Construction", 999};
    tasks << TaskEffort{"Design", 0.78};
    const taskbased::Figures f = taskbased::figures(tasks);
    // Construction is phases[0] because its tasks appear before the Design task.
    EXPECT_EQ(f.phases[0].tasks, 124);
    EXPECT_FLOAT_EQ(f.total, 123876.78f);
    EXPECT_NE(double(f.total), 123876.78);
}

TEST(TaskReportValues, SumsTheSeventeenPhasesIntoTheirColumns)
{
    // reportPhases names each slot's phase and column; reportValues returns its sums under the
    // same indexes.
    const auto& phases = taskbased::reportPhases();
    EXPECT_STREQ(phases[0].column, "EPI");
    EXPECT_STREQ(phases[3].phase, "Design");
    EXPECT_STREQ(phases[12].column, "est"); // System Testing
    EXPECT_STREQ(phases[16].phase, "Post-Delivery");

    const QList<TaskEffort> tasks{{"Design", 4.5},
                                  {"Construction", 10},
                                  {"design", 1.17},   // letter case ignored
                                  {"Maintenance", 7}, // in no column
                                  {"System Testing", 2}};
    const auto values = taskbased::reportValues(tasks);
    double sum = 0;
    for (double v : values)
        sum += v;
    // Index 3 is Design, 4.5 + 1.17 from both spellings; index 5 holds Construction and index 12
    // System Testing.
    EXPECT_NEAR(values[3], 5.67, 1e-9);
    EXPECT_DOUBLE_EQ(values[5], 10);
    EXPECT_DOUBLE_EQ(values[12], 2);
    EXPECT_NEAR(sum, 17.67, 1e-9); // the 7 of "Maintenance" counts nowhere
}

TEST(TaskEquivalentFp, ADivisorOfZeroOrLessTakesTheDefault)
{
    struct Case
    {
        double total, pdPerFp, expected;
    };
    // The total is divided by the person-days per function point: 15.67 / 0.66 = 23.74 and 15.67 /
    // 1 = 15.67. A total of 10 with a divisor of 0 or -1 gives 15.15, the same as 10 / 0.66.
    const Case cases[] = {
        {15.67, 0.66, 23.74}, {15.67, 1, 15.67}, {10, 0, 15.15}, {10, -1, 15.15}, {0, 0.66, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(taskbased::equivalentFp(c.total, c.pdPerFp), c.expected)
            << c.total << " / " << c.pdPerFp;
    // A divisor of zero maps to kDefaultPdPerFp, while a positive one passes through unchanged.
    EXPECT_DOUBLE_EQ(taskbased::pdPerFpOrDefault(0), taskbased::kDefaultPdPerFp);
    EXPECT_DOUBLE_EQ(taskbased::pdPerFpOrDefault(1.5), 1.5);
}

} // namespace
