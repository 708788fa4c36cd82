#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Runs the database tool as a user runs it, for the tests of its commands. The test
// target defines VELTRANO_DB_TOOL as the tool's path (and depends on the tool).
namespace testing_support {

struct ToolRun
{
    int status = -1; // the exit code; -1 when the tool crashed
    QString out;
    QString err;
};

inline ToolRun runDbTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VELTRANO_DB_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace testing_support
