#include "estimation/common/project_results.h"

#include "data/query.h"
#include "data/row.h"

#include <QSqlQuery>

namespace estimation {

std::optional<ProjectHeader> readProjectHeader(const QSqlDatabase& db, const QString& projectId)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name, "
                                            "foc_sz_productivity, foc_sz_prod_type, "
                                            "foc_sz_perdays_fp, foc_sz_equi_fp FROM project "
                                            "WHERE foc_sz_project_id = ?"),
                             {projectId});
    if (!q.next())
        return std::nullopt;
    return ProjectHeader{q.value(0).toString(),
                         q.value(1).toString(),
                         q.value(2),
                         q.value(3).toString(),
                         q.value(4),
                         q.value(5)};
}

bool writeProjectResults(const QSqlDatabase& db, const QString& projectId, const ProjectResults& r)
{
    auto row = data::Row::find(db, QStringLiteral("project"),
                               {{QStringLiteral("foc_sz_project_id"), projectId}});
    if (!row)
        return false;
    if (r.size)
        row->set(QStringLiteral("foc_sz_est_size"), *r.size);
    if (r.productivity)
        row->set(QStringLiteral("foc_sz_productivity"), *r.productivity);
    if (r.perDaysPerFp)
        row->set(QStringLiteral("foc_sz_perdays_fp"), *r.perDaysPerFp);
    row->set(QStringLiteral("foc_sz_estime"), r.effort)
        .set(QStringLiteral("foc_sz_equi_fp"), r.equivalentFp)
        .set(QStringLiteral("foc_sz_prod_type"), storedUnit(r.unit));
    row->store();
    return true;
}

} // namespace estimation
