/*
 * Reads and writes costing data through bound statements: the costing columns of a project row, a
 * report row keyed by project id, and the cost item table. Line columns are named by a stem plus a
 * 1-based line number, so entry i of each lines array maps to columns such as foc_sz_qt1 up to the
 * kLineCount-th. An empty figure is std::nullopt in memory and a typed Null in the database, and
 * stored() and bound() convert between the two. Project lookups use the first matching row, and
 * item lookups and removals act on the first row with that description.
 */
#include "estimation/cost/cost_store.h"

#include "data/query.h"
#include "data/row.h"

namespace cost {
namespace {

QString numbered(const char* stem, int line)
{
    // Builds a column name from a stem and a line number: numbered("foc_sz_qt", 3) gives
    // "foc_sz_qt3".
    return QString::fromLatin1(stem) + QString::number(line);
}

Stored stored(const QVariant& value)
{
    // A Null column becomes an empty figure. Any other value is read as a double, and QVariant
    // gives 0 for text that is not a number.
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QVariant bound(Stored value)
{
    // An empty figure is bound as a Null typed as Double rather than as an invalid QVariant, so
    // the column receives a Null of a numeric type.
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

// The first project row of the identifier, or nothing.
std::optional<data::Row> projectRow(const QSqlDatabase& db, const QString& projectId)
{
    return data::Row::find(db, QStringLiteral("project"),
                           {{QStringLiteral("foc_sz_project_id"), projectId}});
}

} // namespace

QStringList CostStore::projectNames() const
{
    // The column compares without regard to case, so DISTINCT and ORDER BY do too.
    return data::column(m_db, QStringLiteral("SELECT DISTINCT foc_sz_project_name FROM project "
                                             "WHERE trim(foc_sz_project_name) <> '' "
                                             "ORDER BY foc_sz_project_name"));
}

std::optional<QString> CostStore::projectId(const QString& name) const
{
    // Projects that share a name are ordered by data::storedOrder(), and LIMIT 1 keeps only the
    // first of them.
    const QVariant id = data::scalar(m_db,
                                     QStringLiteral("SELECT foc_sz_project_id FROM project WHERE "
                                                    "foc_sz_project_name = ? ORDER BY ") +
                                         data::storedOrder() + QStringLiteral(" LIMIT 1"),
                                     {name});
    // An invalid result means that no project has that name.
    if (!id.isValid())
        return std::nullopt;
    return id.toString();
}

std::optional<StoredCosting> CostStore::costing(const QString& projectId) const
{
    const std::optional<data::Row> row = projectRow(m_db, projectId);
    if (!row)
        return std::nullopt;
    StoredCosting costing;
    costing.costPerPd = stored(row->value(QStringLiteral("foc_sz_pd_cost")));
    for (int i = 0; i < kLineCount; ++i) {
        // Columns are numbered from 1, so index 0 reads foc_sz_cost1, foc_sz_qt1 and foc_sz_utrt1.
        const QVariant description = row->value(numbered("foc_sz_cost", i + 1));
        StoredLine& line = costing.lines[i];
        // A Null description leaves line.description unset, which keeps it apart from a stored
        // empty text.
        if (!description.isNull())
            line.description = description.toString();
        line.quantity = stored(row->value(numbered("foc_sz_qt", i + 1)));
        line.unitCost = stored(row->value(numbered("foc_sz_utrt", i + 1)));
    }
    return costing;
}

bool CostStore::saveCosting(const QString& projectId, const SavedCosting& costing)
{
    std::optional<data::Row> row = projectRow(m_db, projectId);
    if (!row)
        return false;
    // Every costing column is set before the single store() call at the end.
    row->set(QStringLiteral("foc_sz_pd_cost"), costing.costPerPd);
    for (int i = 0; i < kLineCount; ++i) {
        const SavedLine& line = costing.lines[i];
        row->set(numbered("foc_sz_cost", i + 1), line.description);
        row->set(numbered("foc_sz_qt", i + 1), line.quantity);
        row->set(numbered("foc_sz_utrt", i + 1), line.unitCost);
    }
    row->store();
    return true;
}

void CostStore::writeReportRow(const QString& projectId, const ReportRow& report)
{
    // When the project already has a report row it is reused, so repeated writes overwrite that
    // row.
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("report_costing"),
                                         {{QStringLiteral("foc_sz_project_id"), projectId}});
    for (int i = 0; i < kLineCount; ++i) {
        const StoredLine& line = report.lines[i];
        // An unset description is written as a Null typed as string, in the same way that bound()
        // writes empty figures.
        row.set(numbered("foc_sz_cost", i + 1), line.description
                                                    ? QVariant(*line.description)
                                                    : QVariant(QMetaType(QMetaType::QString)));
        row.set(numbered("foc_sz_utrt", i + 1), bound(line.unitCost));
        row.set(numbered("foc_sz_qt", i + 1), bound(line.quantity));
        // The amount of line i comes from the report's separate amounts array, which runs in step
        // with its lines.
        row.set(numbered("foc_sz_amt", i + 1), bound(report.amounts[i]));
    }
    row.set(QStringLiteral("foc_sz_pd_cost"), bound(report.costPerPd));
    row.set(QStringLiteral("foc_sz_estime"), bound(report.effort));
    row.set(QStringLiteral("foc_sz_eff_cost"), bound(report.effortCost));
    row.set(QStringLiteral("foc_sz_tot_cost"), bound(report.totalCost));
    row.store();
}

QList<CostItem> CostStore::items() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt "
                                                  "FROM tocsz_cost_items ORDER BY ") +
                                       data::storedOrder());
    QList<CostItem> out;
    // Column 0 is the description and column 1 is the unit cost, which may be empty.
    while (q.next())
        out.append({q.value(0).toString(), stored(q.value(1))});
    return out;
}

QStringList CostStore::itemDescriptions() const
{
    return data::column(m_db, QStringLiteral("SELECT foc_sz_cst_itm_desc FROM tocsz_cost_items "
                                             "ORDER BY ") +
                                  data::storedOrder());
}

std::optional<Stored> CostStore::unitCost(const QString& description) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_cst_itm_utrt FROM tocsz_cost_items "
                                            "WHERE foc_sz_cst_itm_desc = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" LIMIT 1"),
                             {description});
    // With no matching row the result is nullopt. A row with a Null cost gives a present optional
    // that holds an empty figure.
    if (!q.next())
        return std::nullopt;
    return stored(q.value(0));
}

void CostStore::saveItem(const QString& description, double unitCost)
{
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("tocsz_cost_items"),
                                         {{QStringLiteral("foc_sz_cst_itm_desc"), description}});
    // Only a new item gets an id: one more than the largest id in the table, or 1 when the table
    // is empty. An existing item keeps its id.
    if (row.isNew())
        row.set(QStringLiteral("foc_sz_cst_itm_id"),
                data::scalar(m_db, QStringLiteral("SELECT coalesce(max(foc_sz_cst_itm_id), 0) + 1 "
                                                  "FROM tocsz_cost_items")));
    row.set(QStringLiteral("foc_sz_cst_itm_utrt"), unitCost);
    row.store();
}

bool CostStore::removeItem(const QString& description)
{
    // Only the first row with that description is removed, and the result of deleteFirst is
    // returned unchanged.
    return data::deleteFirst(m_db, QStringLiteral("tocsz_cost_items"),
                             {{QStringLiteral("foc_sz_cst_itm_desc"), description}});
}

} // namespace cost
