#include "data/query.h"
#include "data/schema.h"
#include "samples/samples.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int status = -1;
    QString err;
};

ToolRun tool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VELTRANO_DB_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Projects and the rows of every table, as one comparable text.
QString snapshot(const QString& path)
{
    QString text;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("db_tool_test"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        const QStringList tables =
            data::column(db,
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER "
                                        "BY name"),
                         {QStringLiteral("table")});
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

TEST(DbToolSamples, AddsOnceThenRefusesWithoutWriting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(tool({QStringLiteral("create"), dir.path()}).status, 0);
    const QString main = dir.filePath(data::databaseFileName(data::DatabaseKind::Main));
    const QString empty = snapshot(main);

    const ToolRun first = tool({QStringLiteral("samples"), dir.path()});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    const QString added = snapshot(main);
    EXPECT_NE(added, empty);
    for (const QString& id : samples::projectIds())
        EXPECT_TRUE(added.contains(id)) << id.toStdString();

    const ToolRun second = tool({QStringLiteral("samples"), dir.path()});
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.err.contains(QLatin1String("already"))) << second.err.toStdString();
    EXPECT_EQ(snapshot(main), added);
}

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
