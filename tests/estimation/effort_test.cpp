/*
 * Checks that an effort in hours, days or months converts to person-days, rounds to two decimals
 * for display, and maps its unit to and from the stored unit names. Only exact stored names are
 * recognised.
 */
#include "estimation/common/effort.h"
#include "estimation/common/project_results.h"
#include "estimation/stored_results.h"

#include <gtest/gtest.h>

namespace {

using estimation::Effort;
using estimation::EffortUnit;

TEST(Effort, BecomesPersonDaysByItsUnit)
{
    const struct
    {
        Effort effort;
        double days;
        const char* stored;
    } cases[] = {
        {Effort::hours(80), 10, "Person Hours"},
        {Effort::hours(94.3), 11.7875, "Person Hours"},
        {Effort::days(28.66), 28.66, "Person Days"},
        {Effort::months(12), 250, "Person Months"}, // 2000 hours a year, 8 a day
        {Effort::in(70, estimation::Unit::PersonHours), 8.75, "Person Hours"},
        {Effort::in(70, estimation::Unit::PersonDays), 70, "Person Days"},
        {Effort::hours(0), 0, "Person Hours"},
    };
    for (const auto& c : cases) {
        // Days come at 8 hours a day: 94.3 h / 8 = 11.7875. A month is 2000 / 12 / 8 ≈ 20.833
        // days, so 12 months make 250 and 35.9 make 747.9167.
        EXPECT_DOUBLE_EQ(c.effort.personDays(), c.days) << c.stored << " " << c.effort.value();
        EXPECT_EQ(estimation::storedUnit(c.effort.unit()), QLatin1String(c.stored));
        EXPECT_EQ(estimation::effortUnitFromStored(QLatin1String(c.stored)), c.effort.unit());
    }
    EXPECT_NEAR(estimation::personMonthsToDays(35.9), 747.916666, 1e-5);
}

// What a screen after the techniques shows: person-days to 2 decimals, halves to even
// on the decimal value.
TEST(Effort, StagedDaysRoundHalvesToEven)
{
    // 12.345 days round to 12.34, and 2.5 months are 52.083 days, which gives 52.08.
    EXPECT_DOUBLE_EQ(estimation::stagedDays(Effort::days(12.345)), 12.34);
    EXPECT_DOUBLE_EQ(estimation::stagedDays(Effort::hours(100.04)), 12.5); // 12.505
    EXPECT_DOUBLE_EQ(estimation::stagedDays(Effort::months(2.5)), 52.08);
}

TEST(Effort, UnknownStoredUnitsNameNone)
{
    // Matching is exact: another letter case, a leading space or a short name gives no unit.
    for (const char* text : {"", "Person hours", "PH per FP", " Person Days", "Days"})
        EXPECT_FALSE(estimation::effortUnitFromStored(QLatin1String(text)).has_value()) << text;
}

} // namespace
