#pragma once

#include "estimation/common/effort.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Software size units: the normalized data elements and the size in SSU of process
// elements, and the phase efforts that follow from the size. No widgets, no SQL.
namespace ssu {

// The weights are kept at single precision, as the screen has always held them:
// 0.35f is a hair below 0.35, and a size that is exactly a half at two decimals in
// decimal arithmetic can round down here.
inline constexpr float kDefaultAdeWeight = 0.35f;
inline constexpr float kDefaultCdeWeight = 1.25f;
inline constexpr double kSsuDivisor = 5;

inline const QString kHoursPerSsu = QStringLiteral("PH per SSU");
inline const QString kSsuPerDay = QStringLiteral("SSU per PD");

// "Associated", "Input", "Output", in the order the nature list shows them.
QStringList natures();
// 1.25, 1 and 0.75 for the three natures; any other text gives 0.
double natureFactor(const QString& nature);

struct Weights
{
    float ade = kDefaultAdeWeight;
    float cde = kDefaultCdeWeight;
};

// The data element counts of a process element; a missing (Null) count adds nothing.
struct Counts
{
    std::optional<int> nde;
    std::optional<int> ade;
    std::optional<int> cde;
};

struct ProcessElement
{
    QString module;
    QString name;
    QString nature;
    Counts counts;
};

// ND = NDE + ADE × ADE weight + CDE × CDE weight, unrounded.
double normalized(const Counts& counts, const Weights& weights);
// ND × nature factor / 5, unrounded.
double peSize(double normalizedElements, const QString& nature);

// The project size: the unrounded SSU of every PE added into a single-precision
// running sum, then rounded to 2 decimals (halves to even) as the size box shows it.
double projectSize(const QList<ProcessElement>& pes, const Weights& weights);

// What the PE list shows for one PE: ND rounded to 2 decimals, and the SSU computed
// from that rounded ND, rounded to 2 decimals. The rows need not add up to the size.
struct ListFigures
{
    double normalized = 0;
    double ssu = 0;
};
ListFigures listFigures(const ProcessElement& pe, const Weights& weights);

// A unit whose name holds "PD" gives efforts in person days (size / productivity);
// any other, person hours (size × productivity).
bool isPersonDays(const QString& timeUnit);
// The total effort in the unit the time unit names.
estimation::Effort totalEffort(double total, const QString& timeUnit);
// The person-days-per-function-point figure a blank box takes in that unit.
QString defaultPdPerFp(const QString& timeUnit);

inline constexpr int kPhases = 4;
QStringList defaultPhaseNames();
QStringList defaultProductivities(); // "4", "6", "7", "3"

struct Efforts
{
    std::array<double, kPhases> phase{};
    double total = 0;        // sum of the phase efforts as shown, to 2 decimals
    double equivalentFp = 0; // total / person days per FP, to 2 decimals
};

// The phase efforts of a size as shown (2 decimals). A zero divisor (a productivity
// with person days, or the person-days-per-FP figure) gives 0, never inf or NaN.
Efforts phaseEfforts(double size, const std::array<double, kPhases>& productivities,
                     const QString& timeUnit, double pdPerFp);

// The person-days an SSU takes over all phases at these productivities; 0 when they
// give no effort.
double daysPerSsu(const std::array<double, kPhases>& productivities, const QString& timeUnit);

// A figure in person-days per SSU over all phases as the time unit writes one
// productivity: hours per SSU (× 8), or SSUs a person-day (its inverse); to 2
// decimals, empty for none above 0.
QString productivityText(double daysPerSsu, const QString& timeUnit);

// The phase productivities shared out anew so that together they give `daysPerSsu`,
// each phase keeping its share of the effort: every productivity in hours scaled by
// the same factor, or every one in SSUs a day by its inverse. To 2 decimals (more
// where 2 would give 0). None when the productivities give no effort or the figure is
// not above 0.
std::optional<std::array<double, kPhases>>
scaledProductivities(const std::array<double, kPhases>& productivities, const QString& timeUnit,
                     double daysPerSsu);

} // namespace ssu
