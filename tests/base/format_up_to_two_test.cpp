/*
 * Table-driven check that a value rounds to at most two decimals and drops trailing zeros, so
 * 0.125 gives 0.12, 0.135 gives 0.14 and 0.001 gives 0.
 */
#include "base/format_up_to_two.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatUpToTwoDecimals, RoundsToTwoAndDropsTrailingZeros)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.2, "0.2"},     {0.15, "0.15"},
        {0.05, "0.05"},   {1, "1"},
        {0, "0"},         {0.125, "0.12"},
        {0.135, "0.14"},  {0.8, "0.8"},
        {-0.05, "-0.05"}, {12.3456, "12.35"},
        {0.001, "0"},     {0.5, "0.5"},
        {100, "100"},     {0.30000000000000004, "0.3"},
    };
    // Streaming the value into the failure message names the case that failed.
    for (const auto& c : cases)
        EXPECT_EQ(base::formatUpToTwoDecimals(c.value).toStdString(), c.text) << c.value;
}

} // namespace
