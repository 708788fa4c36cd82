#include "data/connection.h"
#include "data/query.h"
#include "data/schema.h"
#include "estimation/ucp/ucp_factors.h"
#include "support/test_context.h"

#include <QCryptographicHash>
#include <QSqlQuery>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

// Lists user tables by name, leaving out SQLite's internal sqlite_ tables such as the sequence
// table that AUTOINCREMENT creates.
QStringList tables(const QSqlDatabase& db)
{
    return data::column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
}

QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    QStringList out;
    QSqlQuery q = data::exec(db, QStringLiteral("PRAGMA table_info(") + table + ")");
    while (q.next())
        out << q.value(1).toString();
    return out;
}

TEST(Schema, EveryTableOfEachDatabaseExists)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    data::AccessClass report(t.context());
    main.Conopen();
    report.Conopen();
    const QStringList mainTables = tables(main.cn());
    // Compared without case, so a table declared in another letter case still counts as present.
    for (const char* name : {"project",
                             "tocsz_task_master",
                             "projecttype",
                             "emptable",
                             "allocation",
                             "tocsz_holidays",
                             "tocsz_companydetails",
                             "drk_labels",
                             "tocsz_component",
                             "tocsz_vaf",
                             "tocsz_vaf_aid",
                             "report_fp",
                             "tocsz_fpamk2",
                             "tocsz_obj",
                             "ssu_dtls",
                             "ssu_summary",
                             "tocsz_usecase_list",
                             "tocsz_ucwts",
                             "tocsz_loc",
                             "tocsz_task_values",
                             "tocsz_cocomo1",
                             "tocsz_tstpts",
                             "tocsz_cost_items",
                             "tocsz_isbsg",
                             "tocsz_pro_component",
                             "tocbm_bug",
                             "toccm_chgmgr",
                             "timesheets"})
        EXPECT_TRUE(mainTables.contains(QString::fromUtf8(name), Qt::CaseInsensitive)) << name;
    const QStringList reportTables = tables(report.acn());
    for (const char* name : {"report_estimationdata", "tocsz_tstptrep", "tbl_prj_status",
                             "report_schedule", "report_schedule_rows", "report_schedule_periods"})
        EXPECT_TRUE(reportTables.contains(QString::fromUtf8(name), Qt::CaseInsensitive)) << name;
    // The report file holds only report tables, not the main file's project table.
    EXPECT_FALSE(reportTables.contains(QStringLiteral("project")));
}

TEST(Schema, ProjectKeepsItsColumnOrderAndAUniqueCaseInsensitiveId)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    // Only the first ten columns are pinned; the Row tests read foc_sz_estime by its position 9.
    const QStringList first = columnsOf(main.cn(), QStringLiteral("project")).mid(0, 10);
    EXPECT_EQ(first, QStringList({"foc_sz_project_id", "foc_sz_project_name", "foc_sz_project_type",
                                  "foc_sz_project_incharge", "foc_sz_project_start_date",
                                  "foc_sz_project_end_date", "foc_et_gl", "foc_et_pm",
                                  "foc_et_est_tech", "foc_sz_estime"}));
    data::exec(main.cn(), QStringLiteral("INSERT INTO project (foc_sz_project_id) VALUES ('P1')"));
    // 'p1' after 'P1' breaks the unique key because the id compares without case; the count with
    // 'p1' then finds the one 'P1' row.
    EXPECT_THROW(
        data::exec(main.cn(),
                   QStringLiteral("INSERT INTO project (foc_sz_project_id) VALUES ('p1')")),
        data::DbError);
    // Text compares ignore letter case.
    EXPECT_EQ(data::scalar(main.cn(), QStringLiteral("SELECT count(*) FROM project WHERE "
                                                     "foc_sz_project_id = 'p1'"))
                  .toInt(),
              1);
}

// The booked hours by project are summed from an index that holds both columns: no row
// of the timesheet table is read and nothing is sorted, at a million rows as at ten.
TEST(Schema, BookedHoursByProjectAreReadFromTheirIndexAlone)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    // In each EXPLAIN QUERY PLAN row, field 3 is the step's text. A single covering-index scan
    // means no table rows are read and no step sorts for GROUP BY.
    QSqlQuery plan = data::exec(main.cn(), "EXPLAIN QUERY PLAN SELECT ts_prjid, "
                                           "SUM(ts_totaltime) FROM timesheets GROUP BY ts_prjid");
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    EXPECT_EQ(steps, QStringList{"SCAN timesheets USING COVERING INDEX "
                                 "ix_timesheets_ts_prjid_ts_totaltime"});
}

// The register lists its projects in the order of their names from an index: the
// first rows come without every project being sorted first.
TEST(Schema, TheListOfProjectsByNameIsReadFromItsIndex)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    // The name index also orders equal names by rowid, so ORDER BY name, rowid is a plain index
    // scan with no sort step.
    QSqlQuery plan = data::exec(main.cn(), "EXPLAIN QUERY PLAN SELECT foc_sz_project_id, "
                                           "foc_sz_project_name FROM project ORDER BY "
                                           "foc_sz_project_name, rowid");
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    EXPECT_EQ(steps, QStringList{"SCAN project USING INDEX ix_project_foc_sz_project_name"});
}

TEST(Schema, ShipsProjectTypesWithPhasesAndTasks)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    // distinctValues gives types in first stored order, so this list pins the order of the shipped
    // rows.
    EXPECT_EQ(data::distinctValues(main.cn(), QStringLiteral("tocsz_task_master"),
                                   QStringLiteral("foc_sz_prjtype")),
              QStringList({"SDP", "QMP", "ODP", "SNAP", "ERP", "TP"}));
    for (const QString type : {"SDP", "QMP", "ODP", "SNAP", "ERP", "TP"}) {
        const int tasks = data::scalar(main.cn(),
                                       QStringLiteral("SELECT count(*) FROM "
                                                      "tocsz_task_master WHERE "
                                                      "foc_sz_prjtype = ? AND "
                                                      "foc_sz_phase <> '' AND "
                                                      "foc_sz_task <> ''"),
                                       {type})
                              .toInt();
        // Only rows with both a phase and a task count: at least 20 for SDP and at least one for
        // every other type.
        EXPECT_GE(tasks, type == QLatin1String("SDP") ? 20 : 1) << type.toStdString();
    }
    EXPECT_EQ(data::scalar(main.cn(), QStringLiteral("SELECT prjdesc FROM projecttype WHERE "
                                                     "prjtype1 = 'SNAP'"))
                  .toString(),
              QStringLiteral("Systems & Network Administration Project"));
}

// An older file: a table missing, a column missing, user rows present. Opening it
// upgrades it in place and keeps every row; running again changes nothing.
TEST(Schema, AnOlderFileIsUpgradedInPlaceKeepingItsRows)
{
    // No file is prepared: the raw connection "old" creates one with two short tables and never
    // sets user_version, so the file reads as version 0.
    TestContext t(TestContext::Databases::None);
    const QString path = t.context().mainDatabasePath();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "old");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        data::exec(db, QStringLiteral("CREATE TABLE project (foc_sz_project_id TEXT, "
                                      "foc_sz_project_name TEXT)"));
        data::exec(db, QStringLiteral("INSERT INTO project VALUES ('P1', 'Kept')"));
        // The user's own task master already has a row, so the upgrade must not add the shipped
        // rows to it.
        data::exec(db, QStringLiteral("CREATE TABLE tocsz_task_master (foc_sz_ID INTEGER PRIMARY "
                                      "KEY AUTOINCREMENT, foc_sz_prjtype TEXT, foc_sz_phase TEXT, "
                                      "foc_sz_task TEXT)"));
        data::exec(db, QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype, "
                                      "foc_sz_phase, foc_sz_task) VALUES ('OWN', 'Mine', 'Mine')"));
        db.close();
    }
    // The handle left scope with the block before this call, so no QSqlDatabase still refers to
    // "old" when it is removed.
    QSqlDatabase::removeDatabase("old");

    data::Timeconnectionclass main(t.context());
    main.Conopen();
    ASSERT_TRUE(main.isOpen());
    // An upgrade is silent: no message is shown.
    EXPECT_EQ(t.recorder().messages.size(), 0);
    QSqlDatabase& db = main.cn();
    EXPECT_EQ(data::scalar(db, QStringLiteral("PRAGMA user_version")).toInt(),
              data::schemaVersion(data::DatabaseKind::Main));
    EXPECT_TRUE(columnsOf(db, QStringLiteral("project")).contains(QStringLiteral("foc_sz_estime")));
    EXPECT_TRUE(tables(db).contains(QStringLiteral("drk_labels")));
    // Tables missing from the old file are created by the upgrade, and project gains its missing
    // columns, such as the estimate.
    EXPECT_TRUE(tables(db).contains(QStringLiteral("project_actual")));
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT foc_sz_project_name FROM project WHERE "
                                              "foc_sz_project_id = 'P1'"))
                  .toString(),
              QStringLiteral("Kept"));
    // The user's own task master is not filled with the shipped rows.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT count(*) FROM tocsz_task_master")).toInt(),
              1);

    QString error;
    // The holder is closed first, so the tool opens the file without this connection alive; a
    // second run must keep the one project.
    main.close();
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error))
        << error.toStdString();
    main.Conopen();
    EXPECT_EQ(data::scalar(main.cn(), QStringLiteral("SELECT count(*) FROM project")).toInt(), 1);
}

// The phases the task-based report has a column for, in process order.
const QStringList kReportPhases{"Project Initiation",  "Project Planning", "Requirements Analysis",
                                "SRS Preparation",     "Design",           "Construction",
                                "Test Planning",       "Unit Testing",     "Integration",
                                "Integration Testing", "System Testing",   "Review",
                                "Documentation",       "Training",         "User Acceptance",
                                "Project Closure",     "Post-Delivery"};

// Lists the SDP rows' phases once each, in first stored order, using the where text as the filter.
QStringList sdpPhases(const QSqlDatabase& db)
{
    return data::distinctValues(db, QStringLiteral("tocsz_task_master"),
                                QStringLiteral("foc_sz_phase"),
                                QStringLiteral("foc_sz_prjtype = 'SDP'"));
}

TEST(Schema, TheStandardTypeHasEveryReportPhaseEachWithTasks)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    const QStringList phases = sdpPhases(main.cn());
    // Each report phase must exist for SDP, ignoring case, and its first task by foc_sz_ID must be
    // the kickoff meeting.
    for (const QString& phase : kReportPhases) {
        EXPECT_TRUE(phases.contains(phase, Qt::CaseInsensitive)) << phase.toStdString();
        const QStringList tasks =
            data::column(main.cn(),
                         "SELECT foc_sz_task FROM tocsz_task_master WHERE foc_sz_prjtype = 'SDP' "
                         "AND foc_sz_phase = ? ORDER BY foc_sz_ID",
                         {phase});
        ASSERT_FALSE(tasks.isEmpty()) << phase.toStdString();
        EXPECT_EQ(tasks[0], QStringLiteral("Conduct Phase Kickoff Meeting")) << phase.toStdString();
    }
    // Every text fits the boxes of the maintenance screens.
    EXPECT_EQ(data::scalar(main.cn(), "SELECT count(*) FROM tocsz_task_master WHERE "
                                      "length(foc_sz_phase) > 35 OR length(foc_sz_prjtype) > 35 "
                                      "OR length(foc_sz_task) > 70")
                  .toInt(),
              0);
}

// A file of version 3 whose task master holds the standard type: the missing report
// phases are added after its rows, in process order; a phase it has in another letter
// case, its own phases and every existing row stay as they are. Bringing the file up to
// date again adds nothing.
TEST(Schema, AnOlderFileGetsTheMissingPhasesOnceKeepingItsRows)
{
    TestContext t(TestContext::Databases::None);
    const QString path = t.context().mainDatabasePath();
    QString error;
    // Builds a current file, then rewinds it. The task master is replaced by five rows with
    // explicit ids 1 to 5, its AUTOINCREMENT entry is removed, and user_version is set to 3.
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error));
    // Each entry is id|type|phase|task. "Requirements analysis" differs only in case from a report
    // phase, row 4's type is lower-case 'sdp', and "Client's Review" and "Testing" are the file's
    // own phases.
    const QStringList before{"1|SDP|Requirements analysis|Conduct Phase Kickoff Meeting",
                             "2|SDP|Design|Conduct Phase Kickoff Meeting",
                             "3|SDP|Client's Review|Conduct Phase Kickoff Meeting",
                             "4|sdp|Testing|Run system tests", "5|QMP|Audit|Audit compliance"};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v3");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        data::exec(db, "DELETE FROM tocsz_task_master");
        data::exec(db, "DELETE FROM sqlite_sequence WHERE name = 'tocsz_task_master'");
        for (const QString& row : before) {
            const QStringList f = row.split('|');
            data::exec(db, "INSERT INTO tocsz_task_master VALUES (?, ?, ?, ?)",
                       {f[0].toInt(), f[1], f[2], f[3]});
        }
        data::exec(db, "PRAGMA user_version = 3");
        db.close();
    }
    QSqlDatabase::removeDatabase("v3");

    // Renders every task row in id order as one pipe-joined text, so two snapshots compare whole.
    auto rows = [](const QSqlDatabase& db) {
        QStringList out;
        QSqlQuery q = data::exec(db, "SELECT foc_sz_ID, foc_sz_prjtype, foc_sz_phase, foc_sz_task "
                                     "FROM tocsz_task_master ORDER BY foc_sz_ID");
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString()}
                       .join('|');
        return out;
    };
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    const QStringList after = rows(main.cn());
    // The five rows come first and unchanged; the added rows follow them.
    EXPECT_EQ(after.mid(0, before.size()), before);
    // Expected phases: the file's four, including "Testing" from the 'sdp' row, then the 15 report
    // phases not already present ignoring case ("Requirements Analysis" and "Design" are skipped),
    // 19 in all.
    QStringList expected{"Requirements analysis", "Design", "Client's Review", "Testing"};
    for (const QString& phase : kReportPhases)
        if (!expected.contains(phase, Qt::CaseInsensitive))
            expected << phase;
    EXPECT_EQ(sdpPhases(main.cn()), expected);
    // The added Unit Testing phase comes with three task rows.
    EXPECT_EQ(data::scalar(main.cn(), "SELECT count(*) FROM tocsz_task_master WHERE foc_sz_phase "
                                      "= 'Unit Testing'")
                  .toInt(),
              3);
    // Every added row, with an id above 5, has the type written exactly as SDP.
    EXPECT_EQ(data::column(main.cn(), "SELECT DISTINCT foc_sz_prjtype FROM tocsz_task_master "
                                      "WHERE foc_sz_ID > 5"),
              QStringList{"SDP"});

    main.close();
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error));
    main.Conopen();
    // A second upgrade leaves every row, id and order as the first left them.
    EXPECT_EQ(rows(main.cn()), after);
}

TEST(Schema, TheShippedUseCaseFactorsAreTheDefaults)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    // The shipped factor table holds exactly one row.
    ASSERT_EQ(data::scalar(main.cn(), "SELECT count(*) FROM tocsz_ucwts").toInt(), 1);
    QSqlQuery q = data::exec(main.cn(), "SELECT * FROM tocsz_ucwts");
    ASSERT_TRUE(q.next());
    // Factor i (counting from 0) sits in columns numbered i + 1: ucwts_tf1 holds
    // kTechnicalFactors[0].description and ucwts_tw1 its weight.
    auto check = [&](const auto& factors, const char* text, const char* weight) {
        for (size_t i = 0; i < factors.size(); ++i) {
            const QString n = QString::number(i + 1);
            EXPECT_EQ(q.value(text + n).toString(), QString::fromUtf8(factors[i].description))
                << factors[i].id;
            EXPECT_EQ(q.value(weight + n).toDouble(), factors[i].weight) << factors[i].id;
        }
    };
    check(ucp::kTechnicalFactors, "ucwts_tf", "ucwts_tw");
    check(ucp::kEnvironmentalFactors, "ucwts_ef", "ucwts_ew");
}

// The one factor row is added to a file whose table is empty, and a file that has it
// keeps its own.
TEST(Schema, AnOlderFileGetsTheFactorRowOnlyWhenItHasNone)
{
    // own=false empties the table, so the upgrade adds the shipped row whose first factor is
    // "Distributed System". own=true leaves the user's 'Mine' row alone, with no shipped row
    // added.
    for (const bool own : {false, true}) {
        TestContext t(TestContext::Databases::None);
        const QString path = t.context().mainDatabasePath();
        QString error;
        ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v3");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            data::exec(db, "DELETE FROM tocsz_ucwts");
            if (own)
                data::exec(db, "INSERT INTO tocsz_ucwts (ucwts_tf1, ucwts_tw1) VALUES ('Mine', 3)");
            data::exec(db, "PRAGMA user_version = 3");
            db.close();
        }
        QSqlDatabase::removeDatabase("v3");
        data::Timeconnectionclass main(t.context());
        main.Conopen();
        EXPECT_EQ(data::column(main.cn(), "SELECT ucwts_tf1 FROM tocsz_ucwts"),
                  QStringList{own ? "Mine" : "Distributed System"});
    }
}

TEST(Schema, TheToolRefusesAFileThatIsNotADatabase)
{
    TestContext t(TestContext::Databases::None);
    const QString path = t.context().mainDatabasePath();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text at the database path, long enough to pass for more than an empty file.
    f.write("not a database at all, just some text that is long enough\n");
    f.close();
    QString error;
    EXPECT_FALSE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error));
    // The refusal comes with a message, and the read-back shows the file's bytes untouched.
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("not a database"));
}

// A path the file system cannot take is told as such, not as a failure to open.
TEST(Schema, APathTheFileSystemCannotTakeIsToldAsSuch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Lengths: 297 letters plus ".db" make a 300-byte name; 200 letters of two UTF-8 bytes each
    // make 400 bytes; 500 repeats of an 11-character folder make a path of over 5000 bytes.
    const struct
    {
        const char* what;
        QString path;
        const char* said; // empty: no fault
    } cases[] = {
        {"a good path", dir.filePath("durako.db"), ""},
        {"a name of 300 bytes", dir.filePath(QString(297, QLatin1Char('n')) + ".db"),
         "a name in the path is too long for the file system (300 bytes; at most 255)"},
        {"a name of 200 two-byte letters", dir.filePath(QString(200, QChar(0x00E9))),
         "is too long for the file system"},
        {"a path of 5000 bytes", dir.path() + QString("/abcdefghij").repeated(500),
         "the path is too long for the file system"},
        {"a missing folder", dir.filePath("missing/durako.db"), "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString problem = data::pathProblem(c.path);
        // An empty expectation means the path is fine and pathProblem returns a null QString.
        if (!*c.said) {
            EXPECT_EQ(problem, QString());
            continue;
        }
        EXPECT_TRUE(problem.contains(QLatin1String(c.said))) << problem.toStdString();
        QString error;
        // The file tool reports the same words rather than a generic failure to open.
        EXPECT_FALSE(data::createOrUpgradeFile(c.path, data::DatabaseKind::Main, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.said))) << error.toStdString();
    }
}

TEST(Schema, SplitsStatementsOutsideQuotesAndComments)
{
    // Semicolons inside comments and quoted text do not split. The leading comment stays on the
    // first part, the trailing comment gives no part, and each part loses its final semicolon.
    const QStringList parts = data::splitStatements(
        QStringLiteral("-- a comment; with a semicolon\nCREATE TABLE a (x TEXT);\n"
                       "INSERT INTO a VALUES ('x;y');\n-- trailing comment\n"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].endsWith(QStringLiteral("CREATE TABLE a (x TEXT)")));
    EXPECT_EQ(parts[1], QStringLiteral("INSERT INTO a VALUES ('x;y')"));
}

// The body of a trigger is one statement with the trigger, whatever it holds.
TEST(Schema, KeepsATriggerBodyInOneStatement)
{
    // Everything from CREATE TRIGGER to its END is one part, inner semicolons included. Lower-case
    // keywords are recognised too, and each part loses only the semicolon after END.
    const QStringList parts = data::splitStatements(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS t AFTER INSERT ON a\nBEGIN\n  INSERT INTO b VALUES (';');\n"
        "  DELETE FROM c;\nEND;\nINSERT INTO a VALUES (1);\ncreate trigger u after delete on a "
        "begin delete from b; end;"));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(parts[0].endsWith(QStringLiteral("DELETE FROM c;\nEND")));
    EXPECT_EQ(parts[1], QStringLiteral("INSERT INTO a VALUES (1)"));
    EXPECT_EQ(parts[2],
              QStringLiteral("create trigger u after delete on a begin delete from b; end"));
}

// A file of version 4: its projects are allocated once to employee 0, the one user of
// the tracking screens; an allocation it already has is not repeated, and other
// employees' allocations stay. Projects added afterwards are allocated as they come.
TEST(Schema, AnOlderFileAllocatesItsProjectsToEmployee0Once)
{
    // Builds a current file, then rewinds it to version 4. The trigger is dropped so the inserted
    // projects get no automatic allocation, and three allocations are added: an open one for 'p3'
    // to employee 0, one of P1 to employee 5, and an ended one of P2 to employee 0.
    TestContext t(TestContext::Databases::None);
    const QString path = t.context().mainDatabasePath();
    QString error;
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v4");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        data::exec(db, "DROP TRIGGER tr_project_allocate_user0");
        data::exec(db, "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                       "foc_sz_project_start_date) VALUES ('P2', 'Payroll', '2025-02-01'), "
                       "('P1', 'Billing', NULL), ('P3', 'Shop', '2025-03-01')");
        data::exec(db,
                   "INSERT INTO allocation VALUES ('p3', 0, 7, '2025-01-01', NULL), "
                   "('P1', 5, 5, '2025-01-01', NULL), ('P2', 0, 0, '2024-01-01', '2024-06-30')");
        data::exec(db, "PRAGMA user_version = 4");
        db.close();
    }
    QSqlDatabase::removeDatabase("v4");
    // The three existing rows stay first. P2 gets a new open allocation dated its start, since its
    // own has ended; P1 gets one with no date; P3 gets none, since the open 'p3' row matches it
    // ignoring case.
    const QStringList expected{"p3|0|7|2025-01-01|-", "P1|5|5|2025-01-01|-",
                               "P2|0|0|2024-01-01|2024-06-30", "P2|0|0|2025-02-01|-", "P1|0|0|-|-"};
    // Renders each allocation in rowid order, with '-' for a null date.
    auto rows = [](const QSqlDatabase& db) {
        return data::column(db, "SELECT foc_sz_project_id || '|' || foc_sz_empid || '|' || "
                                "foc_sz_allocated_by || '|' || ifnull(foc_sz_allocated_date, '-') "
                                "|| '|' || ifnull(foc_sz_de_allocated_date, '-') FROM allocation "
                                "ORDER BY rowid");
    };
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    EXPECT_EQ(rows(main.cn()), expected);
    main.close();
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error));
    main.Conopen();
    EXPECT_EQ(rows(main.cn()), expected) << "the backfill runs once";
    // The upgrade restored the trigger, so a new project is allocated to employee 0 at once, dated
    // its start.
    data::exec(main.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_start_date) "
                          "VALUES ('P4', '2026-01-05')");
    EXPECT_EQ(rows(main.cn()).mid(expected.size()), QStringList{"P4|0|0|2026-01-05|-"});
}

// A report file of version 1 gets the staging table with its sequence column; the
// other tables keep their rows.
TEST(Schema, AnOlderReportFileGetsTheStagingSequence)
{
    // A version 1 report file: the staging table has ten field columns and no seq, next to an
    // estimate table holding one row.
    TestContext t(TestContext::Databases::None);
    const QString path = t.context().reportDatabasePath();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "r1");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        data::exec(db, "CREATE TABLE report_estimationdata (focsz_prjid TEXT, focsz_prjname TEXT)");
        data::exec(db, "INSERT INTO report_estimationdata VALUES ('P1', 'Kept')");
        data::exec(db, "CREATE TABLE tbl_prj_status (field1 TEXT, field2 TEXT, field3 TEXT, "
                       "field4 TEXT, field5 TEXT, field6 TEXT, field7 TEXT, field8 TEXT, "
                       "field9 TEXT, field10 TEXT)");
        data::exec(db, "INSERT INTO tbl_prj_status (field1) VALUES ('last print')");
        data::exec(db, "PRAGMA user_version = 1");
        db.close();
    }
    QSqlDatabase::removeDatabase("r1");
    QString error;
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Report, &error))
        << error.toStdString();
    data::AccessClass report(t.context());
    report.Conopen();
    ASSERT_TRUE(report.isOpen());
    // After the upgrade seq is the first column, 11 columns in all.
    EXPECT_EQ(columnsOf(report.acn(), "tbl_prj_status").value(0), QStringLiteral("seq"));
    EXPECT_EQ(columnsOf(report.acn(), "tbl_prj_status").size(), 11);
    EXPECT_EQ(data::column(report.acn(), "SELECT focsz_prjname FROM report_estimationdata"),
              QStringList{"Kept"});
    data::exec(report.acn(), "INSERT INTO tbl_prj_status (field1) VALUES ('b'), ('a')");
    // Two rows inserted without seq are numbered 1 and 2 in insertion order, giving "1b", "2a".
    EXPECT_EQ(data::column(report.acn(), "SELECT seq || field1 FROM tbl_prj_status ORDER BY seq"),
              QStringList({"1b", "2a"}));
}

// A report file of version 3 gets the tables the schedule's print is staged in; what
// the file held is kept.
TEST(Schema, AnOlderReportFileGetsTheScheduleStaging)
{
    // A version 3 report file with no schedule tables, plus two tables holding one row each.
    TestContext t(TestContext::Databases::None);
    const QString path = t.context().reportDatabasePath();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "r3");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        data::exec(db, "CREATE TABLE report_estimationdata (focsz_prjid TEXT, focsz_prjname TEXT)");
        data::exec(db, "INSERT INTO report_estimationdata VALUES ('P1', 'Kept')");
        data::exec(db, "CREATE TABLE tocsz_tstptrep (field1 TEXT, field2 TEXT, field3 REAL)");
        data::exec(db, "INSERT INTO tocsz_tstptrep VALUES ('Size', '-', 100)");
        data::exec(db, "PRAGMA user_version = 3");
        db.close();
    }
    QSqlDatabase::removeDatabase("r3");
    QString error;
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Report, &error))
        << error.toStdString();
    data::AccessClass report(t.context());
    report.Conopen();
    ASSERT_TRUE(report.isOpen());
    EXPECT_EQ(columnsOf(report.acn(), "report_schedule_rows"),
              QStringList({"seq", "project_id", "kind", "number", "name", "effort", "duration",
                           "start_date", "end_date", "predecessor", "resources", "milestone",
                           "first_period", "last_period"}));
    // The ends at P50, P80 and P90 of step 6 after the columns of the script.
    EXPECT_EQ(columnsOf(report.acn(), "report_schedule"),
              QStringList({"project_id", "project_name", "start_date", "analysts", "programmers",
                           "total_pd", "period", "finish_p50", "finish_p80", "finish_p90",
                           "finish_note"}));
    // The period staging table has four columns.
    EXPECT_EQ(columnsOf(report.acn(), "report_schedule_periods").size(), 4);
    EXPECT_EQ(data::column(report.acn(), "SELECT focsz_prjname FROM report_estimationdata"),
              QStringList{"Kept"});
    // The columns of the script come first, the range of step 5 after them.
    EXPECT_EQ(
        columnsOf(report.acn(), "report_estimationdata"),
        QStringList({"focsz_prjid", "focsz_prjname", "focsz_tech", "foc_sz_equi_fp", "focsz_size",
                     "focsz_pd", "focsz_pd_p10", "focsz_pd_p90", "focsz_pd_p50"}));
    EXPECT_EQ(data::column(report.acn(), "SELECT field1 FROM tocsz_tstptrep"), QStringList{"Size"});
    EXPECT_EQ(data::scalar(report.acn(), "PRAGMA user_version").toInt(),
              data::schemaVersion(data::DatabaseKind::Report));
}

// The lookup tables of the tracking screens come with the database: without
// component types no defect, and without categories no change request, can be saved.
TEST(Schema, ShipsTheTrackingLookupTables)
{
    TestContext t;
    data::Timeconnectionclass main(t.context());
    main.Conopen();
    const QSqlDatabase& db = main.cn();
    // The first six shipped component types, in stored order.
    EXPECT_EQ(
        data::column(db, "SELECT foc_pm_comp_type FROM tocsz_comp_types").mid(0, 6),
        QStringList({"Form", "Report", "Program", "Stored Procedure", "Table Script", "DLL"}));
    EXPECT_EQ(data::column(db, "SELECT foc_pm_attrib FROM tocsz_attributes"),
              QStringList({"LOC", "FP", "Screens", "Reports", "Tables", "Classes", "Use Cases",
                           "Test Cases", "Pages"}));
    EXPECT_EQ(data::column(db, "SELECT foccm_chm_category || '/' || focm_chm_impact FROM "
                               "toccm_chmcategory")
                  .value(0),
              QStringLiteral("Requirement Change/Moderate"));
    // Eight change categories; 11 bug types from 5 sources, each with its own real-bug text.
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM toccm_chmcategory").toInt(), 8);
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM tocbm_bug_type").toInt(), 11);
    EXPECT_EQ(
        data::scalar(db, "SELECT count(DISTINCT focbm_bug_source) FROM tocbm_bug_type").toInt(), 5);
    EXPECT_EQ(data::scalar(db, "SELECT count(DISTINCT focbm_real_bug) FROM tocbm_bug_type").toInt(),
              11);
    // Attributes fit the work breakdown's 15 characters; no employee row is shipped.
    EXPECT_EQ(data::scalar(db, "SELECT max(length(foc_pm_attrib)) FROM tocsz_attributes").toInt(),
              10);
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM emptable").toInt(), 0);
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM lock").toInt(), 0);
    // No employee, lock or allocation rows are shipped; with no project rows, the allocation
    // trigger has had nothing to add.
    EXPECT_EQ(data::scalar(db, "SELECT count(*) FROM allocation").toInt(), 0);
}

// A file of the version before the estimate's own COCOMO constant gets its column with
// its records kept; a file that has the column already (made, or upgraded, after it
// joined) is upgraded again without a failure and keeps its values.
TEST(Schema, AVersion10FileGetsTheCocomoConstantColumnOnce)
{
    TestContext t(TestContext::Databases::None);
    const QString path = t.context().mainDatabasePath();
    QString error;
    // The current file is built once; each case below rewinds the same file to version 10 before
    // upgrading it.
    ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error));
    const struct
    {
        const char* what;
        const char* before; // run on the file before it is rewound to version 10
        QVariant constant;  // what the record holds afterwards
    } cases[] = {
        {"without the column",
         "DROP TABLE tocsz_cocomo1; CREATE TABLE tocsz_cocomo1 (foc_sz_prjno TEXT COLLATE "
         "NOCASE, foc_sz_loc INTEGER, foc_sz_prj_type TEXT COLLATE NOCASE, foc_sz_effort "
         "REAL); INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc) VALUES ('C1', 9)",
         QVariant()},
        {"with the column",
         "DELETE FROM tocsz_cocomo1; INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, "
         "foc_sz_coefficient) VALUES ('C1', 9, 2.5)",
         2.5},
    };
    for (const auto& c : cases) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v10");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            // Splits the case's text on "; " into single statements, for exec to run one at a
            // time.
            for (const QString& statement : QString::fromLatin1(c.before).split("; "))
                data::exec(db, statement);
            data::exec(db, "PRAGMA user_version = 10");
            db.close();
        }
        QSqlDatabase::removeDatabase("v10");
        ASSERT_TRUE(data::createOrUpgradeFile(path, data::DatabaseKind::Main, &error))
            << c.what << ": " << error.toStdString();
        // A separate connection name reads the upgraded file, apart from the one used to rewind
        // it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v11");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        EXPECT_EQ(data::scalar(db, "SELECT foc_sz_loc FROM tocsz_cocomo1").toInt(), 9) << c.what;
        const QVariant constant = data::scalar(db, "SELECT foc_sz_coefficient FROM tocsz_cocomo1");
        EXPECT_EQ(constant.isNull(), c.constant.isNull()) << c.what;
        EXPECT_EQ(constant.toDouble(), c.constant.toDouble()) << c.what;
        EXPECT_EQ(data::scalar(db, "PRAGMA user_version").toInt(),
                  data::schemaVersion(data::DatabaseKind::Main));
        db.close();
        // The handle is emptied before removeDatabase, so no QSqlDatabase still refers to "v11"
        // when the next case adds its connections.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("v11");
    }
}

// The schema and reference-data scripts carry a version: opening a file of an older
// version adds the tables and columns it lacks and fills reference tables that are
// still empty (rows already in a user's file are never rewritten). A script changed
// without a new version would not reach existing files, so this test fails until the
// version and the fingerprint are both updated.
TEST(Schema, AChangedScriptComesWithANewVersion)
{
    const struct
    {
        data::DatabaseKind kind;
        int version;
        const char* fingerprint;
    } recorded[] = {
        {data::DatabaseKind::Main, 11, "fee76ef46b33"},
        {data::DatabaseKind::Report, 7, "c77eea5f6304"},
    };
    for (const auto& r : recorded) {
        // SHA-1 over the UTF-8 of the schema script, the reference script and the joined upgrade
        // steps, cut to the first 12 hex digits. Any script change alters it, so the recorded
        // fingerprint and schemaVersion must be changed together.
        const QByteArray hash =
            QCryptographicHash::hash((data::schemaScript(r.kind) + data::referenceScript(r.kind) +
                                      data::upgradeSteps(r.kind).join(QString()))
                                         .toUtf8(),
                                     QCryptographicHash::Sha1)
                .toHex()
                .left(12);
        EXPECT_EQ(hash.toStdString(), r.fingerprint) << "version " << r.version;
        EXPECT_EQ(data::schemaVersion(r.kind), r.version);
    }
}

} // namespace
