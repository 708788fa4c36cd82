#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema of the two database files, and how a file is created or brought up to
// date. The tables of each database are declared in one script (schema/main.sql,
// schema/report.sql); reference data in refdata/main.sql.
namespace data {

enum class DatabaseKind
{
    Main,
    Report
};

// File name of a database in the application directory.
QString databaseFileName(DatabaseKind kind);

// The version stored in PRAGMA user_version once a file holds the current schema.
int schemaVersion(DatabaseKind kind);

// The script that declares every table and index of a database.
QString schemaScript(DatabaseKind kind);

// The reference data shipped with a new database ("-- table: NAME" sections).
QString referenceScript(DatabaseKind kind);

// The scripts of the numbered steps, in order: row changes that a file of an older
// version receives once when it is brought up to date.
QStringList upgradeSteps(DatabaseKind kind);

// The scripts of the numbered steps newer than `version`, in order.
QStringList stepsAfter(DatabaseKind kind, int version);

// Runs the reference-data sections of the kind's script for tables that hold no row.
void fillEmptyReferenceTables(const QSqlDatabase& db, DatabaseKind kind);

// Splits a script into statements at semicolons outside quotes; comments are dropped.
QStringList splitStatements(const QString& script);

// True when the open file holds a database of this kind (a table that every
// version has). Throws DbError when the file is not a database at all.
bool holdsSchema(const QSqlDatabase& db, DatabaseKind kind);

// Brings an open database up to the current schema in one transaction: creates
// missing tables and indexes, adds missing columns to existing tables, fills empty
// reference tables, runs the numbered steps newer than the file's version and records
// the version. Never removes or changes a row.
// Throws DbError on failure (nothing is changed then).
void ensureSchema(const QSqlDatabase& db, DatabaseKind kind);

// ensureSchema() only when the file's recorded version is older than the current one.
// Throws DbError for a file of a newer version (see refuseNewer).
void upgradeIfOlder(const QSqlDatabase& db, DatabaseKind kind);

// The file's schema version. Throws DbError, saying so, when the file was written by a
// newer version of the program than this one: nothing may write an older version over
// it.
int refuseNewer(const QSqlDatabase& db, DatabaseKind kind);

// Creates the database file at `path` when it is missing (or empty), or brings an
// existing one up to date. A file that is up to date already is only read, so that it
// may lie on read-only media. A file with something else in it (another program's
// database, any other file) is refused and left as it was. Returns false with a
// message in plain words in `error` on failure.
bool createOrUpgradeFile(const QString& path, DatabaseKind kind, QString* error);

// Why a database file could not be made or opened at `path`, judged from the path
// alone: a name too long for the file system, a missing folder, a folder that cannot
// be written to; empty when the path shows no such fault.
QString pathProblem(const QString& path);

} // namespace data
