#pragma once

#include <QList>
#include <QString>

#include <array>

// Task-based estimation: the three-point expected effort of each task in person-days,
// the totals per phase and over the project, the per-phase figures of the task report
// and the equivalent function points. No widgets, no SQL.
namespace taskbased {

// Person-days per function point when none (or none above 0) is given.
constexpr double kDefaultPdPerFp = 0.66;

struct Estimates
{
    double optimistic = 0;
    double likely = 0;
    double pessimistic = 0;
};

// (optimistic + 4 × most likely + pessimistic) / 6, to 2 decimals, halves to even.
double expectedValue(const Estimates& e);

// The average a task carries into a copied estimate: the whole number, halves to
// even, of (optimistic + 4 × most likely + pessimistic) / 6. Only the final average is
// rounded, so 3.5, 1, 1 gives 1 (8.5 / 6), not 2.
double copiedAverage(const Estimates& e);

// A stored task as the totals see it.
struct TaskEffort
{
    QString phase;
    double average = 0;
};

struct PhaseTotal
{
    QString phase;
    int tasks = 0;
    double expected = 0;
};

struct Figures
{
    QList<PhaseTotal> phases; // in the order the phases first appear, case ignored
    float total = 0;          // accumulated in single precision, as shown
};

Figures figures(const QList<TaskEffort>& tasks);

// The phases the task report has a column for, with the column, in report order.
struct ReportPhase
{
    const char* phase;
    const char* column;
};
constexpr int kReportPhases = 17;
const std::array<ReportPhase, kReportPhases>& reportPhases();

// The sum of the expected values of each report phase (letter case ignored); phases
// with other names fall in no column.
std::array<double, kReportPhases> reportValues(const QList<TaskEffort>& tasks);

// The person-days per function point to use: the figure when above 0, else the default.
double pdPerFpOrDefault(double pdPerFp);

// Total / person-days per function point to 2 decimals; a divisor of 0 or less is
// taken as the default.
double equivalentFp(double total, double pdPerFp);

} // namespace taskbased
