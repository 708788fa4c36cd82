#include "base/numbers.h"
#include "estimation/ssu/ssu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ssu::Counts;
using ssu::ProcessElement;

ProcessElement pe(const char* nature, int nde, int ade, int cde)
{
    return {"Core", "PE", QString::fromLatin1(nature), Counts{nde, ade, cde}};
}

// The worked example: 10 NDE, 10 ADE and 2 CDE normalize to 16, and the nature
// scales that by 1.25, 1 or 0.75 over 5. An unknown nature counts nothing.
TEST(SsuSize, NatureFactorScalesTheNormalizedElements)
{
    struct Case
    {
        const char* nature;
        double size;
    } const cases[] = {{"Input", 3.2}, {"Associated", 4}, {"Output", 2.4}, {"input", 0}, {"", 0}};
    for (const Case& c : cases) {
        const ProcessElement p = pe(c.nature, 10, 10, 2);
        EXPECT_DOUBLE_EQ(ssu::projectSize({p}, {}), c.size) << c.nature;
        EXPECT_DOUBLE_EQ(ssu::listFigures(p, {}).normalized, 16) << c.nature;
        EXPECT_DOUBLE_EQ(ssu::listFigures(p, {}).ssu, c.size) << c.nature;
    }
    EXPECT_DOUBLE_EQ(ssu::projectSize({}, {}), 0);
}

// Two ADE of an Associated PE are exactly 0.175 SSU in decimals, which would round to
// 0.18; with the ADE weight held at single precision (a hair below 0.35) the size is
// a hair below 0.175 and rounds to 0.17.
TEST(SsuSize, WeightsAndRunningSumAreSinglePrecision)
{
    EXPECT_DOUBLE_EQ(ssu::projectSize({pe("Associated", 0, 2, 0)}, {}), 0.17);
    // The same figure in double precision throughout rounds the other way.
    EXPECT_DOUBLE_EQ(base::roundHalfEven(2 * 0.35 * 1.25 / 5, 2), 0.18);

    // The running sum is single: near a million a float steps by 0.0625, so ten PEs
    // of 0.07 SSU added to 999999.8 end at 1000000.4375 (1000000.44), where the
    // decimal sum is 1000000.5.
    QList<ProcessElement> many{pe("Input", 4999999, 0, 0)};
    for (int i = 0; i < 10; ++i)
        many << pe("Input", 0, 1, 0);
    EXPECT_DOUBLE_EQ(ssu::projectSize(many, {}), 1000000.44);
}

// The list rounds ND first and computes the SSU from the rounded ND, so its rows
// need not add up to the size, which sums unrounded values.
TEST(SsuSize, ListRowsUseTheRoundedNormalizedElements)
{
    const ProcessElement oneAde = pe("Output", 0, 1, 0); // 0.35 × 0.75 / 5 = 0.0525
    EXPECT_DOUBLE_EQ(ssu::listFigures(oneAde, {}).normalized, 0.35);
    EXPECT_DOUBLE_EQ(ssu::listFigures(oneAde, {}).ssu, 0.05);
    // Three rows of 0.05, but a size of 0.16 (0.1575 unrounded).
    EXPECT_DOUBLE_EQ(ssu::projectSize({oneAde, oneAde, oneAde}, {}), 0.16);
    // ND 0.2196 shows 0.22, whose SSU 0.055 rounds to 0.06; the unrounded ND would
    // give 0.0549, that is 0.05.
    const ssu::Weights odd{0.2196f, 1.25f};
    EXPECT_DOUBLE_EQ(ssu::listFigures(pe("Associated", 0, 1, 0), odd).normalized, 0.22);
    EXPECT_DOUBLE_EQ(ssu::listFigures(pe("Associated", 0, 1, 0), odd).ssu, 0.06);
    EXPECT_DOUBLE_EQ(ssu::projectSize({pe("Associated", 0, 1, 0)}, odd), 0.05);
}

// Counts never stored add nothing; weights read from bad text count as they read.
TEST(SsuSize, MissingCountsAndOddWeights)
{
    const ProcessElement nulls{"M", "PE", "Input", Counts{5, std::nullopt, std::nullopt}};
    EXPECT_DOUBLE_EQ(ssu::projectSize({nulls}, {}), 1);
    EXPECT_DOUBLE_EQ(ssu::listFigures(nulls, {}).normalized, 5);
    // "abc" reads 0, "-1" gives negative SSU.
    const ProcessElement p = pe("Input", 0, 10, 2);
    EXPECT_DOUBLE_EQ(ssu::projectSize({p}, {float(base::val(u"abc")), 1.25f}), 0.5);
    EXPECT_DOUBLE_EQ(ssu::projectSize({p}, {float(base::val(u"-1")), 1.25f}), -1.5);
    // "000" data elements are 0.
    EXPECT_DOUBLE_EQ(ssu::projectSize({pe("Input", 0, 0, 0)}, {}), 0);
}

TEST(SsuEfforts, WorkedExamplesOfBothUnits)
{
    struct Case
    {
        QString unit;
        double size;
        std::array<double, 4> productivities;
        double pdPerFp;
        std::array<double, 4> phases;
        double total;
        double equivalentFp;
    } const cases[] = {
        {ssu::kHoursPerSsu, 3.2, {4, 6, 7, 3}, 10, {12.8, 19.2, 22.4, 9.6}, 64, 6.4},
        {ssu::kSsuPerDay, 12, {4, 6, 3, 2}, 0.6, {3, 2, 4, 6}, 15, 25},
        {ssu::kHoursPerSsu, 0, {4, 6, 7, 3}, 10, {0, 0, 0, 0}, 0, 0},
        // Each phase rounds first; the total adds the rounded phases.
        {ssu::kSsuPerDay, 1, {3, 3, 3, 3}, 0.6, {0.33, 0.33, 0.33, 0.33}, 1.32, 2.2},
        // Zero divisors give 0, never inf or NaN; with hours a 0 is a valid 0 hours.
        {ssu::kSsuPerDay, 12, {0, 6, 3, 2}, 0, {0, 2, 4, 6}, 12, 0},
        {ssu::kHoursPerSsu, 2, {0, 1, 1, 1}, 10, {0, 2, 2, 2}, 6, 0.6},
        // Any unit without "PD" is a unit of hours.
        {QStringLiteral("odd"), 2, {1, 1, 1, 1}, 4, {2, 2, 2, 2}, 8, 2},
    };
    for (const Case& c : cases) {
        const ssu::Efforts e = ssu::phaseEfforts(c.size, c.productivities, c.unit, c.pdPerFp);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(e.phase[i], c.phases[i]) << c.unit.toStdString() << " phase " << i;
            EXPECT_TRUE(std::isfinite(e.phase[i]));
        }
        EXPECT_DOUBLE_EQ(e.total, c.total) << c.unit.toStdString();
        EXPECT_DOUBLE_EQ(e.equivalentFp, c.equivalentFp) << c.unit.toStdString();
    }
}

TEST(SsuEfforts, DefaultPersonDaysPerFunctionPointFollowTheUnit)
{
    EXPECT_EQ(ssu::defaultPdPerFp(ssu::kHoursPerSsu), "10");
    EXPECT_EQ(ssu::defaultPdPerFp(ssu::kSsuPerDay), "0.6");
}

// One productivity over all phases, and the phases' productivities scaled to it: each
// phase keeps its share of the effort, in hours an SSU or SSUs a day.
TEST(SsuCalibration, APhasesProductivitiesAreScaledToOneFigureKeepingTheirShares)
{
    using Phases = std::array<double, ssu::kPhases>;
    const QString hours = ssu::kHoursPerSsu;
    const QString perDay = ssu::kSsuPerDay;
    const struct
    {
        const char* what;
        Phases productivities;
        QString unit;
        double days;                  // daysPerSsu of the productivities
        double target;                // person-days an SSU to scale to
        std::optional<Phases> scaled; // none: nothing to scale
    } cases[] = {
        {"hours, 20 an SSU to 24", {4, 6, 7, 3}, hours, 2.5, 3, Phases{4.8, 7.2, 8.4, 3.6}},
        {"SSUs a day, a phase of 0 skipped", {2, 4, 4, 0}, perDay, 1, 2, Phases{1, 2, 2, 0}},
        {"a share that 2 decimals would lose",
         {0.01, 0.01, 0.01, 100},
         hours,
         12.50375,
         0.125,
         Phases{0.0001, 0.0001, 0.0001, 1}},
        {"no productivities", {0, 0, 0, 0}, hours, 0, 3, std::nullopt},
        {"no figure to scale to", {4, 6, 7, 3}, hours, 2.5, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ssu::daysPerSsu(c.productivities, c.unit), c.days) << c.what;
        const auto scaled = ssu::scaledProductivities(c.productivities, c.unit, c.target);
        ASSERT_EQ(scaled.has_value(), c.scaled.has_value()) << c.what;
        if (!scaled)
            continue;
        for (int i = 0; i < ssu::kPhases; ++i)
            EXPECT_DOUBLE_EQ((*scaled)[size_t(i)], (*c.scaled)[size_t(i)]) << c.what << " " << i;
    }

    const struct
    {
        double days;
        QString unit;
        const char* text;
    } texts[] = {{1.1, hours, "8.8"},
                 {1.1, perDay, "0.91"},
                 {0.5, perDay, "2"},
                 {0, hours, ""},
                 {-1, perDay, ""}};
    for (const auto& t : texts)
        EXPECT_EQ(ssu::productivityText(t.days, t.unit), QString::fromLatin1(t.text))
            << t.days << " " << t.unit.toStdString();
}

} // namespace
