/*
 * Evaluates the benchmark equations and keeps the small rules the screen applies to sizes and
 * teams: how efforts are rounded, how sizes are compared and what a project without a record
 * starts with.
 */
#include "estimation/isbsg/isbsg.h"

#include "base/numbers.h"

#include <cmath>

namespace isbsg {

double effort(const Equation& equation, double size, double team)
{
    // The negated comparisons also send a NaN size or team to 0.
    if (!(size > 0) || !(team > 0))
        return 0;
    const double raw =
        equation.c * std::pow(size, equation.sizeExponent) * std::pow(team, equation.teamExponent);
    // Rounded here, so the list, the chart and the stored text all start from the same 2-decimal
    // value.
    return base::roundHalfEven(raw, 2);
}

Efforts efforts(double size, double team)
{
    Efforts out{};
    for (int i = 0; i < kEquationCount; ++i)
        out[size_t(i)] = effort(kEquations[size_t(i)], size, team);
    return out;
}

QString effortText(double effort)
{
    return base::plainText(effort);
}

bool sizeChanged(double before, double after)
{
    return static_cast<float>(before) != static_cast<float>(after);
}

double initialSize(std::optional<double> adjustedCount, bool counted)
{
    if (!counted)
        return 1;
    return adjustedCount.value_or(0);
}

double storedTeam(double team)
{
    return team > 0 ? team : 1;
}

} // namespace isbsg
