/*
 * Drives the database tool as a separate command through the test-support runner, on a temporary
 * directory, and checks each run's exit status, standard output and error text. One test walks a
 * single database through create, import, refused import, accuracy report, encoding check, a
 * second import and argument errors. The steps depend on their order: each expected count and
 * report assumes the rows that earlier steps stored or refused.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/db_tool.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ToolRun;

// Every step goes through runDbTool, and its ToolRun result carries the status, out and err that
// the expectations read.
ToolRun tool(const QStringList& args)
{
    return testing_support::runDbTool(args);
}

// Writes the text as UTF-8 under the temporary directory and returns the full path for the tool's
// arguments; a failed open is recorded without stopping the test.
QString write(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}

const QString kHeader = QStringLiteral(
    "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on\n");

// The database tool imports a history, refuses a bad one changing nothing, and prints
// the accuracy of what it holds.
TEST(HistoryTool, ImportsRefusesAndReportsTheAccuracy)
{
    QTemporaryDir dir;
    ASSERT_EQ(tool({QStringLiteral("create"), dir.path()}).status, 0);
    QString good = kHeader;
    // Rows H1 to H5 with size and equivalent FP 10 to 50 and effort equal to size, except H5 with
    // three times its size (150), so the ratios are 1, 1, 1, 1, 3, the totals 150 FP and 250
    // person-days, and the completion month follows i.
    for (int i = 1; i <= 5; ++i)
        good += QStringLiteral("H%1,Past %1,Function Points,%2,%2,%3,person-days,2025-0%1-01\n")
                    .arg(i)
                    .arg(i * 10)
                    .arg(i * 10 * (i == 5 ? 3 : 1));
    const ToolRun imported = tool({QStringLiteral("history"), QStringLiteral("import"), dir.path(),
                                   write(dir, QStringLiteral("good.csv"), good)});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, QStringLiteral("5 projects imported\n"));

    const ToolRun refused =
        tool({QStringLiteral("history"), QStringLiteral("import"), dir.path(),
              write(dir, QStringLiteral("bad.csv"),
                    kHeader + QStringLiteral("N1,New,Function Points,5,5,5,person-days,2025-01-01\n"
                                             "h2,Again,Function Points,5,5,5,person-days,"
                                             "2025-01-01\n"))});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral(
        "nothing was imported: line 3: a project with the identifier h2 is already in the "
        "database")))
        << refused.err.toStdString();

    // Ratios actual / size 1, 1, 1, 1, 3 over 150 FP and 250 person-days; no project has
    // a stored estimate (N1 was not stored).
    const ToolRun accuracy = tool({QStringLiteral("accuracy"), dir.path()});
    // Reached is 250 / 150 = 1.667, Calibrated is the median ratio 1, and the accuracy columns are
    // dashes because no project has an estimate.
    EXPECT_EQ(accuracy.status, 0) << accuracy.err.toStdString();
    // Then the history model's own test: with five projects, none has five others to
    // be predicted from.
    EXPECT_EQ(accuracy.out, QStringLiteral("Technique\tProjects\tPD per\tReached\tCalibrated\t"
                                           "Estimated\tMMRE\tMdMRE\tPRED(25)\n"
                                           "Function Points\t5\tEFP\t1.667\t1.000\t0\t-\t-\t-\n"
                                           "\nThe history model beside the two baselines, "
                                           "each completed project predicted from the others "
                                           "(leave-one-out) and only from those completed "
                                           "before it (time order):\n"
                                           "Technique\tOrder\tProjects\tMAE (PD)\tSA\tMdMRE\t"
                                           "PRED(25)\tIn P10-P90\tAbove P50\tMedian prod. "
                                           "SA\tLog-log SA\tBest baseline PRED(25)\n"
                                           "Function Points\tleave-one-out\t0\t-\t-\t-\t-\t-\t-"
                                           "\t-\t-\t-\n"
                                           "Function Points\ttime order\t0\t-\t-\t-\t-\t-\t-\t-"
                                           "\t-\t-\n"
                                           "Function Points: From 5 completed projects: median "
                                           "productivity, effort = 1 PD × size.\n"));

    // A file in another encoding than UTF-8 is refused with its line; one project is
    // said in the singular.
    const QString latin1 = dir.filePath(QStringLiteral("latin1.csv"));
    {
        // The row is written as raw bytes, so the single byte after "Caf" is not valid UTF-8 and
        // the file is refused at its data row.
        QFile f(latin1);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHeader.toUtf8() + "L1,Caf\xe9,Function Points,5,5,5,person-days,2025-01-01\n");
    }
    const ToolRun notUtf8 =
        tool({QStringLiteral("history"), QStringLiteral("import"), dir.path(), latin1});
    EXPECT_EQ(notUtf8.status, 1);
    EXPECT_TRUE(notUtf8.err.contains(QStringLiteral("line 2: the file is not UTF-8 text")))
        << notUtf8.err.toStdString();
    // The same row, written as UTF-8 by write, is accepted.
    const ToolRun one = tool({QStringLiteral("history"), QStringLiteral("import"), dir.path(),
                              write(dir, QStringLiteral("one.csv"),
                                    kHeader + QStringLiteral("O1,Caf\u00e9,Function Points,5,5,5,"
                                                             "person-days,2025-01-01\n"))});
    EXPECT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, QStringLiteral("1 project imported\n"));
    // Six projects: each is predicted from the five others.
    const ToolRun six = tool({QStringLiteral("accuracy"), dir.path()});
    EXPECT_EQ(six.status, 0) << six.err.toStdString();
    // Keeps the last leave-one-out row; if none is printed the list stays empty and the size check
    // fails.
    QStringList modelLine;
    for (const QString& line : six.out.split(u'\n'))
        if (line.startsWith(QStringLiteral("Function Points\tleave-one-out")))
            modelLine = line.split(u'\t');
    // Twelve tab-separated fields: index 2 is the project count and index 7 is the share inside
    // P10-P90, printed as a percentage.
    ASSERT_EQ(modelLine.size(), 12) << six.out.toStdString();
    EXPECT_EQ(modelLine[2], QStringLiteral("6"));
    EXPECT_TRUE(modelLine[7].endsWith(u'%')) << six.out.toStdString();

    // A directory that holds no database fails with status 1, as does a missing CSV file.
    EXPECT_EQ(tool({QStringLiteral("accuracy"), dir.filePath(QStringLiteral("none"))}).status, 1);
    EXPECT_EQ(tool({QStringLiteral("history"), QStringLiteral("import"), dir.path(),
                    dir.filePath(QStringLiteral("missing.csv"))})
                  .status,
              1);
    // A history command with no subcommand gives status 2, a usage error distinct from the
    // refusals above.
    EXPECT_EQ(tool({QStringLiteral("history"), dir.path()}).status, 2);
}

} // namespace
