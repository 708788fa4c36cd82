/*
 * Stores and reads a project's LOC sizing rows in tocsz_loc and the LOC figures kept with the
 * project, all through the database handle given at construction. A component is keyed by project,
 * module name and component name. Saving finds or adds the row with that key and stores the three
 * line counts together with the expected lines derived from them. Deleting removes the first row
 * with that key. Both figure writers pass their values to the shared project results writer; only
 * the component variant includes an effort.
 */
#include "estimation/loc/loc_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/common/project_results.h"

#include <QSqlQuery>

namespace loc {
namespace {

// Every query here except projectExists goes through this name; the components query spells the
// table out in its SQL text, so both places must agree.
const QString kTable = QStringLiteral("tocsz_loc");

} // namespace

bool LocStore::projectExists(const QString& projectId) const
{
    // Counts the matching project rows instead of fetching one, so a project stored more than once
    // still reads as existing.
    return data::scalar(m_db,
                        QStringLiteral("SELECT count(*) FROM project WHERE "
                                       "foc_sz_project_id = ?"),
                        {projectId})
               .toInt() > 0;
}

QStringList LocStore::modules(const QString& projectId) const
{
    return data::distinctValues(m_db, kTable, QStringLiteral("foc_sz_mod_name"),
                                QStringLiteral("projid = ?"), {projectId});
}

QStringList LocStore::componentNames(const QString& projectId, const QString& module) const
{
    return data::distinctValues(m_db, kTable, QStringLiteral("foc_sz_cmp_name"),
                                QStringLiteral("projid = ? AND foc_sz_mod_name = ?"),
                                {projectId, module});
}

QList<Component> LocStore::components(const QString& projectId) const
{
    // The ORDER BY text ends with a comma so that data::storedOrder() supplies the last sort key,
    // which keeps components of the same module and type in stored order.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_mod_name, foc_sz_cmp_name, "
                                            "foc_sz_cmp_type, foc_min_loc, foc_sz_lk_loc, "
                                            "foc_sz_max_loc FROM tocsz_loc WHERE projid = ? "
                                            "ORDER BY foc_sz_mod_name, foc_sz_cmp_type, ") +
                                 data::storedOrder(),
                             {projectId});
    QList<Component> out;
    while (q.next())
        out << Component{q.value(0).toString(),
                         q.value(1).toString(),
                         q.value(2).toString(),
                         {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()}};
    return out;
}

void LocStore::saveComponent(const QString& projectId, const Component& c)
{
    // Project, module and name together identify the row, so saving a component under a changed
    // module or name adds a new row instead of renaming the old one.
    data::Row row = data::Row::findOrAdd(m_db, kTable,
                                         {{QStringLiteral("projid"), projectId},
                                          {QStringLiteral("foc_sz_mod_name"), c.module},
                                          {QStringLiteral("foc_sz_cmp_name"), c.name}});
    row.set(QStringLiteral("foc_sz_cmp_type"), c.type)
        .set(QStringLiteral("foc_min_loc"), c.counts.minimum)
        .set(QStringLiteral("foc_sz_lk_loc"), c.counts.likely)
        .set(QStringLiteral("foc_sz_max_loc"), c.counts.maximum)
        .set(QStringLiteral("foc_sz_exp_loc"), expectedLoc(c.counts));
    row.store();
}

bool LocStore::deleteComponent(const QString& projectId, const QString& module, const QString& name)
{
    // Only the first matching row is removed, so if a module and name pair occurs twice, one call
    // deletes one of them.
    return data::deleteFirst(m_db, kTable,
                             {{QStringLiteral("projid"), projectId},
                              {QStringLiteral("foc_sz_mod_name"), module},
                              {QStringLiteral("foc_sz_cmp_name"), name}});
}

bool LocStore::writeComponentFigures(const QString& projectId, double effort, double locPerDay,
                                     double pdPerFp, double equivalentFp)
{
    // The effort is wrapped as days, so what is stored is in person days; perDaysPerFp carries the
    // person days per function point.
    return estimation::writeProjectResults(m_db, projectId,
                                           {.effort = estimation::Effort::days(effort),
                                            .productivity = locPerDay,
                                            .perDaysPerFp = pdPerFp,
                                            .equivalentFp = equivalentFp});
}

// The equivalentFp optional is passed through unchanged, so an empty one reaches the results
// writer as absent, not as 0.
bool LocStore::writeProjectFigures(const QString& projectId, double locPerDay, double pdPerFp,
                                   std::optional<double> equivalentFp)
{
    // The effort (and with it its unit, always person days here) is written only by a
    // component save.
    return estimation::writeProjectResults(
        m_db, projectId,
        {.productivity = locPerDay, .perDaysPerFp = pdPerFp, .equivalentFp = equivalentFp});
}

} // namespace loc
