/*
 * Turns completed projects' sizes and efforts into a calibrated productivity, fitted COCOMO-I
 * constants and effort ranges. Ratios of actual effort to size, or to nominal COCOMO effort, go
 * through calibrated, which gives a note below kMinimumProjects and a fitRatios value otherwise.
 * Ranges either scale an estimate by the ratios' prediction percentiles or build a log-normal
 * spread from three sizes, and scheduleFigures reads P80 off that same curve.
 */
#include "estimation/history/calibration.h"

#include "estimation/history/statistics.h"

#include <algorithm>
#include <cmath>

namespace history {

std::optional<double> productivityReached(const QList<SizedActual>& projects)
{
    double size = 0;
    double actual = 0;
    for (const SizedActual& p : projects) {
        size += p.size;
        actual += p.actualDays;
    }
    // No projects, or sizes summing to 0, give none rather than a division by zero. Sizes 10 and
    // 90 with 20 and 90 days give 110 / 100 = 1.1.
    if (size <= 0)
        return std::nullopt;
    return actual / size;
}

double fitRatios(const QList<double>& ratios, Fit fit)
{
    return fit == Fit::GeometricMean ? geometricMean(ratios) : median(ratios);
}

QString needsProjectsNote(int projects)
{
    return QStringLiteral("Needs %1 completed projects, has %2.")
        .arg(kMinimumProjects)
        .arg(projects);
}

namespace {

// Exactly one of note and value is set: 3 ratios give "Needs 5 completed projects, has 3." and no
// value.
Calibration calibrated(const QList<double>& ratios, Fit fit)
{
    Calibration out;
    out.projects = int(ratios.size());
    if (out.projects < kMinimumProjects)
        out.note = needsProjectsNote(out.projects);
    else
        out.value = fitRatios(ratios, fit);
    return out;
}

} // namespace

Calibration calibrateProductivity(const QList<SizedActual>& projects, Fit fit)
{
    QList<double> ratios;
    // Projects without a size or an actual effort are dropped before counting, so they do not
    // count towards kMinimumProjects.
    for (const SizedActual& p : projects)
        if (p.size > 0 && p.actualDays > 0)
            ratios << p.actualDays / p.size;
    return calibrated(ratios, fit);
}

double cocomoEffort(cocomo::Mode mode, double kloc, double eaf, std::optional<double> coefficient)
{
    return coefficient.value_or(cocomo::coefficient(mode)) *
           std::pow(kloc, cocomo::exponent(mode)) * eaf;
}

QList<ModeCalibration> calibrateCocomo(const QList<CocomoProject>& projects, Fit fit)
{
    QList<ModeCalibration> out;
    for (cocomo::Mode mode : cocomo::kModes) {
        QList<double> ratios;
        for (const CocomoProject& p : projects)
            if (p.mode == mode && p.kloc > 0 && p.eaf > 0 && p.actualMonths > 0)
                ratios << p.actualMonths / cocomoEffort(mode, p.kloc, p.eaf, 1.0);
        out << ModeCalibration{mode, calibrated(ratios, fit)};
    }
    return out;
}

double coefficientFor(const QList<ModeCalibration>& calibration, cocomo::Mode mode)
{
    for (const ModeCalibration& m : calibration)
        if (m.mode == mode && m.coefficient.value)
            return *m.coefficient.value;
    return cocomo::coefficient(mode);
}

std::optional<EffortRange> rangeFromHistory(double estimate, const QList<double>& ratios)
{
    if (ratios.size() < kMinimumProjects)
        return std::nullopt;
    const QList<double> at = predictionPercentiles(ratios, {0.1, 0.5, 0.9});
    return EffortRange{estimate * at[0], estimate * at[1], estimate * at[2]};
}

EffortRange rangeFromThreePoint(const ThreePoint& size, double daysPerUnit)
{
    const double likely = size.likely;
    // A low of 0 or less counts as the likely. Then the size spread is 0 and spread = 1.2816 × 0.5
    // = 0.64, so P10 = P50 × 0.53 and P90 = P50 × 1.90.
    const double low = std::min(size.low > 0 ? size.low : likely, likely);
    const double high = std::max(size.high, likely);
    const double sizeSpread = low > 0 ? (std::log(high) - std::log(low)) / (2 * kZ90) : 0;
    const double spread =
        kZ90 * std::sqrt(sizeSpread * sizeSpread + kDefaultLogSpread * kDefaultLogSpread);
    const double p50 = likely * daysPerUnit;
    return EffortRange{p50 * std::exp(-spread), p50, p50 * std::exp(spread)};
}

ScheduleFigures scheduleFigures(const EffortRange& range)
{
    // Sigma is recovered from P90 / P50. P50 100 and P90 190 give sigma 0.50 and P80 152; a P50 or
    // P90 of 0 gives sigma 0, so P80 equals P50.
    const double sigma =
        range.p50 > 0 && range.p90 > 0 ? std::log(range.p90 / range.p50) / kZ90 : 0;
    return ScheduleFigures{range.p50, range.p50 * std::exp(kZ80 * sigma), range.p90};
}

} // namespace history
