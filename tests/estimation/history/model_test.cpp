#include "estimation/history/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using history::fitModel;
using history::HistoryModel;
using history::ModelKind;
using history::Observation;
using history::predict;

// A history of `n` projects of sizes 10, 20, ... whose effort is `effort(size)`.
QList<Observation> exactHistory(int n, const std::function<double(double)>& effort)
{
    QList<Observation> out;
    for (int i = 1; i <= n; ++i)
        out << Observation{10.0 * i, effort(10.0 * i), std::nullopt};
    return out;
}

// Too few projects: the published productivity and the default spread, and the
// sentence says how many are needed and how many there are.
TEST(HistoryModel, BelowFiveProjectsTheDefaultStands)
{
    for (int n : {0, 1, 4}) {
        SCOPED_TRACE(n);
        const HistoryModel m = fitModel(exactHistory(n, [](double s) { return 3 * s; }), 1.25);
        EXPECT_EQ(m.kind, ModelKind::Default);
        EXPECT_EQ(m.projects, n);
        const history::Prediction p = predict(m, 100);
        EXPECT_DOUBLE_EQ(p.p50, 125);
        EXPECT_NEAR(p.p90 / p.p50, std::exp(1.2815515655446004 * history::kDefaultSpread), 1e-12);
        EXPECT_NEAR(p.p50 / p.p10, p.p90 / p.p50, 1e-12);
        EXPECT_TRUE(p.p10 < p.p50 && p.p50 < p.p80 && p.p80 < p.p90);
        EXPECT_EQ(history::modelBasis(m, "FP"),
                  QStringLiteral("Default spread: a range from the history needs 5 completed "
                                 "projects of the technique with a size and an actual effort, "
                                 "has %1.")
                      .arg(n));
    }
}

// The model recovers an exact law: a productivity is the simpler of two perfect fits;
// economies of scale need the power law; a published estimate scaled by a constant is
// found when every project has one.
TEST(HistoryModel, ExactLawsAreRecovered)
{
    const struct
    {
        const char* what;
        std::function<double(double)> effort;
        bool referenced;
        ModelKind kind;
        double a;
        double b;
    } cases[] = {
        {"proportional", [](double s) { return 1.5 * s; }, false, ModelKind::MedianProductivity,
         1.5, 1},
        {"economies of scale", [](double s) { return 2 * std::pow(s, 0.8); }, false,
         ModelKind::PowerLaw, 2, 0.8},
        {"diseconomies of scale", [](double s) { return 0.3 * std::pow(s, 1.2); }, false,
         ModelKind::PowerLaw, 0.3, 1.2},
        {"three times the published estimate", [](double s) { return 3 * (s * s / 7 + 5); }, true,
         ModelKind::ScaledReference, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<Observation> h = exactHistory(30, c.effort);
        if (c.referenced)
            for (Observation& o : h)
                o.reference = o.size * o.size / 7 + 5;
        const HistoryModel m = fitModel(h, 1);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.projects, 30);
        EXPECT_NEAR(m.a, c.a, 1e-9 * c.a);
        EXPECT_NEAR(m.b, c.b, 1e-9);
        // Only the smallest and the largest project, predicted from the others beyond
        // their sizes, are off (the law is not extrapolated).
        EXPECT_NEAR(m.spread, 0, c.kind == ModelKind::PowerLaw ? 0.03 : 1e-9);
        const double size = 123;
        const std::optional<double> reference =
            c.referenced ? std::optional<double>(size * size / 7 + 5) : std::nullopt;
        EXPECT_NEAR(predict(m, size, reference).p50, c.effort(size), 1e-6 * c.effort(size));
    }
}

// Five projects make a model; its range uses Student's t of four degrees of freedom.
// Projects without a size or an effort are left out.
TEST(HistoryModel, FiveProjectsMakeAModelAndUnusableOnesAreLeftOut)
{
    QList<Observation> h{{10, 12, {}}, {20, 19, {}}, {30, 41, {}}, {40, 38, {}}, {50, 66, {}}};
    h << Observation{0, 5, {}} << Observation{12, 0, {}}
      << Observation{std::numeric_limits<double>::infinity(), 3, {}};
    const HistoryModel m = fitModel(h, 1);
    EXPECT_NE(m.kind, ModelKind::Default);
    EXPECT_EQ(m.projects, 5);
    EXPECT_DOUBLE_EQ(m.z90, 1.533);
    EXPECT_GT(m.spread, 0);
    EXPECT_GT(m.maeMedian, 0);
    EXPECT_GT(m.maePowerLaw, 0);
    EXPECT_EQ(m.maeReference, 0) << "no project has a published estimate";
    EXPECT_TRUE(history::modelBasis(m, "FP").startsWith("From 5 completed projects"));
}

// On a simulated history of known spread, the range holds what it claims for further
// projects: eight in ten between P10 and P90, half above P50, with 30 projects and,
// over many draws, with only 5 to 9.
TEST(HistoryModel, TheRangeHoldsWhatItClaims)
{
    std::mt19937 random(20261214);
    std::lognormal_distribution<double> noise(0, 0.4);
    std::uniform_real_distribution<double> sizes(20, 2000);
    const auto project = [&] {
        const double size = sizes(random);
        return Observation{size, 0.9 * std::pow(size, 0.95) * noise(random), std::nullopt};
    };
    const struct
    {
        int projects;
        int draws;
        double least; // share within P10-P90
        double most;
    } cases[] = {{30, 40, 0.76, 0.84}, {5, 600, 0.75, 0.87}, {9, 400, 0.75, 0.86}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projects);
        int inside = 0, above = 0, tried = 0;
        for (int d = 0; d < c.draws; ++d) {
            QList<Observation> h;
            for (int i = 0; i < c.projects; ++i)
                h << project();
            const HistoryModel m = fitModel(h, 1);
            for (int k = 0; k < 50; ++k) {
                const Observation next = project();
                const history::Prediction p = predict(m, next.size);
                inside += next.actualDays >= p.p10 && next.actualDays <= p.p90;
                above += next.actualDays > p.p50;
                ++tried;
            }
        }
        const double share = double(inside) / tried;
        EXPECT_GE(share, c.least);
        EXPECT_LE(share, c.most);
        EXPECT_NEAR(double(above) / tried, 0.5, 0.05);
    }
}

TEST(HistoryModel, StudentTQuantiles)
{
    const struct
    {
        double p;
        int df;
        double t;
    } cases[] = {{0.9, 1, 3.078},
                 {0.9, 4, 1.533},
                 {0.9, 30, 1.310},
                 {0.9, 50, 1.296},
                 {0.9, 1000, 1.2815515655446004},
                 {0.8, 4, 0.941},
                 {0.8, 0, 1.376},
                 {0.8, 1000, 0.8416212335729143}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(history::studentT(c.p, c.df), c.t) << c.p << " " << c.df;
}

} // namespace

namespace {

// The leave-one-out that chooses the model is worked out from one fit (one sort for a
// median, the leverage of each point for the power law): it must give what refitting
// without each project gives, odd and even counts, ties, sizes all alike but one.
TEST(HistoryModel, TheQuickLeaveOneOutIsTheRefittedOne)
{
    std::mt19937 random(7);
    std::lognormal_distribution<double> noise(0, 0.5);
    std::uniform_real_distribution<double> sizes(5, 500);
    QList<QList<Observation>> histories;
    for (int n : {5, 6, 7, 30}) {
        QList<Observation> h;
        for (int i = 0; i < n; ++i) {
            const double size = sizes(random);
            h << Observation{size, size * noise(random), size * 0.7 * noise(random)};
        }
        histories << h;
    }
    histories << QList<Observation>{
        {10, 20, 5}, {10, 20, 5}, {20, 40, 5}, {30, 30, 5}, {40, 80, 5}};
    histories << QList<Observation>{
        {10, 20, 1}, {10, 30, 2}, {10, 25, 3}, {10, 22, 4}, {50, 90, 5}};
    histories << QList<Observation>{
        {10, 20, 1}, {10, 30, 2}, {10, 25, 3}, {10, 22, 4}, {10, 21, 5}};
    for (const QList<Observation>& h : histories) {
        for (ModelKind kind :
             {ModelKind::MedianProductivity, ModelKind::PowerLaw, ModelKind::ScaledReference}) {
            const QList<double> quick = history::leaveOneOutPredictions(h, kind);
            const QList<double> refitted = history::leaveOneOutByRefitting(h, kind);
            ASSERT_EQ(quick.size(), refitted.size());
            for (qsizetype i = 0; i < quick.size(); ++i)
                EXPECT_NEAR(quick[i], refitted[i], 1e-9 * refitted[i])
                    << "kind " << int(kind) << " of " << h.size() << ", project " << i;
        }
    }
}

} // namespace

namespace {

// A power law is not carried beyond the sizes it was fitted on: there the effort goes
// on in proportion to the size from the nearest of them.
TEST(HistoryModel, APowerLawIsNotExtrapolated)
{
    const auto law = [](double s) { return 2 * std::pow(s, 0.8); };
    const HistoryModel m = fitModel(exactHistory(30, law), 1); // sizes 10 to 300
    ASSERT_EQ(m.kind, ModelKind::PowerLaw);
    EXPECT_DOUBLE_EQ(m.least, 10);
    EXPECT_DOUBLE_EQ(m.most, 300);
    const struct
    {
        double size;
        double effort;
    } cases[] = {{5, law(10) / 2}, {10, law(10)},       {150, law(150)},
                 {300, law(300)},  {600, law(300) * 2}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(predict(m, c.size).p50, c.effort, 1e-9 * (1 + c.effort)) << c.size;
}

} // namespace

namespace {

// The figures a model is judged by, worked out by hand for three projects: SA against
// guessing each effort as another project's, over every pair.
TEST(HistoryModel, AccuracyFiguresOfThreeProjects)
{
    const QList<history::PredictedProject> projects{
        {3, 40, {10, 20, 25, 30}}, // the largest, above its P50 and its P90
        {1, 10, {5, 10, 12, 15}},
        {2, 20, {10, 20, 25, 30}},
    };
    const history::ModelAccuracy a = history::modelAccuracy(projects);
    EXPECT_EQ(a.projects, 3);
    EXPECT_NEAR(a.mae, 20.0 / 3, 1e-12);
    // Guessing: |10-20|, |10-40|, |20-40| both ways, 120 over 6 ordered pairs = 20.
    EXPECT_NEAR(a.sa, 1 - (20.0 / 3) / 20, 1e-12);
    EXPECT_DOUBLE_EQ(a.mdmre, 0);
    EXPECT_NEAR(a.pred25, 2.0 / 3, 1e-12);
    EXPECT_NEAR(a.inside, 2.0 / 3, 1e-12);
    EXPECT_NEAR(a.above, 1.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(a.aboveSmall, 0);
    EXPECT_DOUBLE_EQ(a.aboveLarge, 1);
    EXPECT_DOUBLE_EQ(a.width, 3);
    EXPECT_EQ(history::modelAccuracy({}).projects, 0);
}

} // namespace

namespace {

// The model beside the baselines: each project learns only from those its order lets
// it see. On a perfect power law the log-log baseline and the model make no error and
// the median productivity does; in time order a project learns only from those that
// finished before it, so the first five are never predicted and an undated one never.
TEST(HistoryEvaluation, EachProjectLearnsOnlyFromWhatItsOrderLetsItSee)
{
    const QList<Observation> law = exactHistory(9, [](double s) { return 3 * std::pow(s, 0.8); });
    const history::Evaluation loo = history::leaveOneOutEvaluation(law, 0);
    // The end projects lie outside the others' sizes, where the law is not carried.
    EXPECT_EQ(loo.model.projects, 9);
    EXPECT_EQ(loo.median.projects, 9);
    EXPECT_NEAR(loo.logLog.mae, 0, 1e-9);
    EXPECT_GT(loo.median.mae, 1);
    EXPECT_DOUBLE_EQ(loo.model.mae, history::modelAccuracy(history::leaveOneOutRanges(law, 0)).mae);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        QList<double> finished;
        int predicted;
    } cases[] = {
        {"in size order", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 4},
        {"all on one day", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
        {"undated last", {1, 2, 3, 4, 5, 6, 7, 8, nan}, 3},
        {"two on the sixth day", {1, 2, 3, 4, 5, 6, 6, 8, 9}, 4},
        {"five days, four after", {1, 1, 1, 1, 1, 2, 2, 2, 2}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const history::Evaluation e = history::timeOrderEvaluation(law, c.finished, 0);
        EXPECT_EQ(e.model.projects, c.predicted);
        EXPECT_EQ(e.median.projects, c.predicted);
        EXPECT_EQ(e.logLog.projects, c.predicted);
    }
    // A project predicted from the past only: the largest, from the five smallest, is
    // beyond the sizes they cover, so the model carries it in proportion while the
    // unbounded log-log line stays exact.
    const history::Evaluation ordered =
        history::timeOrderEvaluation(law, {1, 2, 3, 4, 5, 9, 9, 9, 6}, 0);
    EXPECT_EQ(ordered.model.projects, 4);
    EXPECT_NEAR(ordered.logLog.mae, 0, 1e-9);
}

} // namespace

namespace {

// The user guide's worked example, figure by figure: five function point projects,
// each predicted from the other four by both candidates; the median productivity wins
// on mean absolute error, and a new project of 150 FP gets its range from that model's
// own errors with the t of 4 degrees of freedom.
TEST(HistoryModel, TheGuidesWorkedExample)
{
    const QList<Observation> h{
        {100, 100, {}}, {200, 260, {}}, {50, 60, {}}, {120, 108, {}}, {80, 88, {}}};
    const QList<double> median = history::leaveOneOutPredictions(h, ModelKind::MedianProductivity);
    const QList<double> expectedMedian{115, 210, 52.5, 138, 88};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(median[i], expectedMedian[i]) << i;
    const HistoryModel m = fitModel(h, 0);
    EXPECT_EQ(m.kind, ModelKind::MedianProductivity);
    EXPECT_DOUBLE_EQ(m.maeMedian, 20.5);
    EXPECT_NEAR(m.maePowerLaw, 25.88, 0.005);
    EXPECT_NEAR(m.spread, 0.1891, 5e-5);
    EXPECT_NEAR(m.z90, 1.533, 5e-4);
    const history::Prediction p = predict(m, 150);
    EXPECT_DOUBLE_EQ(p.p50, 165);
    EXPECT_NEAR(p.p10, 123.47, 0.005);
    EXPECT_NEAR(p.p90, 220.49, 0.005);
    EXPECT_EQ(history::modelBasis(m, "size"),
              QStringLiteral("From 5 completed projects: median productivity, effort = 1.1 PD × "
                             "size."));
}

} // namespace
