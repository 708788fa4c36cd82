/*
 * Sorts and interpolates lists of values into percentiles, medians, means and spreads, and turns
 * estimate-and-actual pairs into MMRE, MdMRE and PRED(25). percentile and predictionPercentiles
 * both read a sorted list at a fractional position through atPosition, and differ only in how a
 * probability maps to that position. accuracy builds on mre, mean and median.
 */
#include "estimation/history/statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace history {
namespace {

// Linear interpolation in sorted values at the 0-based position h, kept within them.
double atPosition(const QList<double>& sorted, double h)
{
    // Callers return early on an empty list, so the clamp's bounds stay ordered.
    h = std::clamp(h, 0.0, double(sorted.size() - 1));
    const auto low = qsizetype(std::floor(h));
    // At the last value there is nothing above to interpolate toward.
    if (low + 1 >= sorted.size())
        return sorted.last();
    return sorted[low] + (h - double(low)) * (sorted[low + 1] - sorted[low]);
}

} // namespace

double mre(double actual, double estimate)
{
    // Relative to the actual: an actual of 10 and an estimate of 13 give 0.3.
    return std::abs(actual - estimate) / actual;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Four values {1, 2, 3, 4} at p = 0.5 give position 1.5, so 2.5.
    return atPosition(values, std::clamp(p, 0.0, 1.0) * double(values.size() - 1));
}

double predictionPercentile(QList<double> values, double p)
{
    return predictionPercentiles(std::move(values), {p}).value(0);
}

QList<double> predictionPercentiles(QList<double> values, const QList<double>& ps)
{
    QList<double> out;
    if (values.isEmpty()) {
        out.fill(0, ps.size());
        return out;
    }
    std::sort(values.begin(), values.end());
    for (double p : ps)
        out << atPosition(values, p * double(values.size() + 1) - 1);
    return out;
}

double median(const QList<double>& values)
{
    return percentile(values, 0.5);
}

double mean(const QList<double>& values)
{
    if (values.isEmpty())
        return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double geometricMean(const QList<double>& values)
{
    if (values.isEmpty())
        return 0;
    double logs = 0;
    // Every value must be above 0 for its log.
    for (double v : values)
        logs += std::log(v);
    return std::exp(logs / double(values.size()));
}

double standardDeviation(const QList<double>& values)
{
    if (values.size() < 2)
        return 0;
    const double m = mean(values);
    double squares = 0;
    for (double v : values)
        squares += (v - m) * (v - m);
    // Divides by n - 1, the sample form.
    return std::sqrt(squares / double(values.size() - 1));
}

Accuracy accuracy(const QList<EstimateAndActual>& projects)
{
    Accuracy out;
    if (projects.isEmpty())
        return out;
    QList<double> errors;
    for (const EstimateAndActual& p : projects)
        errors << mre(p.actual, p.estimate);
    out.projects = int(projects.size());
    out.mmre = mean(errors);
    out.mdmre = median(errors);
    // A hair of tolerance: 1.25 × 100 - 100 is 0.25 on paper but not always in binary.
    const auto within =
        std::count_if(errors.begin(), errors.end(), [](double e) { return e <= 0.25 + 1e-12; });
    out.pred25 = double(within) / double(projects.size());
    return out;
}

} // namespace history
