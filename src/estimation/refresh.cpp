#include "estimation/refresh.h"

#include "data/bulk_insert.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/row.h"
#include "estimation/history/history_store.h"
#include "estimation/technique.h"
#include "kit/db_failure.h"

#include <QHash>
#include <QSqlQuery>
#include <QUuid>

#include <memory>
#include <vector>

namespace estimation {
namespace {

// Report tables as the main connection sees them while the report file is attached.
QString staged(const char* table)
{
    return data::AttachedReport::reportSchema() + QLatin1Char('.') + QLatin1String(table);
}

QVariant orNull(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

struct Project
{
    QString tech;
    QVariant equiFp;
    ProjectFacts facts;
};

const QString kProjectColumns =
    QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
                   "foc_sz_equi_fp, foc_sz_productivity, foc_sz_prod_type FROM project");

Project projectOf(const QSqlQuery& q)
{
    return {q.value(2).toString(), q.value(3),
            projectFacts(q.value(0).toString(), q.value(1).toString(), q.value(4),
                         q.value(5).toString())};
}

// The completed projects of each technique, read once per refresh and only when a
// project is staged.
class History
{
public:
    explicit History(const QSqlDatabase& main) : m_main(main) {}

    // The range of a project's effort from its technique's history; none without an
    // effort. Throws data::DbError.
    std::optional<history::RangeOutcome> rangeOf(const QString& tech, const Figures& f)
    {
        if (!f.effort || *f.effort <= 0)
            return std::nullopt; // no range, and no need of the history for it
        if (!m_read) {
            m_byTechnique = history::byTechnique(history::completedProjects(m_main));
            m_read = true;
        }
        auto range = m_ranges.find(tech);
        if (range == m_ranges.end())
            range = m_ranges.emplace(tech, m_byTechnique.value(tech), tech);
        return range->projectRange(f.size, f.effort);
    }

private:
    QSqlDatabase m_main;
    bool m_read = false;
    QHash<QString, QList<history::CompletedProject>> m_byTechnique;
    // Each technique's ranges, worked out at its first project.
    QHash<QString, history::TechniqueRange> m_ranges;
};

// The staging row of a project: identifier, name, technique, equivalent function
// points, size, effort, and P10, P50 and P90 of the effort.
QVariantList stagingRow(const Project& p, const Figures& f, History& history)
{
    const auto range = history.rangeOf(p.tech, f);
    return {p.facts.id,
            p.facts.name,
            p.tech,
            p.equiFp,
            orNull(f.size),
            orNull(f.effort),
            range ? QVariant(range->range.p10) : QVariant(),
            range ? QVariant(range->range.p90) : QVariant(),
            range ? QVariant(range->range.p50) : QVariant()};
}

// The results of each technique some project uses, each read once for all its projects.
class ResultsByTechnique
{
public:
    ResultsByTechnique(const QSqlDatabase& main, const QList<Project>& projects)
    {
        for (const Project& p : projects) {
            if (m_byName.contains(p.tech))
                continue;
            const Technique* t = findTechnique(p.tech);
            m_byName.insert(p.tech,
                            t ? m_results.emplace_back(t->results(main, nullptr)).get() : nullptr);
        }
    }
    // Null for a technique the system does not know.
    StoredResults* of(const QString& tech) const { return m_byName.value(tech); }

private:
    std::vector<std::unique_ptr<StoredResults>> m_results;
    QHash<QString, StoredResults*> m_byName;
};

// The figures of a project from results read for many, its technique's report rows
// rebuilt on the way.
Figures stagedFigures(StoredResults* results, const Project& p)
{
    if (!results)
        return {};
    const Figures f = results->figures(p.facts);
    results->rebuildReportRows(p.facts);
    return f;
}

const QStringList kStagingColumns = {
    QStringLiteral("focsz_prjid"),  QStringLiteral("focsz_prjname"),
    QStringLiteral("focsz_tech"),   QStringLiteral("foc_sz_equi_fp"),
    QStringLiteral("focsz_size"),   QStringLiteral("focsz_pd"),
    QStringLiteral("focsz_pd_p10"), QStringLiteral("focsz_pd_p90"),
    QStringLiteral("focsz_pd_p50")};

// Every project anew, in storage order.
int stageWhole(const QSqlDatabase& main)
{
    QList<Project> projects;
    QSqlQuery q =
        data::exec(main, kProjectColumns + QStringLiteral(" ORDER BY ") + data::storedOrder());
    while (q.next())
        projects << projectOf(q);
    q.finish();
    const ResultsByTechnique results(main, projects);
    History history(main);
    data::exec(main, QStringLiteral("DELETE FROM ") + staged("report_estimationdata"));
    data::BulkInsert staging(main, staged("report_estimationdata"), kStagingColumns);
    for (const Project& p : projects)
        staging.add(stagingRow(p, stagedFigures(results.of(p.tech), p), history));
    staging.flush();
    data::exec(main, QStringLiteral("DELETE FROM estimation_changed"));
    return int(projects.size());
}

// One project anew: its row keeps its place in the staging; a project that is gone
// loses its row.
void stageOne(const QSqlDatabase& main, const QString& projectId, History& history)
{
    QSqlQuery q = data::exec(main, kProjectColumns + QStringLiteral(" WHERE foc_sz_project_id = ?"),
                             {projectId});
    if (!q.next()) {
        data::exec(main,
                   QStringLiteral("DELETE FROM %1 WHERE focsz_prjid = ?")
                       .arg(staged("report_estimationdata")),
                   {projectId});
        return;
    }
    const Project p = projectOf(q);
    q.finish();
    const QVariantList row =
        stagingRow(p, techniqueFigures(main, p.tech, p.facts, true).value_or(Figures{}), history);
    QSqlQuery updated = data::exec(
        main,
        QStringLiteral("UPDATE %1 SET focsz_prjid = ?, focsz_prjname = ?, focsz_tech = ?, "
                       "foc_sz_equi_fp = ?, focsz_size = ?, focsz_pd = ?, focsz_pd_p10 = ?, "
                       "focsz_pd_p90 = ?, focsz_pd_p50 = ? WHERE focsz_prjid = ?")
            .arg(staged("report_estimationdata")),
        row + QVariantList{p.facts.id});
    if (updated.numRowsAffected() == 0)
        data::exec(
            main,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(staged("report_estimationdata"), kStagingColumns.join(QStringLiteral(", "))),
            row);
}

void forget(const QSqlDatabase& main, const QString& projectId)
{
    data::exec(main, QStringLiteral("DELETE FROM estimation_changed WHERE prjid = ?"), {projectId});
}

// The generations of the two databases; the staging is current (but for the noted
// projects) only when both are the same and not empty.
bool stagedFromThis(const QSqlDatabase& main)
{
    const QString own =
        data::scalar(main, QStringLiteral("SELECT generation FROM estimation_refresh")).toString();
    const QString staging = data::scalar(main, QStringLiteral("SELECT generation FROM ") +
                                                   staged("report_estimationstate"))
                                .toString();
    return !own.isEmpty() && own == staging;
}

void newGeneration(const QSqlDatabase& main)
{
    const QString generation = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (const QString& table :
         {QStringLiteral("estimation_refresh"), staged("report_estimationstate")}) {
        data::exec(main, QStringLiteral("DELETE FROM ") + table);
        data::exec(main, QStringLiteral("INSERT INTO %1 (generation) VALUES (?)").arg(table),
                   {generation});
    }
}

// Whether the staging is current and no project was noted since, in one statement:
// the refresh that finds nothing to do is the one run most often.
bool nothingToDo(const QSqlDatabase& main)
{
    QSqlQuery q = data::exec(
        main, QStringLiteral("SELECT (SELECT count(*) FROM estimation_changed), (SELECT "
                             "generation FROM estimation_refresh), (SELECT generation FROM %1)")
                  .arg(staged("report_estimationstate")));
    if (!q.next())
        return false;
    const QString own = q.value(1).toString();
    return q.value(0).toLongLong() == 0 && !own.isEmpty() && own == q.value(2).toString();
}

// More noted projects than this share of all is quicker done whole.
bool quickerWhole(const QSqlDatabase& main, qsizetype noted)
{
    if (noted < 64)
        return false;
    return noted * 4 >
           data::scalar(main, QStringLiteral("SELECT count(*) FROM project")).toLongLong();
}

template <class Run> bool onScreen(base::AppContext& context, Run run)
{
    data::Timeconnectionclass main(context);
    data::AccessClass report(context);
    report.Conopen();
    main.Conopen();
    if (!main.isOpen() || !report.isOpen())
        return false;
    return kit::guarded(context.messages(), [&] { run(main.cn(), report.acn()); });
}

} // namespace

RefreshOutcome refreshEstimationData(const QSqlDatabase& main, const QSqlDatabase& report)
{
    const data::AttachedReport attached(main, report);
    if (nothingToDo(main))
        return {};
    data::Transaction transaction(main);
    RefreshOutcome outcome;
    const QStringList noted =
        data::column(main, QStringLiteral("SELECT prjid FROM estimation_changed ORDER BY ") +
                               data::storedOrder());
    if (!stagedFromThis(main) || quickerWhole(main, noted.size())) {
        outcome.whole = true;
        outcome.recomputed = stageWhole(main);
    } else {
        if (noted.isEmpty())
            return outcome; // nothing to write
        History history(main);
        for (const QString& id : noted) {
            stageOne(main, id, history);
            forget(main, id);
        }
        outcome.recomputed = int(noted.size());
    }
    newGeneration(main);
    transaction.commit();
    return outcome;
}

void refreshProject(const QSqlDatabase& main, const QSqlDatabase& report, const QString& projectId)
{
    const data::AttachedReport attached(main, report);
    data::Transaction transaction(main);
    const bool current = stagedFromThis(main);
    History history(main);
    stageOne(main, projectId, history);
    // A staging made from another database stays marked as such: the next whole
    // refresh rebuilds it.
    if (current) {
        forget(main, projectId);
        newGeneration(main);
    }
    transaction.commit();
}

bool refreshEstimationData(base::AppContext& context)
{
    return onScreen(context, [](const QSqlDatabase& main, const QSqlDatabase& report) {
        refreshEstimationData(main, report);
    });
}

bool refreshProject(base::AppContext& context, const QString& projectId)
{
    return onScreen(context, [&](const QSqlDatabase& main, const QSqlDatabase& report) {
        refreshProject(main, report, projectId);
    });
}

} // namespace estimation
