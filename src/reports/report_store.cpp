/*
 * Reads the report chooser's project list, a project's technique and the company name from the
 * main database. Each call builds its own query or reg::ProjectStore on m_db, so no state outlives
 * a call.
 */
#include "reports/report_store.h"

#include "data/query.h"
#include "data/row.h"
#include "register/project_store.h"

#include <QSqlQuery>

namespace reports {

QList<ProjectChoice> ReportStore::projects() const
{
    // Column 0 is the id and column 1 the name; rows come in data::storedOrder() order.
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name "
                                                  "FROM project ORDER BY ") +
                                       data::storedOrder());
    QList<ProjectChoice> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::optional<QString> ReportStore::technique(const QString& projectId) const
{
    const auto project = reg::ProjectStore(m_db).byId(projectId);
    // A found project's technique is returned even when empty.
    return project ? std::optional<QString>(project->tech) : std::nullopt;
}

QString ReportStore::companyName() const
{
    const auto company = reg::ProjectStore(m_db).company();
    return company ? company->name : QString();
}

} // namespace reports
