/*
 * Reads and writes single table rows by key through the query helpers. lookUp selects the hidden
 * row number together with every column; findOrAdd and find build on it; set() marks columns as
 * changed; and store() turns those marks into one INSERT, or into one UPDATE addressed by the row
 * number. The free helpers produce engine-specific SQL fragments for stored order, for exact text
 * comparison and for difference with Null, and deleteFirst removes the first matching row in
 * stored order. Table and column names pass through identifier() before they reach SQL, while key
 * and column values are bound as parameters.
 */
#include "data/row.h"

#include "data/query.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace data {
namespace {

// "a = ? AND b = ?" for the key's columns (empty for no column), its values added to
// `binds`.
QString keyCondition(const Row::Key& key, QVariantList& binds)
{
    // Placeholders and values are appended in the same order, so they line up. For example, the
    // key {("name", "A"), ("n", 7)} gives "name = ? AND n = ?" and appends "A" and 7 to `binds`.
    QStringList conditions;
    for (const auto& [column, value] : key) {
        conditions << identifier(column) + QStringLiteral(" = ?");
        binds << value;
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString whereKey(const Row::Key& key, QVariantList& binds)
{
    // An empty key yields no WHERE clause at all, so lookUp then reads a row of the table with no
    // condition.
    const QString condition = keyCondition(key, binds);
    return condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

} // namespace

Row Row::lookUp(const QSqlDatabase& db, const QString& table, const Key& key)
{
    QVariantList binds;
    // The row number is selected first, under an alias, so that value 0 is the row number and the
    // table's own columns start at position 1.
    const QString sql = QStringLiteral("SELECT rowid AS veltrano_rowid, * FROM ") +
                        identifier(table) + whereKey(key, binds) + QStringLiteral(" LIMIT 1");
    QSqlQuery q = exec(db, sql, binds);

    Row row;
    row.m_db = db;
    row.m_table = table;
    const QSqlRecord rec = q.record();
    // The column names come from the result's record even when no row matched, so a new row still
    // knows its table's columns. Starting at 1 skips the row-number alias.
    for (int i = 1; i < rec.count(); ++i)
        row.m_columns << rec.fieldName(i);
    row.m_values.resize(row.m_columns.size());
    row.m_changed.fill(false, row.m_columns.size());
    // When nothing matched, m_rowid stays -1, so isNew() is true and every value stays an invalid
    // QVariant.
    if (q.next()) {
        row.m_rowid = q.value(0).toLongLong();
        for (int i = 0; i < row.m_columns.size(); ++i)
            row.m_values[i] = q.value(i + 1);
    }
    return row;
}

Row Row::findOrAdd(const QSqlDatabase& db, const QString& table, const Key& key)
{
    Row row = lookUp(db, table, key);
    // Only a new row gets the key values. They are set through set(), which marks them changed, so
    // store() inserts them; an existing row keeps its columns unmarked.
    if (row.isNew())
        for (const auto& [column, value] : key)
            row.set(column, value);
    return row;
}

// An empty qualifier gives "rowid"; the qualifier "p" gives "p.rowid" once identifier() has
// accepted it.
QString storedOrder(const QString& qualifier)
{
    // SQLite numbers every row as it is stored; the row number survives updates.
    return qualifier.isEmpty() ? QStringLiteral("rowid")
                               : identifier(qualifier) + QStringLiteral(".rowid");
}

QString exactText(const QSqlDatabase& db, const QString& column)
{
    // On the server the cast yields plain text, which compares with letter case counting. On a
    // file, BINARY collation does the same: "name" becomes "name COLLATE BINARY".
    if (db.driverName() == QLatin1String("QPSQL"))
        return QStringLiteral("CAST(%1 AS text)").arg(identifier(column));
    return identifier(column) + QStringLiteral(" COLLATE BINARY");
}

QString distinctFrom(const QSqlDatabase& db)
{
    // Both forms carry surrounding spaces, so they can be placed directly between two operands.
    return db.driverName() == QLatin1String("QPSQL") ? QStringLiteral(" IS DISTINCT FROM ")
                                                     : QStringLiteral(" IS NOT ");
}

bool isStoredOrderColumn(const QString& column)
{
    // The comparison ignores case, so "ROWID" and "RowId" count as the stored-order column too.
    return column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
}

QString withStoredOrder(const QString& sql)
{
    // The optional group captures an alias before the dot, and \b keeps longer words from
    // matching. For example, "ORDER BY p.STORED_ORDER" becomes "ORDER BY p.rowid". The token
    // itself matches in upper case only.
    static const QRegularExpression token(QStringLiteral(R"(\b(?:(\w+)\.)?STORED_ORDER\b)"));
    QString out;
    qsizetype from = 0;
    auto it = token.globalMatch(sql);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The text between matches is copied unchanged; `from` marks where the last match ended.
        out += QStringView(sql).mid(from, m.capturedStart() - from);
        out += storedOrder(m.captured(1));
        from = m.capturedEnd();
    }
    out += QStringView(sql).mid(from);
    return out;
}

QString whereFirst(const QString& table, const QString& condition)
{
    const QString name = identifier(table);
    // The subquery picks the single smallest row number among the matching rows, so only that row
    // is addressed even when duplicates exist. The condition's placeholders sit inside the
    // subquery, so they are bound in their usual order.
    return QStringLiteral(" WHERE rowid = (SELECT rowid FROM ") + name +
           (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition) +
           QStringLiteral(" ORDER BY rowid LIMIT 1)");
}

bool deleteFirst(const QSqlDatabase& db, const QString& table, const Row::Key& key)
{
    QVariantList binds;
    QSqlQuery q = exec(db,
                       QStringLiteral("DELETE FROM ") + identifier(table) +
                           whereFirst(table, keyCondition(key, binds)),
                       binds);
    // When no row matched, nothing is affected and the result is false.
    return q.numRowsAffected() > 0;
}

std::optional<Row> Row::find(const QSqlDatabase& db, const QString& table, const Key& key)
{
    Row row = lookUp(db, table, key);
    if (row.isNew())
        return std::nullopt;
    return row;
}

int Row::indexOf(const QString& column) const
{
    // A linear search that ignores letter case; the first match wins, and -1 means the table has
    // no such column.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Row::value(const QString& column) const
{
    const int i = indexOf(column);
    // Unlike set(), an unknown column gives an invalid QVariant instead of throwing.
    return i < 0 ? QVariant() : m_values[i];
}

QVariant Row::value(int position) const
{
    return position >= 0 && position < m_values.size() ? m_values[position] : QVariant();
}

Row& Row::set(const QString& column, const QVariant& value)
{
    const int i = indexOf(column);
    if (i < 0)
        throw DbError(("No column " + column + " in table " + m_table).toStdString());
    m_values[i] = value;
    m_changed[i] = true;
    return *this;
}

void Row::store()
{
    QStringList names;
    QVariantList binds;
    // Only the columns marked by set() are written, in table order, with one value bound per name.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_changed[i])
            continue;
        names << identifier(m_columns[i]);
        binds << m_values[i];
    }
    if (isNew()) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        // A new row with nothing set is inserted with DEFAULT VALUES, so every column takes its
        // declared default.
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO ") + identifier(m_table) +
                                      QStringLiteral(" DEFAULT VALUES")
                                : QStringLiteral("INSERT INTO ") + identifier(m_table) +
                                      QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                                      QStringLiteral(") VALUES (") +
                                      marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        QSqlQuery q = exec(m_db, sql, binds);
        // The new row number is kept, so isNew() turns false and later store() calls update this
        // row instead of inserting again.
        m_rowid = q.lastInsertId().toLongLong();
    } else if (!names.isEmpty()) {
        // Joining with " = ?, " and appending " = ?" gives, for the names a and b, "UPDATE t SET a
        // = ?, b = ? WHERE rowid = ?", with the row number bound last. An existing row with
        // nothing changed runs no statement.
        QString sql = QStringLiteral("UPDATE ") + identifier(m_table) + QStringLiteral(" SET ") +
                      names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE rowid = ?");
        binds << m_rowid;
        exec(m_db, sql, binds);
    }
    // The marks are cleared only after the statement succeeded; if exec() throws, they stay, so a
    // later store() writes the same columns again.
    m_changed.fill(false);
}

} // namespace data
