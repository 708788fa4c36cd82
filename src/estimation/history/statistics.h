#pragma once

#include <QList>

// How far estimates were from what projects really took: the magnitude of relative
// error of one project and its summaries over many, and percentiles of a list. Pure
// functions: no widgets, no SQL.
namespace history {

// An estimate beside the actual effort of the same project, in one unit.
struct EstimateAndActual
{
    double estimate = 0;
    double actual = 0;
};

// |actual - estimate| / actual. The actual must be above 0.
double mre(double actual, double estimate);

// The p-th percentile (0 <= p <= 1) of the values, by linear interpolation between the
// closest ranks: with the values sorted x[0] <= ... <= x[n-1], the position is
// h = p (n - 1) and the result x[floor h] + (h - floor h) (x[floor h + 1] - x[floor h]).
// So the 50th percentile of an even count is the mean of the two middle values. 0 for
// an empty list.
double percentile(QList<double> values, double p);
double median(const QList<double>& values);
// The value a further draw from the same population stays below with probability p:
// with the n values sorted, linear interpolation at the 1-based position p (n + 1),
// kept within the first and the last value. Between its 10th and 90th percentile a new
// value falls 80 % of the time (with n - 1 intervals, (n + 1) × 0.8 of n + 1 ranks),
// where percentile() would give an interval that is too narrow for a small list.
double predictionPercentile(QList<double> values, double p);
// Several prediction percentiles of the same values, sorted once.
QList<double> predictionPercentiles(QList<double> values, const QList<double>& ps);
double mean(const QList<double>& values);
// exp of the mean of the logarithms; every value must be above 0. 0 for an empty list.
double geometricMean(const QList<double>& values);
// The sample standard deviation (divided by n - 1); 0 below two values.
double standardDeviation(const QList<double>& values);

struct Accuracy
{
    int projects = 0;
    double mmre = 0;   // mean MRE
    double mdmre = 0;  // median MRE
    double pred25 = 0; // share of projects (0..1) whose MRE is at most 0.25
};

// The summary over the projects; every actual must be above 0. All zero for none.
Accuracy accuracy(const QList<EstimateAndActual>& projects);

} // namespace history
