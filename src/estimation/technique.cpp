/*
 * These functions look up a technique by its stored name and turn a project into its figures.
 * projectFigures reads the project row, builds ProjectFacts and hands them to techniqueFigures.
 * That function asks the technique's reader for this project alone and takes the figures from the
 * result. manyProjectFigures gives the same figures for a list of projects, sharing one read-all
 * reader per technique when enough of its projects are asked for.
 */
#include "estimation/technique.h"

#include "data/query.h"

#include <QHash>

#include <memory>

namespace estimation {

// A linear scan of techniques() that returns the first exact name match.
const Technique* findTechnique(const QString& name)
{
    for (const Technique* t : techniques())
        if (t->name == name)
            return t;
    return nullptr;
}

ProjectFacts projectFacts(const QString& id, const QString& name, const QVariant& productivity,
                          const QString& prodType)
{
    // The stored unit text is converted once here, so the readers get an optional unit rather than
    // raw text.
    return {id, name, productivity, effortUnitFromStored(prodType)};
}

std::optional<Figures> techniqueFigures(const QSqlDatabase& db, const QString& technique,
                                        const ProjectFacts& project, bool rebuildReportRows)
{
    const Technique* t = findTechnique(technique);
    // An unknown technique name yields nothing before any table is read.
    if (!t)
        return std::nullopt;
    // Passing the project limits the reader to this project; the unique_ptr frees the results when
    // the function returns.
    const std::unique_ptr<StoredResults> results = t->results(db, &project);
    const Figures figures = results->figures(project);
    // The figures are taken before the report rows are rebuilt.
    if (rebuildReportRows)
        results->rebuildReportRows(project);
    return figures;
}

std::optional<Figures> projectFigures(const QSqlDatabase& db, const QString& projectId)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name, "
                                            "foc_et_est_tech, foc_sz_productivity, "
                                            "foc_sz_prod_type FROM project WHERE "
                                            "foc_sz_project_id = ?"),
                             {projectId});
    if (!q.next())
        return std::nullopt;
    const QString technique = q.value(2).toString();
    const ProjectFacts project = projectFacts(q.value(0).toString(), q.value(1).toString(),
                                              q.value(3), q.value(4).toString());
    // The project query is finished before the technique's reader runs its own statements on the
    // same connection.
    q.finish();
    return techniqueFigures(db, technique, project);
}

QList<std::optional<Figures>>
manyProjectFigures(const QSqlDatabase& db,
                   const QList<std::pair<QString, ProjectFacts>>& techniqueAndProject)
{
    // Past this many projects of a technique, reading its results for every project
    // at once costs less than a statement for each.
    constexpr qsizetype kReadAllFrom = 32;
    // Projects are counted per technique before any reading, so the choice for each technique is
    // fixed in advance. For example, 40 projects of one technique share one read, while 5 projects
    // are read one at a time.
    QHash<QString, qsizetype> count;
    for (const auto& [technique, project] : techniqueAndProject)
        ++count[technique];
    // Read-all results are created lazily, one per technique, on that technique's first project.
    QHash<QString, std::shared_ptr<StoredResults>> all;
    QList<std::optional<Figures>> out;
    out.reserve(techniqueAndProject.size());
    for (const auto& [technique, project] : techniqueAndProject) {
        const Technique* t = findTechnique(technique);
        if (!t) {
            out << std::nullopt;
            continue;
        }
        if (count.value(technique) < kReadAllFrom) {
            out << t->results(db, &project)->figures(project);
            continue;
        }
        auto it = all.find(technique);
        if (it == all.end())
            it = all.insert(technique, std::shared_ptr<StoredResults>(t->results(db, nullptr)));
        out << (*it)->figures(project);
    }
    return out;
}

std::optional<double> effortInPersonDays(const QSqlDatabase& db, const QString& projectId)
{
    const std::optional<Figures> figures = projectFigures(db, projectId);
    return figures ? figures->effort : std::nullopt;
}

} // namespace estimation
