/*
 * Builds and runs the SQL for one register from its description: the table, key, project and field
 * columns all come from it, and every value is bound as a parameter. Reading and writing share one
 * column order, the key first and then the fields in description order. summary and registerLines
 * build their own column lists and read the results back by position, so their reading loops must
 * match how those lists are built.
 */
#include "tracking/register_store.h"

#include "data/query.h"
#include "data/row.h"

namespace tracking {
namespace {

// Completed, under progress and to be allocated of one stage, by its scheduled start
// and its actual end.
QString progressColumns(const RegisterStage& stage)
{
    // %1 is the scheduled start and %2 the actual end, so the three sums need not add up to the
    // entry count: a row with an actual end but no scheduled start counts as both completed and to
    // be allocated.
    return QStringLiteral("SUM(CASE WHEN %2 IS NOT NULL THEN 1 ELSE 0 END), "
                          "SUM(CASE WHEN %1 IS NOT NULL AND %2 IS NULL THEN 1 ELSE 0 END), "
                          "SUM(CASE WHEN %1 IS NULL THEN 1 ELSE 0 END)")
        .arg(stage.scheduledStart, stage.actualEnd);
}

QStringList fieldColumns(const RegisterDescription& description)
{
    QStringList out;
    for (const RegisterField& field : description.fields)
        out << field.column;
    return out;
}

} // namespace

QString RegisterStore::selectEntries() const
{
    // The key comes first so that read finds it at position 0 and field i at 1 + i; the trailing
    // space lets callers append a WHERE clause.
    return QStringLiteral("SELECT %1, %2 FROM %3 ")
        .arg(m_description.keyColumn, fieldColumns(m_description).join(QStringLiteral(", ")),
             m_description.table);
}

StoredEntry RegisterStore::read(const QSqlQuery& q) const
{
    StoredEntry e;
    e.id = q.value(0).toLongLong();
    for (int i = 0; i < m_description.fields.size(); ++i) {
        const QVariant value = q.value(1 + i);
        std::optional<QString> text;
        // A date field's text is parsed and written back as ISO text, so text that does not parse
        // gives none; other fields give none only for Null.
        if (m_description.fields[i].input == Input::Date) {
            const QDate date = dateOfIsoText(value.toString());
            if (date.isValid())
                text = isoDateText(date);
        } else if (!value.isNull()) {
            text = value.toString();
        }
        e.values << text;
    }
    return e;
}

QVariantList RegisterStore::values(const RegisterEntry& entry) const
{
    QVariantList out;
    for (int i = 0; i < m_description.fields.size(); ++i) {
        const QString text = entry.value(i);
        // Only an empty date becomes Null; an empty text field is stored as an empty string.
        const bool noDate = m_description.fields[i].input == Input::Date && text.isEmpty();
        out << (noDate ? QVariant() : QVariant(text));
    }
    return out;
}

QList<StoredEntry> RegisterStore::entries(const QString& projectId) const
{
    QSqlQuery q =
        data::exec(m_db,
                   selectEntries() + QStringLiteral("WHERE %1 = ? ORDER BY %2")
                                         .arg(m_description.projectColumn, m_description.keyColumn),
                   {projectId});
    QList<StoredEntry> out;
    while (q.next())
        out << read(q);
    return out;
}

std::optional<StoredEntry> RegisterStore::entry(qint64 id) const
{
    QSqlQuery q = data::exec(
        m_db, selectEntries() + QStringLiteral("WHERE %1 = ?").arg(m_description.keyColumn), {id});
    if (!q.next())
        return std::nullopt;
    return read(q);
}

qint64 RegisterStore::add(const QString& projectId, const RegisterEntry& entry)
{
    // The project column leads the column list and projectId leads the values, so a register of
    // three fields binds four placeholders.
    const QStringList columns =
        QStringList{m_description.projectColumn} + fieldColumns(m_description);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(m_description.table, columns.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", "))),
                             QVariantList{projectId} + values(entry));
    return q.lastInsertId().toLongLong();
}

bool RegisterStore::rewrite(qint64 id, const RegisterEntry& entry)
{
    QStringList assignments;
    for (const QString& column : fieldColumns(m_description))
        assignments << column + QStringLiteral(" = ?");
    // The field values bind the SET placeholders in order and the id, appended last, binds the
    // WHERE placeholder; the project column is not set, so it stays.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                 .arg(m_description.table, assignments.join(QStringLiteral(", ")),
                                      m_description.keyColumn),
                             values(entry) + QVariantList{id});
    return q.numRowsAffected() > 0;
}

QList<ProgressCounts> RegisterStore::summary(const QString& projectId) const
{
    // Column 0 holds the entry count and each stage adds three columns, so the second stage (i =
    // 1) reads 4, 5 and 6.
    QStringList counts{QStringLiteral("COUNT(*)")};
    for (const RegisterStage& stage : m_description.stages)
        counts << progressColumns(stage);
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(counts.join(QStringLiteral(", ")), m_description.table,
                                      m_description.projectColumn),
                             {projectId});
    // Sized before reading, so with no result row each stage keeps default-constructed counts.
    QList<ProgressCounts> out(m_description.stages.size());
    if (!q.next())
        return out;
    for (int i = 0; i < out.size(); ++i) {
        out[i].counted = q.value(0).toLongLong();
        out[i].completed = q.value(1 + 3 * i).toLongLong();
        out[i].underProgress = q.value(2 + 3 * i).toLongLong();
        out[i].toBeAllocated = q.value(3 + 3 * i).toLongLong();
    }
    return out;
}

QStringList RegisterStore::choices(const RegisterField& field) const
{
    return data::column(m_db,
                        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(field.choicesColumn, field.choicesTable, data::storedOrder()));
}

QList<RegisterLine> RegisterStore::registerLines(const QString& projectId,
                                                 const EmployeeNames& names) const
{
    // Each stage that names an allocatedTo column adds an employee and end pair after the printed
    // columns; the loop reads the pairs from position 4, so stage 2 reads 8 and 9.
    QStringList columns = m_description.printedColumns;
    for (const RegisterStage& stage : m_description.stages)
        if (!stage.allocatedTo.isEmpty())
            columns << stage.allocatedTo << stage.actualEnd;
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                 .arg(columns.join(QStringLiteral(", ")), m_description.table,
                                      m_description.projectColumn, m_description.keyColumn),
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
        out << m_description.printedLine(r, names);
    }
    return out;
}

} // namespace tracking
