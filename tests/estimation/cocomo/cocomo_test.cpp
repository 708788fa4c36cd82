/*
 * Checks the cocomo estimation functions against fixed expected figures: effort from size, mode,
 * driver ratings and an optional constant, the adjustment factor, the multiplier table, the
 * ratings each driver offers, the conversion to equivalent function points, and the mode names.
 * Helper functions build Inputs with every driver set one way, then override single drivers by
 * their list name, so each case states its project in one line. Expected efforts are compared with
 * EXPECT_DOUBLE_EQ, so effort() must return values already rounded to the two decimals written
 * here.
 */
#include "estimation/cocomo/cocomo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cocomo::Mode;

// Every driver at the given rating (drivers that do not offer it keep "").
cocomo::Inputs allAt(double loc, std::optional<Mode> mode, const QString& rating)
{
    cocomo::Inputs in{loc, mode, {}};
    // drivers() and Inputs::ratings are indexed alike: the rating at position i belongs to the
    // driver at position i of drivers().
    for (int i = 0; i < cocomo::kDriverCount; ++i)
        if (cocomo::ratings(cocomo::drivers()[size_t(i)]).contains(rating))
            in.ratings[size_t(i)] = rating;
    return in;
}

// Every driver at its first offered rating.
cocomo::Inputs allFirst(double loc, std::optional<Mode> mode)
{
    cocomo::Inputs in{loc, mode, {}};
    for (int i = 0; i < cocomo::kDriverCount; ++i)
        in.ratings[size_t(i)] = cocomo::ratings(cocomo::drivers()[size_t(i)]).first();
    return in;
}

// Every driver at the rating with its largest multiplier: the costliest project.
cocomo::Inputs allCostliest(double loc, std::optional<Mode> mode)
{
    cocomo::Inputs in{loc, mode, {}};
    for (int i = 0; i < cocomo::kDriverCount; ++i) {
        const cocomo::Driver& d = cocomo::drivers()[size_t(i)];
        // Starting at 0 with a strict > keeps the earliest of several equal largest multipliers,
        // and every offered rating is dereferenced, so each must have a multiplier.
        double largest = 0;
        for (const QString& rating : cocomo::ratings(d))
            if (*cocomo::multiplier(d, rating) > largest) {
                largest = *cocomo::multiplier(d, rating);
                in.ratings[size_t(i)] = rating;
            }
    }
    return in;
}

// Takes Inputs by value and sets the rating of every driver whose list name equals list, so calls
// nest to override several drivers; a name that matches no driver returns the copy unchanged.
cocomo::Inputs with(cocomo::Inputs in, const char* list, const QString& rating)
{
    for (int i = 0; i < cocomo::kDriverCount; ++i)
        if (QLatin1String(cocomo::drivers()[size_t(i)].list) == QLatin1String(list))
            in.ratings[size_t(i)] = rating;
    return in;
}

TEST(CocomoEffort, TheWorkedExamplesOfEachMode)
{
    const QString N = QStringLiteral("NOMINAL");
    const QString H = QStringLiteral("HIGH");
    struct Case
    {
        const char* what;
        cocomo::Inputs inputs;
        double effort;
    };
    // 192.44 is the nominal 145.51 times 1.3225, the product of the two HIGH multipliers checked
    // further down, rounded to cents (145.51 × 1.3225 = 192.437). A missing mode, or a size of 0
    // or below, gives 0 rather than an error.
    const Case cases[] = {
        {"organic 10000 nominal", allAt(10000, Mode::Organic, N), 35.9},
        {"embedded 50000 nominal", allAt(50000, Mode::Embedded, N), 306.14},
        {"semi-detached 32000 nominal", allAt(32000, Mode::SemiDetached, N), 145.51},
        {"semi-detached 32000, RELY and CPLX high",
         with(with(allAt(32000, Mode::SemiDetached, N), "cmb_rsr", H), "cmb_pc", H), 192.44},
        {"organic 10000, first entries", allFirst(10000, Mode::Organic), 93.57},
        {"embedded 999999, costliest ratings", allCostliest(999999, Mode::Embedded), 806809.44},
        {"no mode", allAt(10000, std::nullopt, N), 0},
        {"empty size", allAt(0, Mode::Organic, N), 0},
        {"negative size", allAt(-5, Mode::Organic, N), 0},
        // Drivers without a selection count 1: the same as nominal.
        {"no ratings", cocomo::Inputs{10000, Mode::Organic, {}}, 35.9},
        // An unknown or differently cased rating counts 1 as well.
        {"lower-case rating", with(allAt(10000, Mode::Organic, N), "cmb_rsr", "high"), 35.9},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(cocomo::effort(c.inputs), c.effort) << c.what;
}

cocomo::Inputs withConstant(cocomo::Inputs in, double a)
{
    in.coefficient = a;
    return in;
}

// An organisation's own constant a replaces the mode's published one; one of 0 or less
// is no constant, and the published one stays.
TEST(CocomoEffort, AConstantOfTheOrganisationReplacesThePublishedOne)
{
    const QString N = QStringLiteral("NOMINAL");
    const QString H = QStringLiteral("HIGH");
    const struct
    {
        const char* what;
        cocomo::Inputs inputs;
        double effort;
    } cases[] = {
        {"organic 10000 nominal, a = 2.5", withConstant(allAt(10000, Mode::Organic, N), 2.5),
         28.05},
        {"semi-detached 32000, RELY and CPLX high, a = 2",
         withConstant(with(with(allAt(32000, Mode::SemiDetached, N), "cmb_rsr", H), "cmb_pc", H),
                      2),
         128.29},
        {"a = 0", withConstant(allAt(10000, Mode::Organic, N), 0), 35.9},
        {"a below 0", withConstant(allAt(10000, Mode::Organic, N), -1), 35.9},
        {"no mode", withConstant(allAt(10000, std::nullopt, N), 2.5), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(cocomo::effort(c.inputs), c.effort) << c.what;

    // adjustmentFactor uses the ratings alone: all nominal gives exactly 1, the two HIGH drivers
    // give 1.3225, and every driver at its first rating gives 2.6061, the same product the table
    // test builds by hand.
    EXPECT_DOUBLE_EQ(cocomo::adjustmentFactor(allAt(1, Mode::Organic, N).ratings), 1);
    EXPECT_NEAR(cocomo::adjustmentFactor(
                    with(with(allAt(1, Mode::Organic, N), "cmb_rsr", H), "cmb_pc", H).ratings),
                1.3225, 1e-12);
    EXPECT_NEAR(cocomo::adjustmentFactor(allFirst(1, Mode::Organic).ratings), 2.6061, 5e-5);
}

TEST(CocomoEffort, MultiplierTableAgreesWithItsKnownProducts)
{
    // firsts multiplies each driver's first-rating multiplier and must match the adjustment factor
    // above; each driver must also map NOMINAL to exactly 1.
    double firsts = 1;
    for (const cocomo::Driver& d : cocomo::drivers()) {
        const QStringList offered = cocomo::ratings(d);
        firsts *= *cocomo::multiplier(d, offered.first());
        EXPECT_EQ(cocomo::multiplier(d, QStringLiteral("NOMINAL")), 1.0) << d.code;
    }
    EXPECT_NEAR(firsts, 2.6061, 5e-5);
    const auto& all = cocomo::drivers();
    // The same 1.3225 as the two-driver adjustment factor, taken here straight from drivers 0 and
    // 2 of the table.
    EXPECT_NEAR(*cocomo::multiplier(all[0], "HIGH") * *cocomo::multiplier(all[2], "HIGH"), 1.3225,
                1e-12);
}

TEST(CocomoEffort, EachDriverOffersTheRatingsOfItsList)
{
    const QStringList veryLowToVeryHigh{"VERY LOW", "LOW", "NOMINAL", "HIGH", "VERY HIGH"};
    // One row per driver in drivers() order; within a row, the order ratings() must return, which
    // is also the order allFirst and allCostliest walk.
    const QStringList expected[cocomo::kDriverCount] = {
        veryLowToVeryHigh,
        {"LOW", "NOMINAL", "HIGH", "VERY HIGH"},
        {"VERY LOW", "LOW", "NOMINAL", "HIGH", "VERY HIGH", "EXTRA HIGH"},
        {"NOMINAL", "HIGH", "VERY HIGH", "EXTRA HIGH"},
        {"NOMINAL", "HIGH", "VERY HIGH", "EXTRA HIGH"},
        {"LOW", "NOMINAL", "HIGH", "VERY HIGH"},
        {"LOW", "NOMINAL", "HIGH", "VERY HIGH"},
        veryLowToVeryHigh,
        veryLowToVeryHigh,
        veryLowToVeryHigh,
        {"VERY LOW", "LOW", "NOMINAL", "HIGH"},
        {"VERY LOW", "LOW", "NOMINAL", "HIGH"},
        veryLowToVeryHigh,
        veryLowToVeryHigh,
        veryLowToVeryHigh,
    };
    for (int i = 0; i < cocomo::kDriverCount; ++i)
        EXPECT_EQ(cocomo::ratings(cocomo::drivers()[size_t(i)]), expected[i])
            << cocomo::drivers()[size_t(i)].list;
    EXPECT_FALSE(cocomo::multiplier(cocomo::drivers()[1], "VERY LOW")); // DATA has none
}

TEST(CocomoEquivalentFp, ConvertsPersonMonthsOrGivesNone)
{
    struct Case
    {
        double effort;
        double pdPerFp;
        std::optional<double> expected;
    };
    // 747.92 / 0.66 = 1133.21: the result is divided by the person-days per function point. A rate
    // of 0 or below, or zero effort, gives no value instead of a number.
    const Case cases[] = {
        {35.9, 0.66, 1133.21},    {35.9, 1, 747.92},       {35.9, 0, std::nullopt},
        {35.9, -1, std::nullopt}, {0, 0.66, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cocomo::equivalentFp(c.effort, c.pdPerFp), c.expected)
            << c.effort << " / " << c.pdPerFp;
}

TEST(CocomoModes, NamesMatchExactly)
{
    // Each mode's name must read back to the same mode. Matching is case-sensitive, so the
    // lower-case name and the empty string give no mode.
    for (Mode m : cocomo::kModes)
        EXPECT_EQ(cocomo::modeFromName(cocomo::modeName(m)), m);
    EXPECT_FALSE(cocomo::modeFromName("organic"));
    EXPECT_FALSE(cocomo::modeFromName(""));
}

} // namespace
