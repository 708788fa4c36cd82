/*
 * Buffers rows in m_pending and writes them in batches, using a statement form chosen from the
 * driver at construction. On PostgreSQL each column's values become one array text, and unnest
 * turns the arrays back into rows. Any other driver gets a VALUES list with one placeholder per
 * value. add() flushes when a batch fills, so a caller must call flush() after the last add() to
 * write the remainder; the full-batch statement is prepared once and kept in m_full.
 */
#include "data/bulk_insert.h"

#include "data/query.h"

#include <QHash>
#include <QLocale>

namespace data {
namespace {

// On the file engine a full batch of, say, 4 columns is one statement with 400 placeholders.
constexpr int kFileRowsPerStatement = 100;
// Enough that a refresh of 10,000 projects is a few statements, few enough that the
// texts of one statement stay small.
constexpr int kServerRowsPerStatement = 2000;

// Doubles and floats use the shortest form that reads back exactly; every other type takes its
// toString() text, and a null becomes an unquoted NULL.
QString element(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::Float:
        text = QString::number(double(value.toFloat()), 'g', QLocale::FloatingPointShortest);
        break;
    default:
        text = value.toString();
        break;
    }
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// For example, the values 1, 2.5 and a null give {"1","2.5",NULL}; an empty list gives {}.
QString serverArray(const QVariantList& values)
{
    QStringList elements;
    elements.reserve(values.size());
    for (const QVariant& v : values)
        elements << element(v);
    return QLatin1Char('{') + elements.join(QLatin1Char(',')) + QLatin1Char('}');
}

BulkInsert::BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns)
    : m_db(db), m_server(db.driverName() == QLatin1String("QPSQL")), m_columns(int(columns.size()))
{
    QStringList names;
    for (const QString& c : columns)
        names << identifier(c);
    m_head = QStringLiteral("INSERT INTO %1 (%2) ").arg(table, names.join(QStringLiteral(", ")));
    if (m_server) {
        // The declared type of each column, as an array of it reads the column's values.
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM "
                                          "pg_attribute WHERE attrelid = CAST(? AS regclass) AND "
                                          "attnum > 0 AND NOT attisdropped"),
                           {table});
        QHash<QString, QString> types;
        while (q.next())
            types.insert(q.value(0).toString(), q.value(1).toString());
        // m_types follows the order of `columns`, not the table's order, so each array lines up
        // with the same position in every row. Names are looked up lower-cased, so ProjectId
        // matches a stored projectid.
        for (const QString& c : columns) {
            const QString type = types.value(c.toLower());
            if (type.isEmpty())
                throw DbError(QStringLiteral("%1 has no column %2").arg(table, c).toStdString());
            m_types << type;
        }
        m_rowsPerStatement = kServerRowsPerStatement;
    } else {
        m_rowsPerStatement = kFileRowsPerStatement;
    }
}

QSqlQuery BulkInsert::statement(int rows) const
{
    // The `rows` argument does not change the server form: unnest makes as many rows as the arrays
    // have elements.
    if (m_server) {
        QStringList arrays;
        for (const QString& type : m_types)
            arrays << QStringLiteral("CAST(? AS %1[])").arg(type);
        return prepare(m_db, m_head + QStringLiteral("SELECT * FROM unnest(") +
                                 arrays.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    // For 3 columns and rows = 2 this builds VALUES (?, ?, ?), (?, ?, ?), whose placeholders take
    // each row's values in turn.
    const QString tuple = QLatin1Char('(') +
                          QStringList(m_columns, QStringLiteral("?")).join(QStringLiteral(", ")) +
                          QLatin1Char(')');
    return prepare(m_db, m_head + QStringLiteral("VALUES ") +
                             QStringList(rows, tuple).join(QStringLiteral(", ")));
}

void BulkInsert::add(const QVariantList& row)
{
    if (row.size() != m_columns)
        throw DbError(QStringLiteral("a row of %1 values for %2 columns")
                          .arg(row.size())
                          .arg(m_columns)
                          .toStdString());
    m_pending << row;
    if (m_pending.size() == m_rowsPerStatement)
        flush();
}

void BulkInsert::flush()
{
    if (m_pending.isEmpty())
        return;
    const int rows = int(m_pending.size());
    QVariantList binds;
    // Rows are turned into columns here: 3 rows of 2 columns become 2 bound array texts of 3
    // elements each.
    if (m_server) {
        for (int c = 0; c < m_types.size(); ++c) {
            QVariantList values;
            values.reserve(rows);
            for (const QVariantList& row : std::as_const(m_pending))
                values << row.value(c);
            binds << serverArray(values);
        }
    } else {
        for (const QVariantList& row : std::as_const(m_pending))
            binds << row;
    }
    // The server's statement is the same for any number of rows.
    const bool full = m_server || rows == m_rowsPerStatement;
    if (full && !m_full)
        m_full = statement(m_rowsPerStatement);
    // A short batch, which on the file engine only a final flush can hold, gets a statement
    // prepared for its exact row count and used once.
    QSqlQuery rest = full ? QSqlQuery() : statement(rows);
    run(full ? *m_full : rest, binds);
    m_pending.clear();
}

} // namespace data
