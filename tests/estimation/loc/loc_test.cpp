#include "base/numbers.h"
#include "estimation/loc/loc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using loc::LineCounts;

TEST(ExpectedLoc, RoundsTheThreePointValueToWholeLinesHalvesToEven)
{
    struct Case
    {
        LineCounts counts;
        long long expected;
    };
    const Case cases[] = {
        {{100, 200, 400}, 217}, // 1300 / 6 = 216.67
        {{50, 60, 100}, 65},    // 390 / 6
        {{1, 2, 6}, 2},         // 2.5 goes to the even 2
        {{1, 3, 8}, 4},         // 3.5 goes to the even 4
        {{0, 0, 0}, 0},         // nothing counted is accepted
        {{500, 100, 10}, 152},  // minimum above maximum is taken as it is
        {{999999, 999999, 999999}, 999999},
        {{0, 1.5, 0}, 1},  // most likely may hold decimals: 6 / 6
        {{0, 0.75, 0}, 0}, // 0.5 goes to the even 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(loc::expectedLoc(c.counts), c.expected)
            << c.counts.minimum << "/" << c.counts.likely << "/" << c.counts.maximum;
}

TEST(LocFigures, TotalIsTheSumOfRoundedValuesAndEffortIsRoundedToTwoDecimals)
{
    struct Case
    {
        QList<LineCounts> components;
        double locPerDay;
        long long total;
        std::optional<double> effort;
    };
    const Case cases[] = {
        {{{100, 200, 400}, {50, 60, 100}}, 20, 282, 14.1},
        {{{100, 200, 400}, {50, 60, 100}}, 7, 282, 40.29}, // 40.2857...
        {{{100, 200, 400}, {50, 60, 100}}, 0.5, 282, 564}, // ".5" doubles the effort
        // Rounded first, then summed: 2 + 2 (not 2.5 + 2.5 = 5).
        {{{1, 2, 6}, {1, 2, 6}}, 1, 4, 4},
        {{{100, 200, 400}}, 0, 217, std::nullopt}, // no productivity: effort kept
        {{{100, 200, 400}}, -3, 217, std::nullopt},
        {{}, 20, 0, 0},
    };
    for (const Case& c : cases) {
        const loc::Figures f = loc::figures(c.components, c.locPerDay);
        EXPECT_EQ(f.totalLoc, c.total) << c.locPerDay;
        EXPECT_EQ(f.effort, c.effort) << c.locPerDay;
    }
}

// 2,148 components of 999,999 lines pass the 32-bit limit.
TEST(LocFigures, TheTotalDoesNotOverflowThirtyTwoBits)
{
    const QList<LineCounts> many(2148, LineCounts{999999, 999999, 999999});
    const loc::Figures f = loc::figures(many, 250);
    EXPECT_EQ(f.totalLoc, 2148LL * 999999);
    ASSERT_TRUE(f.effort);
    EXPECT_DOUBLE_EQ(*f.effort, base::roundHalfEven(2148.0 * 999999 / 250, 2));
}

TEST(LocFigures, LeavingTheProductivityGivesTheUnroundedEffort)
{
    const auto effort = loc::unroundedEffort(282, 7);
    ASSERT_TRUE(effort);
    EXPECT_EQ(base::plainText(*effort), QStringLiteral("40.2857142857143"));
    EXPECT_FALSE(loc::unroundedEffort(282, 0));
    EXPECT_FALSE(loc::unroundedEffort(282, -1));
}

TEST(LocFigures, EquivalentFunctionPointsNeverDivideByZero)
{
    struct Case
    {
        double effort;
        double pdPerFp;
        double expected;
    };
    const Case cases[] = {
        {14.1, 0.66, 21.36}, {14.1, 1, 14.1}, {14.1, 0, 14.1}, // the effort itself
        {14.1, -1, 14.1},                                      // "-1" as typed
        {0, 0, 0}, // empty effort box with a divisor of 0
        {0, 0.66, 0},
    };
    for (const Case& c : cases) {
        const double eq = loc::equivalentFp(c.effort, c.pdPerFp);
        EXPECT_TRUE(std::isfinite(eq));
        EXPECT_DOUBLE_EQ(eq, c.expected) << c.effort << " / " << c.pdPerFp;
    }
}

TEST(LocFigures, ProductivityMustBeAboveZeroAndAtMost250)
{
    using loc::ProductivityCheck;
    EXPECT_EQ(loc::checkLocPerDay(250), ProductivityCheck::Ok);
    EXPECT_EQ(loc::checkLocPerDay(0.5), ProductivityCheck::Ok);
    EXPECT_EQ(loc::checkLocPerDay(250.01), ProductivityCheck::TooHigh);
    EXPECT_EQ(loc::checkLocPerDay(251), ProductivityCheck::TooHigh);
    EXPECT_EQ(loc::checkLocPerDay(0), ProductivityCheck::NotAboveZero);
    EXPECT_EQ(loc::checkLocPerDay(-5), ProductivityCheck::NotAboveZero);
}

// A calibrated productivity in person-days per line becomes lines per person-day in at
// most the four characters the box takes.
TEST(LocFigures, ACalibratedProductivityIsWrittenAsTheBoxTakesIt)
{
    const struct
    {
        double daysPerLine;
        const char* text;
    } cases[] = {
        {1.0 / 20, "20"},
        {1.0 / 12.345, "12.3"},
        {1.0 / 0.9, "0.9"},
        {1.0 / 2.4567, "2.46"},
        {1.0 / 9.996, "10"},
        {1.0 / 99.96, "100"},
        {1.0 / 250.4, "250"},
        {0, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loc::locPerDayText(c.daysPerLine), QString::fromLatin1(c.text)) << c.daysPerLine;
}

} // namespace
