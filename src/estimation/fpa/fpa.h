#pragma once

#include "estimation/common/productivity.h"

#include <QString>

#include <array>
#include <optional>

// Function point analysis: classifying components, counting them into unadjusted
// function points, the value adjustment factor and the effort. No widgets, no SQL.
namespace fpa {

enum class ComponentType
{
    ExternalInput,
    ExternalOutput,
    ExternalQuery,
    InternalLogicalFile,
    ExternalInterfaceFile
};
enum class Complexity
{
    Low,
    Average,
    High
};

constexpr int kTypeCount = 5;
constexpr int kComplexityCount = 3;
constexpr std::array<ComponentType, kTypeCount> kTypes{
    ComponentType::ExternalInput, ComponentType::ExternalOutput, ComponentType::ExternalQuery,
    ComponentType::InternalLogicalFile, ComponentType::ExternalInterfaceFile};
constexpr std::array<Complexity, kComplexityCount> kComplexities{
    Complexity::Low, Complexity::Average, Complexity::High};

// The stored names: "External Input", ... and "Low", "Average", "High".
QString typeName(ComponentType type);
QString complexityName(Complexity complexity);
// Exact, case-sensitive: a stored name that differs is not counted.
std::optional<ComponentType> typeFromName(const QString& name);
std::optional<Complexity> complexityFromName(const QString& name);

// Files count record element types (RETs) where transactions count file types
// referenced (FTRs).
bool isFileType(ComponentType type);

// Low, Average or High from the matrix of the type; `ftrs` holds RETs for the two
// file types. Both counts are at least 1 when called from the screen.
Complexity classify_component(ComponentType type, int ftrs, int dets);

// Weight of one component of this type and complexity.
int weight(ComponentType type, Complexity complexity);

// Components counted by type and complexity, with their weighted totals.
class CountTable
{
public:
    void add(ComponentType type, Complexity complexity, int n = 1);
    int count(ComponentType type, Complexity complexity) const;
    int rowTotal(ComponentType type) const;
    // Unadjusted function points: the sum of the weighted row totals.
    int unadjusted() const;

private:
    std::array<std::array<int, kComplexityCount>, kTypeCount> m_counts{};
};

// The fourteen general system characteristics, in their fixed order, with the
// column of tocsz_vaf that holds each rating.
struct Gsc
{
    const char* name;
    const char* column;
};
extern const std::array<Gsc, 14> kGscs;
// Index of a characteristic by its exact name.
std::optional<int> gscIndex(const QString& name);

using Ratings = std::array<int, 14>;
// Value adjustment factor: 0.65 + (sum of the ratings) / 100, as the decimal it is
// (1.07, not 0.65 + 0.42 with its binary error).
double valueAdjustmentFactor(const Ratings& ratings);

// The productivity's unit, shared with every technique.
using estimation::defaultProductivity;
using estimation::effortCaption;
using estimation::listText;
using estimation::openingUnit;
using estimation::storedUnit;
using estimation::Unit;
using estimation::unitFromListText;
using estimation::unitFromStored;

// Effort in the unit of the productivity: adjusted function points × productivity.
double effort(double adjustedFp, double productivity);

// Every figure of a project's count, as the screen shows it and the saves store it.
struct Figures
{
    CountTable counts; // the grid: counts and weighted row totals
    int unadjustedFp = 0;
    Ratings ratings{}; // every rating 0 when none are stored
    double vaf = 0;
    double adjustedFp = 0;
    double equivalentFp = 0; // what other techniques compare: the adjusted points
    double productivity = 0; // time per function point, in `unit`
    Unit unit = Unit::PersonHours;
    double effort = 0; // in `unit`
};

// The figures of the counted components, the stored ratings (none stored counts as
// every rating 0, a factor of 0.65) and the productivity in its unit.
Figures figures(const CountTable& counts, const std::optional<Ratings>& ratings,
                double productivity, Unit unit);

} // namespace fpa
