/*
 * Turns object counts by type and complexity into weighted object points, then into new object
 * points after reuse, then into effort and equivalent function points. Counts keeps a
 * type-by-complexity grid; add() fills it only for pairs with a weight, and points() and total()
 * weigh it with kWeights. figures() runs the steps in order: totals, NOP, optional rounding,
 * effort, then equivalent function points. When effort or equivalent function points cannot be
 * computed, it keeps the values shown before.
 */
#include "estimation/objpoints/objpoints.h"

#include "base/numbers.h"
#include "estimation/common/named_values.h"

#include <algorithm>
#include <cmath>

namespace objpoints {
namespace {

// Weights by type (row) and complexity (column); 0 where an object is not counted.
constexpr int kWeights[kTypeCount][kComplexityCount] = {{1, 2, 3}, {2, 6, 8}, {0, 0, 10}};

// NaN or infinity becomes the fallback, so a non-finite reuse gives 0 new object points rather
// than a non-finite figure.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

QString typeName(ObjectType type)
{
    switch (type) {
    case ObjectType::Screens:
        return QStringLiteral("Screens");
    case ObjectType::Reports:
        return QStringLiteral("Reports");
    case ObjectType::Components3GL:
        break;
    }
    // Reached by Components3GL and by any value outside the enum, so a name is always returned.
    return QStringLiteral("3GL Components");
}

QString complexityName(Complexity complexity)
{
    switch (complexity) {
    case Complexity::Low:
        return QStringLiteral("Low");
    case Complexity::Medium:
        return QStringLiteral("Medium");
    case Complexity::High:
        break;
    }
    return QStringLiteral("High");
}

std::optional<ObjectType> typeFromName(const QString& name)
{
    return estimation::valueFromName(kTypes, typeName, name);
}

std::optional<Complexity> complexityFromName(const QString& name)
{
    return estimation::valueFromName(kComplexities, complexityName, name);
}

int weight(ObjectType type, Complexity complexity)
{
    // The enum values index the table directly: Reports with Medium reads kWeights[1][1] = 6, and
    // Components3GL with Low reads 0.
    return kWeights[int(type)][int(complexity)];
}

bool isCounted(ObjectType type, Complexity complexity)
{
    return weight(type, complexity) > 0;
}

void Counts::add(ObjectType type, Complexity complexity, long long n)
{
    // Pairs of weight 0 are dropped, so their cells stay 0 and count() returns 0 for them.
    if (isCounted(type, complexity))
        m_counts[size_t(type)][size_t(complexity)] += n;
}

long long Counts::count(ObjectType type, Complexity complexity) const
{
    return m_counts[size_t(type)][size_t(complexity)];
}

long long Counts::points(ObjectType type) const
{
    long long sum = 0;
    // For example, 2 Low screens and 1 High screen give 2 × 1 + 1 × 3 = 5.
    for (Complexity c : kComplexities)
        sum += count(type, c) * weight(type, c);
    return sum;
}

long long Counts::total() const
{
    long long sum = 0;
    for (ObjectType t : kTypes)
        sum += points(t);
    return sum;
}

QString unitListText(Unit unit)
{
    return unit == Unit::PersonHours ? QStringLiteral("PH per OP") : QStringLiteral("PD per OP");
}

double newObjectPoints(double total, double reuse)
{
    // For example, total 40 with reuse 25 gives 40 × 75 / 100 = 30; reuse 120 gives −8, which is
    // clamped to 0.
    return std::max(0.0, finiteOr(total * (100 - reuse) / 100, 0));
}

std::optional<double> effort(double nop, double productivity)
{
    // Written as a negated comparison so that a NaN productivity is refused as well as 0 or less.
    if (!(productivity > 0))
        return std::nullopt;
    const double e = nop * productivity;
    if (!std::isfinite(e))
        return std::nullopt;
    // For example, NOP 30 at 1.5 per OP gives 45; the result is rounded to 2 decimals by
    // base::roundHalfEven.
    return base::roundHalfEven(e, 2);
}

double storedEquivalentFp(std::optional<double> shown)
{
    // An absent or zero value is stored as 1.
    return !shown || *shown == 0 ? 1 : *shown;
}

Figures figures(const Inputs& in)
{
    Figures f;
    f.counts = in.counts;
    for (ObjectType t : kTypes)
        f.points[size_t(t)] = in.counts.points(t);
    f.total = in.counts.total();
    f.reuse = in.reuse;
    // NOP is computed from the unrounded total and rounded afterwards only when the caller asks.
    f.nop = newObjectPoints(double(f.total), in.reuse);
    if (in.roundNop)
        f.nop = base::roundHalfEven(f.nop, 2);
    f.unit = in.unit;
    f.effort = effort(f.nop, in.productivity);
    // With no usable productivity, the effort shown before stays, and it may itself be empty.
    if (!f.effort)
        f.effort = in.shownEffort;
    if (f.effort)
        f.equivalentFp = estimation::equivalentFp(*f.effort, in.unit, in.perDaysFp);
    // Also reached when equivalentFp() gives nothing for the unit and person days, so the value
    // shown before is kept.
    if (!f.equivalentFp)
        f.equivalentFp = in.shownEquivalentFp;
    return f;
}

} // namespace objpoints
