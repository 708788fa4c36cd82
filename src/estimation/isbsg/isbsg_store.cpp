/*
 * Reads and writes through the database handle kept in each IsbsgStore: the function point
 * projects from the project table, a project's adjusted count from the report_fp table, and the
 * one benchmark record per project, keyed by project id. The eight effort columns follow the order
 * of kEquations, so index i of Record::efforts is written to and read from the column of equation
 * i.
 */
#include "estimation/isbsg/isbsg_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/fpa/fpa_technique.h"

#include <QSqlQuery>

namespace isbsg {
namespace {

const QString kTable = QStringLiteral("tocsz_isbsg");

// The record's effort columns, in the order of kEquations.
const std::array<QString, kEquationCount> kEffortColumns{
    QStringLiteral("foc_sz_gen"), QStringLiteral("foc_sz_mf"),  QStringLiteral("foc_sz_mr"),
    QStringLiteral("foc_sz_dt"),  QStringLiteral("foc_sz_tgl"), QStringLiteral("foc_sz_fgl"),
    QStringLiteral("foc_sz_en"),  QStringLiteral("foc_sz_nd")};

data::Row::Key recordKey(const QString& projectId)
{
    return {{QStringLiteral("foc_sz_project_id"), projectId}};
}

} // namespace

QList<ProjectEntry> IsbsgStore::functionPointProjects() const
{
    // Only projects whose estimation technique equals the function point technique's name are
    // returned; the ordering clause comes from data::storedOrder.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name "
                                            "FROM project WHERE foc_et_est_tech = ? "
                                            "ORDER BY ") +
                                 data::storedOrder(),
                             {fpa::technique().name});
    QList<ProjectEntry> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

AdjustedCount IsbsgStore::adjustedCount(const QString& projectId) const
{
    const auto row = data::Row::find(m_db, QStringLiteral("report_fp"),
                                     {{QStringLiteral("projectid"), projectId}});
    // With no count row, counted stays false and the value empty, which initialSize turns into a
    // starting size of 1.
    if (!row)
        return {};
    const QVariant value = row->value(QStringLiteral("t_adjfp"));
    // A row whose adjusted count is Null is still counted, so the screen shows an empty size box
    // rather than 1.
    return {true, value.isNull() ? std::nullopt : std::optional(value.toDouble())};
}

std::optional<Record> IsbsgStore::record(const QString& projectId) const
{
    const auto row = data::Row::find(m_db, kTable, recordKey(projectId));
    if (!row)
        return std::nullopt;
    Record r;
    r.size = row->value(QStringLiteral("foc_sz_fp")).toDouble();
    r.team = row->value(QStringLiteral("foc_sz_team")).toDouble();
    for (size_t i = 0; i < kEffortColumns.size(); ++i)
        r.efforts[i] = row->value(kEffortColumns[i]).toString();
    return r;
}

void IsbsgStore::saveRecord(const QString& projectId, const QString& projectName,
                            const Record& record)
{
    data::Row row = data::Row::findOrAdd(m_db, kTable, recordKey(projectId));
    // The name is written only on insert, so later prints keep the name the record was first
    // stored with.
    if (row.isNew())
        row.set(QStringLiteral("foc_sz_project_name"), projectName);
    row.set(QStringLiteral("foc_sz_fp"), record.size)
        .set(QStringLiteral("foc_sz_team"), record.team);
    for (size_t i = 0; i < kEffortColumns.size(); ++i)
        row.set(kEffortColumns[i], record.efforts[i]);
    // Nothing reaches the table before store(); the sets above only fill the row.
    row.store();
}

} // namespace isbsg
