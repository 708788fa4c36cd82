/*
 * Reads and rewrites a project's effort distribution in tcdrk_eff_dist, keyed by tocpm_projid.
 * Stored figures become plain number text for the list, and list text becomes numbers for storage.
 */
#include "estimation/effdist/effdist_store.h"

#include "base/numbers.h"
#include "data/query.h"
#include "data/row.h"

namespace effdist {

QList<PhaseRow> EffDistStore::distribution(const QString& projectId) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT tocpm_phase, tocpm_pd FROM tcdrk_eff_dist "
                                            "WHERE tocpm_projid = ? ORDER BY ") +
                                 data::storedOrder(),
                             {projectId});
    QList<PhaseRow> rows;
    while (q.next()) {
        const QVariant pd = q.value(1);
        // A Null figure becomes empty text rather than "0".
        rows.append(
            {q.value(0).toString(), pd.isNull() ? QString() : base::plainText(pd.toDouble())});
    }
    return rows;
}

void EffDistStore::replace(const QString& projectId, const QList<PhaseRow>& rows)
{
    // Every row of the project is deleted first. The new rows are then inserted with one prepared
    // statement, run once per row in list order.
    data::exec(m_db, QStringLiteral("DELETE FROM tcdrk_eff_dist WHERE tocpm_projid = ?"),
               {projectId});
    QSqlQuery insert = data::prepare(
        m_db, QStringLiteral("INSERT INTO tcdrk_eff_dist (tocpm_projid, tocpm_phase, tocpm_pd) "
                             "VALUES (?, ?, ?)"));
    for (const PhaseRow& row : rows)
        data::run(insert, {projectId, row.phase, base::val(row.pd)});
}

} // namespace effdist
