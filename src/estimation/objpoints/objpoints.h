#pragma once

#include "estimation/common/productivity.h"

#include <QString>

#include <array>
#include <optional>

// Object points: objects counted by type and complexity, weighted into object points,
// reduced by the share expected to be reused into new object points (NOP), and turned
// into effort and equivalent function points. No widgets, no SQL.
namespace objpoints {

enum class ObjectType
{
    Screens,
    Reports,
    Components3GL
};
enum class Complexity
{
    Low,
    Medium,
    High
};

constexpr int kTypeCount = 3;
constexpr int kComplexityCount = 3;
constexpr std::array<ObjectType, kTypeCount> kTypes{ObjectType::Screens, ObjectType::Reports,
                                                    ObjectType::Components3GL};
constexpr std::array<Complexity, kComplexityCount> kComplexities{
    Complexity::Low, Complexity::Medium, Complexity::High};

// The stored names: "Screens", "Reports", "3GL Components" and "Low", "Medium", "High".
QString typeName(ObjectType type);
QString complexityName(Complexity complexity);
// Exact, case-sensitive: a stored name that differs is not counted.
std::optional<ObjectType> typeFromName(const QString& name);
std::optional<Complexity> complexityFromName(const QString& name);

// Points of one object: screens 1/2/3, reports 2/6/8, a 3GL component 10 when High.
// A 3GL component of another complexity weighs nothing: it is not counted.
int weight(ObjectType type, Complexity complexity);
// Whether an object of this type and complexity is counted at all.
bool isCounted(ObjectType type, Complexity complexity);

// Objects counted by type and complexity (64-bit: no count overflows).
class Counts
{
public:
    void add(ObjectType type, Complexity complexity, long long n = 1);
    // 0 for a pair that is not counted.
    long long count(ObjectType type, Complexity complexity) const;
    // The weighted sum of the row of one type.
    long long points(ObjectType type) const;
    long long total() const;

private:
    std::array<std::array<long long, kComplexityCount>, kTypeCount> m_counts{};
};

// Productivity is time per new object point, in person hours or person days.
using estimation::Unit;
constexpr double kDefaultPerDaysFp = 0.66;

// "PH per OP" / "PD per OP": the unit list of this screen.
QString unitListText(Unit unit);

// New object points: total × (100 − reuse) / 100, never below 0 (a reuse of 100 or
// more leaves nothing to develop).
double newObjectPoints(double total, double reuse);
// Effort in the unit of the productivity, to 2 decimals; none when the productivity
// is 0 or less (the effort shown stays).
std::optional<double> effort(double nop, double productivity);
// What the project row keeps: 1 when there are no equivalent function points.
double storedEquivalentFp(std::optional<double> shown);

// What the figures are computed from: the counts, and the boxes as last shown.
struct Inputs
{
    Counts counts;
    double reuse = 0;
    // Leaving the reuse box shows NOP to 2 decimals; a recount shows it unrounded.
    bool roundNop = false;
    double productivity = 0;
    Unit unit = Unit::PersonHours;
    double perDaysFp = kDefaultPerDaysFp;
    // Kept when the productivity or the person days give nothing to compute with;
    // none while the box is empty.
    std::optional<double> shownEffort;
    std::optional<double> shownEquivalentFp;
};

// Every figure of the summary, as the screen shows it and the saves store it.
struct Figures
{
    Counts counts;
    std::array<long long, kTypeCount> points{}; // per type, in type order
    long long total = 0;
    double reuse = 0;
    double nop = 0;
    // In the unit of the productivity; none until a productivity above 0 gave one, so
    // that an effort never computed is never stored.
    std::optional<double> effort;
    Unit unit = Unit::PersonHours; // of the productivity, and so of the effort
    // As shown; storedEquivalentFp() for the project row.
    std::optional<double> equivalentFp;
};

Figures figures(const Inputs& in);

} // namespace objpoints
