#include "register/copy_store.h"

#include "base/text_order.h"
#include "data/query.h"
#include "data/row.h"
#include "estimation/common/project_results.h"
#include "estimation/technique.h"

#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <vector>

namespace reg {
namespace {

// The costing columns of a project that a copy takes over, beside its results (which
// have their own writer); the header (identifier, name, type, dates, people,
// technique) stays the target's own.
const QStringList& costingColumns()
{
    static const QStringList columns = [] {
        QStringList out{QStringLiteral("foc_sz_pd_cost")};
        for (const char* stem : {"foc_sz_cost", "foc_sz_utrt", "foc_sz_qt"})
            for (int i = 1; i <= 10; ++i)
                out << QString::fromLatin1(stem) + QString::number(i);
        return out;
    }();
    return columns;
}

struct ProjectKeys
{
    QString id;
    QString name;
};

std::optional<ProjectKeys> projectKeys(const QSqlDatabase& db, const QString& id)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name FROM "
                                            "project WHERE foc_sz_project_id = ? ORDER BY ") +
                                 data::storedOrder(),
                             {id});
    if (!q.next())
        return std::nullopt;
    return ProjectKeys{q.value(0).toString(), q.value(1).toString()};
}

bool contains(const QStringList& list, const QString& name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

// The rows of a source project, read whole before anything is written: a table keyed
// by name may hold the source's and the target's rows under names that differ only in
// letter case, and a cursor still open would meet the rows being added.
struct SourceRows
{
    QStringList columns;
    QList<QVariantList> rows;

    int indexOf(const QString& column) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant value(const QVariantList& row, const QString& column) const
    {
        const int i = indexOf(column);
        return i < 0 ? QVariant() : row[i];
    }
};

SourceRows readSourceRows(const QSqlDatabase& db, const estimation::CopiedTable& table,
                          const QString& sourceKey)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT * FROM ") + data::identifier(table.table) +
                                 QStringLiteral(" WHERE ") + data::identifier(table.key) +
                                 QStringLiteral(" = ? ORDER BY ") + data::storedOrder(),
                             {sourceKey});
    SourceRows out;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        out.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(out.columns.size());
        for (int i = 0; i < out.columns.size(); ++i)
            row << q.value(i);
        out.rows << row;
        if (table.rows == estimation::CopiedTable::Rows::OneRow)
            break;
    }
    return out;
}

// The columns the copy writes besides the key: every column of the table but the key,
// those left out, the stored order and the derived one, which comes last.
QStringList writtenColumns(const estimation::CopiedTable& table, const QStringList& columns)
{
    QStringList out;
    for (const QString& column : columns)
        if (column.compare(table.key, Qt::CaseInsensitive) != 0 &&
            !contains(table.leftOut, column) && !data::isStoredOrderColumn(column) &&
            column.compare(table.derived, Qt::CaseInsensitive) != 0)
            out << column;
    if (!table.derived.isEmpty())
        out << table.derived;
    return out;
}

QString quotedList(const QStringList& names, const QString& suffix, const QString& separator)
{
    QStringList parts;
    for (const QString& name : names)
        parts << data::identifier(name) + suffix;
    return parts.join(separator);
}

} // namespace

QList<ListedName> CopyStore::unestimated() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_project_name, foc_sz_project_id "
                                                  "FROM project WHERE foc_sz_estime = 0 OR "
                                                  "foc_sz_estime IS NULL ORDER BY ") +
                                       data::storedOrder());
    QList<ListedName> out;
    while (q.next())
        out << ListedName{q.value(0).toString(), q.value(1).toString()};
    return out;
}

QList<ListedName> CopyStore::sources(const QString& technique, const QString& except) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_project_name, foc_sz_project_id FROM "
                                            "project WHERE foc_et_est_tech = ? ORDER BY ") +
                                 data::storedOrder(),
                             {technique});
    // Each name once, whatever its letter case (the first in stored order), sorted
    // without regard to it: in that order, each group of equal names gives its first.
    QStringList names;
    QStringList ids;
    while (q.next()) {
        QString name = q.value(0).toString();
        if (name.isEmpty())
            continue;
        names << std::move(name);
        ids << q.value(1).toString();
    }
    const std::vector<int> order = base::caseInsensitiveOrder(names);
    QList<ListedName> out;
    for (size_t i = 0; i < order.size(); ++i) {
        const int row = order[i];
        if (i > 0 && names[row].compare(names[order[i - 1]], Qt::CaseInsensitive) == 0)
            continue; // a later spelling of a name already listed
        if (names[row] != except)
            out << ListedName{names[row], ids[row]};
    }
    return out;
}

QStringList CopyStore::employees(const QString& group) const
{
    return data::column(m_db,
                        QStringLiteral("SELECT ename FROM emptable WHERE empgroup = ? AND "
                                       "status <> 'D' ORDER BY ") +
                            data::storedOrder(),
                        {group});
}

void CopyStore::addEffortComparison(const QString& projectId)
{
    data::exec(m_db, QStringLiteral("INSERT INTO tocet_rp_effcmp (focet_prjid) VALUES (?)"),
               {projectId});
}

bool CopyStore::copyEstimate(const QString& sourceId, const QString& targetId,
                             const QString& technique)
{
    const auto source = projectKeys(m_db, sourceId);
    const auto target = projectKeys(m_db, targetId);
    if (!source || !target)
        return false;
    copyProjectColumns(source->id, target->id);
    const estimation::Technique* t = estimation::findTechnique(technique);
    if (!t)
        return true;
    // Names the database takes as equal find the same rows of a table keyed by name:
    // the target already holds them, and copying would double them. The database
    // decides, not the code: "CAFÉ" and "Café" are two names to it.
    const bool shareNamedRows = data::sameText(m_db, source->name, target->name);
    for (const estimation::CopiedTable& table : t->copied) {
        if (!table.keyedByName)
            copyTable(table, source->id, target->id);
        else if (!shareNamedRows)
            copyTable(table, source->name, target->name);
    }
    return true;
}

void CopyStore::copyProjectColumns(const QString& sourceId, const QString& targetId)
{
    estimation::copyProjectResults(m_db, sourceId, targetId);
    const QStringList& columns = costingColumns();
    QSqlQuery q =
        data::exec(m_db,
                   QStringLiteral("SELECT ") + quotedList(columns, {}, QStringLiteral(", ")) +
                       QStringLiteral(" FROM project WHERE foc_sz_project_id = ?"),
                   {sourceId});
    if (!q.next())
        return;
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values << q.value(i);
    q.finish();
    data::exec(m_db,
               QStringLiteral("UPDATE project SET ") +
                   quotedList(columns, QStringLiteral(" = ?"), QStringLiteral(", ")) +
                   QStringLiteral(" WHERE foc_sz_project_id = ?"),
               values << targetId);
}

void CopyStore::copyTable(const estimation::CopiedTable& table, const QString& sourceKey,
                          const QString& targetKey)
{
    const SourceRows source = readSourceRows(m_db, table, sourceKey);
    if (source.rows.isEmpty())
        return;
    const QStringList columns = writtenColumns(table, source.columns);
    const QString name = data::identifier(table.table);
    const QString key = data::identifier(table.key);

    const QStringList marks(columns.size() + 1, QStringLiteral("?"));
    QSqlQuery insert = data::prepare(
        m_db, QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") + key +
                  QStringLiteral(", ") + quotedList(columns, {}, QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                  QStringLiteral(")"));
    // One-row tables and rows with an identity overwrite the first row of the target
    // with the same identity (the project alone, for a one-row table).
    const bool overwrites = table.rows != estimation::CopiedTable::Rows::Added;
    QSqlQuery update;
    if (overwrites) {
        QStringList conditions{key + QStringLiteral(" = ?")};
        for (const QString& column : table.identity)
            conditions << data::identifier(column) + QStringLiteral(" = ?");
        update = data::prepare(
            m_db, QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ") +
                      quotedList(columns, QStringLiteral(" = ?"), QStringLiteral(", ")) +
                      data::whereFirst(table.table, conditions.join(QStringLiteral(" AND "))));
    }

    // Where each written column and each identity column sits in a source row.
    QList<int> positions;
    for (const QString& column : columns)
        positions << (column == table.derived ? -1 : source.indexOf(column));
    QList<int> identity;
    for (const QString& column : table.identity)
        identity << source.indexOf(column);
    const auto at = [](const QVariantList& row, int i) { return i < 0 ? QVariant() : row[i]; };

    for (const QVariantList& row : source.rows) {
        QVariantList values;
        values.reserve(columns.size() + identity.size() + 1);
        for (int i = 0; i < columns.size(); ++i)
            values << (positions[i] < 0 && table.derive
                           ? table.derive([&](const QString& c) { return source.value(row, c); })
                           : at(row, positions[i]));
        if (overwrites) {
            QVariantList binds = values;
            binds << targetKey;
            for (int i : identity)
                binds << at(row, i);
            data::run(update, binds);
            if (update.numRowsAffected() > 0)
                continue;
        }
        data::run(insert, QVariantList{targetKey} + values);
    }
}

CopyOutcome copyEstimate(const QSqlDatabase& db, const CopyRequest& request)
{
    data::Transaction transaction(db);
    CopyStore store(db);
    // The comparison row is kept even when the copy is refused for a missing project.
    store.addEffortComparison(request.targetId.trimmed());
    const bool copied = store.copyEstimate(request.sourceId, request.targetId, request.technique);
    transaction.commit();
    return copied ? CopyOutcome::Copied : CopyOutcome::NotFound;
}

} // namespace reg
