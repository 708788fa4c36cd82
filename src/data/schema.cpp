/*
 * Creates and upgrades the main and report databases from SQL scripts. ensureSchema works inside
 * one transaction: it rechecks the stored version, adds to existing tables the columns the script
 * declares but they lack, runs the whole script, fills reference tables that are still empty, runs
 * the numbered steps newer than the file's user_version, and then writes the current version.
 * splitStatements cuts scripts into statements after comments are stripped, keeping trigger bodies
 * whole. createOrUpgradeFile applies this to a file path through a connection of its own and
 * leaves alone any file that is not a database of the requested kind.
 */
#include "data/schema.h"

#include "data/query.h"
#include "data/server.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

extern const char* const veltrano_schema_main;
extern const char* const veltrano_schema_report;
extern const char* const veltrano_refdata_main;
extern const char* const veltrano_schema_main_4;
extern const char* const veltrano_schema_main_5;
extern const char* const veltrano_schema_main_6;
extern const char* const veltrano_schema_main_7;
extern const char* const veltrano_schema_main_8;
extern const char* const veltrano_schema_main_9;
extern const char* const veltrano_schema_main_10;
extern const char* const veltrano_schema_main_11;
extern const char* const veltrano_schema_report_2;
extern const char* const veltrano_schema_report_5;
extern const char* const veltrano_schema_report_6;
extern const char* const veltrano_schema_report_7;

namespace data {
namespace {

// Raise a version whenever its script changes; the schema test reminds you.
constexpr int kMainVersion = 11;
// These numbers are compared with the version stored in the database, and ensureSchema writes them
// into a file as its user_version.
constexpr int kReportVersion = 7;

// Numbered steps: changes to the rows of a file that the idempotent script cannot
// make, each run once, when a file of an older version is brought up to date (after
// the script, so the tables and reference rows they read are there).
struct UpgradeStep
{
    DatabaseKind kind;
    int version;
    // The step holds the address of the script pointer rather than its value: the address of an
    // extern object is a constant expression, so the table can be constexpr, while the pointer's
    // value is read only when a step is used.
    const char* const* script;
};
// Within each kind the versions ascend, and upgradeSteps and stepsAfter return scripts in array
// order, so steps run oldest first.
constexpr UpgradeStep kSteps[] = {
    {DatabaseKind::Main, 4, &veltrano_schema_main_4},
    {DatabaseKind::Main, 5, &veltrano_schema_main_5},
    {DatabaseKind::Main, 6, &veltrano_schema_main_6},
    {DatabaseKind::Main, 7, &veltrano_schema_main_7},
    {DatabaseKind::Main, 8, &veltrano_schema_main_8},
    {DatabaseKind::Main, 9, &veltrano_schema_main_9},
    {DatabaseKind::Main, 10, &veltrano_schema_main_10},
    {DatabaseKind::Main, 11, &veltrano_schema_main_11},
    {DatabaseKind::Report, 2, &veltrano_schema_report_2},
    {DatabaseKind::Report, 5, &veltrano_schema_report_5},
    {DatabaseKind::Report, 6, &veltrano_schema_report_6},
    {DatabaseKind::Report, 7, &veltrano_schema_report_7},
};

QString sentinelTable(DatabaseKind kind)
{
    // holdsSchema looks for this table as the sign that a database is of the given kind.
    return kind == DatabaseKind::Main ? QStringLiteral("project")
                                      : QStringLiteral("report_estimationdata");
}

// Removes each "--" comment outside single-quoted text, up to the end of its line, and puts one
// newline in its place: "a -- x\nb" becomes "a \nb". A doubled quote inside a text toggles twice,
// so the quote state stays right.
QString stripComments(const QString& sql)
{
    QString out;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!inQuote && c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
            out += u'\n';
            continue;
        }
        if (c == u'\'')
            inQuote = !inQuote;
        out += c;
    }
    return out;
}

// Column definitions of a CREATE TABLE statement (without comments), by column name.
QList<QPair<QString, QString>> columnDefinitions(const QString& sql)
{
    const qsizetype open = sql.indexOf(u'(');
    const qsizetype close = sql.lastIndexOf(u')');
    QList<QPair<QString, QString>> defs;
    // The definitions lie between the first "(" and the last ")"; text without such a pair gives
    // no definitions.
    if (open < 0 || close <= open)
        return defs;
    // The depth keeps commas inside nested parentheses, such as a type's precision or a CHECK
    // expression, from splitting a definition.
    int depth = 0;
    QString current;
    auto flush = [&] {
        const QString def = current.simplified();
        current.clear();
        if (def.isEmpty())
            return;
        // The first word, with its quotes removed, names the column. For example, "id INTEGER
        // PRIMARY KEY" gives ("id", "id INTEGER PRIMARY KEY"). Table-level clauses that begin with
        // PRIMARY, UNIQUE, FOREIGN, CHECK or CONSTRAINT are skipped.
        const QString name = def.section(u' ', 0, 0).remove(u'"');
        static const QStringList constraints{QStringLiteral("primary"), QStringLiteral("unique"),
                                             QStringLiteral("foreign"), QStringLiteral("check"),
                                             QStringLiteral("constraint")};
        if (!constraints.contains(name.toLower()))
            defs.append({name, def});
    };
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = sql[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0)
            flush();
        else
            current += c;
    }
    // The last definition has no comma after it, so it is flushed once the loop ends.
    flush();
    return defs;
}

QStringList tableColumns(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    // table_info returns one row per column, with the name in field 1. The names are lower-cased
    // so lookups ignore case, as SQLite does for names.
    QSqlQuery q =
        exec(db, QStringLiteral("PRAGMA table_info(") + identifier(table) + QStringLiteral(")"));
    while (q.next())
        names << q.value(1).toString().toLower();
    return names;
}

QHash<QString, QString> createStatements(const QSqlDatabase& db)
{
    QHash<QString, QString> out;
    // Only tables are listed, without SQLite's internal ones, and keyed by lower-cased name.
    QSqlQuery q = exec(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = "
                                          "'table' AND name NOT LIKE 'sqlite_%'"));
    while (q.next())
        out.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return out;
}

// Adds to existing tables the columns the script declares that they lack.
void addMissingColumns(const QSqlDatabase& db, const QStringList& statements,
                       const QHash<QString, QString>& existing)
{
    static const QRegularExpression createTable(
        QStringLiteral(R"re(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?"?(\w+)"?)re"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& statement : statements) {
        const auto m = createTable.match(statement);
        if (!m.hasMatch())
            continue;
        const QString table = m.captured(1);
        // A table that is missing from the file gets all of its columns from the script's CREATE
        // statement, so only tables already present are compared.
        if (!existing.contains(table.toLower()))
            continue;
        const QStringList have = tableColumns(db, table);
        for (const auto& [name, def] : columnDefinitions(statement))
            // A key column cannot be added to an existing table: the numbered step
            // that brings it rebuilds the table.
            if (!have.contains(name.toLower()) &&
                !def.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
                exec(db, QStringLiteral("ALTER TABLE ") + identifier(table) +
                             QStringLiteral(" ADD COLUMN ") + def);
    }
}

// Whether `statement` adds a column that its table has already: a step that runs again
// on a file that has its columns (or whose columns have since joined the script) keeps
// them, as the server's form of the step does.
bool addsExistingColumn(const QSqlDatabase& db, const QString& statement)
{
    static const QRegularExpression addColumn(
        QStringLiteral(R"re(^\s*ALTER\s+TABLE\s+"?(\w+)"?\s+ADD\s+COLUMN\s+"?(\w+))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = addColumn.match(statement);
    // For "ALTER TABLE t ADD COLUMN c TEXT", this is true when t already has a column c, in any
    // letter case.
    return m.hasMatch() && tableColumns(db, m.captured(1)).contains(m.captured(2).toLower());
}

// Runs the reference-data sections ("-- table: NAME" followed by its statements) of
// tables that hold no row yet.
void fillReferenceSections(const QSqlDatabase& db, const QString& script)
{
    // With the multiline option, ^ and $ match at each line, so every "-- table: NAME" line is a
    // marker. A section runs from the end of its marker to the start of the next marker, or to the
    // end of the script.
    static const QRegularExpression marker(QStringLiteral(R"(^--\s*table:\s*(\w+)\s*$)"),
                                           QRegularExpression::MultilineOption);
    auto it = marker.globalMatch(script);
    QList<QRegularExpressionMatch> marks;
    while (it.hasNext())
        marks << it.next();
    for (int i = 0; i < marks.size(); ++i) {
        const qsizetype from = marks[i].capturedEnd();
        const qsizetype to = i + 1 < marks.size() ? marks[i + 1].capturedStart() : script.size();
        const QString table = marks[i].captured(1);
        // A table that already holds any row keeps its rows untouched, so running the script again
        // does not add the reference rows twice.
        if (scalar(db, QStringLiteral("SELECT count(*) FROM ") + identifier(table)).toLongLong() >
            0)
            continue;
        // The marker line is itself a comment and is stripped, along with any other comment, when
        // the section is split.
        for (const QString& statement : splitStatements(script.mid(from, to - from)))
            exec(db, statement);
    }
}

} // namespace

QString databaseFileName(DatabaseKind kind)
{
    return kind == DatabaseKind::Main ? QStringLiteral("durako.db") : QStringLiteral("drkreps.db");
}

int schemaVersion(DatabaseKind kind)
{
    return kind == DatabaseKind::Main ? kMainVersion : kReportVersion;
}

QString schemaScript(DatabaseKind kind)
{
    return QString::fromUtf8(kind == DatabaseKind::Main ? veltrano_schema_main
                                                        : veltrano_schema_report);
}

QString referenceScript(DatabaseKind kind)
{
    // The report kind has no reference script; the empty text holds no marker, so nothing is
    // filled.
    return kind == DatabaseKind::Main ? QString::fromUtf8(veltrano_refdata_main) : QString();
}

QStringList upgradeSteps(DatabaseKind kind)
{
    QStringList out;
    // Every step of the kind, whatever its version.
    for (const UpgradeStep& step : kSteps)
        if (step.kind == kind)
            out << QString::fromUtf8(*step.script);
    return out;
}

QStringList stepsAfter(DatabaseKind kind, int version)
{
    QStringList out;
    // A main file at version 8 gets the scripts of versions 9, 10 and 11; a fresh file at version
    // 0 gets every step of its kind.
    for (const UpgradeStep& step : kSteps)
        if (step.kind == kind && step.version > version)
            out << QString::fromUtf8(*step.script);
    return out;
}

void fillEmptyReferenceTables(const QSqlDatabase& db, DatabaseKind kind)
{
    fillReferenceSections(db, referenceScript(kind));
}

QStringList splitStatements(const QString& script)
{
    // Comments go first, so that a semicolon or quote inside a comment neither ends a statement
    // nor toggles the quote state.
    const QString sql = stripComments(script);
    // The body of a trigger holds statements of its own, each ended by a semicolon:
    // the trigger ends only with the END that closes its body.
    static const QRegularExpression triggerStart(QStringLiteral(R"(^\s*CREATE\s+TRIGGER\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bodyEnd(QStringLiteral(R"(\bEND\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto insideTrigger = [](const QString& statement) {
        // In "CREATE TRIGGER g AFTER INSERT ON a BEGIN UPDATE b SET x = 1; END;", the first
        // semicolon is kept, because the text before it does not end with END; the second one ends
        // the trigger.
        return triggerStart.match(statement).hasMatch() && !bodyEnd.match(statement).hasMatch();
    };
    QStringList out;
    QString current;
    bool inQuote = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            inQuote = !inQuote;
        // A semicolon inside single-quoted text or inside a trigger body stays part of the
        // statement.
        if (c == u';' && !inQuote && !insideTrigger(current)) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // A final statement without a semicolon is kept too, while empty statements such as those
    // between ";;" are dropped.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool holdsSchema(const QSqlDatabase& db, DatabaseKind kind)
{
    // On the server, the sentinel table is looked for in the public schema for main and in the
    // report schema for report; on a file, in sqlite_master, ignoring letter case.
    if (engineOf(db) == Engine::PostgreSQL)
        return scalar(db,
                      QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                     "table_schema = ? AND table_name = ?"),
                      {kind == DatabaseKind::Main ? QStringLiteral("public")
                                                  : AttachedReport::reportSchema(),
                       sentinelTable(kind)})
                   .toInt() > 0;
    return scalar(db,
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 "name = ? COLLATE NOCASE"),
                  {sentinelTable(kind)})
               .toInt() > 0;
}

int refuseNewer(const QSqlDatabase& db, DatabaseKind kind)
{
    // The server keeps the version in a table; when that table has no row for the kind, the
    // invalid result reads as 0. A file keeps it in user_version, which is 0 for a new file.
    const int version =
        engineOf(db) == Engine::PostgreSQL
            ? scalar(
                  db, QStringLiteral("SELECT version FROM public.veltrano_schema WHERE kind = ?"),
                  {kind == DatabaseKind::Main ? QStringLiteral("main") : QStringLiteral("report")})
                  .toInt()
            : scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
    // A file at version 12 read by a program that knows up to 11 throws; an equal or lower version
    // passes and is returned.
    if (version > schemaVersion(kind))
        throw DbError(QStringLiteral("the file was written by a newer version of Veltrano "
                                     "(schema version %1; this version reads up to %2). "
                                     "Open it with that version.")
                          .arg(version)
                          .arg(schemaVersion(kind))
                          .toStdString());
    return version;
}

void ensureSchema(const QSqlDatabase& db, DatabaseKind kind)
{
    // Refused before the write lock is asked for, so that a newer file says so even
    // when it cannot be written; the version is read again inside the transaction.
    refuseNewer(db, kind);
    // Every change below stands or falls together. If any statement throws, the transaction's
    // destructor rolls back, user_version keeps its old number, and the next run starts over.
    Transaction transaction(db);
    const int from = scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
    const QStringList statements = splitStatements(schemaScript(kind));
    // The missing columns are added before the script runs, so the script's statements that use
    // them find them.
    addMissingColumns(db, statements, createStatements(db));
    for (const QString& statement : statements)
        exec(db, statement);
    // Reference rows and numbered steps come after the script, so the tables and columns they need
    // exist.
    fillEmptyReferenceTables(db, kind);
    for (const QString& step : stepsAfter(kind, from))
        for (const QString& statement : splitStatements(step))
            if (!addsExistingColumn(db, statement))
                exec(db, statement);
    // The version is written last, inside the same transaction, so it is raised only if everything
    // before it succeeded.
    exec(db, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion(kind)));
    transaction.commit();
}

void upgradeIfOlder(const QSqlDatabase& db, DatabaseKind kind)
{
    // Only an older database is upgraded: an equal version does nothing, and a newer one has
    // already thrown. The server takes its own upgrade path.
    if (refuseNewer(db, kind) < schemaVersion(kind)) {
        if (engineOf(db) == Engine::PostgreSQL)
            ensureServerSchema(db);
        else
            ensureSchema(db, kind);
    }
}

QString pathProblem(const QString& path)
{
    // Linux's limits: a name of at most 255 bytes, a path of at most 4095.
    constexpr qsizetype kNameMax = 255;
    constexpr qsizetype kPathMax = 4095;
    // Lengths are counted in UTF-8 bytes of the absolute path. For example, a name of 200
    // characters that each take two bytes is 400 bytes, over the 255-byte limit.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.toUtf8().size() > kPathMax)
        return QStringLiteral("the path is too long for the file system (%1 bytes; at most %2)")
            .arg(absolute.toUtf8().size())
            .arg(kPathMax);
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts))
        if (part.toUtf8().size() > kNameMax)
            return QStringLiteral("a name in the path is too long for the file system (%1 "
                                  "bytes; at most %2)")
                .arg(part.toUtf8().size())
                .arg(kNameMax);
    const QFileInfo folder(QFileInfo(absolute).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("the folder %1 does not exist").arg(folder.filePath());
    // An existing file needs no writable folder for this check; a file not yet there does, since
    // it is created in that folder.
    if (!QFileInfo::exists(absolute) && !folder.isWritable())
        return QStringLiteral("the folder %1 cannot be written to").arg(folder.filePath());
    return {};
}

bool createOrUpgradeFile(const QString& path, DatabaseKind kind, QString* error)
{
    // The error text is optional; returning false lets each call site write "return fail(...)".
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (const QString problem = pathProblem(path); !problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(path, problem));
    const QString kindName =
        kind == DatabaseKind::Main ? QStringLiteral("main") : QStringLiteral("report");
    // A file with something in it must already be one of ours: the tool never turns
    // another program's database (or any other file) into a Veltrano database.
    const bool hasContent = QFileInfo(path).size() > 0;
    static QAtomicInt counter;
    // Each call gets its own connection name; the atomic counter keeps names distinct even when
    // calls run at the same time.
    const QString name = QStringLiteral("veltrano-tool-%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        // The handle lives in an inner block, so it is destroyed before removeDatabase(), which Qt
        // expects when no copy of the connection remains in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            fail(QStringLiteral("%1 cannot be opened: %2")
                     .arg(path, fileFailureWords(db.lastError().text())));
        } else {
            try {
                bool ours = true;
                if (hasContent) {
                    try {
                        ours = holdsSchema(db, kind);
                    } catch (const DbError&) {
                        // holdsSchema's query fails on a file that SQLite cannot read as a
                        // database, and such a file counts as not ours.
                        ours = false; // not a database at all
                    }
                }
                // An empty file goes straight to ensureSchema. A file of the right kind at the
                // current version is left unwritten, and a newer one makes refuseNewer throw,
                // which the handler below reports.
                if (!ours)
                    fail(QStringLiteral("%1 is not a Veltrano %2 database: it was left as it is")
                             .arg(path, kindName));
                else if (hasContent && refuseNewer(db, kind) == schemaVersion(kind))
                    ok = true; // up to date: nothing to write
                else {
                    ensureSchema(db, kind);
                    ok = true;
                }
            } catch (const DbError& e) {
                // A failure from the version check or the upgrade becomes the path plus plain
                // words for a whole-file program.
                fail(QStringLiteral("%1: %2").arg(path, fileFailureWords(e.message())));
            }
            // The connection is closed on every path that opened it, before its name is removed.
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // `ok` is true only when the file was already current or ensureSchema finished; every other
    // path has set the error text through fail().
    return ok;
}

} // namespace data
