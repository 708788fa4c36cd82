#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace data {

// One row of a table, written the way every screen writes: look it up by its key,
// add it when missing, set columns, store. Columns are read by name, or by their
// position in the table. Errors throw DbError.
class Row
{
public:
    using Key = QList<QPair<QString, QVariant>>;

    // The first row whose key columns equal the given values, or a new row (not yet
    // stored) with the key columns set.
    static Row findOrAdd(const QSqlDatabase& db, const QString& table, const Key& key);
    // The first row matching the key, if any.
    static std::optional<Row> find(const QSqlDatabase& db, const QString& table, const Key& key);

    bool isNew() const { return m_rowid < 0; }
    const QStringList& columns() const { return m_columns; }

    // The value as read or as set since; invalid for an unknown column.
    QVariant value(const QString& column) const;
    QVariant value(int position) const;

    Row& set(const QString& column, const QVariant& value);

    // Inserts the new row or updates the changed columns of an existing one.
    void store();

private:
    Row() = default;
    static Row lookUp(const QSqlDatabase& db, const QString& table, const Key& key);
    int indexOf(const QString& column) const;

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
    QList<bool> m_changed;
    qint64 m_rowid = -1;
};

// Deletes the first row, in stored order, of `table` whose key columns equal the given
// values (compared as the columns are declared): "the row found", even where a copy
// left two alike. True when a row was deleted. Throws DbError.
bool deleteFirst(const QSqlDatabase& db, const QString& table, const Row::Key& key);

// The expression that orders a table's rows as they were stored, for ORDER BY (and
// for telling two equal rows apart): the first stored row sorts first. `qualifier`
// names the table (or its alias) where a query reads more than one. Stores write
// "in stored order" with this, never in one engine's terms.
QString storedOrder(const QString& qualifier = {});

// A text column (a plain identifier) as SQL that compares, groups and sorts it exactly,
// letter case counting, where the column itself ignores letter case. A query selects
// the same expression that it groups by.
QString exactText(const QSqlDatabase& db, const QString& column);

// The operator, between two values, that is true when they differ, Null counting as a
// value of its own: Null against Null is no difference, Null against a number is.
QString distinctFrom(const QSqlDatabase& db);

// Whether a column that `SELECT *` read is the one that keeps the stored order: a
// server table holds it as a column of its own, a file's table hides it. Code that
// copies rows column by column leaves it out, so that copies take the next place.
bool isStoredOrderColumn(const QString& column);

// `sql` with each STORED_ORDER, or alias.STORED_ORDER, written as storedOrder() of
// that alias: report templates and other SQL kept as text name the stored order so.
QString withStoredOrder(const QString& sql);

// " WHERE <the first row in stored order of `table` that meets `condition`>", for an
// UPDATE or DELETE of "the row found". `condition` is SQL with bound markers (or
// empty for the first row of the table); its values are bound as usual.
QString whereFirst(const QString& table, const QString& condition = {});

} // namespace data
