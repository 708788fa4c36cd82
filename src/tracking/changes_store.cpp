#include "tracking/changes_store.h"

#include "base/dates.h"
#include "data/query.h"

namespace tracking {
namespace {

const QString kColumns =
    QStringLiteral("foccm_id, focm_chm_id, foccm_module, focm_chm_desc, foccm_reportedby, "
                   "foccm_reportingdate, foccm_chmcategory");

StoredChange readChange(const QSqlQuery& q)
{
    StoredChange c;
    c.id = q.value(0).toLongLong();
    c.entry.requestId = q.value(1).toString();
    c.entry.module = q.value(2).toString();
    c.entry.description = q.value(3).toString();
    c.hasDescription = !q.value(3).isNull();
    c.entry.requestedBy = q.value(4).toString();
    c.entry.requestedOn = base::fromIsoDate(q.value(5).toString());
    c.entry.category = q.value(6).toString();
    return c;
}

QVariantList values(const ChangeEntry& e)
{
    return {e.module,
            e.requestId,
            e.category,
            e.description,
            e.requestedBy,
            e.requestedOn.isValid() ? QVariant(base::isoDate(e.requestedOn)) : QVariant()};
}

QString progressColumns(const char* start, const char* end)
{
    return QStringLiteral("SUM(CASE WHEN %2 IS NOT NULL THEN 1 ELSE 0 END), "
                          "SUM(CASE WHEN %1 IS NOT NULL AND %2 IS NULL THEN 1 ELSE 0 END), "
                          "SUM(CASE WHEN %1 IS NULL THEN 1 ELSE 0 END)")
        .arg(QLatin1String(start), QLatin1String(end));
}

} // namespace

QList<StoredChange> ChangeStore::changes(const QString& projectId) const
{
    QSqlQuery q =
        data::exec(m_db,
                   QStringLiteral("SELECT %1 FROM toccm_chgmgr WHERE foccm_project_id = ? "
                                  "ORDER BY foccm_id")
                       .arg(kColumns),
                   {projectId});
    QList<StoredChange> out;
    while (q.next())
        out << readChange(q);
    return out;
}

std::optional<StoredChange> ChangeStore::change(qint64 id) const
{
    QSqlQuery q = data::exec(
        m_db, QStringLiteral("SELECT %1 FROM toccm_chgmgr WHERE foccm_id = ?").arg(kColumns), {id});
    if (!q.next())
        return std::nullopt;
    return readChange(q);
}

qint64 ChangeStore::add(const QString& projectId, const ChangeEntry& entry)
{
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("INSERT INTO toccm_chgmgr (foccm_project_id, foccm_module, focm_chm_id, "
                       "foccm_chmcategory, focm_chm_desc, foccm_reportedby, foccm_reportingdate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{projectId} + values(entry));
    return q.lastInsertId().toLongLong();
}

bool ChangeStore::rewrite(qint64 id, const ChangeEntry& entry)
{
    QSqlQuery q =
        data::exec(m_db,
                   QStringLiteral("UPDATE toccm_chgmgr SET foccm_module = ?, focm_chm_id = ?, "
                                  "foccm_chmcategory = ?, focm_chm_desc = ?, foccm_reportedby = ?, "
                                  "foccm_reportingdate = ? WHERE foccm_id = ?"),
                   values(entry) + QVariantList{id});
    return q.numRowsAffected() > 0;
}

std::array<ProgressCounts, 3> ChangeStore::summary(const QString& projectId) const
{
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT COUNT(*), %1, %2, %3 FROM toccm_chgmgr WHERE foccm_project_id = ?")
            .arg(progressColumns("foccm_analyzed_est_stdate", "foccm_analyzed_act_enddate"),
                 progressColumns("foccm_fixed_estt_stdate", "foccm_fixed_act_enddate"),
                 progressColumns("foccm_Test_est_stdt", "foccm_Test_act_enddt")),
        {projectId});
    std::array<ProgressCounts, 3> out{};
    if (!q.next())
        return out;
    for (int i = 0; i < 3; ++i) {
        out[i].counted = q.value(0).toLongLong();
        out[i].completed = q.value(1 + 3 * i).toLongLong();
        out[i].underProgress = q.value(2 + 3 * i).toLongLong();
        out[i].toBeAllocated = q.value(3 + 3 * i).toLongLong();
    }
    return out;
}

QStringList ChangeStore::categories() const
{
    return data::column(
        m_db, QStringLiteral("SELECT foccm_chm_category FROM toccm_chmcategory ORDER BY rowid"));
}

QList<RegisterLine> ChangeStore::registerLines(const QString& projectId,
                                               const EmployeeNames& names) const
{
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT foccm_module, focm_chm_desc, foccm_reportedby, "
                       "foccm_reportingdate, foccm_analyzedby, foccm_analyzed_act_enddate, "
                       "foccm_fixedby, foccm_fixed_act_enddate, foccm_chmtestedby, "
                       "foccm_Test_act_enddt "
                       "FROM toccm_chgmgr WHERE foccm_project_id = ? ORDER BY foccm_id"),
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
        out << changeLine(r, names);
    }
    return out;
}

} // namespace tracking
