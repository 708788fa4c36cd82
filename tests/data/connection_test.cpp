/*
 * Checks the two connection holders: Timeconnectionclass opens the main database through cn(), and
 * AccessClass opens the report database through acn(). Each test builds a TestContext, which
 * supplies the database paths, a recorder of the messages shown and a count of requests to end the
 * program. A holder is built on that context and must be opened with Conopen before its connection
 * is used. When the main file cannot be used, the user sees one "Information" message and the
 * program is asked to end with a failure status. When the report file is missing, the message is
 * shown on every attempt but the program keeps running.
 */
#include "data/connection.h"
#include "data/query.h"
#include "data/schema.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

// On the files, the messages speak of the files: no server is in use to look for.
const QString kMainMessage = QStringLiteral("The main database could not be opened.");
// First line of the report failure message; the second line is the native path, then ": " and the
// reason, as the missing-report test spells out in full.
const QString kReportMessage = QStringLiteral("The report database could not be opened.");

// Passes id and name to data::exec as bound positional values, so the row written is exactly what
// the caller gave, and a later count or lookup shows which connection wrote it.
void addProject(QSqlDatabase& db, const QString& id, const QVariant& name)
{
    data::exec(db,
               QStringLiteral("INSERT INTO project (foc_sz_project_id, foc_sz_project_name) "
                              "VALUES (?, ?)"),
               {id, name});
}

TEST(Timeconnectionclass, OpensTheMainDatabaseAndReopensWhenOpen)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    // A newly built holder has no open connection until Conopen runs.
    EXPECT_FALSE(holder.isOpen());
    holder.Conopen();
    ASSERT_TRUE(holder.isOpen());
    // A row written before the second Conopen; the final count of 1 shows it survives that call
    // and is not written twice.
    addProject(holder.cn(), QStringLiteral("P1"), QStringLiteral("One"));
    holder.Conopen(); // reopening an open connection says nothing
    EXPECT_TRUE(holder.isOpen());
    EXPECT_TRUE(t.recorder().messages.isEmpty());
    // Zero end requests is what every successful open must leave behind.
    EXPECT_EQ(t.endRequests, 0);
    EXPECT_EQ(data::scalar(holder.cn(), QStringLiteral("SELECT count(*) FROM project")).toInt(), 1);
}

// A file that cannot serve as the main database shows the message, ends the program
// and is left exactly as it was (a missing file is not created).
TEST(Timeconnectionclass, UnusableMainDatabaseEndsTheProgramAndLeavesTheFileAlone)
{
    // A null QByteArray means no file is written, while QByteArray("") is an existing empty file;
    // isNull is what tells the two apart below.
    const struct
    {
        const char* name;
        QByteArray content; // null: no file at all
        const char* reason; // on the message's second line, after the file's path
    } cases[] = {
        {"missing", QByteArray(), "the file does not exist"},
        {"empty", QByteArray(""), "the file holds no Veltrano database"},
        {"not a database", QByteArray("this is a plain text file, not a database\n"),
         "The database file is damaged or is no database."},
    };
    for (const auto& c : cases) {
        // Databases::None makes the context prepare no file, so each case starts from a free path
        // at mainDatabasePath.
        TestContext t(TestContext::Databases::None);
        const QString path = t.context().mainDatabasePath();
        if (!c.content.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        data::Timeconnectionclass holder(t.context());
        holder.Conopen();
        EXPECT_FALSE(holder.isOpen()) << c.name;
        // Exactly one message per failed open, even for the file that exists but is not a
        // database.
        ASSERT_EQ(t.recorder().messages.size(), 1) << c.name;
        // What failed, then the file and the reason on a second line.
        const QStringList lines = t.recorder().messages[0].text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << c.name;
        EXPECT_EQ(lines[0], kMainMessage);
        // The path is shown in native form, so on Windows its separators are backslashes, followed
        // by ": " before the reason.
        EXPECT_TRUE(lines[1].startsWith(QDir::toNativeSeparators(path) + ": ")) << c.name;
        EXPECT_TRUE(lines[1].contains(QLatin1String(c.reason))) << lines[1].toStdString();
        EXPECT_EQ(t.recorder().messages[0].title, QStringLiteral("Information"));
        EXPECT_EQ(t.endRequests, 1) << c.name;
        // The end request carries a non-zero status, the failure exit.
        EXPECT_NE(t.lastEndStatus, 0);
        // Checks that the failed open left the disk as it was: still no file, or the same bytes.
        if (c.content.isNull()) {
            EXPECT_FALSE(QFileInfo::exists(path)) << "a missing database must not be created";
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.content) << c.name;
        }
    }
}

// A main database written by a newer version is refused, not opened or downgraded.
TEST(Timeconnectionclass, ANewerFileIsRefusedAndKeepsItsVersion)
{
    TestContext t;
    {
        // The first holder lives in its own block, so its connection is gone before the second
        // holder opens the same file.
        data::Timeconnectionclass first(t.context());
        first.Conopen();
        // 99 is above the current main version (11 per the fingerprint test), which marks the file
        // as written by a newer program.
        data::exec(first.cn(), QStringLiteral("PRAGMA user_version = 99"));
    }
    data::Timeconnectionclass holder(t.context());
    holder.Conopen();
    EXPECT_FALSE(holder.isOpen());
    ASSERT_EQ(t.recorder().messages.size(), 1);
    EXPECT_TRUE(t.recorder().messages[0].text.contains(QLatin1String("newer version")))
        << t.recorder().messages[0].text.toStdString();
    EXPECT_EQ(t.endRequests, 1);
    QString error;
    // The file tool refuses the same file and reports it through the error out-parameter, in the
    // same wording as the dialog.
    EXPECT_FALSE(data::createOrUpgradeFile(t.context().mainDatabasePath(), data::DatabaseKind::Main,
                                           &error));
    EXPECT_TRUE(error.contains(QLatin1String("newer version"))) << error.toStdString();
}

TEST(AccessClass, MissingReportDatabaseSaysSoEachTimeButDoesNotEndTheProgram)
{
    // MainOnly prepares just the main file, so the report path does not exist.
    TestContext t(TestContext::Databases::MainOnly);
    data::AccessClass holder(t.context());
    // Two attempts give two identical messages: a failure is reported each time, not only the
    // first time.
    holder.Conopen();
    holder.Conopen();
    EXPECT_FALSE(holder.isOpen());
    const QString expected = kReportMessage + QStringLiteral("\n") +
                             QDir::toNativeSeparators(t.context().reportDatabasePath()) +
                             QStringLiteral(": the file does not exist");
    EXPECT_EQ(t.recorder().texts(), QStringList({expected, expected}));
    EXPECT_EQ(t.recorder().messages[0].title, QStringLiteral("Information"));
    EXPECT_EQ(t.endRequests, 0);
    EXPECT_FALSE(QFileInfo::exists(t.context().reportDatabasePath()));
}

TEST(AccessClass, OpensTheReportDatabase)
{
    TestContext t;
    data::AccessClass holder(t.context());
    holder.Conopen();
    ASSERT_TRUE(holder.isOpen());
    // The report table exists and starts empty in a freshly prepared report file.
    EXPECT_EQ(data::scalar(holder.acn(), QStringLiteral("SELECT count(*) FROM "
                                                        "report_estimationdata"))
                  .toInt(),
              0);
}

TEST(CurrentUser, IsAlwaysEmpty)
{
    TestContext t;
    // The context's user has every text field empty and empid 0.
    const base::CurrentUser& user = t.context().user;
    EXPECT_TRUE(user.userid.isEmpty());
    EXPECT_TRUE(user.username.isEmpty());
    EXPECT_TRUE(user.empgroup.isEmpty());
    EXPECT_TRUE(user.status.isEmpty());
    EXPECT_EQ(user.empid, 0);
}

// Two holders on one context reach the same data, so a write through a is read through b. The
// lookup with "p1" finds the row stored as "P1" because the id column compares text without case.
TEST(ConnectionHolder, SeveralHoldersSeeEachOthersWrites)
{
    TestContext t;
    data::Timeconnectionclass a(t.context());
    data::Timeconnectionclass b(t.context());
    a.Conopen();
    b.Conopen();
    addProject(a.cn(), QStringLiteral("P1"), QStringLiteral("One"));
    EXPECT_EQ(data::scalar(b.cn(),
                           QStringLiteral("SELECT foc_sz_project_name FROM project "
                                          "WHERE foc_sz_project_id = ?"),
                           {QStringLiteral("p1")})
                  .toString(),
              QStringLiteral("One"));
}

} // namespace
