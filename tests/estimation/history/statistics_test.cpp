/*
 * Table-driven tests of the history statistics, calibration and range functions, with expected
 * values worked out by hand. They cover relative error, two percentile conventions, means and
 * spread, the accuracy summary, productivity and per-mode COCOMO calibration with their
 * five-project minimum, effort ranges from history or from three sizes, and schedule figures. Each
 * case states the arithmetic that gives its expected number.
 */
#include "estimation/history/calibration.h"
#include "estimation/history/history_store.h"
#include "estimation/history/model.h"
#include "estimation/history/statistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace history;

// mre takes the actual first: (20, 10) gives 10 / 20 = 0.5, while an overestimate is not capped,
// (10, 40) giving 30 / 10 = 3.
TEST(Statistics, RelativeErrorIsTheDistanceOverTheActual)
{
    const struct
    {
        double actual;
        double estimate;
        double mre;
    } cases[] = {{100, 80, 0.2}, {100, 130, 0.3}, {50, 50, 0}, {20, 10, 0.5}, {10, 40, 3}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(mre(c.actual, c.estimate), c.mre) << c.actual << " " << c.estimate;
}

// The sample percentile sits at position p × (n − 1) of the sorted values: for 1, 2, 3, 4 and p =
// 0.1 that is 0.3, so 1 + 0.3 = 1.3; for {10, 20} and 0.25 it is 12.5. An empty list gives 0 and
// one value gives itself.
TEST(Statistics, PercentilesInterpolateBetweenTheClosestRanks)
{
    const QList<double> four{4, 1, 3, 2}; // unsorted on purpose
    const struct
    {
        QList<double> values;
        double p;
        double expected;
    } cases[] = {
        {four, 0.5, 2.5}, {four, 0.1, 1.3},    {four, 0.9, 3.7},
        {four, 0, 1},     {four, 1, 4},        {{7}, 0.9, 7},
        {{}, 0.5, 0},     {{1, 2, 3}, 0.5, 2}, {{10, 20}, 0.25, 12.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(percentile(c.values, c.p), c.expected) << c.p;
    EXPECT_DOUBLE_EQ(median(four), 2.5);
}

// Here the position is p × (n + 1), counted from 1 and clamped to the ends: for four values p =
// 0.3 gives 1.5, so 1.5; p = 0.1 gives 0.5 and p = 0.9 gives 4.5, so 1 and 4.
TEST(Statistics, PredictionPercentilesSitAtPositionPTimesNPlusOne)
{
    const QList<double> four{4, 1, 3, 2};
    const struct
    {
        double p;
        double expected;
    } cases[] = {{0.5, 2.5}, {0.4, 2}, {0.3, 1.5}, {0.7, 3.5}, {0.1, 1}, {0.9, 4}, {0, 1}, {1, 4}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(predictionPercentile(four, c.p), c.expected) << c.p;
    EXPECT_DOUBLE_EQ(predictionPercentile({}, 0.5), 0);
    EXPECT_DOUBLE_EQ(predictionPercentile({7}, 0.1), 7);
    EXPECT_EQ(predictionPercentiles(four, {0.3, 0.5, 0.7}), QList<double>({1.5, 2.5, 3.5}));
    EXPECT_EQ(predictionPercentiles({}, {0.1, 0.9}), QList<double>({0, 0}));
}

TEST(Statistics, MeansAndSpread)
{
    EXPECT_DOUBLE_EQ(mean({1, 2, 6}), 3);
    EXPECT_NEAR(geometricMean({1, 4, 16}), 4, 1e-12);
    // The data have mean 5 and squared deviations summing to 32, and sqrt(32 / 7) = 2.138 shows
    // the n − 1 divisor; a single value gives 0.
    EXPECT_NEAR(standardDeviation({2, 4, 4, 4, 5, 5, 7, 9}), 2.1380899352993952, 1e-12);
    EXPECT_DOUBLE_EQ(standardDeviation({3}), 0);
}

TEST(Statistics, AccuracySummarisesTheRelativeErrors)
{
    // MREs 0.2, 0.3, 0, 0.5: mean 0.25, median (0.2 + 0.3) / 2, two of four within 25 %.
    const Accuracy a = accuracy({{80, 100}, {130, 100}, {50, 50}, {10, 20}});
    EXPECT_EQ(a.projects, 4);
    EXPECT_DOUBLE_EQ(a.mmre, 0.25);
    EXPECT_DOUBLE_EQ(a.mdmre, 0.25);
    EXPECT_DOUBLE_EQ(a.pred25, 0.5);
    // An error of exactly 25 % counts as within.
    EXPECT_DOUBLE_EQ(accuracy({{125, 100}, {75, 100}, {70, 100}}).pred25, 2.0 / 3.0);
    EXPECT_EQ(accuracy({}).projects, 0);
}

TEST(Calibration, ProductivityReachedIsTotalEffortOverTotalSize)
{
    // Pairs are size then actual: (20 + 40) / (10 + 30) = 1.5. An empty list gives no value rather
    // than dividing by zero.
    EXPECT_DOUBLE_EQ(*productivityReached({{10, 20}, {30, 40}}), 1.5);
    EXPECT_FALSE(productivityReached({}));
}

TEST(Calibration, NeedsFiveProjectsAndSaysHowManyThereAre)
{
    // Four projects are below the minimum, so there is no value, only the note with the count.
    const Calibration four = calibrateProductivity({{10, 10}, {10, 20}, {10, 30}, {10, 40}});
    EXPECT_EQ(four.projects, 4);
    EXPECT_FALSE(four.value);
    EXPECT_EQ(four.note, QStringLiteral("Needs 5 completed projects, has 4."));
}

TEST(Calibration, FitsTheRatiosByGeometricMeanOrMedian)
{
    // Ratios actual / size 1, 8, 2, 4, 1: geometric mean 64^(1/5), median 2.
    const QList<SizedActual> five{{10, 10}, {10, 80}, {10, 20}, {10, 40}, {10, 10}};
    // Product 1 × 8 × 2 × 4 × 1 = 64, fifth root 2.2974; sorted 1, 1, 2, 4, 8, median 2. A
    // successful fit leaves the note empty.
    const Calibration g = calibrateProductivity(five, Fit::GeometricMean);
    const Calibration m = calibrateProductivity(five, Fit::Median);
    ASSERT_TRUE(g.value && m.value);
    EXPECT_NEAR(*g.value, 2.29739670999407, 1e-12);
    EXPECT_DOUBLE_EQ(*m.value, 2);
    EXPECT_TRUE(g.note.isEmpty());
}

TEST(Calibration, CocomoFitsEachModesConstantKeepingTheExponent)
{
    // Without a coefficient argument the mode's own constant is used; with one, effort is
    // coefficient × KLOC^exponent × EAF, and the embedded exponent 1.2 is kept.
    EXPECT_NEAR(cocomoEffort(cocomo::Mode::Organic, 10, 1), 35.904590537662834, 1e-9);
    EXPECT_NEAR(cocomoEffort(cocomo::Mode::Embedded, 10, 1.5, 2), 2 * std::pow(10, 1.2) * 1.5,
                1e-9);
    // Five organic projects that each took 2.5 × KLOC^1.05 × EAF; three embedded ones.
    QList<CocomoProject> projects;
    for (double kloc : {5.0, 10.0, 20.0, 40.0, 80.0})
        projects << CocomoProject{cocomo::Mode::Organic, kloc, 1.2,
                                  2.5 * std::pow(kloc, 1.05) * 1.2};
    for (double kloc : {5.0, 10.0, 20.0})
        projects << CocomoProject{cocomo::Mode::Embedded, kloc, 1, 9 * std::pow(kloc, 1.2)};
    for (Fit fit : {Fit::GeometricMean, Fit::Median}) {
        // One entry per mode in mode order: organic has five projects and is fitted, the middle
        // mode has none and embedded has only three.
        const QList<ModeCalibration> c = calibrateCocomo(projects, fit);
        ASSERT_EQ(c.size(), 3);
        // Each organic project's effort over KLOC^1.05 × EAF is exactly 2.5, so both fits agree.
        EXPECT_NEAR(*c[0].coefficient.value, 2.5, 1e-9);
        EXPECT_EQ(c[1].coefficient.note, QStringLiteral("Needs 5 completed projects, has 0."));
        EXPECT_EQ(c[2].coefficient.note, QStringLiteral("Needs 5 completed projects, has 3."));
        EXPECT_NEAR(coefficientFor(c, cocomo::Mode::Organic), 2.5, 1e-9);
        // Embedded has too few projects, so coefficientFor falls back to that mode's standing
        // constant, 2.8, not to the fitted 9.
        EXPECT_DOUBLE_EQ(coefficientFor(c, cocomo::Mode::Embedded), 2.8);
    }
}

TEST(Ranges, FromHistoryThePredictionPercentilesOfTheRatios)
{
    const QList<double> same{1.5, 1.5, 1.5, 1.5, 1.5};
    // The range is size times the prediction percentiles of the ratios: 200 × 1.5 = 300 at every
    // level when all ratios are equal.
    const auto flat = rangeFromHistory(200, same);
    ASSERT_TRUE(flat);
    EXPECT_NEAR(flat->p10, 300, 1e-9);
    EXPECT_NEAR(flat->p50, 300, 1e-9);
    EXPECT_NEAR(flat->p90, 300, 1e-9);
    // Eleven ratios 0.5, 0.6, ... 1.5 in any order: positions 0.2, 5 and 9.8 of the sorted
    // list.
    const auto spread =
        rangeFromHistory(100, {1.5, 0.5, 1.0, 0.6, 1.4, 0.7, 1.3, 0.8, 1.2, 0.9, 1.1});
    ASSERT_TRUE(spread);
    EXPECT_NEAR(spread->p10, 52, 1e-9);
    EXPECT_NEAR(spread->p50, 100, 1e-9);
    EXPECT_NEAR(spread->p90, 148, 1e-9);
    // Five ratios: P10 and P90 are the least and the greatest.
    const auto five = rangeFromHistory(10, {2, 1, 4, 3, 5});
    ASSERT_TRUE(five);
    EXPECT_DOUBLE_EQ(five->p10, 10);
    EXPECT_DOUBLE_EQ(five->p50, 30);
    EXPECT_DOUBLE_EQ(five->p90, 50);
    // Four ratios are too few, so there is no range.
    EXPECT_FALSE(rangeFromHistory(200, {1, 1, 1, 1}));
}

TEST(Ranges, FromThreeSizesWithTheDefaultProductivitySpread)
{
    const struct
    {
        ThreePoint size;
        double p10, p50, p90;
    } cases[] = {
        // One size: the productivity's spread alone, exp(±1.2816 × 0.5).
        {{100, 100, 100}, 26.344175914801827, 50, 94.89763536673553},
        {{0, 100, 0}, 26.344175914801827, 50, 94.89763536673553},
        // Sizes 50 / 100 / 200: a size log spread of ln 4 / 2.5631 joins it.
        {{50, 100, 200}, 19.45434325883956, 50, 128.50600849062656},
    };
    for (const auto& c : cases) {
        // P50 is the middle size times 0.5, 100 × 0.5 = 50, and zero low and high sizes count as
        // no size spread. For 50 / 100 / 200 the size log spread ln 4 / 2.5631 ≈ 0.541 combines
        // with 0.5 as sqrt(0.25 + 0.293) ≈ 0.737; × 1.2816 ≈ 0.944, so 50 × e^±0.944 gives 19.45
        // and 128.5.
        const EffortRange r = rangeFromThreePoint(c.size, 0.5);
        EXPECT_NEAR(r.p10, c.p10, 1e-9);
        EXPECT_NEAR(r.p50, c.p50, 1e-9);
        EXPECT_NEAR(r.p90, c.p90, 1e-9);
    }
}

// The range is the history model's from five completed projects of the technique with
// a size, estimated here or imported (no stored estimate needed); projects of another
// technique or without a size do not count. Below five, the three sizes decide about
// the screen's own estimate.
TEST(Ranges, AnEstimateTakesItsTechniquesHistoryModelFromFiveProjects)
{
    // id, technique, size, equivalent FP, actual, estimate
    QList<CompletedProject> projects{
        {"A", "LOC", 100, {}, 100, 100.0},        {"B", "LOC", 200, {}, 190, std::nullopt},
        {"C", "LOC", 300, {}, 330, std::nullopt}, {"D", "LOC", 400, {}, 380, 100.0},
        {"E", "UCP", 100, {}, 900, 100.0},        {"F", "LOC", std::nullopt, {}, 500, 10.0},
    };
    // Only A to D count: E is another technique and F has no size. Below five, P50 comes from the
    // middle size 100 × 0.5 = 50, not from the 200.
    const RangeOutcome four = effortRange(projects, "LOC", 200, {100, 100, 100}, 0.5);
    EXPECT_FALSE(four.fromHistory);
    EXPECT_EQ(four.projects, 4);
    EXPECT_NEAR(four.range.p50, 50, 1e-9);
    projects << CompletedProject{"G", "LOC", 500, {}, 520, std::nullopt};
    // G makes five, so the range is the fitted model's prediction at the middle size 250, and the
    // 200 again does not move it.
    const RangeOutcome five = effortRange(projects, "LOC", 200, {250, 250, 250}, 0.5);
    EXPECT_TRUE(five.fromHistory);
    EXPECT_EQ(five.projects, 5);
    const history::HistoryModel model = history::fitModel(
        {{100, 100, {}}, {200, 190, {}}, {300, 330, {}}, {400, 380, {}}, {500, 520, {}}}, 0);
    const history::Prediction expected = history::predict(model, 250);
    EXPECT_NEAR(five.range.p10, expected.p10, 1e-9);
    EXPECT_NEAR(five.range.p50, expected.p50, 1e-9);
    EXPECT_NEAR(five.range.p90, expected.p90, 1e-9);
    EXPECT_NEAR(five.range.p50, 250, 15) << "about a person-day a line, whatever the estimate";
    // Low and high sizes widen it about the same P50.
    const RangeOutcome wider = effortRange(projects, "LOC", 200, {150, 250, 400}, 0.5);
    EXPECT_NEAR(wider.range.p50, five.range.p50, 1e-9);
    EXPECT_LT(wider.range.p10, five.range.p10);
    EXPECT_GT(wider.range.p90, five.range.p90);
}

TEST(Ranges, TheCalibratedProductivityIsPerTheTechniquesOwnSizeUnit)
{
    // id, technique, size, equivalent FP, actual, estimate: actual / size 2, 3, 4, 5, 6
    // for LOC; a project of another technique or without a size does not count.
    QList<CompletedProject> projects{
        {"A", "LOC", 10, 1.0, 20, {}}, {"B", "LOC", 10, 1.0, 30, {}},
        {"C", "LOC", 10, 1.0, 40, {}}, {"D", "LOC", 10, 1.0, 50, {}},
        {"E", "UCP", 1, 1.0, 900, {}}, {"F", "LOC", {}, 1.0, 500, {}},
    };
    // The ratios use the technique's own size: 20/10 up to 60/10 give 2 to 6, median 4, although
    // every equivalent FP is 1.0.
    const Calibration four = calibrateProductivityOf(projects, "LOC");
    EXPECT_FALSE(four.value);
    EXPECT_EQ(four.note, needsProjectsNote(4));
    projects << CompletedProject{"G", "LOC", 10, 1.0, 60, {}};
    const Calibration five = calibrateProductivityOf(projects, "LOC");
    EXPECT_EQ(five.projects, 5);
    ASSERT_TRUE(five.value);
    EXPECT_NEAR(*five.value, 4, 1e-9); // the median, per line, not per equivalent FP
}

TEST(Ranges, ScheduleFiguresPutP80OnTheSameCurve)
{
    // P50 is the middle and P90 the high value; P80 lies on the same log-normal curve: 100 ×
    // 2^(0.8416 / 1.2816) ≈ 157.65, and equal values leave it at 80.
    const ScheduleFigures s = scheduleFigures({50, 100, 200});
    EXPECT_DOUBLE_EQ(s.p50, 100);
    EXPECT_NEAR(s.p80, 157.64949383605733, 1e-9);
    EXPECT_DOUBLE_EQ(s.p90, 200);
    const ScheduleFigures flat = scheduleFigures({80, 80, 80});
    EXPECT_DOUBLE_EQ(flat.p80, 80);
}

} // namespace
