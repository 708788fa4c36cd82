#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

// A team database on a PostgreSQL server, beside the two SQLite files that stay the
// default. The server holds both databases in one: the main tables in the default
// schema, the report staging tables in the schema that AttachedReport names, so that
// statements qualify them the same way on both engines.
namespace data {

enum class Engine
{
    SQLite,
    PostgreSQL
};

// The engine behind an open connection.
Engine engineOf(const QSqlDatabase& db);

// The user id of whoever works on `db`: the signed-in server user on a team database
// (the session's user, whatever role it has set since), the operating system's login
// name on the files. Throws DbError when the server cannot say.
QString signedInUser(const QSqlDatabase& db);

// Where a team database lives, as written postgresql://[user@]host[:port]/dbname.
// The host may be a socket folder written with %2F for each slash. The password is
// never part of it: it comes from ~/.pgpass, the service file or a prompt.
struct ServerAddress
{
    QString host;
    int port = 5432;
    QString database;
    QString user; // empty: the operating system user's name, as PostgreSQL takes it

    // The address in `url`, or nothing with the reason in `why`.
    static std::optional<ServerAddress> parse(const QString& url, QString* why = nullptr);
    QString toUrl() const;
    bool operator==(const ServerAddress&) const = default;
};

// Points a connection of the QPSQL driver at the server: address, user, the password
// when one was typed (otherwise the client library finds one), and the connection
// options every connection of the program uses. Every connection of one run carries
// the run's staging key (see stagingSession()), so that the report rows one connection
// stages are the rows another of the same run prints.
void setServer(QSqlDatabase& db, const ServerAddress& address, const QString& password = {});

// The key of this run's report staging rows on a team database: made once per run.
// The staging tables keep the rows of everyone printing at once; each person's
// statements see and replace only the rows of their own run.
const QString& stagingSession();

// Opens a connection named `name` to the server (the caller removes it with
// QSqlDatabase::removeDatabase). An empty password lets the client library find one
// in its usual places; TLS is used as the server requires. On failure the connection
// is closed and `error` says why in the server's words.
QSqlDatabase openServer(const ServerAddress& address, const QString& name, QString* error,
                        const QString& password = {});

// The same, for printing: the connection reads only, and finds the staging tables
// (this run's rows) and the main tables by their plain names, as a report template
// names them.
QSqlDatabase openServerForReports(const ServerAddress& address, const QString& name, QString* error,
                                  const QString& password = {});

// The names of the columns a query read, as the query and the schema write them. The
// server folds every unquoted name to lower case (T_UnadjFP reads as t_unadjfp); a
// file keeps the case the name was written in. On the server each name takes the
// spelling of the same word in `sql`, else of the column in the schema scripts, so
// that a report template finds its values by the same names on both engines.
QStringList namesAsWritten(const QSqlDatabase& db, const QSqlRecord& record, const QString& sql);

// The statements that make on the server what one statement of a schema script makes
// in a file: column types of the same meaning (text that ignores letter case as citext),
// a row number column `rowid` that keeps the order rows were stored in, and triggers as
// trigger functions. Other statements are standard SQL and stay as they are.
QStringList serverStatements(const QString& fileStatement);

// The tables that only members of the role veltrano_admin change on a server: the
// reference data, the employees, the company record and the label renames. Members of
// veltrano_user read them and work on everything else.
QStringList adminTables();

// Copies the estimates and the tracking of a pair of files (its open main database)
// into the team database in one transaction: every project with the rows of its
// techniques, schedule, timesheets, work breakdown, defects and changes. The
// organisation's own tables (reference data, employees, company record, holidays, cost
// items, attributes) stay as the server has them, and rows numbered by the database
// take new numbers there. Refused, with nothing changed, when any of the file's
// project identifiers is on the server already: those are put in `clashes`. Returns
// the number of projects copied. Throws DbError on failure (nothing is changed then).
int pushToServer(const QSqlDatabase& file, const QSqlDatabase& server, QStringList* clashes);

// Creates or upgrades the main and the report schema on the server in one transaction,
// with the reference data and the numbered steps, as ensureSchema() does for a file,
// and the two roles with their rights (see adminTables()).
// Throws DbError on failure (nothing is changed then), and for a database written by a
// newer version.
void ensureServerSchema(const QSqlDatabase& db);

// Deletes the report staging rows that other runs staged more than a day ago (runs
// that have ended leave theirs behind); the number of rows deleted. Nothing on the
// files, nor on a database made before staging rows were dated. Throws DbError.
qint64 sweepStaging(const QSqlDatabase& db);

} // namespace data
