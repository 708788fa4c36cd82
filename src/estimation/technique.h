#pragma once

#include "estimation/common/effort.h"
#include "reports/report_definition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The size estimation techniques a project can be estimated with. Each technique's
// folder describes it once; the administration list, the open-estimate dialog, the
// report catalog and the estimation-data refresh all read that description.
namespace estimation {

// A project as the results of its technique are looked up for it.
struct ProjectFacts
{
    QString id;
    QString name;
    QVariant productivity;          // foc_sz_productivity as stored, possibly Null
    std::optional<EffortUnit> unit; // foc_sz_prod_type; none when empty or unknown
};

// A project's figures: size in the technique's own unit, effort in person-days to 2
// decimals. These are the figures staged for the project and the ones every screen
// after the techniques shows.
struct Figures
{
    std::optional<double> size;
    std::optional<double> effort;
};

// The stored results of a technique, read once for many projects.
class StoredResults
{
public:
    virtual ~StoredResults() = default;
    virtual Figures figures(const ProjectFacts& project) const = 0;
    // Rebuilds the technique's own report rows of the project before its figures are
    // staged; most techniques keep none. Throws data::DbError.
    virtual void rebuildReportRows(const ProjectFacts& project);
};

// Reads the results of every project of a technique at once, or of `only` when it is
// given. Throws data::DbError.
using ResultReader =
    std::function<std::unique_ptr<StoredResults>(const QSqlDatabase& db, const ProjectFacts* only)>;

// A table of a technique's own rows, as copying an estimate into another project
// takes it over. Every column but the key (and those left out) is copied by name.
struct CopiedTable
{
    enum class Rows
    {
        Added,      // every source row is added to the target's rows
        OneRow,     // the project's single row: the target's is overwritten
        ByIdentity, // a row with the same identity in the target is overwritten
    };
    // The value of a column of the source row, by name (letter case ignored).
    using SourceValue = std::function<QVariant(const QString& column)>;

    QString table;
    QString key;              // the column that names the project
    bool keyedByName = false; // the key holds the project's name, not its identifier
    Rows rows = Rows::Added;
    QStringList identity = {}; // ByIdentity: the columns naming a row within a project
    QStringList leftOut = {};  // columns the copy does not take over
    QString derived = {};      // a column worked out from the source row, not copied
    std::function<QVariant(const SourceValue&)> derive = {};
};

// A table the figures of a technique are read from. A write to it marks the project
// for the next estimation-data refresh (the database does that: schema step 7).
struct SourceTable
{
    QString table;
    QString key;              // the column that names the project
    bool keyedByName = false; // the key holds the project's name, not its identifier
};

// Where the modules an estimate names are kept: the work breakdown of a project lists
// them.
struct ModuleList
{
    QString table;
    QString module;  // the column with the module's name
    QString project; // the column with the project's identifier
};

struct Technique
{
    QString name;   // as stored in foc_et_est_tech of project
    QString screen; // the screen that estimates with it (kit::screen)
    reports::ReportDefinition report;
    ResultReader results;
    QList<CopiedTable> copied = {};         // what a copy of an estimate takes over, in order
    QList<SourceTable> sources = {};        // every table `results` reads besides project
    std::optional<ModuleList> modules = {}; // none: estimates of it name no modules
};

// Every technique, in the order of the administration list.
const QList<const Technique*>& techniques();

// The technique of this stored name (exact compare: case and blanks count); null for
// any other text.
const Technique* findTechnique(const QString& name);

// The figures of one project by the technique of that name, its results read for the
// project alone; with `rebuildReportRows` the technique's own report rows of the
// project are rebuilt on the way, as the refresh does. Nothing for a technique the
// system does not know. Throws data::DbError.
std::optional<Figures> techniqueFigures(const QSqlDatabase& db, const QString& technique,
                                        const ProjectFacts& project,
                                        bool rebuildReportRows = false);

// A project's figures, from its technique's stored results as its technique reads
// them: the figures the refresh stages for it. Nothing when the project or its
// technique is unknown. Reads only. Throws data::DbError.
std::optional<Figures> projectFigures(const QSqlDatabase& db, const QString& projectId);

// The figures of many projects, each as projectFigures gives it, in the order given
// (none for an unknown technique): a technique with many of them has its results read
// once for all, one with few for each of them alone.
QList<std::optional<Figures>>
manyProjectFigures(const QSqlDatabase& db,
                   const QList<std::pair<QString, ProjectFacts>>& techniqueAndProject);

// The one way a screen after the techniques reads a project's effort: in person-days,
// to 2 decimals, whatever unit the technique worked in; the figure staged as
// focsz_pd. Nothing when the project, its technique or its effort is unknown. Reads
// only. Throws data::DbError.
std::optional<double> effortInPersonDays(const QSqlDatabase& db, const QString& projectId);

// The facts of a project row as the readers need them, from foc_sz_project_id,
// foc_sz_project_name, foc_sz_productivity and foc_sz_prod_type.
ProjectFacts projectFacts(const QString& id, const QString& name, const QVariant& productivity,
                          const QString& prodType);

} // namespace estimation
