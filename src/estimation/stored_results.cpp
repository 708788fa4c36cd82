/*
 * Reads a technique's result table into a hash keyed by project and turns a project's row into
 * Figures through a Convert that the technique supplies. tableReader binds a ResultTable and a
 * Convert into a ResultReader. Each call of that reader runs one SELECT, over every project or
 * only the one given, and wraps the rows in a KeyedResults. That KeyedResults then answers
 * figures() from this snapshot with no further query.
 */
#include "estimation/stored_results.h"

#include "base/numbers.h"
#include "data/query.h"
#include "data/row.h"

namespace estimation {

double round2(double value)
{
    return base::roundHalfEven(value, 2);
}

double stagedDays(const Effort& effort)
{
    return round2(effort.personDays());
}

QString projectKey(const QString& idOrName)
{
    return idOrName.toLower();
}

Convert sizeAndEffortWithUnit(EffortUnit fallback)
{
    return [fallback](const std::optional<ResultRow>& row, const ProjectFacts& p) {
        Figures f;
        if (!row)
            return f;
        if (!row->size.isNull())
            f.size = row->size.toDouble();
        if (!row->effort.isNull()) {
            const EffortUnit unit =
                effortUnitFromStored(row->extra.toString()).value_or(p.unit.value_or(fallback));
            // The stored effort is turned into person-days before rounding, so the figures carry
            // person-days whatever unit the row was kept in.
            f.effort = stagedDays(Effort::in(row->effort.toDouble(), unit));
        }
        return f;
    };
}

namespace {

class KeyedResults : public StoredResults
{
public:
    KeyedResults(QHash<QString, ResultRow> rows, KeyedBy keyedBy, Convert convert)
        : m_rows(std::move(rows)), m_keyedBy(keyedBy), m_convert(std::move(convert))
    {
    }

    Figures figures(const ProjectFacts& p) const override
    {
        // The looked-up key goes through projectKey like the stored keys, so a lookup ignores
        // letter case.
        const QString key = projectKey(m_keyedBy == KeyedBy::ProjectId ? p.id : p.name);
        const auto it = m_rows.constFind(key);
        // A project with no row still reaches the Convert, with nullopt, so the technique decides
        // what an absent result shows.
        return m_convert(it == m_rows.constEnd() ? std::nullopt : std::optional(*it), p);
    }

private:
    QHash<QString, ResultRow> m_rows;
    KeyedBy m_keyedBy;
    Convert m_convert;
};

QString columnOrNull(const QString& column, bool summed)
{
    if (column.isEmpty())
        return QStringLiteral("NULL");
    return summed ? QStringLiteral("sum(%1)").arg(column) : column;
}

QHash<QString, ResultRow> readRows(const QSqlDatabase& db, const ResultTable& t,
                                   const ProjectFacts* only)
{
    const bool summed = t.rows == RowsPerProject::Sum;
    // Sums are grouped in SQL, whose lower() folds the letters the key collation folds.
    QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
                      .arg(summed ? QStringLiteral("lower(%1)").arg(t.key) : t.key,
                           columnOrNull(t.size, summed), columnOrNull(t.effort, summed),
                           columnOrNull(t.extra, false), t.table);
    QVariantList binds;
    // Given one project, only rows whose key equals its id or name, as the table's keyedBy says,
    // are read.
    if (only) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(t.key);
        binds << (t.keyedBy == KeyedBy::ProjectId ? only->id : only->name);
    }
    sql +=
        summed ? QStringLiteral(" GROUP BY 1") : QStringLiteral(" ORDER BY ") + data::storedOrder();
    QHash<QString, ResultRow> rows;
    QSqlQuery q = data::exec(db, sql, binds);
    while (q.next()) {
        const QString key = q.value(0).toString();
        // QHash::insert replaces an earlier entry, so under ORDER BY the last row of a project in
        // storage order wins, which is RowsPerProject::Last. Summed keys are already lower-cased
        // by SQL and arrive once each from GROUP BY.
        rows.insert(summed ? key : projectKey(key), {q.value(1), q.value(2), q.value(3)});
    }
    return rows;
}

} // namespace

void StoredResults::rebuildReportRows(const ProjectFacts&)
{
}

ResultReader tableReader(ResultTable source, Convert convert)
{
    // The reader owns the table description and converter, and every call queries afresh.
    return [source = std::move(source), convert = std::move(convert)](
               const QSqlDatabase& db, const ProjectFacts* only) -> std::unique_ptr<StoredResults> {
        return std::make_unique<KeyedResults>(readRows(db, source, only), source.keyedBy, convert);
    };
}

} // namespace estimation
