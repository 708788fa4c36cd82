#include "data/server.h"

#include "data/query.h"
#include "data/row.h"
#include "data/schema.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace data {

namespace {

// The connection setting that carries a run's staging key.
constexpr const char* kStagingSetting = "veltrano.session";

} // namespace

Engine engineOf(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Engine::PostgreSQL : Engine::SQLite;
}

QString signedInUser(const QSqlDatabase& db)
{
    if (engineOf(db) == Engine::PostgreSQL)
        return scalar(db, QStringLiteral("SELECT session_user")).toString();
    // The name the system's user database gives the process's user; the login's
    // environment only where that database does not know the user (a container).
    if (const passwd* entry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    for (const char* variable : {"LOGNAME", "USER"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

std::optional<ServerAddress> ServerAddress::parse(const QString& url, QString* why)
{
    auto refuse = [&](const QString& reason) -> std::optional<ServerAddress> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // scheme://[user[:password]@]host[:port]/database, each part percent-encoded.
    static const QRegularExpression shape(QStringLiteral(
        R"(^postgres(?:ql)?://(?:([^@/:]*)(:[^@/]*)?@)?([^/:@]*)(?::([^/]*))?/([^/?#]*)$)"));
    const QRegularExpressionMatch m = shape.match(url.trimmed());
    if (!m.hasMatch())
        return refuse(QStringLiteral("Write the address as postgresql://host[:port]/database."));
    if (!m.captured(2).isEmpty())
        return refuse(QStringLiteral("The address must not hold a password: keep it in "
                                     "~/.pgpass or type it when asked."));
    auto decoded = [](const QString& part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    ServerAddress a;
    a.user = decoded(m.captured(1));
    a.host = decoded(m.captured(3));
    a.database = decoded(m.captured(5));
    if (a.host.isEmpty())
        return refuse(QStringLiteral("The address names no server."));
    if (!m.captured(4).isEmpty()) {
        bool ok = false;
        a.port = m.captured(4).toInt(&ok);
        if (!ok || a.port < 1 || a.port > 65535)
            return refuse(QStringLiteral("The port must be a number from 1 to 65535."));
    }
    if (a.database.isEmpty())
        return refuse(QStringLiteral("The address names no database."));
    return a;
}

QString ServerAddress::toUrl() const
{
    auto encoded = [](const QString& part) {
        return QString::fromLatin1(QUrl::toPercentEncoding(part));
    };
    return QStringLiteral("postgresql://") + (user.isEmpty() ? QString() : encoded(user) + u'@') +
           encoded(host) + (port == 5432 ? QString() : u':' + QString::number(port)) + u'/' +
           encoded(database);
}

void setServer(QSqlDatabase& db, const ServerAddress& address, const QString& password)
{
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    db.setPassword(password);
    // The key is hexadecimal digits only, so it needs no quoting in the options.
    // A team database is small enough to stay in the server's memory, where reading
    // rows through an index costs little more than reading them in a row: told so,
    // the planner reads a list in the order of an index instead of sorting it, which
    // for text that ignores letter case is many times faster.
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Veltrano;"
                                        "options='-c%1=%2 -crandom_page_cost=1.1'")
                             .arg(QLatin1String(kStagingSetting), stagingSession()));
}

const QString& stagingSession()
{
    static const QString key = QUuid::createUuid().toString(QUuid::Id128);
    return key;
}

QSqlDatabase openServer(const ServerAddress& address, const QString& name, QString* error,
                        const QString& password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    setServer(db, address, password);
    if (!db.open()) {
        if (error)
            *error = db.lastError().databaseText().isEmpty() ? db.lastError().text()
                                                             : db.lastError().databaseText();
        return db;
    }
    // The server's notices (an object that exists already) stay out of the output.
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    return db;
}

QSqlDatabase openServerForReports(const ServerAddress& address, const QString& name, QString* error,
                                  const QString& password)
{
    QSqlDatabase db = openServer(address, name, error, password);
    if (!db.isOpen())
        return db;
    try {
        exec(db, QStringLiteral("SET search_path = ") + AttachedReport::reportSchema() +
                     QStringLiteral(", public"));
        exec(db, QStringLiteral("SET default_transaction_read_only = on"));
    } catch (const DbError& e) {
        if (error)
            *error = e.message();
        db.close();
    }
    return db;
}

namespace {

// Every word of `text` by its lower-case form, as first written.
void addWords(QHash<QString, QString>& words, const QString& text)
{
    static const QRegularExpression word(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const QString w = it.next().captured(0);
        words.insert(w.toLower(), w); // keeps the first spelling
    }
}

} // namespace

QStringList namesAsWritten(const QSqlDatabase& db, const QSqlRecord& record, const QString& sql)
{
    QStringList out;
    out.reserve(record.count());
    if (engineOf(db) != Engine::PostgreSQL) {
        for (int i = 0; i < record.count(); ++i)
            out << record.fieldName(i);
        return out;
    }
    static const QHash<QString, QString> schemaWords = [] {
        QHash<QString, QString> words;
        for (const DatabaseKind kind : {DatabaseKind::Main, DatabaseKind::Report}) {
            addWords(words, schemaScript(kind));
            for (const QString& step : stepsAfter(kind, 0))
                addWords(words, step);
        }
        return words;
    }();
    QHash<QString, QString> queryWords;
    addWords(queryWords, sql);
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        out << queryWords.value(name, schemaWords.value(name, name));
    }
    return out;
}

namespace {

// A column's declared type in a file, and what means the same on the server.
QString serverColumn(QString def)
{
    static const QList<QPair<QRegularExpression, QString>> types = {
        // A file numbers an INTEGER PRIMARY KEY left out of an insert by itself, with
        // AUTOINCREMENT or without.
        {QRegularExpression(QStringLiteral(R"(\bINTEGER\s+PRIMARY\s+KEY(?:\s+AUTOINCREMENT)?\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")},
        {QRegularExpression(QStringLiteral(R"(\bTEXT\s+COLLATE\s+NOCASE\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("citext")},
        {QRegularExpression(QStringLiteral(R"(\bTEXT\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("text")},
        {QRegularExpression(QStringLiteral(R"(\bREAL\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("double precision")},
        {QRegularExpression(QStringLiteral(R"(\bINTEGER\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("bigint")},
    };
    for (const auto& [pattern, replacement] : types) {
        const QString before = def;
        def.replace(pattern, replacement);
        if (def != before)
            break; // one type per column
    }
    return def;
}

QString serverTable(const QString& statement)
{
    const qsizetype open = statement.indexOf(u'(');
    const qsizetype close = statement.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return statement;
    QStringList defs;
    QString current;
    int depth = 0;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = statement[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            defs << current.simplified();
            current.clear();
        } else {
            current += c;
        }
    }
    defs << current.simplified();
    QStringList out;
    bool hasRowid = false;
    for (const QString& def : defs) {
        if (def.isEmpty())
            continue;
        hasRowid =
            hasRowid ||
            def.section(u' ', 0, 0).compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
        out << serverColumn(def);
    }
    // The order rows were stored in, which SQLite keeps without a column.
    if (!hasRowid)
        out << QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY");
    return statement.left(open + 1) + QStringLiteral("\n    ") +
           out.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)");
}

QStringList serverTrigger(const QString& statement)
{
    static const QRegularExpression shape(
        QStringLiteral(
            R"(^\s*CREATE\s+TRIGGER\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s+(AFTER|BEFORE)\s+)"
            R"((INSERT|UPDATE(?:\s+OF\s+[\w\s,]+?)?|DELETE)\s+ON\s+(\w+)\s*(?:WHEN\s+(.*?))?\s*\bBEGIN\b(.*)\bEND\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = shape.match(statement);
    if (!m.hasMatch())
        throw DbError(("A trigger the server cannot take: " + statement.left(80)).toStdString());
    const QString name = m.captured(1);
    QString body = m.captured(6).trimmed();
    if (!m.captured(5).isEmpty())
        body = QStringLiteral("IF ") + m.captured(5).trimmed() + QStringLiteral(" THEN\n") + body +
               QStringLiteral("\nEND IF;");
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql "
                           "AS $body$\nBEGIN\n%2\nRETURN NULL;\nEND\n$body$")
                .arg(name, body),
            QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, m.captured(4)),
            QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW EXECUTE FUNCTION %1_fn()")
                .arg(name, m.captured(2).toUpper(), m.captured(3).simplified(), m.captured(4))};
}

} // namespace

QStringList serverStatements(const QString& fileStatement)
{
    static const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE\s+TABLE\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createTrigger(QStringLiteral(R"(^\s*CREATE\s+TRIGGER\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    if (createTable.match(fileStatement).hasMatch()) {
        // A file's table is kept in the order of its row numbers, so reading it in the
        // stored order is reading it through; the server's reads that order from an
        // index.
        static const QRegularExpression name(
            QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"),
            QRegularExpression::CaseInsensitiveOption);
        const QString table = name.match(fileStatement).captured(1);
        return {
            serverTable(fileStatement),
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1_stored_order ON %1 (rowid)").arg(table)};
    }
    if (createTrigger.match(fileStatement).hasMatch())
        return serverTrigger(fileStatement);
    // A numbered step that adds a column: the server's type, and a column the table
    // already has (a database made after the step's columns joined the script) is kept.
    static const QRegularExpression addColumn(
        QStringLiteral(R"(^(\s*ALTER\s+TABLE\s+\w+\s+ADD\s+COLUMN\s+)(?!IF\b)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch added = addColumn.match(fileStatement);
    if (added.hasMatch())
        return {added.captured(1) + QStringLiteral("IF NOT EXISTS ") +
                serverColumn(added.captured(2).simplified())};
    // A file's index ends with the row number, so it also serves a query that orders
    // by its columns and then by the stored order; the server's says so. A unique
    // index stays as it is.
    static const QRegularExpression createIndex(
        QStringLiteral(R"(^(\s*CREATE\s+INDEX\b[^(]*\([^)]*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch index = createIndex.match(fileStatement);
    if (index.hasMatch() &&
        !index.captured(1).contains(QLatin1String("rowid"), Qt::CaseInsensitive))
        return {index.captured(1) + QStringLiteral(", rowid)")};
    return {fileStatement};
}

namespace {

int storedVersion(const QSqlDatabase& db, const QString& kind)
{
    return scalar(db, QStringLiteral("SELECT version FROM public.veltrano_schema WHERE kind = ?"),
                  {kind})
        .toInt();
}

// Runs a script's statements in the server's form; `definitionsOnly` leaves out those
// that change rows.
void runScript(const QSqlDatabase& db, const QString& script, bool definitionsOnly = false)
{
    static const QRegularExpression definition(QStringLiteral(R"(^\s*(CREATE|DROP|ALTER)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString& statement : splitStatements(script)) {
        if (definitionsOnly && !definition.match(statement).hasMatch())
            continue;
        for (const QString& s : serverStatements(statement))
            exec(db, s);
    }
}

// The tables that a new database receives rows for.
QStringList referenceTables(DatabaseKind kind)
{
    static const QRegularExpression marker(QStringLiteral(R"(^--\s*table:\s*(\w+)\s*$)"),
                                           QRegularExpression::MultilineOption);
    QStringList out;
    auto it = marker.globalMatch(referenceScript(kind));
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// A new server database gets the reference rows of a new file, in their order: the
// file's scripts and numbered steps make them, so both engines start from the same
// rows.
void copyReferenceRows(const QSqlDatabase& server, DatabaseKind kind)
{
    const QStringList tables = referenceTables(kind);
    if (tables.isEmpty())
        return;
    const QString name = QStringLiteral("veltrano-reference-%1").arg(quintptr(&server));
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(QStringLiteral(":memory:"));
        if (!file.open())
            throw DbError("Cannot make the reference rows in memory.");
        ensureSchema(file, kind);
        for (const QString& table : tables) {
            QSqlQuery rows = exec(file, QStringLiteral("SELECT * FROM ") + identifier(table) +
                                            QStringLiteral(" ORDER BY ") + storedOrder());
            const QSqlRecord record = rows.record();
            QStringList columns;
            QStringList marks;
            for (int i = 0; i < record.count(); ++i) {
                columns << identifier(record.fieldName(i));
                marks << QStringLiteral("?");
            }
            QSqlQuery insert =
                prepare(server, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(identifier(table), columns.join(u','), marks.join(u',')));
            while (rows.next()) {
                QVariantList values;
                for (int i = 0; i < record.count(); ++i)
                    values << rows.value(i);
                run(insert, values);
            }
            // Numbers the rows took from the file are not taken again by new rows.
            QSqlQuery identities =
                exec(server,
                     QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                    "table_schema = current_schema() AND table_name = ? AND "
                                    "is_identity = 'YES'"),
                     {table.toLower()});
            QStringList counted;
            while (identities.next())
                counted << identities.value(0).toString();
            for (const QString& column : counted)
                exec(server,
                     QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                    "coalesce(max(%1), 0) + 1, false) FROM %2")
                         .arg(identifier(column), identifier(table)),
                     {table.toLower(), column});
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Makes a role unless the cluster has it (roles belong to the whole cluster, and
// another database may be making it at the same moment).
// The staging tables of a team database hold the rows of everyone printing at once.
// Each row carries the key of the run that staged it (the connection setting that
// setServer() gives every connection), and the name that statements and templates use
// is a view of the rows of the reading run's key: reading, deleting and inserting
// through it touch that run's rows only. The tables themselves live in a schema of
// their own that only the views reach.
const QString kStagingSchema = QStringLiteral("veltrano_staging");

QString sessionKey()
{
    return QStringLiteral("coalesce(current_setting('%1', true), '')")
        .arg(QLatin1String(kStagingSetting));
}

QStringList baseTables(const QSqlDatabase& db, const QString& schema)
{
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                      "table_schema = ? AND table_type = 'BASE TABLE' "
                                      "ORDER BY table_name"),
                       {schema});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Puts the staging tables back under their own names, for the numbered steps to
// change them as they change a file's.
void unkeyStaging(const QSqlDatabase& db)
{
    for (const QString& table : baseTables(db, kStagingSchema)) {
        exec(db, QStringLiteral("DROP VIEW IF EXISTS %1.%2")
                     .arg(AttachedReport::reportSchema(), identifier(table)));
        exec(db, QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3")
                     .arg(kStagingSchema, identifier(table), AttachedReport::reportSchema()));
    }
}

void keyStaging(const QSqlDatabase& db)
{
    exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + kStagingSchema);
    const QString report = AttachedReport::reportSchema();
    for (const QString& table : baseTables(db, report)) {
        const QString name = identifier(table);
        exec(db, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN IF NOT EXISTS staged_by text "
                                "NOT NULL DEFAULT %3")
                     .arg(report, name, sessionKey()));
        exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %2_staged_by ON %1.%2 (staged_by)")
                     .arg(report, name));
        exec(db,
             QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3").arg(report, name, kStagingSchema));
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT column_name FROM information_schema.columns "
                                          "WHERE table_schema = ? AND table_name = ? AND "
                                          "column_name NOT IN ('staged_by', 'staged_at') "
                                          "ORDER BY ordinal_position"),
                           {kStagingSchema, table});
        QStringList columns;
        while (q.next())
            columns << identifier(q.value(0).toString());
        exec(db, QStringLiteral("CREATE VIEW %1.%2 AS SELECT %3 FROM %4.%2 WHERE staged_by = %5")
                     .arg(report, name, columns.join(QStringLiteral(", ")), kStagingSchema,
                          sessionKey()));
    }
}

// A staging table is emptied and filled whole at every print and refresh, and read
// by a project's identifier: its case-insensitive lookups are hash indexes, which
// fold a value's case once as it goes in, where an ordered index would fold both
// sides of every comparison on the way down (three times the work of filling 10,000
// rows). Nothing reads the staging in the order of such a column. Converts the
// ordered ones a database still has; a database converted already is left as it is.
void hashStagingLookups(const QSqlDatabase& db)
{
    QSqlQuery q =
        exec(db,
             QStringLiteral("SELECT t.relname, i.relname, a.attname FROM pg_index x "
                            "JOIN pg_class i ON i.oid = x.indexrelid "
                            "JOIN pg_class t ON t.oid = x.indrelid "
                            "JOIN pg_namespace n ON n.oid = t.relnamespace "
                            "JOIN pg_am m ON m.oid = i.relam "
                            "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = x.indkey[0] "
                            "WHERE n.nspname = ? AND m.amname = 'btree' AND NOT x.indisunique "
                            "AND a.atttypid = 'citext'::regtype ORDER BY i.relname"),
             {kStagingSchema});
    QList<QStringList> indexes;
    while (q.next())
        indexes << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    q.finish();
    for (const QStringList& index : indexes) {
        exec(db, QStringLiteral("DROP INDEX %1.%2").arg(kStagingSchema, identifier(index[1])));
        exec(db, QStringLiteral("CREATE INDEX %2 ON %1.%3 USING hash (%4)")
                     .arg(kStagingSchema, identifier(index[1]), identifier(index[0]),
                          identifier(index[2])));
    }
}

// The staging rows of runs that have ended would stay for good: nothing but their
// own run replaces them. Rows staged more than a day ago by another run are swept at
// every sign-in (a run stages a print just before it reads it; a run whose
// estimation-data staging is swept rebuilds it whole at its next refresh, as its
// generation row goes too). Users cannot reach the staging tables, so the sweep is a
// function that runs with its owner's rights. Databases staged before rows were dated
// get the date now: their rows count from this moment.
void makeStagingSweepable(const QSqlDatabase& db)
{
    for (const QString& table : baseTables(db, kStagingSchema))
        exec(db, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN IF NOT EXISTS staged_at "
                                "timestamptz NOT NULL DEFAULT now()")
                     .arg(kStagingSchema, identifier(table)));
    exec(db,
         QStringLiteral("CREATE OR REPLACE FUNCTION public.veltrano_sweep_staging() RETURNS bigint "
                        "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $f$ "
                        "DECLARE t text; swept bigint := 0; n bigint; "
                        "BEGIN "
                        "FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace s ON s.oid = "
                        "c.relnamespace WHERE s.nspname = '%1' AND c.relkind = 'r' ORDER BY 1 LOOP "
                        "EXECUTE format('DELETE FROM %1.%I WHERE staged_at < now() - interval ''1 "
                        "day'' AND staged_by <> %2', t); "
                        "GET DIAGNOSTICS n = ROW_COUNT; swept := swept + n; "
                        "END LOOP; RETURN swept; END $f$")
             .arg(kStagingSchema,
                  QString(sessionKey()).replace(QLatin1Char('\''), QLatin1String("''"))));
    exec(db, QStringLiteral("REVOKE ALL ON FUNCTION public.veltrano_sweep_staging() FROM PUBLIC"));
    exec(db, QStringLiteral(
                 "GRANT EXECUTE ON FUNCTION public.veltrano_sweep_staging() TO veltrano_user"));
}

void makeRole(const QSqlDatabase& db, const QString& role)
{
    exec(db, QStringLiteral("DO $do$ BEGIN CREATE ROLE %1 NOLOGIN; EXCEPTION WHEN "
                            "duplicate_object OR unique_violation THEN NULL; END $do$")
                 .arg(identifier(role)));
}

// Each person books their own time: a member of veltrano_user adds, changes and
// deletes only the timesheet rows of the employee whose user id is the session's user
// (letter case ignored, as the column compares) while that employee has not left the
// organisation (status "D"), whatever SQL they send; members of
// veltrano_admin change anyone's. Reading stays open to every user on purpose: the
// organisational metrics and the tracking reports sum the hours of everyone, and a
// policy that hid other people's rows would make those sums depend on who asks. The
// table's owner (who runs `veltrano-db create`) is not held by the policies.
void ownTimesheets(const QSqlDatabase& db)
{
    const QString own = QStringLiteral("ts_empid IN (SELECT e.empid FROM public.emptable e "
                                       "WHERE e.userid = CAST(session_user AS citext) AND "
                                       "upper(trim(coalesce(e.status, ''))) <> 'D')");
    exec(db, QStringLiteral("ALTER TABLE public.timesheets ENABLE ROW LEVEL SECURITY"));
    for (const char* policy : {"timesheets_read", "timesheets_own", "timesheets_admin"})
        exec(db, QStringLiteral("DROP POLICY IF EXISTS %1 ON public.timesheets")
                     .arg(QLatin1String(policy)));
    exec(db, QStringLiteral("CREATE POLICY timesheets_read ON public.timesheets FOR SELECT TO "
                            "veltrano_user USING (true)"));
    exec(db, QStringLiteral("CREATE POLICY timesheets_own ON public.timesheets FOR ALL TO "
                            "veltrano_user USING (%1) WITH CHECK (%1)")
                 .arg(own));
    exec(db, QStringLiteral("CREATE POLICY timesheets_admin ON public.timesheets FOR ALL TO "
                            "veltrano_admin USING (true) WITH CHECK (true)"));
}

void grantRights(const QSqlDatabase& db)
{
    makeRole(db, QStringLiteral("veltrano_admin"));
    makeRole(db, QStringLiteral("veltrano_user"));
    exec(db, QStringLiteral("DO $do$ BEGIN GRANT veltrano_user TO veltrano_admin; EXCEPTION "
                            "WHEN OTHERS THEN NULL; END $do$"));
    const QString schemas = QStringLiteral("public, ") + AttachedReport::reportSchema();
    exec(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO veltrano_user").arg(schemas));
    exec(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 "
                            "TO veltrano_user")
                 .arg(schemas));
    exec(db, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO veltrano_user")
                 .arg(schemas));
    // The staging rows are reached through the views, which read them with their
    // owner's rights.
    exec(db, QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM veltrano_user, PUBLIC")
                 .arg(kStagingSchema));
    // The version is the tool's to write.
    exec(db, QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON public.veltrano_schema FROM "
                            "veltrano_user"));
    for (const QString& table : adminTables()) {
        exec(db, QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.%1 FROM "
                                "veltrano_user, PUBLIC")
                     .arg(identifier(table)));
        exec(db, QStringLiteral("GRANT INSERT, UPDATE, DELETE ON public.%1 TO veltrano_admin")
                     .arg(identifier(table)));
    }
    ownTimesheets(db);
}

} // namespace

QStringList adminTables()
{
    return {QStringLiteral("tocsz_task_master"),    QStringLiteral("projecttype"),
            QStringLiteral("tocsz_vaf_aid"),        QStringLiteral("tocsz_ucwts"),
            QStringLiteral("tocsz_comp_types"),     QStringLiteral("toccm_chmcategory"),
            QStringLiteral("tocbm_bug_type"),       QStringLiteral("tocsz_tstwts"),
            QStringLiteral("tocsz_aptypes"),        QStringLiteral("tocsz_langs"),
            QStringLiteral("tocsz_sched_master"),   QStringLiteral("emptable"),
            QStringLiteral("tocsz_companydetails"), QStringLiteral("drk_labels")};
}

int pushToServer(const QSqlDatabase& file, const QSqlDatabase& server, QStringList* clashes)
{
    const QStringList ids = column(file, QStringLiteral("SELECT foc_sz_project_id FROM project "
                                                        "ORDER BY ") +
                                             storedOrder());
    Transaction transaction(server);
    QSqlQuery taken = prepare(server, QStringLiteral("SELECT foc_sz_project_id FROM project "
                                                     "WHERE foc_sz_project_id = ?"));
    QStringList found;
    for (const QString& id : ids) {
        run(taken, {id});
        if (taken.next())
            found << id;
    }
    if (clashes)
        *clashes = found;
    if (!found.isEmpty())
        return 0;

    // The organisation's tables and the databases' own bookkeeping stay as they are.
    QStringList kept = adminTables() + referenceTables(DatabaseKind::Main);
    kept << QStringLiteral("tocsz_holidays") << QStringLiteral("tocsz_cost_items")
         << QStringLiteral("tocsz_attributes") << QStringLiteral("lock")
         << QStringLiteral("estimation_changed") << QStringLiteral("estimation_refresh");
    QStringList tables = column(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                     "'table' AND name NOT LIKE 'sqlite_%' "
                                                     "ORDER BY name"));
    tables.removeIf([&](const QString& t) { return kept.contains(t, Qt::CaseInsensitive); });
    // Projects first: the server allocates each new one as the file did.
    tables.removeAll(QStringLiteral("project"));
    tables.prepend(QStringLiteral("project"));
    for (const QString& table : tables) {
        // Columns the database numbers take the server's next numbers.
        QSqlQuery numbered = exec(
            server,
            QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                           "table_schema = 'public' AND table_name = ? AND is_identity = 'YES'"),
            {table.toLower()});
        QStringList skipped;
        while (numbered.next())
            skipped << numbered.value(0).toString();
        QSqlQuery rows = exec(file, QStringLiteral("SELECT * FROM ") + identifier(table) +
                                        QStringLiteral(" ORDER BY ") + storedOrder());
        const QSqlRecord record = rows.record();
        QList<int> fields;
        QStringList columns;
        QStringList marks;
        for (int i = 0; i < record.count(); ++i) {
            if (skipped.contains(record.fieldName(i), Qt::CaseInsensitive))
                continue;
            fields << i;
            columns << identifier(record.fieldName(i));
            marks << QStringLiteral("?");
        }
        QSqlQuery insert =
            prepare(server, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(identifier(table), columns.join(u','), marks.join(u',')));
        // The server made the current allocation of each new project already.
        const bool allocation =
            table.compare(QLatin1String("allocation"), Qt::CaseInsensitive) == 0;
        QSqlQuery made;
        if (allocation)
            made = prepare(server, QStringLiteral("SELECT 1 FROM allocation WHERE "
                                                  "foc_sz_project_id = ? AND foc_sz_empid = ? AND "
                                                  "foc_sz_de_allocated_date IS NULL"));
        while (rows.next()) {
            if (allocation && rows.value(QStringLiteral("foc_sz_de_allocated_date")).isNull()) {
                run(made, {rows.value(QStringLiteral("foc_sz_project_id")),
                           rows.value(QStringLiteral("foc_sz_empid"))});
                if (made.next())
                    continue;
            }
            QVariantList values;
            for (int i : fields)
                values << rows.value(i);
            run(insert, values);
        }
    }
    transaction.commit();
    return int(ids.size());
}

void ensureServerSchema(const QSqlDatabase& db)
{
    Transaction transaction(db);
    // Two tools creating one database at once take turns.
    exec(db, QStringLiteral("SELECT pg_advisory_xact_lock(4711)"));
    exec(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS public.veltrano_schema "
                            "(kind text PRIMARY KEY, version integer NOT NULL)"));
    exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + AttachedReport::reportSchema());
    const struct
    {
        DatabaseKind kind;
        const char* name;
        QString path;
    } kinds[] = {
        {DatabaseKind::Main, "main", QStringLiteral("public")},
        {DatabaseKind::Report, "report",
         AttachedReport::reportSchema() + QStringLiteral(", public")},
    };
    for (const auto& k : kinds) {
        const QString kind = QString::fromLatin1(k.name);
        const int from = storedVersion(db, kind);
        if (from > schemaVersion(k.kind))
            throw DbError(QStringLiteral("the team database was written by a newer version of "
                                         "Veltrano (schema version %1; this version reads up to "
                                         "%2).")
                              .arg(from)
                              .arg(schemaVersion(k.kind))
                              .toStdString());
        if (from == schemaVersion(k.kind))
            continue;
        exec(db, QStringLiteral("SET LOCAL search_path = ") + k.path);
        if (k.kind == DatabaseKind::Report)
            unkeyStaging(db);
        runScript(db, schemaScript(k.kind));
        if (from == 0) {
            // New: the tables, indexes and triggers that the steps add, and the rows of
            // a new file.
            for (const QString& step : stepsAfter(k.kind, 0))
                runScript(db, step, true);
            copyReferenceRows(db, k.kind);
        } else {
            // Steps written after the first server version are standard SQL.
            for (const QString& step : stepsAfter(k.kind, from))
                runScript(db, step);
        }
        if (k.kind == DatabaseKind::Report)
            keyStaging(db);
        exec(db,
             QStringLiteral("INSERT INTO public.veltrano_schema (kind, version) VALUES (?, ?) "
                            "ON CONFLICT (kind) DO UPDATE SET version = EXCLUDED.version"),
             {kind, schemaVersion(k.kind)});
    }
    exec(db, QStringLiteral("SET LOCAL search_path = public"));
    hashStagingLookups(db);
    // round(x, digits) of a double, as the files' SQL and the report templates use it:
    // the server has it for exact decimals only.
    exec(db, QStringLiteral("CREATE OR REPLACE FUNCTION public.round(double precision, integer) "
                            "RETURNS double precision LANGUAGE sql IMMUTABLE STRICT AS "
                            "'SELECT round($1::numeric, $2)::double precision'"));
    grantRights(db);
    makeStagingSweepable(db);
    transaction.commit();
}

qint64 sweepStaging(const QSqlDatabase& db)
{
    if (engineOf(db) != Engine::PostgreSQL ||
        scalar(db, QStringLiteral("SELECT to_regprocedure('public.veltrano_sweep_staging()') IS "
                                  "NOT NULL"))
                .toBool() == false)
        return 0;
    return scalar(db, QStringLiteral("SELECT public.veltrano_sweep_staging()")).toLongLong();
}

} // namespace data
