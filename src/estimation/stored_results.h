#pragma once

#include "estimation/technique.h"

#include <QHash>

// Building blocks of the techniques' result readers: one statement reads a result
// table for every project at once, and each technique says how a row becomes figures.
namespace estimation {

// Person-days from an effort in person hours (8 hours a day).
constexpr double kHoursPerDay = 8;
// Person-days in a COCOMO person-month: 2000 hours a year, 12 months, 8 hours a day.
double personMonthsToDays(double personMonths);
// An effort in the project's unit ("Person Hours" or days) as person-days.
double projectUnitToDays(double effort, bool inHours);
// To 2 decimals, halves to even.
double round2(double value);

// The values of a project's result row, as stored.
struct ResultRow
{
    QVariant size;
    QVariant effort;
    QVariant extra;
};

enum class KeyedBy
{
    ProjectId,
    ProjectName
};
enum class RowsPerProject
{
    Last, // the last row in storage order decides
    Sum   // size and effort are the sums over the project's rows
};

// A result table; column names come from code. An empty column reads Null.
struct ResultTable
{
    QString table;
    QString key;
    QString size = {};
    QString effort = {};
    QString extra = {};
    KeyedBy keyedBy = KeyedBy::ProjectId;
    RowsPerProject rows = RowsPerProject::Last;
};

// Figures from a project's row; no row when the table holds none for the project.
using Convert = std::function<Figures(const std::optional<ResultRow>& row, const ProjectFacts&)>;

ResultReader tableReader(ResultTable source, Convert convert);

// Figures of the common case: size as stored and effort in the project's unit, the
// effort written back whenever there is one.
Figures sizeAndEffortInProjectUnit(const std::optional<ResultRow>& row, const ProjectFacts& p);

// Key of a project in the readers' tables: its identifier or name, lower case.
QString projectKey(const QString& idOrName);

} // namespace estimation
