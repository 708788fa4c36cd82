#include "estimation/isbsg/isbsg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using isbsg::kEquationCount;

// The eight efforts, as the list shows them, for a size and a team size. Size 1 and
// team 1 leave each constant alone, rounded to 2 decimals with halves to even (0.685
// becomes 0.68, 0.425 becomes 0.42).
TEST(Isbsg, EffortsOfEveryEquation)
{
    const struct
    {
        double size;
        double team;
        std::array<const char*, kEquationCount> shown;
    } cases[] = {
        {100, 5, {"11.12", "14.93", "10.98", "8.79", "12.35", "9.84", "10.75", "12.34"}},
        {1, 1, {"0.51", "0.68", "0.47", "0.16", "0.42", "0.32", "0.67", "0.52"}},
        {131.61, 3, {"8.27", "13.54", "7.75", "6.84", "9.89", "7.51", "8.01", "8.81"}},
        {250, 1, {"4.46", "11.26", "3.74", "4.1", "6.29", "4.29", "4.32", "4.36"}},
        {1000, 10, {"47.45", "66.17", "47.97", "60.1", "61.57", "50.24", "39.58", "54.58"}},
        {99999,
         999,
         {"11013.48", "5787.44", "15651.54", "38066.69", "14423.94", "16319.86", "6153.12",
          "17323.09"}},
    };
    for (const auto& c : cases) {
        const isbsg::Efforts e = isbsg::efforts(c.size, c.team);
        for (int i = 0; i < kEquationCount; ++i)
            EXPECT_EQ(isbsg::effortText(e[size_t(i)]), QString::fromLatin1(c.shown[size_t(i)]))
                << "size " << c.size << " team " << c.team << " "
                << isbsg::kEquations[size_t(i)].projectType;
    }
}

// No software or no people predict no effort; a negative figure from a damaged record
// gives 0 as well, never a value that is not a number.
TEST(Isbsg, SizeOrTeamOfZeroOrLessPredictsNothing)
{
    const struct
    {
        double size;
        double team;
    } cases[] = {{0, 5},  {100, 0},  {0, 0},
                 {-5, 1}, {100, -2}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const auto& c : cases)
        for (double e : isbsg::efforts(c.size, c.team)) {
            EXPECT_EQ(e, 0) << c.size << " " << c.team;
            EXPECT_EQ(isbsg::effortText(e), QStringLiteral("0"));
        }
}

TEST(Isbsg, EquationsInListOrder)
{
    const char* types[] = {"General",
                           "Main Frame",
                           "Mid-Range",
                           "Desktop",
                           "Third Generation Language",
                           "Fourth Generation Language",
                           "Enhancement Project",
                           "New Development"};
    for (int i = 0; i < kEquationCount; ++i)
        EXPECT_STREQ(isbsg::kEquations[size_t(i)].projectType, types[i]);
}

// The size box's value before and after: single precision decides.
TEST(Isbsg, SizeChangeIsSeenInSinglePrecision)
{
    const struct
    {
        double before;
        double after;
        bool changed;
    } cases[] = {
        {131.61, 131.61, false}, {131.61, 131.610000001, false},
        {100, 100.5, true},      {100, 0, true},
        {0, 0, false},           {1, 1.00000001, false},
        {99999, 99998.9, true},  {12.5, 12.51, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isbsg::sizeChanged(c.before, c.after), c.changed) << c.before << " " << c.after;
}

// A project without a record starts from its adjusted count, or 1 without a count; a
// record's team of 0 or less reads 1.
TEST(Isbsg, StartingFigures)
{
    EXPECT_EQ(isbsg::initialSize(131.61, true), 131.61);
    EXPECT_EQ(isbsg::initialSize(std::nullopt, true), 0);
    EXPECT_EQ(isbsg::initialSize(std::nullopt, false), 1);
    EXPECT_EQ(isbsg::initialSize(42, false), 1);
    const struct
    {
        double stored;
        double team;
    } teams[] = {{5, 5}, {0, 1}, {-3, 1}, {999, 999}};
    for (const auto& t : teams)
        EXPECT_EQ(isbsg::storedTeam(t.stored), t.team) << t.stored;
}

} // namespace
