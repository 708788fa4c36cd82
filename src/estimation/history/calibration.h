#pragma once

#include "estimation/cocomo/cocomo.h"

#include <QList>
#include <QString>

#include <optional>

// What the organisation's completed projects say about its estimates: the
// productivity it really reached, a productivity calibrated to it, COCOMO-I constants
// fitted to it, and the range an effort is likely to fall in. Pure functions: no
// widgets, no SQL. Efforts are in person-days unless a name says otherwise.
namespace history {

// A calibration needs at least this many completed projects of a technique.
constexpr int kMinimumProjects = 5;

// A completed project: its size (in equivalent function points or the technique's own
// unit) and the effort it really took.
struct SizedActual
{
    double size = 0;
    double actualDays = 0;
};

// Person-days per size unit over all the projects: total actual effort over total
// size. None without a size above 0.
std::optional<double> productivityReached(const QList<SizedActual>& projects);

// How a productivity or a constant is fitted to the ratios actual / size of the
// projects: their geometric mean (a least-squares fit in log space) or their median.
enum class Fit
{
    GeometricMean,
    Median
};
// The fits the calibration uses, each the one with the lower median relative error,
// estimating each project from the others, over the public data sets the evaluation
// program reads: the median for a productivity (lower on six of the eight sets sized in
// function points, lines or use case points), the geometric mean for COCOMO-I's
// constants (0.21 against 0.23 on the COCOMO-81 projects).
constexpr Fit kProductivityFit = Fit::Median;
constexpr Fit kCocomoFit = Fit::GeometricMean;

double fitRatios(const QList<double>& ratios, Fit fit);

// A calibrated figure, or why there is none.
struct Calibration
{
    int projects = 0;
    std::optional<double> value; // none below kMinimumProjects projects
    // Empty when calibrated; otherwise "Needs 5 completed projects, has 3."
    QString note;
};

// The text of a calibration that lacks projects.
QString needsProjectsNote(int projects);

// Person-days per size unit fitted to the projects.
Calibration calibrateProductivity(const QList<SizedActual>& projects, Fit fit = kProductivityFit);

// A completed COCOMO-I project: mode, size in thousands of lines, the product of its
// effort multipliers and its actual effort in person-months.
struct CocomoProject
{
    cocomo::Mode mode = cocomo::Mode::Organic;
    double kloc = 0;
    double eaf = 1;
    double actualMonths = 0;
};

// a × KLOC^b × EAF in person-months, with the mode's exponent b and the given a
// (the published one when none is given). Unrounded.
double cocomoEffort(cocomo::Mode mode, double kloc, double eaf,
                    std::optional<double> coefficient = std::nullopt);

// The constant a of each mode fitted to the projects of that mode, the exponent kept:
// the fit of actual / (KLOC^b × EAF). A mode with fewer than kMinimumProjects projects
// keeps the published constant and says why. One entry per mode, in the order of
// cocomo::kModes.
struct ModeCalibration
{
    cocomo::Mode mode = cocomo::Mode::Organic;
    Calibration coefficient;
};
QList<ModeCalibration> calibrateCocomo(const QList<CocomoProject>& projects, Fit fit = kCocomoFit);
// The constant to estimate a mode with: the fitted one when there is one, else the
// published one.
double coefficientFor(const QList<ModeCalibration>& calibration, cocomo::Mode mode);

// The effort a project is likely to take: P10, P50 and P90 (90 % of such projects
// took no more than P90).
struct EffortRange
{
    double p10 = 0;
    double p50 = 0;
    double p90 = 0;
};

// The 90th percentile of the standard normal distribution.
constexpr double kZ90 = 1.2815515655446004;
// The 80th percentile of the standard normal distribution.
constexpr double kZ80 = 0.8416212335729143;

// A range and where it comes from: the technique's history model (at least
// kModelMinimum completed projects with a size) or the three sizes.
struct RangeOutcome
{
    EffortRange range;
    bool fromHistory = false;
    int projects = 0; // the completed projects of the technique with a size
    // What the range rests on, as a sentence for the screens (history::modelBasis);
    // empty where no model was asked.
    QString basis = {};
};

// The range of an estimate from the technique's history: the ratios actual / estimate
// of its completed projects (at least kMinimumProjects), P10, P50 and P90 being the
// estimate times the ratios' prediction percentiles (see predictionPercentile: a
// further project falls between P10 and P90 80 % of the time, above P50 half of it).
// Closed form: the same ratios always give the same figures. None with fewer ratios.
std::optional<EffortRange> rangeFromHistory(double estimate, const QList<double>& ratios);

// Without that history: sizes low, likely and high, read as the 10th, 50th and 90th
// percentile of the size, times the productivity in person-days per size unit. The
// size's log spread, (ln high - ln low) / (2 × 1.2816), is combined with the default
// productivity spread kDefaultLogSpread (P90 / P50 of the productivity about 1.9):
// P50 = likely × productivity, P10 and P90 = P50 × exp(∓1.2816 × sqrt(s² + 0.5²)).
// A low above the likely or a high below it counts as the likely.
constexpr double kDefaultLogSpread = 0.5;
struct ThreePoint
{
    double low = 0;
    double likely = 0;
    double high = 0;
};
EffortRange rangeFromThreePoint(const ThreePoint& size, double daysPerUnit);

// The effort to plan a schedule on at 50, 80 and 90 % confidence: P50 and P90 of the
// range, and P80 between them on the same log-normal curve.
struct ScheduleFigures
{
    double p50 = 0;
    double p80 = 0;
    double p90 = 0;
};
ScheduleFigures scheduleFigures(const EffortRange& range);

} // namespace history
