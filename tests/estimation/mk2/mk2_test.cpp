/*
 * Checks the MK II formulas with table-driven cases and no database. The factor comes from the
 * twenty ratings, the function point index from that factor and the three totals, and the report
 * figures add an effort from the stored productivity.
 */
#include "estimation/mk2/mk2.h"

#include <gtest/gtest.h>

namespace {

// Fills rating slots from the front with count copies of each rating in turn and leaves the rest
// at 0. For example, {{7, 1}, {3, 4}} puts 1 in slots 0 to 6 and 4 in slots 7 to 9. at() throws if
// the counts run past the array's size.
mk2::Ratings ratingsOf(std::initializer_list<std::pair<int, int>> countAndRating)
{
    mk2::Ratings r{};
    size_t i = 0;
    for (auto [count, rating] : countAndRating)
        for (int n = 0; n < count; ++n)
            r.at(i++) = rating;
    return r;
}

// The factor is 0.65 + 0.005 × the rating sum, and 0.65 when no ratings are stored. So 20 × 5 =
// 100 gives 1.15, and 7 × 1 + 3 × 4 = 19 gives 0.745.
TEST(Mk2Tcaf, IsTheBasePlusHalfAPercentPerRatingPoint)
{
    const struct
    {
        const char* what;
        std::optional<mk2::Ratings> ratings;
        float tcaf;
    } cases[] = {
        {"no ratings stored", std::nullopt, 0.65f},
        {"all twenty 0", ratingsOf({{20, 0}}), 0.65f},
        {"all twenty 5", ratingsOf({{20, 5}}), 1.15f},
        {"all twenty 3", ratingsOf({{20, 3}}), 0.95f},
        {"one 1, an odd sum", ratingsOf({{1, 1}}), 0.655f},
        {"seven 1 and three 4", ratingsOf({{7, 1}, {3, 4}}), 0.745f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mk2::tcaf(c.ratings), c.tcaf) << c.what;
}

// The index is the factor × (1.66 per entity reference + 0.58 per input element + 0.26 per output
// element). With a factor of 1.0, three input elements give 1.74.
TEST(Mk2FunctionPointIndex, WeighsEntityReferencesAndDataElements)
{
    const struct
    {
        float tcaf;
        mk2::Totals totals;
        double fpi;
    } cases[] = {
        {0.65f, {0, 0, 0}, 0.0},     // nothing counted
        {0.65f, {2, 10, 5}, 6.773},  // 0.65 × (3.32 + 5.8 + 1.3)
        {1.15f, {2, 10, 5}, 11.983}, // every rating 5
        {0.95f, {1, 1, 1}, 2.375},   // 0.95 × (1.66 + 0.58 + 0.26)
        {0.65f, {1, 0, 0}, 1.079},   // entity references alone
        {0.65f, {0, 0, 100}, 16.9},  // output elements alone
        {1.0f, {0, 3, 0}, 1.74},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mk2::functionPointIndex(c.tcaf, c.totals), float(c.fpi))
            << c.tcaf << " " << c.totals.etrs << "/" << c.totals.inputDets << "/"
            << c.totals.outputDets;
}

// Effort is the index × the stored productivity, or × 0.65 when that is Null or an empty text,
// rounded to two places. The text "0.66" is read as a number.
TEST(Mk2ReportFigures, UseTheStoredProductivityOrElse065)
{
    const mk2::Totals totals{2, 10, 5};
    const struct
    {
        const char* what;
        QVariant stored;
        double effort;
    } cases[] = {
        {"none stored (Null)", QVariant(), 4.40}, // 6.773 × 0.65 = 4.40245
        {"stored empty", QVariant(QString()), 4.40},
        {"0.66 as the screen stores it", QVariant(QStringLiteral("0.66")), 4.47}, // 4.47018
        {"0.5", QVariant(0.5), 3.39},                                             // 3.3865
        {"10 person hours per point", QVariant(10), 67.73},
    };
    for (const auto& c : cases) {
        const mk2::ReportFigures f = mk2::reportFigures(totals, std::nullopt, c.stored);
        EXPECT_FLOAT_EQ(f.tcaf, 0.65f) << c.what;
        EXPECT_FLOAT_EQ(f.fpi, 6.773f) << c.what;
        EXPECT_DOUBLE_EQ(f.effort, c.effort) << c.what;
        EXPECT_EQ(f.storedProductivity, c.stored) << c.what << ": copied unchanged";
    }
}

TEST(Mk2ReportFigures, TakeTheRatingsIntoTheIndexAndTheEffort)
{
    // Zero totals give an index and an effort of 0, whatever the factor.
    const mk2::ReportFigures none = mk2::reportFigures({}, std::nullopt, QVariant());
    EXPECT_FLOAT_EQ(none.tcaf, 0.65f);
    EXPECT_FLOAT_EQ(none.fpi, 0.0f);
    EXPECT_DOUBLE_EQ(none.effort, 0.0);

    const mk2::ReportFigures high =
        mk2::reportFigures({2, 10, 5}, ratingsOf({{20, 5}}), QVariant());
    EXPECT_FLOAT_EQ(high.tcaf, 1.15f);
    EXPECT_FLOAT_EQ(high.fpi, 11.983f);
    EXPECT_DOUBLE_EQ(high.effort, 7.79); // 11.983 × 0.65 = 7.78895
}

} // namespace
