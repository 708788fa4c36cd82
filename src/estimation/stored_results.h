#pragma once

#include "estimation/technique.h"

#include <QHash>

// Building blocks of the techniques' result readers: one statement reads a result
// table for every project at once, and each technique says how a row becomes figures.
namespace estimation {

// To 2 decimals, halves to even.
double round2(double value);
// An effort as the figures carry it: in person-days, to 2 decimals.
double stagedDays(const Effort& effort);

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

// Figures of the common case: size as stored and the effort in the unit stored beside
// it in the row (`extra`); for a row that names none, in the project's stored unit;
// for a project that names none either, in `fallback`, the unit the technique's
// screen works in until one is chosen.
Convert sizeAndEffortWithUnit(EffortUnit fallback);

// Key of a project in the readers' tables: its identifier or name, lower case.
QString projectKey(const QString& idOrName);

} // namespace estimation
