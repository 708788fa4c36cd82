/*
 * Computes the lines-of-code figures. expectedLoc rounds each component's three-point estimate to
 * whole lines, and figures sums these into a 64-bit total and divides it by the productivity. The
 * remaining functions check and format that productivity.
 */
#include "estimation/loc/loc.h"

#include "base/numbers.h"
#include "estimation/common/productivity.h"

namespace loc {

long long expectedLoc(const LineCounts& c)
{
    // E.g. 100, 200 and 400 lines give (100 + 800 + 400) / 6 = 216.67, which becomes 217.
    return base::toWhole((c.minimum + 4 * c.likely + c.maximum) / 6);
}

Figures figures(const QList<LineCounts>& components, double locPerDay)
{
    Figures f;
    for (const LineCounts& c : components)
        f.totalLoc += expectedLoc(c);
    f.effort = roundedEffort(f.totalLoc, locPerDay);
    return f;
}

std::optional<double> roundedEffort(long long totalLoc, double locPerDay)
{
    if (locPerDay <= 0)
        return std::nullopt;
    return base::roundHalfEven(double(totalLoc) / locPerDay, 2);
}

std::optional<double> unroundedEffort(long long totalLoc, double locPerDay)
{
    if (locPerDay <= 0)
        return std::nullopt;
    return double(totalLoc) / locPerDay;
}

double equivalentFp(double effort, double pdPerFp)
{
    // A failing conversion keeps the effort itself as the result.
    return estimation::equivalentFp(effort, estimation::Unit::PersonDays, pdPerFp).value_or(effort);
}

ProductivityCheck checkLocPerDay(double locPerDay)
{
    if (locPerDay <= 0)
        return ProductivityCheck::NotAboveZero;
    if (locPerDay > kMaxLocPerDay)
        return ProductivityCheck::TooHigh;
    return ProductivityCheck::Ok;
}

QString locPerDayText(double daysPerLine)
{
    if (!(daysPerLine > 0))
        return {};
    const double perDay = 1 / daysPerLine;
    // Fewer decimals as the value grows keep the text within the box's four characters: 250 shows
    // "250", 12.5 shows "12.5" and 2.5 shows "2.5".
    const int decimals = perDay >= 99.5 ? 0 : perDay >= 9.995 ? 1 : 2;
    return base::plainText(base::roundHalfEven(perDay, decimals));
}

} // namespace loc
