#include "tracking/defects_store.h"

#include "base/dates.h"
#include "data/query.h"

namespace tracking {
namespace {

const QString kColumns =
    QStringLiteral("focbm_id, focbm_module, focbm_componentname, focbm_com_type, foc_bm_bug_desc, "
                   "focbm_com_phase, focbm_com_task, focbm_reportedby, focbm_reportingdate");

StoredDefect readDefect(const QSqlQuery& q)
{
    StoredDefect d;
    d.id = q.value(0).toLongLong();
    d.entry.module = q.value(1).toString();
    d.entry.component = q.value(2).toString();
    d.entry.type = q.value(3).toString();
    d.entry.description = q.value(4).toString();
    d.hasDescription = !q.value(4).isNull();
    d.entry.phase = q.value(5).toString();
    d.entry.task = q.value(6).toString();
    d.entry.reportedBy = q.value(7).toString();
    d.entry.reportedOn = base::fromIsoDate(q.value(8).toString());
    return d;
}

QVariantList values(const DefectEntry& e)
{
    return {
        e.module,     e.component,
        e.phase,      e.task,
        e.type,       e.description,
        e.reportedBy, e.reportedOn.isValid() ? QVariant(base::isoDate(e.reportedOn)) : QVariant()};
}

// Completed, under progress and to be allocated of one activity, by its scheduled
// start and its actual end.
QString progressColumns(const char* start, const char* end)
{
    return QStringLiteral("SUM(CASE WHEN %2 IS NOT NULL THEN 1 ELSE 0 END), "
                          "SUM(CASE WHEN %1 IS NOT NULL AND %2 IS NULL THEN 1 ELSE 0 END), "
                          "SUM(CASE WHEN %1 IS NULL THEN 1 ELSE 0 END)")
        .arg(QLatin1String(start), QLatin1String(end));
}

} // namespace

QList<StoredDefect> DefectStore::defects(const QString& projectId) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT %1 FROM tocbm_bug WHERE focbm_projectid = ? "
                                            "ORDER BY focbm_id")
                                 .arg(kColumns),
                             {projectId});
    QList<StoredDefect> out;
    while (q.next())
        out << readDefect(q);
    return out;
}

std::optional<StoredDefect> DefectStore::defect(qint64 id) const
{
    QSqlQuery q = data::exec(
        m_db, QStringLiteral("SELECT %1 FROM tocbm_bug WHERE focbm_id = ?").arg(kColumns), {id});
    if (!q.next())
        return std::nullopt;
    return readDefect(q);
}

qint64 DefectStore::add(const QString& projectId, const DefectEntry& entry)
{
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("INSERT INTO tocbm_bug (focbm_projectid, focbm_module, focbm_componentname, "
                       "focbm_com_phase, focbm_com_task, focbm_com_type, foc_bm_bug_desc, "
                       "focbm_reportedby, focbm_reportingdate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{projectId} + values(entry));
    return q.lastInsertId().toLongLong();
}

bool DefectStore::rewrite(qint64 id, const DefectEntry& entry)
{
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("UPDATE tocbm_bug SET focbm_module = ?, focbm_componentname = ?, "
                       "focbm_com_phase = ?, focbm_com_task = ?, focbm_com_type = ?, "
                       "foc_bm_bug_desc = ?, focbm_reportedby = ?, focbm_reportingdate = ? "
                       "WHERE focbm_id = ?"),
        values(entry) + QVariantList{id});
    return q.numRowsAffected() > 0;
}

std::array<ProgressCounts, 4> DefectStore::summary(const QString& projectId) const
{
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT COUNT(*), %1, %2, %3, %4 FROM tocbm_bug WHERE focbm_projectid = ?")
            .arg(progressColumns("focbm_analyzed_sch_startdate", "focbm_analyzed_act_enddate"),
                 progressColumns("focbm_fixed_sch_startdate", "focbm_fixed_act_enddate"),
                 progressColumns("focbm_review_sch_startdate", "focbm_review_act_enddate"),
                 progressColumns("focbm_unittesting_sch_startdate",
                                 "focbm_unittesting_act_enddate")),
        {projectId});
    std::array<ProgressCounts, 4> out{};
    if (!q.next())
        return out;
    for (int i = 0; i < 4; ++i) {
        out[i].counted = q.value(0).toLongLong();
        out[i].completed = q.value(1 + 3 * i).toLongLong();
        out[i].underProgress = q.value(2 + 3 * i).toLongLong();
        out[i].toBeAllocated = q.value(3 + 3 * i).toLongLong();
    }
    return out;
}

QList<RegisterLine> DefectStore::registerLines(const QString& projectId,
                                               const EmployeeNames& names) const
{
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT focbm_module, focbm_componentname, focbm_reportedby, "
                       "focbm_reportingdate, focbm_analyzed_empid, focbm_analyzed_act_enddate, "
                       "focbm_fixed_empid, focbm_fixed_act_enddate, focbm_unittesting_empid, "
                       "focbm_unittesting_act_enddate "
                       "FROM tocbm_bug WHERE focbm_projectid = ? ORDER BY focbm_id"),
        {projectId});
    QList<RegisterLine> out;
    while (q.next()) {
        ResolutionRecord r;
        r.module = q.value(0);
        r.item = q.value(1);
        r.reportedBy = q.value(2);
        r.reportedOn = q.value(3);
        for (int stage = 0; stage < 3; ++stage) {
            r.allocated[stage] = q.value(4 + 2 * stage);
            r.ended[stage] = q.value(5 + 2 * stage);
        }
        out << defectLine(r, names);
    }
    return out;
}

} // namespace tracking
