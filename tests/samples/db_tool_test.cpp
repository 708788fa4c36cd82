/*
 * Runs the database tool through testing_support::runDbTool and checks its exit status, its
 * printed lines and its error text against what the main database holds afterwards. The helper
 * functions each open the file under their own named Qt SQL connection, read it, close it and
 * remove the connection, so a reading never holds the file while the tool runs. The tests cover
 * adding the sample projects once and refusing the second time, how damaged, newer and locked
 * files end a command, how `create` treats empty, foreign, text and in-use files, and a directory
 * with no databases. Each case works in its own temporary directory.
 */
#include "data/query.h"
#include "data/schema.h"
#include "samples/samples.h"
#include "support/db_tool.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::ToolRun;

// The returned ToolRun carries the tool's exit status and its output and error text, which the
// tests read as status, out and err.
ToolRun tool(const QStringList& args)
{
    return testing_support::runDbTool(args);
}

// Projects and the rows of every table, as one comparable text.
QString snapshot(const QString& path)
{
    QString text;
    {
        // The connection lives in this inner block so that no QSqlDatabase handle to it remains
        // when removeDatabase is called below, as Qt requires.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("db_tool_test"));
        db.setDatabaseName(path);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(db.open());
        const QStringList tables =
            data::column(db,
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER "
                                        "BY name"),
                         {QStringLiteral("table")});
        // Each table adds "name=count " in name order, and then come the sorted project
        // identifiers joined by commas. Two snapshots are therefore equal when every table keeps
        // its row count and the same projects exist; a change to values inside existing rows is
        // not seen.
        for (const QString& t : tables)
            text += t + QLatin1Char('=') +
                    data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + data::identifier(t))
                        .toString() +
                    QLatin1Char(' ');
        text += data::column(db, QStringLiteral("SELECT foc_sz_project_id FROM project ORDER BY 1"))
                    .join(QLatin1Char(','));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("db_tool_test"));
    return text;
}

// The register's identifier, name and technique of each sample project, in the order
// of samples::projectIds(), as the tool's lines should read; a missing project gives
// no line.
QStringList registerLines(const QString& path)
{
    QStringList lines;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("db_tool_reg"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        // One query per sample identifier, in the order projectIds() gives. char(9) joins the
        // three columns with tabs, as the tool prints them. A project that is not in the register
        // adds no line, which the size check in the test then catches.
        for (const QString& id : samples::projectIds())
            lines += data::column(db,
                                  QStringLiteral("SELECT foc_sz_project_id || char(9) || "
                                                 "foc_sz_project_name || char(9) || "
                                                 "foc_et_est_tech FROM project WHERE "
                                                 "foc_sz_project_id = ?"),
                                  {id});
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("db_tool_reg"));
    return lines;
}

// Runs `samples` twice over one freshly created directory. The first run must change the database
// and print every project, and the second must fail with status 1, print nothing and leave the
// snapshot unchanged.
TEST(DbToolSamples, AddsOnceThenRefusesWithoutWriting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(tool({QStringLiteral("create"), dir.path()}).status, 0);
    const QString main = dir.filePath(data::databaseFileName(data::DatabaseKind::Main));
    // Taken before any samples exist, so the comparison below shows that the first run wrote
    // something.
    const QString empty = snapshot(main);

    const ToolRun first = tool({QStringLiteral("samples"), dir.path()});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    const QString added = snapshot(main);
    EXPECT_NE(added, empty);
    // The identifiers are at the end of the snapshot text, so each sample project must now be in
    // the project table.
    for (const QString& id : samples::projectIds())
        EXPECT_TRUE(added.contains(id)) << id.toStdString();

    // One line for each project added, as the register holds it: identifier, name
    // and technique, separated by tabs.
    const QStringList printed = first.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected = registerLines(main);
    // Every sample must be in the register before the printed lines are compared with it line for
    // line, in order.
    ASSERT_EQ(expected.size(), samples::projectIds().size());
    EXPECT_EQ(printed, expected) << first.out.toStdString();
    // One expected technique name for each of four sample identifiers; the other samples are only
    // checked against the register above.
    const struct
    {
        const char* id;
        const char* technique;
    } techniques[] = {
        {"SAMPLE-FPA", "Function Points"},
        {"SAMPLE-COCOMO", "COCOMO-I"},
        {"SAMPLE-MK2", "FPAII"},
        {"SAMPLE-TASK", "Task Based Estimation"},
    };
    for (const auto& t : techniques) {
        // The trailing tab keeps an identifier from also matching a longer identifier that begins
        // with it.
        const QStringList line = printed.filter(QLatin1String(t.id) + QLatin1Char('\t'));
        ASSERT_EQ(line.size(), 1) << t.id;
        const QStringList fields = line.first().split(QLatin1Char('\t'));
        // Exactly three tab-separated fields: identifier, name and technique.
        ASSERT_EQ(fields.size(), 3) << line.first().toStdString();
        EXPECT_EQ(fields[0], QLatin1String(t.id));
        EXPECT_TRUE(fields[1].startsWith(QLatin1String("Sample "))) << fields[1].toStdString();
        EXPECT_EQ(fields[2], QLatin1String(t.technique));
    }

    // The projects now exist, so this run must be refused.
    const ToolRun second = tool({QStringLiteral("samples"), dir.path()});
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.err.contains(QLatin1String("already"))) << second.err.toStdString();
    EXPECT_EQ(second.out, QString()) << "nothing was added, so nothing is listed";
    EXPECT_EQ(snapshot(main), added);
}

// The user_version of a file, read without changing it.
int versionOf(const QString& path)
{
    // Stays -1 when the file cannot be opened.
    int version = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("db_tool_v"));
        db.setDatabaseName(path);
        if (db.open())
            version = data::scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("db_tool_v"));
    return version;
}

// A damaged, foreign, locked or newer main database ends every command of the tool
// with a message and status 1, never an abort; nothing is written to it.
TEST(DbToolSamples, BadFilesEndInAMessageNotAnAbort)
{
    // The three ways the main file is spoiled after `create` has made it.
    enum class Damage
    {
        Garbage,
        Newer,
        Locked
    };
    const struct
    {
        const char* name;
        Damage damage;
        // A piece of the error text, matched without regard to case.
        const char* said;
    } cases[] = {
        {"garbage", Damage::Garbage, "not"},
        {"newer", Damage::Newer, "newer version"},
        {"locked", Damage::Locked, "locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(tool({QStringLiteral("create"), dir.path()}).status, 0);
        const QString main = dir.filePath(data::databaseFileName(data::DatabaseKind::Main));
        // Left invalid for the garbage case; the newer and locked cases open it, and the clean-up
        // below checks isValid to tell them apart.
        QSqlDatabase holder;
        if (c.damage == Damage::Garbage) {
            QFile f(main);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 4096 bytes of the same letter overwrite the whole file, so it no longer has a
            // database header.
            f.write(QByteArray(4096, 'x'));
        } else {
            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                               QStringLiteral("db_tool_holder"));
            holder.setDatabaseName(main);
            ASSERT_TRUE(holder.open());
            // The newer case raises the stored version to 99. The locked case instead holds an
            // exclusive transaction, so no other connection can read or write the file until the
            // rollback below.
            if (c.damage == Damage::Newer)
                data::exec(holder, QStringLiteral("PRAGMA user_version = 99"));
            else
                data::exec(holder, QStringLiteral("BEGIN EXCLUSIVE"));
        }
        // A locked file is waited for (the connection's five seconds) once only.
        const QStringList commands =
            c.damage == Damage::Locked
                ? QStringList{QStringLiteral("samples")}
                : QStringList{QStringLiteral("samples"), QStringLiteral("create")};
        // Every command must fail with status 1, name the problem and print nothing to standard
        // output.
        for (const QString& command : commands) {
            const ToolRun run = tool({command, dir.path()});
            EXPECT_EQ(run.status, 1) << command.toStdString() << ": " << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(c.said), Qt::CaseInsensitive))
                << command.toStdString() << ": " << run.err.toStdString();
            EXPECT_EQ(run.out, QString()) << command.toStdString();
        }
        // Valid only for the newer and locked cases.
        if (holder.isValid()) {
            // The tool's failed attempts must not have broken the connection that holds the file.
            data::exec(holder, QStringLiteral("SELECT 1")); // still usable
            if (c.damage == Damage::Locked)
                data::exec(holder, QStringLiteral("ROLLBACK"));
            holder.close();
            // The handle is reset first so that removeDatabase finds the connection no longer in
            // use.
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("db_tool_holder"));
        }
        if (c.damage == Damage::Newer) {
            // The version written by the holder must still be there, and no sample project may
            // have been added.
            EXPECT_EQ(versionOf(main), 99) << "nothing writes an older version over it";
            EXPECT_FALSE(snapshot(main).contains(QLatin1String("SAMPLE-")));
        }
    }
}

// `create` makes a database of an empty file, refuses any other file that is not one
// of ours (leaving it as it was), and writes nothing to a database that is up to date,
// so that it succeeds on read-only media; a file it cannot write says so in plain words.
TEST(DbToolCreate, MakesOnlyWhatIsMissingAndRefusesOtherFiles)
{
    // The kinds of file found at the main database path before `create` runs.
    enum class Setup
    {
        EmptyFile,
        ForeignDatabase,
        TextFile,
        UpToDateInUse,
        OlderInUse
    };
    const struct
    {
        const char* what;
        Setup setup;
        int status;
        // An empty string means the error output must be empty.
        const char* said; // in the error output; empty: no output
    } cases[] = {
        {"an empty file", Setup::EmptyFile, 0, ""},
        {"another program's database", Setup::ForeignDatabase, 1,
         "is not a Veltrano main database"},
        {"a text file", Setup::TextFile, 1, "is not a Veltrano main database"},
        {"an up-to-date database another program writes to", Setup::UpToDateInUse, 0, ""},
        {"an older database another program writes to", Setup::OlderInUse, 1,
         "another program is writing to it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString main = dir.filePath(data::databaseFileName(data::DatabaseKind::Main));
        QSqlDatabase holder;
        QByteArray before;
        // Reads the whole main file; a file that cannot be opened gives a null array.
        const auto contents = [&] {
            QFile f(main);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Opens the holder connection on the main file for the cases that need another program's
        // database or writer.
        const auto hold = [&] {
            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                               QStringLiteral("db_tool_create"));
            holder.setDatabaseName(main);
            ASSERT_TRUE(holder.open());
        };
        switch (c.setup) {
        // Opening for writing creates the file with no bytes in it.
        case Setup::EmptyFile: {
            QFile f(main);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            break;
        }
        case Setup::ForeignDatabase:
            // SQLite creates the file when the holder opens it, and the two statements make it a
            // valid database with an unrelated table.
            hold();
            data::exec(holder, QStringLiteral("CREATE TABLE customers (name TEXT)"));
            data::exec(holder, QStringLiteral("INSERT INTO customers VALUES ('Ann')"));
            break;
        case Setup::TextFile: {
            QFile f(main);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("name,effort\nAnn,12\n");
            break;
        }
        case Setup::UpToDateInUse:
        case Setup::OlderInUse:
            // `create` first makes a current database. The older case then lowers its stored
            // version to 10, so `create` would have to write to it.
            ASSERT_EQ(tool({QStringLiteral("create"), dir.path()}).status, 0);
            hold();
            if (c.setup == Setup::OlderInUse)
                data::exec(holder, QStringLiteral("PRAGMA user_version = 10"));
            // Read before the lock is taken: closing another handle on the file would
            // drop this process's locks on it.
            before = contents();
            // A writer holds the file, a change under way: others may read it, not
            // write it.
            data::exec(holder, QStringLiteral("BEGIN IMMEDIATE"));
            // The table is never committed; the rollback below discards it, so the bytes on disk
            // can be compared with `before` afterwards.
            data::exec(holder, QStringLiteral("CREATE TABLE writer_at_work (x TEXT)"));
            break;
        }
        // Cases that did not read the file before locking it read it here, just before the tool
        // runs.
        if (before.isNull())
            before = contents();
        const ToolRun run = tool({QStringLiteral("create"), dir.path()});
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // The first character tells whether the case expects an error message.
        if (*c.said) {
            EXPECT_TRUE(run.err.contains(QLatin1String(c.said))) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.err, QString());
        }
        // Any error must be in the tool's own words. The check runs for every case, including
        // those that expect no output at all.
        EXPECT_FALSE(run.err.contains(QLatin1String("Unable to"))) << "the driver's words";
        if (holder.isValid()) {
            // Only the in-use cases began a transaction; the foreign database is simply closed.
            if (c.setup == Setup::UpToDateInUse || c.setup == Setup::OlderInUse)
                data::exec(holder, QStringLiteral("ROLLBACK"));
            holder.close();
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("db_tool_create"));
        }
        // The refused cases and the up-to-date one must leave the bytes untouched. The only other
        // case, the empty file, must end at the current schema version.
        if (c.status != 0 || c.setup == Setup::UpToDateInUse) {
            EXPECT_EQ(contents(), before) << "the file is left as it was";
        } else {
            EXPECT_EQ(versionOf(main), data::schemaVersion(data::DatabaseKind::Main));
        }
    }
}

// With no databases in the directory, `samples` must fail, point the user to `create`, and not
// make the main file itself.
TEST(DbToolSamples, RefusesADirectoryWithoutDatabases)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ToolRun run = tool({QStringLiteral("samples"), dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("create"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(data::databaseFileName(data::DatabaseKind::Main))));
}

} // namespace
