#pragma once

#include "tracking/orgmetrics/org_metrics.h"

#include <QSqlDatabase>

// The SQL of the organisational metrics: each figure's rows read with one grouped
// statement over the whole organisation, never a statement per row. Every method
// throws data::DbError when a statement fails.
namespace orgmetrics {

class OrgMetricsStore
{
public:
    explicit OrgMetricsStore(const QSqlDatabase& main) : m_db(main) {}

    // The size attributes in stored order (those without a name match nothing).
    QStringList attributes() const;
    // Every work breakdown element with an actual attribute, in stored order, with
    // the hours recorded on its module and component name in every project.
    QList<Component> components() const;

    QList<BugType> bugTypes() const;
    // The distinct origins of the defect categories.
    QStringList origins() const;
    QList<CategoryCount> defectsByCategory() const;

    // Project names and recorded hours, keyed by nocaseKey of the project id.
    QHash<QString, QString> projectNames() const;
    QHash<QString, double> hoursByProject() const;

    // The distinct phases of the task master; the hours recorded under each phase
    // (keyed by nocaseKey); the distributed effort of every project in stored order.
    QStringList phases() const;
    QHash<QString, double> hoursByPhase() const;
    QList<Distribution> distribution() const;

    qint64 changeCount() const;
    QStringList changeCategories() const;
    QHash<QString, qint64> changesByCategory() const;

    // Every project's name with its planned and actual end, in stored order.
    QList<ScheduleRow> schedule() const;

private:
    QSqlDatabase m_db;
};

// The estimation data of the report database (rebuilt by the estimation-data refresh).
class EstimationDataStore
{
public:
    explicit EstimationDataStore(const QSqlDatabase& reports) : m_db(reports) {}

    // The equivalent function points of every project, in stored order.
    QList<std::optional<double>> equivalentFp() const;
    QList<Estimate> estimates() const;

private:
    QSqlDatabase m_db;
};

} // namespace orgmetrics
