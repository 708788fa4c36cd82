#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Adds many rows to one table in few statements: one statement a row would cost more
// than the rows themselves. Each engine gets the form it reads fastest: a file a
// statement of many rows of bound values, a server one array of each column's values
// (its text parsed once per column rather than once per value). Rows take their
// stored order in the order they were added, and each value is bound, never written
// into the SQL.
namespace data {

class BulkInsert
{
public:
    // `table` and `columns` are plain identifiers from code. Throws DbError when the
    // table's columns cannot be read.
    BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns);

    // A row of one value per column; a null QVariant is Null. Throws DbError.
    void add(const QVariantList& row);
    // Writes the rows added since the last flush. Throws DbError.
    void flush();

private:
    QSqlQuery statement(int rows) const;

    QSqlDatabase m_db;
    bool m_server = false;
    QString m_head;      // INSERT INTO table (columns)
    QStringList m_types; // on a server: each column's type, for its array
    int m_rowsPerStatement = 0;
    int m_columns = 0;
    std::optional<QSqlQuery> m_full; // the statement for a full batch, once prepared
    QList<QVariantList> m_pending;
};

// The text of a server array of `values`, which the server reads as an array of the
// type it is cast to: each element quoted, Null as NULL, numbers in the fewest digits
// that read back exactly.
QString serverArray(const QVariantList& values);

} // namespace data
