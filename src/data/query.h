#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <unordered_set>

// The one way the application runs SQL: statements are prepared and every value is
// bound as a parameter, so a name holding a quote is stored and found like any other.
namespace data {

// A failed statement; what() holds the database's own message.
class DbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromUtf8(what()); }
};

// Prepares `sql`, binds `binds` to its `?` placeholders in order and runs it. A QString
// without characters is bound as the empty text, never as Null; a null QVariant binds
// Null.
// Throws DbError when the connection is closed or the statement fails.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

// A statement prepared once, to be run many times with run(). Throws DbError with the
// database's message when it cannot be prepared.
QSqlQuery prepare(const QSqlDatabase& db, const QString& sql);

// Binds `binds` to the `?` placeholders of a prepared statement in order and runs it.
// Throws DbError with the database's message when it fails.
void run(QSqlQuery& statement, const QVariantList& binds);

// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

// The first column of every row, as texts (Null reads as the empty text).
QStringList column(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

// The distinct values of `columnName` in `table` (optionally restricted by `where`,
// with `binds` for its placeholders), in the order of their first appearance in the
// table. Null and empty values are left out when `skipBlank` is set.
QStringList distinctValues(const QSqlDatabase& db, const QString& table, const QString& columnName,
                           const QString& where = {}, const QVariantList& binds = {},
                           bool skipBlank = true);

// The same list as distinctValues(), read a part at a time for a list
// of every project that a screen shows at once and completes while the user looks.
// Values that the column takes as equal (letter case ignored as the engine ignores it)
// are listed once, as first stored. Each part is its own statement that resumes after
// the last row read, so no statement stays open between parts. For text columns that
// compare without regard to letter case.
class DistinctReader
{
public:
    DistinctReader(const QSqlDatabase& db, const QString& table, const QString& columnName,
                   bool skipBlank = true);
    // Up to `count` more distinct values; fewer only at the end. Throws DbError.
    QStringList next(qsizetype count);
    bool atEnd() const { return m_end; }

private:
    // Hashes and compares texts as the engine compares its text columns, without a
    // folded copy of each: a file folds the ASCII letters only, a server every letter.
    struct CaseHash
    {
        bool everyLetter = false;
        size_t operator()(const QString& text) const;
    };
    struct CaseEqual
    {
        bool everyLetter = false;
        bool operator()(const QString& a, const QString& b) const;
    };

    // The connection by name: a reader kept by a list that outlives its screen's
    // connection holds no copy that would keep the connection in use.
    QString m_connection;
    QString m_firstSql; // the first part
    QString m_sql;      // every later part, after m_after
    QVariant m_after;   // the stored-order key of the last row read
    std::unordered_set<QString, CaseHash, CaseEqual> m_seen;
    bool m_seenNull = false;
    bool m_end = false;
};

// What a failure reported by the database means, in plain words for the user (a
// locked, read-only, full or damaged file); empty when the wording is not known, and
// the database's own text has to do.
QString plainWords(const QString& databaseMessage);

// The same for a program that works on a whole file (the database tool, the start-up):
// nothing was typed to keep, so a locked file is told as such. Falls back to
// plainWords(), then to the database's text without the driver's own words ("Unable
// to fetch row").
QString fileFailureWords(const QString& databaseMessage);

// Whether the database takes two texts as equal, as it compares its text columns
// (letter case ignored as the engine ignores it: ASCII letters only on SQLite).
bool sameText(const QSqlDatabase& db, const QString& a, const QString& b);

// A table or column name checked to be a plain identifier, for SQL. It is written
// without quotes, so that it names the same column on both engines whatever its
// letter case (a server folds unquoted names to lower case, as its schema was made).
// Names come from code, never from input; anything else is a programming error.
QString identifier(const QString& name);

// Runs a block of statements in one transaction: rolls back unless commit() was
// called before the end of the scope. The caller that needs the writes to stand or
// fall together opens it; stores never open their own. Opened while another one is
// open on the same connection, it becomes a savepoint inside that one: its commit
// keeps its writes for the outer transaction to commit or roll back, its rollback
// undoes only its own writes. Nested transactions end in the reverse order of their
// opening.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

    // How many transactions are open on the connection (0 outside any).
    static int openDepth(const QSqlDatabase& db);

private:
    QString savepoint() const;
    void end();

    QSqlDatabase m_db;
    int m_depth = 0; // 0 for the outermost transaction, n for the n-th savepoint inside it
    bool m_done = false;
};

// The report database attached to a main connection for the length of a scope, under
// the schema name `reportSchema()`, so that one transaction of the main connection
// covers both files: on failure neither is changed. Throws DbError when it cannot be
// attached.
class AttachedReport
{
public:
    AttachedReport(const QSqlDatabase& main, const QSqlDatabase& report);
    ~AttachedReport();
    AttachedReport(const AttachedReport&) = delete;
    AttachedReport& operator=(const AttachedReport&) = delete;

    // The schema name that qualifies the report database's tables in statements on the
    // main connection.
    static QString reportSchema() { return QStringLiteral("veltrano_report"); }

private:
    QSqlDatabase m_main;
};

} // namespace data
