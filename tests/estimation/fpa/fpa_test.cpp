/*
 * Tests for a function point count, kept apart from the screen and the database. They check how a
 * component's type and its FTR (or RET) and DET counts pick a complexity, and how counts in the
 * type-by-complexity grid are weighted into unadjusted function points. They check how fourteen
 * ratings give the adjustment factor, and how productivity and unit turn the adjusted points into
 * effort. They also check the exact spellings that map names and unit texts back to enum values.
 * Helpers build grids and ratings, and expected figures are compared as the plain decimal text the
 * screen shows.
 */
#include "base/numbers.h"
#include "estimation/fpa/fpa.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fpa::Complexity;
using fpa::ComponentType;

// One row of the classification table: a type, its FTR count (RET count for the two file types),
// its DET count and the complexity the matrix should give.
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
    // Short aliases keep each row of the case table on one line.
    constexpr auto EI = ComponentType::ExternalInput;
    constexpr auto EO = ComponentType::ExternalOutput;
    constexpr auto EQ = ComponentType::ExternalQuery;
    constexpr auto ILF = ComponentType::InternalLogicalFile;
    constexpr auto EIF = ComponentType::ExternalInterfaceFile;
    constexpr auto L = Complexity::Low;
    constexpr auto A = Complexity::Average;
    constexpr auto H = Complexity::High;
    const ClassifyCase cases[] = {
        // External Input: FTRs 1 | 2 | 3+, DETs 1-4 | 5-15 | 16+
        {EI, 1, 1, L},
        {EI, 1, 4, L},
        {EI, 1, 5, L},
        {EI, 1, 15, L},
        {EI, 1, 16, A},
        {EI, 2, 4, L},
        {EI, 2, 5, A},
        {EI, 2, 15, A},
        {EI, 2, 16, H},
        {EI, 3, 4, A},
        {EI, 3, 5, H},
        {EI, 3, 16, H},
        {EI, 99, 1, A},
        // External Output and Query: FTRs 1 | 2-3 | 4+, DETs 1-5 | 6-19 | 20+
        {EO, 1, 5, L},
        {EO, 1, 6, L},
        {EO, 1, 19, L},
        {EO, 1, 20, A},
        {EO, 2, 5, L},
        {EO, 3, 6, A},
        {EO, 3, 19, A},
        {EO, 3, 20, H},
        {EO, 4, 5, A},
        {EO, 4, 6, H},
        {EO, 4, 20, H},
        {EQ, 1, 20, A},
        {EQ, 2, 6, A},
        {EQ, 3, 5, L},
        {EQ, 4, 5, A},
        {EQ, 4, 6, H},
        // Files: RETs 1 | 2-5 | 6+, DETs 1-19 | 20-50 | 51+
        {ILF, 1, 19, L},
        {ILF, 1, 20, L},
        {ILF, 1, 50, L},
        {ILF, 1, 51, A},
        {ILF, 2, 19, L},
        {ILF, 5, 20, A},
        {ILF, 5, 50, A},
        {ILF, 5, 51, H},
        {ILF, 6, 19, A},
        {ILF, 6, 20, H},
        {ILF, 6, 51, H},
        {EIF, 1, 50, L},
        {EIF, 2, 20, A},
        {EIF, 6, 1, A},
        {EIF, 6, 999, H},
    };
    // The failure message names the type and the counts, so a wrong boundary can be found among
    // the many rows.
    for (const ClassifyCase& c : cases)
        EXPECT_EQ(fpa::classify_component(c.type, c.ftrs, c.dets), c.expected)
            << fpa::typeName(c.type).toStdString() << " " << c.ftrs << "/" << c.dets;
}

TEST(CountTable, WeighsCountsIntoUnadjustedFunctionPoints)
{
    fpa::CountTable table;
    EXPECT_EQ(table.unadjusted(), 0);
    // Weights used here are the Low, Average and High weights of each type: EI 3/4/6, EO 4/5/7, EQ
    // 3/4/6, ILF 7/10/15, EIF 5/7/10. An add without a count adds one component.
    table.add(ComponentType::ExternalInput, Complexity::Low, 2);          // 2 × 3
    table.add(ComponentType::ExternalInput, Complexity::High);            // 6
    table.add(ComponentType::ExternalOutput, Complexity::Average, 3);     // 3 × 5
    table.add(ComponentType::ExternalQuery, Complexity::High);            // 6
    table.add(ComponentType::InternalLogicalFile, Complexity::Low, 2);    // 2 × 7
    table.add(ComponentType::InternalLogicalFile, Complexity::High);      // 15
    table.add(ComponentType::ExternalInterfaceFile, Complexity::Average); // 7
    EXPECT_EQ(table.count(ComponentType::ExternalInput, Complexity::Low), 2);
    // The EI row is 2 × 3 + 6 = 12. The grand total is 12 + 15 + 6 + 29 + 7 = 69.
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalInput), 12);
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalOutput), 15);
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalQuery), 6);
    EXPECT_EQ(table.rowTotal(ComponentType::InternalLogicalFile), 29);
    EXPECT_EQ(table.rowTotal(ComponentType::ExternalInterfaceFile), 7);
    EXPECT_EQ(table.unadjusted(), 69);
}

// Components counted into one cell of the grid.
struct Cell
{
    ComponentType type;
    Complexity complexity;
    int n;
};

// Adds each cell's n components to a fresh grid. A type and complexity listed twice add up.
fpa::CountTable countOf(std::initializer_list<Cell> cells)
{
    fpa::CountTable table;
    for (const Cell& c : cells)
        table.add(c.type, c.complexity, c.n);
    return table;
}

// Fills every rating with rest, then overwrites the leading ones with first. For example,
// ratingsOf({0, 0, 4}) rates only the third factor at 4, a sum of 4 and a factor of 0.69. first
// must not hold more values than Ratings has, since std::copy does not check.
fpa::Ratings ratingsOf(std::initializer_list<int> first, int rest = 0)
{
    fpa::Ratings r;
    r.fill(rest);
    std::copy(first.begin(), first.end(), r.begin());
    return r;
}

// One of each type and complexity: every weight counts once.
fpa::CountTable oneOfEach()
{
    // Fifteen cells, each with one component, weigh 13 + 16 + 13 + 32 + 22 = 96 unadjusted points.
    fpa::CountTable table;
    for (ComponentType t : fpa::kTypes)
        for (Complexity c : fpa::kComplexities)
            table.add(t, c);
    return table;
}

// Ten average internal files: 100 unadjusted function points.
fpa::CountTable hundredPoints()
{
    // The average internal file weight is 10, so 10 × 10 = 100. The factor then reads straight off
    // as the adjusted points.
    return countOf({{ComponentType::InternalLogicalFile, Complexity::Average, 10}});
}

// The module "Customers" of the user guide: two inputs, one output, one file.
fpa::CountTable guideExample()
{
    // The points are 3 + 6 + 5 + 10 = 24.
    return countOf({{ComponentType::ExternalInput, Complexity::Low, 1},
                    {ComponentType::ExternalInput, Complexity::High, 1},
                    {ComponentType::ExternalOutput, Complexity::Average, 1},
                    {ComponentType::InternalLogicalFile, Complexity::Average, 1}});
}

fpa::Ratings guideRatings()
{
    // The fourteen ratings sum to 30, so the factor is 0.65 + 0.30 = 0.95. Adjusted is 24 × 0.95 =
    // 22.8, giving an effort of 228 at 10 per point or 15.96 at 0.7.
    return {3, 0, 2, 1, 2, 4, 3, 3, 2, 1, 2, 2, 1, 4};
}

// The figures as the screen shows them: plain decimal text.
TEST(Figures, FollowFromCountsRatingsAndProductivity)
{
    using fpa::Unit;
    // Expected values are text as base::plainText renders them, so a factor of exactly one reads
    // "1", not "1.00". In the mixed set, EI Average 4 + EO High 7 = 11, then 11 × 1.07 = 11.77,
    // and 11.77 × 0.7 = 8.239.
    const struct
    {
        const char* what;
        fpa::CountTable counts;
        std::optional<fpa::Ratings> ratings;
        double productivity;
        Unit unit;
        int ufp;
        const char* vaf;
        const char* adjusted;
        const char* effort;
    } cases[] = {
        {"nothing counted, nothing rated",
         {},
         std::nullopt,
         10,
         Unit::PersonHours,
         0,
         "0.65",
         "0",
         "0"},
        {"no stored ratings count as all 0", hundredPoints(), std::nullopt, 10, Unit::PersonHours,
         100, "0.65", "65", "650"},
        {"all 0", hundredPoints(), fpa::Ratings{}, 0.7, Unit::PersonDays, 100, "0.65", "65",
         "45.5"},
        {"all 3", hundredPoints(), ratingsOf({}, 3), 10, Unit::PersonHours, 100, "1.07", "107",
         "1070"},
        {"all 5", hundredPoints(), ratingsOf({}, 5), 0.7, Unit::PersonDays, 100, "1.35", "135",
         "94.5"},
        {"seven at 5 make 1.00", hundredPoints(), ratingsOf({5, 5, 5, 5, 5, 5, 5}), 10,
         Unit::PersonHours, 100, "1", "100", "1000"},
        {"one rating", hundredPoints(), ratingsOf({0, 0, 4}), 1, Unit::PersonDays, 100, "0.69",
         "69", "69"},
        {"every weight once", oneOfEach(), ratingsOf({}, 3), 10, Unit::PersonHours, 96, "1.07",
         "102.72", "1027.2"},
        {"mixed set",
         countOf({{ComponentType::ExternalInput, Complexity::Average, 1},
                  {ComponentType::ExternalOutput, Complexity::High, 1}}),
         ratingsOf({}, 3), 0.7, Unit::PersonDays, 11, "1.07", "11.77", "8.239"},
        {"worked example of the user guide", guideExample(), guideRatings(), 10, Unit::PersonHours,
         24, "0.95", "22.8", "228"},
        {"worked example in person days", guideExample(), guideRatings(), 0.7, Unit::PersonDays, 24,
         "0.95", "22.8", "15.96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fpa::Figures f = fpa::figures(c.counts, c.ratings, c.productivity, c.unit);
        EXPECT_EQ(f.unadjustedFp, c.ufp);
        EXPECT_EQ(base::plainText(f.vaf), QLatin1String(c.vaf));
        EXPECT_EQ(base::plainText(f.adjustedFp), QLatin1String(c.adjusted));
        // The equivalent points are expected to match the adjusted points in every case.
        EXPECT_EQ(base::plainText(f.equivalentFp), QLatin1String(c.adjusted));
        EXPECT_EQ(base::plainText(f.effort), QLatin1String(c.effort));
        // Absent ratings come back as all-zero ratings, which is why the factor is then 0.65.
        EXPECT_EQ(f.ratings, c.ratings.value_or(fpa::Ratings{}));
        EXPECT_EQ(f.productivity, c.productivity);
        EXPECT_EQ(f.unit, c.unit);
    }
}

// The factor is the decimal it stands for, so a figure stored from it reads back as
// the text the screen shows.
TEST(Figures, TheFactorIsExactlyItsDecimal)
{
    // Sums from 0 to 70 cover every factor from 0.65 to 1.35.
    for (int sum = 0; sum <= 70; ++sum) {
        fpa::Ratings r{};
        // Spreads the sum over the ratings in steps of at most 5. For example, a sum of 12 gives
        // 5, 5, 2 and zeros, and 70 gives fourteen 5s.
        for (int i = 0; sum - i * 5 > 0 && i < 14; ++i)
            r[size_t(i)] = std::min(5, sum - i * 5);
        const double vaf = fpa::figures({}, r, 10, fpa::Unit::PersonHours).vaf;
        // The expected value is parsed from two-decimal text, so exact double equality means the
        // factor carries no rounding residue.
        EXPECT_EQ(vaf, QString::number((65 + sum) / 100.0, 'f', 2).toDouble()) << sum;
    }
}

TEST(Figures, TheGridCarriesEachTypesWeightedTotal)
{
    const fpa::Figures f = fpa::figures(oneOfEach(), std::nullopt, 10, fpa::Unit::PersonHours);
    // Each entry is the sum of one type's three weights. The array is indexed by int(t), so its
    // order follows the enum's numeric values: EI, EO, EQ, ILF, EIF.
    const int rowTotals[] = {3 + 4 + 6, 4 + 5 + 7, 3 + 4 + 6, 7 + 10 + 15, 5 + 7 + 10};
    for (ComponentType t : fpa::kTypes) {
        EXPECT_EQ(f.counts.rowTotal(t), rowTotals[int(t)]) << fpa::typeName(t).toStdString();
        for (Complexity c : fpa::kComplexities)
            EXPECT_EQ(f.counts.count(t, c), 1);
    }
}

// Names match exactly. A difference in case alone gives no value.
TEST(Names, RoundTripExactlyAndRejectOtherSpellings)
{
    for (ComponentType t : fpa::kTypes)
        EXPECT_EQ(fpa::typeFromName(fpa::typeName(t)), t);
    EXPECT_FALSE(fpa::typeFromName(QStringLiteral("external input")).has_value());
    EXPECT_FALSE(fpa::complexityFromName(QStringLiteral("low")).has_value());
    // "Facilitate Change" is the last of the fourteen factors, at index 13.
    EXPECT_EQ(fpa::gscIndex(QStringLiteral("Facilitate Change")), 13);
    EXPECT_FALSE(fpa::gscIndex(QStringLiteral("facilitate change")).has_value());
}

// Each unit has three texts: the productivity list entry, the stored value and the effort caption.
// Each text must map back to the same unit.
TEST(Units, ListTextStoredTextAndCaptionName)
{
    const struct
    {
        fpa::Unit unit;
        const char* list;
        const char* stored;
        const char* caption;
    } cases[] = {
        {fpa::Unit::PersonHours, "PH per FP", "Person Hours", "Effort in PH"},
        {fpa::Unit::PersonDays, "PD per FP", "Person Days", "Effort in PD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fpa::listText(c.unit), QLatin1String(c.list));
        EXPECT_EQ(fpa::unitFromListText(QLatin1String(c.list)), c.unit);
        EXPECT_EQ(fpa::storedUnit(c.unit), QLatin1String(c.stored));
        EXPECT_EQ(fpa::unitFromStored(QLatin1String(c.stored)), c.unit);
        EXPECT_EQ(fpa::openingUnit(QLatin1String(c.stored)), c.unit);
        EXPECT_EQ(fpa::effortCaption(c.unit), QLatin1String(c.caption));
    }
}

// A project that never stored a unit opens with the list's default; any other
// stored text that is not "Person Hours" means person days.
TEST(Units, AnEmptyStoredUnitChoosesNone)
{
    // A null and an empty string both count as never stored.
    EXPECT_FALSE(fpa::openingUnit(QString()).has_value());
    EXPECT_FALSE(fpa::openingUnit(QStringLiteral("")).has_value());
    EXPECT_EQ(fpa::openingUnit(QStringLiteral("person hours")), fpa::Unit::PersonDays);
    EXPECT_EQ(fpa::openingUnit(QStringLiteral(" ")), fpa::Unit::PersonDays);
}

} // namespace
