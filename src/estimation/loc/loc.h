#pragma once

#include <QList>
#include <QString>

#include <optional>

// Sizing in lines of code: the three-point expected lines of each component, the
// project's total, the effort at a productivity in lines per person-day and the
// equivalent function points. No widgets, no SQL.
namespace loc {

// The productivity "Save" accepts: above 0, at most 250 lines per person-day.
constexpr double kMaxLocPerDay = 250;
// Person-days per function point when none is given.
constexpr double kDefaultPdPerFp = 0.66;

// The three line counts of a component as stored.
struct LineCounts
{
    double minimum = 0;
    double likely = 0;
    double maximum = 0;
};

// (minimum + 4 × most likely + maximum) / 6, to whole lines, halves to even.
long long expectedLoc(const LineCounts& counts);

struct Figures
{
    long long totalLoc = 0; // sum of the rounded expected lines, in 64 bits
    // Total / lines per person-day, to 2 decimals; none without a productivity above 0
    // (the effort shown so far is kept then).
    std::optional<double> effort;
};

Figures figures(const QList<LineCounts>& components, double locPerDay);

// Total / lines per person-day to 2 decimals; none without a productivity above 0.
std::optional<double> roundedEffort(long long totalLoc, double locPerDay);

// The effort when the productivity box is left: not rounded; none without a
// productivity above 0.
std::optional<double> unroundedEffort(long long totalLoc, double locPerDay);

// Effort / person-days per function point, to 2 decimals; the effort itself when
// the divisor is 0 or less (never a division by 0).
double equivalentFp(double effort, double pdPerFp);

enum class ProductivityCheck
{
    Ok,
    NotAboveZero,
    TooHigh
};
ProductivityCheck checkLocPerDay(double locPerDay);

// A productivity in person-days per line as the lines-per-person-day box holds it (at
// most four characters): whole lines from 100, one decimal from 10, two below; empty
// for none above 0.
QString locPerDayText(double daysPerLine);

} // namespace loc
