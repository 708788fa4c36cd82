#pragma once

#include "tracking/register_print.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The figures of the organisational metrics: productivity per size attribute, defect,
// effort, change and schedule metrics over every project. The store reads the rows
// (grouped where a figure needs a sum or a count); these functions turn them into
// the rows the lists show. Names are matched as the database compares its text
// columns: without regard to letter case (ASCII letters only), blanks counting.
namespace orgmetrics {

// The key under which two names that the database takes as equal meet.
QString nocaseKey(const QString& name);

// --- Productivity per size attribute -----------------------------------------

// A work breakdown element as the productivity sees it: the attribute of what was
// built (Null matches no attribute), its actual size (may be Null) and every hour
// recorded on its module and component name, in any project.
struct Component
{
    std::optional<QString> attribute;
    std::optional<double> size;
    double hours = 0;
};

struct ProductivityRow
{
    QString attribute;
    double size = 0;
    double effort = 0;       // person-days, rounded to 2 decimals
    double productivity = 0; // size per person-day, rounded to 2 decimals
};

// One row per attribute (in the given order, a repeated attribute repeated) whose
// components have recorded time: effort = round(hours / 8); a size of 0 counts as 1.
QList<ProductivityRow> productivity(const QStringList& attributes,
                                    const QList<Component>& components);

// --- Size in function points -----------------------------------------------------

// The equivalent function points of every project added up in single precision, in
// stored order; Null values are skipped.
float functionPoints(const QList<std::optional<double>>& equivalentFp);

// A caption and its figure, as the defect and change metrics show them.
struct Metric
{
    QString caption;
    QString value;
};

// A name and how many rows carry it (defects of a category or an origin, changes of
// a category).
struct Count
{
    QString name;
    qint64 count = 0;
};

// --- Defects ---------------------------------------------------------------------

// A defect category with its origin and severity ("Critical", "Major", "Minor").
struct BugType
{
    std::optional<QString> category;
    QString source;
    QString severity;
};

// The defects of one category (Null for those without one).
struct CategoryCount
{
    std::optional<QString> category;
    qint64 count = 0;
};

struct DefectInput
{
    float fp = 0;
    QList<BugType> types;         // in stored order
    QStringList origins;          // the distinct origins of the types
    QList<CategoryCount> defects; // every defect, counted by category
};

// The most origins read for the defect figures.
constexpr int kMaxOrigins = 50;

struct DefectMetrics
{
    QList<Metric> metrics;   // the nine rows of "Defect Metrics"
    QList<Count> byCategory; // categories with defects, in the order of the types
    QList<Count> byOrigin;   // every origin, 0 included
    bool tooManyOrigins = false;
};

// A defect whose category is no type counts in the total only. Each density is the
// function points per defect of its kind, and empty when there is none of that kind.
DefectMetrics defectMetrics(const DefectInput& input);

// --- Effort ----------------------------------------------------------------------

// A project of the estimation data: its identifier and effort in person-days.
struct Estimate
{
    QString projectId;
    std::optional<double> personDays;
};

struct ProjectEffortRow
{
    QString name;         // empty when no project has the identifier
    double estimated = 0; // person-days, to 2 decimals
    double actual = 0;    // recorded hours as person-days (8 hours a day), to 2 decimals
    std::optional<double> variance;
};

// Estimates are in person-days and time is recorded in hours: both are compared in
// person-days. `names` and `hours` are keyed by nocaseKey of the project identifier.
// The variance (percent) is given only when both the estimate and the actual are
// above 0.
QList<ProjectEffortRow> projectEffort(const QList<Estimate>& estimates,
                                      const QHash<QString, QString>& names,
                                      const QHash<QString, double>& hours);

// A phase's share of a project's distributed effort.
struct Distribution
{
    QString phase;
    std::optional<double> personDays;
};

struct PhaseEffortRow
{
    QString phase;
    float estimated = 0; // person-days over every project, single precision
    double actual = 0;   // hours recorded under the phase, as person-days to 2 decimals
    std::optional<double> variance;
    std::optional<double> spent; // percent of all hours recorded under the phases
};

// One row per phase; `hours` is keyed by nocaseKey of the phase; `distribution` in
// stored order.
QList<PhaseEffortRow> phaseEffort(const QStringList& phases,
                                  const QList<Distribution>& distribution,
                                  const QHash<QString, double>& hours);

// --- Changes ---------------------------------------------------------------------

struct ChangeMetrics
{
    QList<Metric> metrics;   // "Estimated Size in FP", "Number of Changes", per change
    QList<Count> byCategory; // categories with changes, in the order of the categories
};

// `counts` is keyed by nocaseKey of the category.
ChangeMetrics changeMetrics(float fp, qint64 changes, const QStringList& categories,
                            const QHash<QString, qint64>& counts);

// --- Schedule ----------------------------------------------------------------------

struct ScheduleRow
{
    QString name;
    QDate planned; // invalid when not recorded
    QDate actual;
    std::optional<qint64> varianceDays; // actual - planned, when both are recorded
};

ScheduleRow scheduleRow(const QString& name, const QDate& planned, const QDate& actual);

// --- What the lists show ------------------------------------------------------------

// The cells of a row after its row number, as the list shows them.
QStringList texts(const ProductivityRow& row);
QStringList texts(const Metric& row);
QStringList texts(const Count& row);
QStringList texts(const ProjectEffortRow& row);
QStringList texts(const PhaseEffortRow& row);
QStringList texts(const ScheduleRow& row);

template <typename Row> QList<QStringList> textRows(const QList<Row>& rows)
{
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const Row& row : rows)
        out << texts(row);
    return out;
}

// The lists that are printed, as shown (cells after the row number).
struct PrintedLists
{
    QList<QStringList> productivity;
    QList<QStringList> defects;
    QList<QStringList> origins;
    QList<QStringList> defectCategories;
    QList<QStringList> projects;
    QList<QStringList> phases;
    QList<QStringList> changes;
    QList<QStringList> changeCategories;
};

// The staged lines of the printed metrics: eight blocks, each a title, a separator,
// a heading, a separator, the numbered rows of its list and a separator.
QList<tracking::RegisterLine> printedLines(const PrintedLists& lists);

} // namespace orgmetrics
