/*
 * Tests the refresh that stages each project's size and effort into report_estimationdata of the
 * report database, reading them from the result tables of the project's technique in the main
 * database. The fixture opens both databases, inserts projects and technique rows through small
 * helpers, calls refreshEstimationData and reads the staged rows back. estimation_changed in the
 * main database lists the projects noted as changed. After the first refresh, only those projects
 * are recomputed, unless the staging belongs to another main database. Efforts are checked in
 * person days rounded to two places, project rows must keep their own figures, and a failing
 * refresh must leave both databases untouched.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/mk2/mk2.h"
#include "estimation/refresh.h"
#include "estimation/stored_results.h"
#include "estimation/technique.h"
#include "support/test_context.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Every row a refresh writes, in storage order, one text per row ("NULL" for Null).
QStringList rowsOf(const QSqlDatabase& db, const QString& sql)
{
    QStringList rows;
    QSqlQuery q = data::exec(db, sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The main database is reached through m_main and the report database through m_report; both are
// opened in the constructor, so every helper can query at once.
class RefreshTest : public ::testing::Test
{
protected:
    RefreshTest()
    {
        m_main.Conopen();
        m_report.Conopen();
    }

    // The project's name is "Name " plus its id, which the SSU summary and name-keyed source
    // tables match on, and foc_sz_equi_fp is always 42, the figure every staged row must carry;
    // unset optional arguments are stored as SQL NULL.
    void project(const QString& id, const QString& tech, const QVariant& estime = QVariant(),
                 const QVariant& prodType = QVariant(), const QVariant& productivity = QVariant())
    {
        data::exec(main(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech, foc_sz_estime, foc_sz_prod_type, foc_sz_productivity, "
                   "foc_sz_equi_fp) VALUES (?, ?, ?, ?, ?, ?, 42)",
                   {id, "Name " + id, tech, estime, prodType, productivity});
    }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        data::exec(main(), sql, binds);
    }
    // The outcome tells whether the staging was rebuilt whole and how many projects were
    // recomputed.
    estimation::RefreshOutcome refresh()
    {
        return estimation::refreshEstimationData(main(), m_report.acn());
    }
    // The projects noted as changed since the last refresh.
    QStringList noted()
    {
        return data::column(main(), "SELECT prjid FROM estimation_changed ORDER BY prjid");
    }

    // size and pd stay QVariant so that a NULL stage can be told apart from a staged 0.
    struct Staged
    {
        QVariant size;
        QVariant pd;
        QString tech;
        double equiFp = 0;
    };
    // Returns nullopt when the project has no staged row, which is how the tests see that a
    // removed project lost its row; with several rows only the first is read.
    std::optional<Staged> staged(const QString& id)
    {
        QSqlQuery q = data::exec(m_report.acn(),
                                 "SELECT focsz_size, focsz_pd, focsz_tech, foc_sz_equi_fp FROM "
                                 "report_estimationdata WHERE focsz_prjid = ?",
                                 {id});
        if (!q.next())
            return std::nullopt;
        return Staged{q.value(0), q.value(1), q.value(2).toString(), q.value(3).toDouble()};
    }
    QVariant estime(const QString& id)
    {
        return data::scalar(main(), "SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = ?",
                            {id});
    }
    int stagedRows()
    {
        return data::scalar(m_report.acn(), "SELECT count(*) FROM report_estimationdata").toInt();
    }
    QSqlDatabase& main() { return m_main.cn(); }

    // Declared before both connections because members are initialised in declaration order and
    // both connections take m_t's context.
    testing_support::TestContext m_t;
    data::Timeconnectionclass m_main{m_t.context()};
    data::AccessClass m_report{m_t.context()};
};

// Every effort is staged in person-days, whatever unit the technique worked in; the
// project rows keep their own figures, and a second refresh changes nothing.
TEST_F(RefreshTest, EffortsComeOutInPersonDaysAndRefreshingAgainChangesNothing)
{
    // 1000 person hours stage as 125 person days, so eight hours make a day; FPD's 70 is already
    // counted in days and stays 70.
    project("FP", "Function Points", 1000, "Person Hours");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FP', 100, 1000)");
    project("FPD", "Function Points", 70, "Person Days");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FPD', 100, 70)");
    project("CO", "COCOMO-I", 35.9);
    // COCOMO stages its LOC as the size and turns the effort 35.9 into 747.92, while the project's
    // own foc_sz_estime keeps 35.9.
    exec("INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_effort) VALUES ('CO', 12000, "
         "35.9)");
    // 10 input and 5 output elements with two entities give 0.65 × (5.8 + 1.3 + 3.32) = 6.773
    // index points; at a productivity of 2 person days each that is 13.546, staged as 13.55.
    project("MK", "FPAII", 3, "Person Days", 2);
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, foc_sz_idets, foc_sz_odets, "
         "foc_sz_etr1, foc_sz_etr2) VALUES ('MK', 't', 10, 5, 'a', 'b')");
    // 100 person hours of object-point effort are 12.5 person days; the project's estime of 0 is
    // not touched.
    project("OP", "Object Points", 0, "Person Hours");
    exec("INSERT INTO report_objectpoints (projectid, TotalObjectPoints, EffortPerMonth) VALUES "
         "('OP', 50, 100)");
    project("UC", "Use Case Points", 0, "Person Days");
    exec("INSERT INTO report_usecase (Project_Id, aucp, Effort_Req) VALUES ('UC', 80.5, 12.345)");
    // The SSU summary is found by the project's name, not its id; 240 person hours are 30 person
    // days.
    project("SU", "SSU", 99);
    exec("INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_tot_effort, ssu_time_unit) VALUES "
         "('Name SU', 30, '240', 'PH per SSU')");

    const struct
    {
        const char* id;
        double size;
        double pd;
    } expected[] = {
        {"FP", 100, 125},     {"FPD", 100, 70}, {"CO", 12000, 747.92},
        {"MK", 6.773, 13.55}, {"OP", 50, 12.5}, {"UC", 80.5, 12.34}, // 12.345: half to even
        {"SU", 30, 30},
    };
    // The second run over the same register must stage the same seven rows, neither adding rows
    // nor converting the efforts a second time.
    for (int run = 0; run < 2; ++run) {
        refresh();
        EXPECT_EQ(stagedRows(), 7);
        for (const auto& e : expected) {
            const auto s = staged(e.id);
            ASSERT_TRUE(s.has_value()) << e.id;
            EXPECT_DOUBLE_EQ(s->size.toDouble(), e.size) << e.id << " run " << run;
            EXPECT_DOUBLE_EQ(s->pd.toDouble(), e.pd) << e.id << " run " << run;
            EXPECT_DOUBLE_EQ(s->equiFp, 42);
        }
    }
    EXPECT_EQ(staged("MK")->tech, QStringLiteral("FPAII"));
    // The project rows still hold figures in their own units: FP keeps 1000 hours, not the 125
    // days staged.
    EXPECT_DOUBLE_EQ(estime("FP").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(estime("CO").toDouble(), 35.9);
}

TEST_F(RefreshTest, LinesOfCodeDivideBySizeOnlyWithAPositiveProductivity)
{
    // L1's two LOC rows add up to 1500, divided by productivity 300 to 5 person days; L2 has no
    // productivity and L3 has 0, so both stage their LOC with 0 days instead of dividing.
    project("L1", "LOC", 9, "Person Days", 300);
    exec("INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES ('L1', 1000), ('L1', 500)");
    project("L2", "LOC", 9, QVariant(), QVariant());
    exec("INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES ('L2', 700)");
    project("L3", "LOC", 9, QVariant(), 0);
    exec("INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES ('L3', 800)");
    refresh();
    EXPECT_DOUBLE_EQ(staged("L1")->size.toDouble(), 1500);
    EXPECT_DOUBLE_EQ(staged("L1")->pd.toDouble(), 5);
    for (const char* id : {"L2", "L3"}) {
        EXPECT_DOUBLE_EQ(staged(id)->size.toDouble(), id == QLatin1String("L2") ? 700 : 800);
        EXPECT_DOUBLE_EQ(staged(id)->pd.toDouble(), 0);
    }
}

TEST_F(RefreshTest, CocomoWithoutARowStagesZeroAndKeepsTheEffort)
{
    // With no COCOMO row, size and effort stage as 0 rather than NULL, and the estime 17 stays.
    project("C0", "COCOMO-I", 17);
    refresh();
    EXPECT_DOUBLE_EQ(staged("C0")->size.toDouble(), 0);
    EXPECT_DOUBLE_EQ(staged("C0")->pd.toDouble(), 0);
    EXPECT_DOUBLE_EQ(estime("C0").toDouble(), 17);
}

TEST_F(RefreshTest, TaskAveragesAddUpHoweverOftenItRuns)
{
    project("T1", "Task Based Estimation", 3);
    // The lower-case 't1' row counts as well: 2.5 + 4 + 1.5 = 8.
    exec("INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) VALUES ('T1', 2.5), "
         "('T1', 4), ('t1', 1.5)");
    // Each of three runs must give 8, so the averages are summed afresh rather than added onto the
    // last stage; this technique stages no size.
    for (int run = 0; run < 3; ++run) {
        refresh();
        EXPECT_TRUE(staged("T1")->size.isNull());
        EXPECT_DOUBLE_EQ(staged("T1")->pd.toDouble(), 8);
    }
}

TEST_F(RefreshTest, TwoMk2ProjectsKeepTheirOwnReportRows)
{
    // M2's empty entity name counts as no entity, and its data-communication rating of 5 raises
    // the adjustment from 0.65 to 0.675.
    project("M1", "FPAII", 0, "Person Days", 1);
    project("M2", "FPAII", 0, "Person Hours", 8);
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_odets, foc_sz_etr1) "
         "VALUES ('M1', 10, 0, 'x'), ('M2', 0, 10, '')");
    exec("INSERT INTO tocsz_tcaf (foc_sz_projectid, foc_sz_data_comm) VALUES ('M2', 5)");
    refresh();
    refresh();
    // Two refreshes still leave one report_fpa2 row per project, so a project's row is replaced,
    // not added to.
    EXPECT_EQ(data::scalar(main(), "SELECT count(*) FROM report_fpa2").toInt(), 2);
    // M1: 0.65 × (1.66 + 5.8) = 4.849; M2: 0.675 × 2.6 = 1.755 at 8 PH per FPI = 14.04 PH.
    EXPECT_DOUBLE_EQ(data::scalar(main(), "SELECT foc_sz_fpi FROM report_fpa2 WHERE "
                                          "foc_sz_projid = 'M1'")
                         .toDouble(),
                     4.849);
    EXPECT_DOUBLE_EQ(data::scalar(main(), "SELECT foc_sz_pd FROM report_fpa2 WHERE "
                                          "foc_sz_projid = 'M2'")
                         .toDouble(),
                     14.04);
    // M2's 14.04 person hours are 1.755 days, rounded to 1.76; M1's 4.849 days round to 4.85.
    EXPECT_DOUBLE_EQ(staged("M2")->pd.toDouble(), 1.76);
    EXPECT_DOUBLE_EQ(staged("M1")->pd.toDouble(), 4.85);
}

// A refresh recomputes only the projects noted as changed since the last one: an
// unchanged register is not written at all, and a change rewrites what it changes.
TEST_F(RefreshTest, OnlyChangedProjectsAreRecomputed)
{
    project("M1", "FPAII", 0, "Person Days", 1);
    project("M2", "FPAII", 0, "Person Days", 1);
    project("FP", "Function Points", 0, "Person Days");
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_etr1) VALUES "
         "('M1', 10, 'x'), ('M2', 20, 'y')");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FP', 10, 5)");
    // With no staging to go by, the first refresh rebuilds whole and clears every note.
    EXPECT_TRUE(refresh().whole) << "never staged before";
    EXPECT_EQ(noted(), QStringList());
    // Temp triggers log each insert and delete on report_fpa2 and each update of a project row, so
    // the test sees exactly what a refresh writes to the main database.
    exec("CREATE TEMP TABLE writes (what TEXT)");
    exec("CREATE TEMP TRIGGER fpa2_in AFTER INSERT ON main.report_fpa2 BEGIN "
         "INSERT INTO writes VALUES ('insert ' || new.foc_sz_projid); END");
    exec("CREATE TEMP TRIGGER fpa2_out AFTER DELETE ON main.report_fpa2 BEGIN "
         "INSERT INTO writes VALUES ('delete ' || old.foc_sz_projid); END");
    exec("CREATE TEMP TRIGGER estime AFTER UPDATE ON main.project BEGIN "
         "INSERT INTO writes VALUES ('update ' || new.foc_sz_project_id); END");
    // Hands back what was logged so far and empties the log for the next check.
    const auto writes = [&] {
        const QStringList w = data::column(main(), "SELECT what FROM writes ORDER BY rowid");
        exec("DELETE FROM writes");
        return w;
    };
    const estimation::RefreshOutcome again = refresh();
    EXPECT_FALSE(again.whole);
    EXPECT_EQ(again.recomputed, 0);
    EXPECT_EQ(writes(), QStringList());

    // A new Mk II row for M2 and a change to report_fp note M2 and FP, while M1 stays unnoted.
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_odets) VALUES ('M2', 4)");
    exec("UPDATE report_fp SET PerDays = 6");
    EXPECT_EQ(noted(), QStringList({"FP", "M2"}));
    const estimation::RefreshOutcome changed = refresh();
    EXPECT_FALSE(changed.whole);
    EXPECT_EQ(changed.recomputed, 2);
    // Only M2's report_fpa2 row is rewritten, as a delete followed by an insert.
    EXPECT_EQ(writes(), QStringList({"delete M2", "insert M2"})) << "project rows stay as they are";
    EXPECT_DOUBLE_EQ(staged("M2")->pd.toDouble(), 9.3); // 0.65 × (1.66 + 11.6 + 1.04) = 9.295
    EXPECT_DOUBLE_EQ(staged("FP")->pd.toDouble(), 6);
    EXPECT_EQ(
        rowsOf(m_report.acn(), "SELECT focsz_prjid FROM report_estimationdata ORDER BY rowid"),
        QStringList({"M1", "M2", "FP"}))
        << "a recomputed project keeps its place";

    // A project's own columns count too: its technique, name, unit, productivity.
    exec("UPDATE project SET foc_sz_productivity = 2 WHERE foc_sz_project_id = 'M1'");
    EXPECT_EQ(noted(), QStringList({"M1"}));
    writes();
    refresh();
    EXPECT_DOUBLE_EQ(staged("M1")->pd.toDouble(), 9.7); // 4.849 × 2
    // The insert notes the new project, so only it is recomputed; its 16 person hours stage as 2
    // days.
    project("NEW", "Function Points", 0, "Person Hours");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('NEW', 1, 16)");
    EXPECT_EQ(refresh().recomputed, 1);
    EXPECT_DOUBLE_EQ(staged("NEW")->pd.toDouble(), 2);
    // The four rows are M1, M2, FP and NEW.
    EXPECT_EQ(stagedRows(), 4);
}

// A staging that was made from another main database (a file copied in, a report
// file of another folder) is rebuilt whole, never patched.
TEST_F(RefreshTest, AStagingOfAnotherDatabaseIsRebuiltWhole)
{
    project("FP", "Function Points", 0, "Person Days");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FP', 10, 5)");
    refresh();
    // A changed generation makes the staging look as if it came from another main database, so the
    // faked 99 must give way to the real 5 through a whole rebuild.
    data::exec(m_report.acn(), "UPDATE report_estimationstate SET generation = 'elsewhere'");
    data::exec(m_report.acn(), "UPDATE report_estimationdata SET focsz_pd = 99");
    const estimation::RefreshOutcome outcome = refresh();
    EXPECT_TRUE(outcome.whole);
    EXPECT_DOUBLE_EQ(staged("FP")->pd.toDouble(), 5);
    EXPECT_FALSE(refresh().whole) << "current again";
}

// Asking for one project recomputes it whatever was noted, and leaves the others.
TEST_F(RefreshTest, OneProjectIsRefreshedAlone)
{
    project("A", "Task Based Estimation", 0);
    project("B", "Task Based Estimation", 0);
    exec("INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) VALUES ('A', 1), "
         "('B', 2)");
    refresh();
    exec("UPDATE tocsz_task_values SET foc_sz_average = foc_sz_average + 10");
    // The lower-case "a" still finds A, which is recomputed without being noted; B keeps 2 and
    // stays noted, while A's note is cleared.
    estimation::refreshProject(main(), m_report.acn(), "a");
    EXPECT_DOUBLE_EQ(staged("A")->pd.toDouble(), 11);
    EXPECT_DOUBLE_EQ(staged("B")->pd.toDouble(), 2) << "not asked for";
    EXPECT_EQ(noted(), QStringList({"B"}));
    EXPECT_EQ(refresh().recomputed, 1);
    EXPECT_DOUBLE_EQ(staged("B")->pd.toDouble(), 12);
    // A project that is gone loses its row.
    exec("DELETE FROM project WHERE foc_sz_project_id = 'A'");
    // Refreshing a project that no longer exists deletes its staged row instead of leaving it
    // stale.
    estimation::refreshProject(main(), m_report.acn(), "A");
    EXPECT_FALSE(staged("A").has_value());
    EXPECT_EQ(stagedRows(), 1);
}

// Every table a technique's figures are read from notes the project when a row is
// added, changed or removed, so that no writer can leave the staging behind.
TEST_F(RefreshTest, EveryTechniqueSourceTableNotesItsProject)
{
    // For each source table of each technique a fresh S1 is staged, then an insert, a no-op update
    // and a delete on that table must each note S1 again.
    for (const estimation::Technique* t : estimation::techniques()) {
        ASSERT_FALSE(t->sources.isEmpty()) << t->name.toStdString();
        for (const estimation::SourceTable& source : t->sources) {
            const std::string what = (t->name + " " + source.table).toStdString();
            exec("DELETE FROM project");
            project("S1", t->name);
            refresh();
            ASSERT_EQ(noted(), QStringList()) << what;
            // Name-keyed tables match the name project() builds, "Name S1".
            const QString key =
                source.keyedByName ? QStringLiteral("Name S1") : QStringLiteral("S1");
            exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(source.table, source.key),
                 {key});
            EXPECT_EQ(noted(), QStringList({"S1"})) << what << " insert";
            refresh();
            // Setting the key to itself changes no value, yet the update must still note the
            // project.
            exec(QStringLiteral("UPDATE %1 SET %2 = %2").arg(source.table, source.key));
            EXPECT_EQ(noted(), QStringList({"S1"})) << what << " update";
            refresh();
            exec(QStringLiteral("DELETE FROM %1").arg(source.table));
            EXPECT_EQ(noted(), QStringList({"S1"})) << what << " delete";
        }
    }
}

// Object points and use case points stage their effort with its unit. A row without
// one (staged before units were kept) counts in the project's unit, and a project
// that names none in person hours, the unit those screens count in until one is
// saved. Eight Low screens at 10 PH per OP are 80 PH: 10 PD, not 80.
TEST_F(RefreshTest, StagedEffortsCountInTheUnitStagedWithThem)
{
    const struct
    {
        const char* tech;
        const char* table;
        const char* key;
        const char* size;
        const char* effort;
        const char* unitColumn;
        QVariant projectUnit;
        QVariant rowUnit;
        double pd;
    } cases[] = {
        {"Object Points", "report_objectpoints", "projectid", "TotalObjectPoints", "EffortPerMonth",
         "effort_unit", QVariant(), QVariant(), 10},
        {"Object Points", "report_objectpoints", "projectid", "TotalObjectPoints", "EffortPerMonth",
         "effort_unit", "Person Days", "Person Hours", 10},
        {"Object Points", "report_objectpoints", "projectid", "TotalObjectPoints", "EffortPerMonth",
         "effort_unit", "Person Hours", "Person Days", 80},
        {"Object Points", "report_objectpoints", "projectid", "TotalObjectPoints", "EffortPerMonth",
         "effort_unit", "Person Days", QVariant(), 80},
        {"Use Case Points", "report_usecase", "Project_Id", "aucp", "Effort_Req", "effort_unit",
         QVariant(), QVariant(), 10},
        {"Use Case Points", "report_usecase", "Project_Id", "aucp", "Effort_Req", "effort_unit",
         "Person Hours", "Person Days", 80},
        {"Use Case Points", "report_usecase", "Project_Id", "aucp", "Effort_Req", "effort_unit",
         "Person Days", QVariant(), 80},
        {"Function Points", "report_fp", "projectid", "T_AdjFP", "PerDays", "foc_sz_prod_type",
         QVariant(), QVariant(), 10},
        {"Function Points", "report_fp", "projectid", "T_AdjFP", "PerDays", "foc_sz_prod_type",
         "Person Hours", "Person Days", 80},
    };
    // Each case stores 8 as the size and 80 as the effort, so an expected 10 days means the 80
    // counted as hours and 80 means it counted as days.
    int n = 0;
    for (const auto& c : cases) {
        const QString id = QStringLiteral("P%1").arg(++n);
        project(id, c.tech, 0, c.projectUnit);
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, 8, 80, ?)")
                 .arg(c.table, c.key, c.size, c.effort, c.unitColumn),
             {id, c.rowUnit});
    }
    refresh();
    n = 0;
    for (const auto& c : cases) {
        const QString id = QStringLiteral("P%1").arg(++n);
        EXPECT_DOUBLE_EQ(staged(id)->pd.toDouble(), c.pd) << id.toStdString() << " " << c.tech;
        // effortInPersonDays must read the same staged figure; -1 stands for no value.
        EXPECT_DOUBLE_EQ(estimation::effortInPersonDays(main(), id).value_or(-1), c.pd)
            << id.toStdString();
    }
}

TEST_F(RefreshTest, UnknownTechniquesAndMissingResultsStillGetARow)
{
    // Neither an unknown technique nor a missing report_fp row stops a project being staged, with
    // NULL figures and its estime kept.
    project("X1", "Guesswork", 5);
    project("F0", "Function Points", 6, "Person Hours");
    refresh();
    ASSERT_TRUE(staged("X1").has_value());
    EXPECT_EQ(staged("X1")->tech, QStringLiteral("Guesswork"));
    EXPECT_TRUE(staged("X1")->pd.isNull());
    EXPECT_TRUE(staged("F0")->size.isNull());
    EXPECT_TRUE(staged("F0")->pd.isNull());
    EXPECT_DOUBLE_EQ(estime("X1").toDouble(), 5);
    EXPECT_DOUBLE_EQ(estime("F0").toDouble(), 6);
}

// A mixed register: every technique, both effort units, results missing, several
// result rows, identifiers in another letter case, Mk II projects with and without
// ratings or transactions, and report rows of other projects that must stay.
TEST_F(RefreshTest, MixedRegisterGivesExactlyTheseRows)
{
    project("FP1", "Function Points", 1, "Person Hours");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FP1', 10, 80), "
         "('fp1', 12.5, 101)"); // the last row decides, whatever its letter case; 12.625 PD
    project("FP2", "Function Points", 2, "Person Days");
    // A NULL PerDays stages a NULL effort, while the size 7 is still kept.
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FP2', 7, NULL)");
    project("MK1", "FPAII", 3, "Person Hours", 8);
    // MK1's rows, one in lower case, add up to 13 input and 5 output elements and three entities;
    // the empty and NULL entity names are not counted.
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, foc_sz_idets, foc_sz_odets, "
         "foc_sz_etr1, foc_sz_etr2, foc_sz_etr3) VALUES ('MK1', 'a', 10, 5, 'x', '', 'y'), "
         "('mk1', 'b', 3, NULL, 'z', NULL, NULL)");
    // Ratings 5 + 4 + 3 = 12 raise MK1's adjustment from 0.65 to 0.71.
    exec("INSERT INTO tocsz_tcaf (foc_sz_projectid, foc_sz_data_comm, foc_sz_security, "
         "foc_sz_usr_defs) VALUES ('MK1', 5, 4, 3), ('MK1', 0, 0, 0)"); // the first row counts
    // MK2 has no transactions, so it stages size 0 and effort 0 even without a productivity.
    project("MK2", "FPAII", 4, "Person Days", QVariant());
    project("MK3", "FPAII", 5, QVariant(), 0.5);
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_odets, foc_sz_etr1) "
         "VALUES ('MK3', 999, 999, 'e')");
    // MK3's earlier report_fpa2 row is replaced by the refresh, while OTHER's row, of no project
    // in the register, must stay.
    exec("INSERT INTO report_fpa2 (foc_sz_projid, foc_sz_etrs, foc_sz_pd) VALUES ('MK3', 9, 99), "
         "('OTHER', 1, 2)");
    project("mk4", "fpaii", 6, "Person Days", 1); // not a technique: exact names only
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets) VALUES ('mk4', 4)");
    project("OP1", "Object Points", 7, "Person Days");
    exec("INSERT INTO report_objectpoints (projectid, TotalObjectPoints, EffortPerMonth) VALUES "
         "('OP1', 33, 2.675)");
    project("OP2", "Object Points", 8, "Person Hours");
    project("UC1", "Use Case Points", 9, "Person Hours");
    exec("INSERT INTO report_usecase (Project_Id, aucp, Effort_Req) VALUES ('UC1', 61.25, 500)");
    // 'name su1' matches the project name 'Name SU1' whatever its letter case.
    project("SU1", "SSU", 10);
    exec("INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_tot_effort, ssu_time_unit) VALUES "
         "('name su1', 12, '100.5', 'PD per SSU')");
    project("SU2", "SSU", 11);
    // A blank effort text stages a NULL effort.
    exec("INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_tot_effort, ssu_time_unit) VALUES "
         "('Name SU2', 5, ' ', 'PH per SSU')");
    project("LO1", "LOC", 12, QVariant(), 7);
    // LOC rows of either case add up to 100.3, divided by productivity 7 to 14.33 days.
    exec("INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES ('LO1', 100.1), ('lo1', 0.2)");
    project("LO2", "LOC", 13, QVariant(), QVariant());
    project("TB1", "Task Based Estimation", 14);
    exec("INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) VALUES ('TB1', 1.125), "
         "('TB1', 2)");
    project("TB2", "Task Based Estimation", 15);
    project("CO1", "COCOMO-I", 16);
    // The last COCOMO row decides: its NULL LOC stages size 0, and its 2.5 becomes 52.08 at the
    // same rate at which 35.9 became 747.92 above.
    exec("INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_effort) VALUES "
         "('CO1', 5000, 1), ('CO1', NULL, 2.5)");
    project("XX1", "Guesswork", 17);

    refresh();

    // FP1's 101 hours are 12.625 days, shown as 12.62; MK1's 9.8122 points at 8 hours each are
    // 78.5 hours or 9.81 days; MK3's 0.65 × 840.82 = 546.533 at 0.5 days each is 273.27; UC1's 500
    // hours are 62.5 days; TB1's 3.125 shows as 3.12.
    EXPECT_EQ(rowsOf(m_report.acn(),
                     "SELECT focsz_prjid, focsz_prjname, focsz_tech, foc_sz_equi_fp, focsz_size, "
                     "focsz_pd FROM report_estimationdata ORDER BY rowid"),
              QStringList({
                  "FP1|Name FP1|Function Points|42|12.5|12.62",
                  "FP2|Name FP2|Function Points|42|7|NULL",
                  "MK1|Name MK1|FPAII|42|9.8122|9.81",
                  "MK2|Name MK2|FPAII|42|0|0",
                  "MK3|Name MK3|FPAII|42|546.533|273.27",
                  "mk4|Name mk4|fpaii|42|NULL|NULL",
                  "OP1|Name OP1|Object Points|42|33|2.68",
                  "OP2|Name OP2|Object Points|42|NULL|NULL",
                  "UC1|Name UC1|Use Case Points|42|61.25|62.5",
                  "SU1|Name SU1|SSU|42|12|100.5",
                  "SU2|Name SU2|SSU|42|5|NULL",
                  "LO1|Name LO1|LOC|42|100.30000305175781|14.33",
                  "LO2|Name LO2|LOC|42|0|0",
                  "TB1|Name TB1|Task Based Estimation|42|NULL|3.12",
                  "TB2|Name TB2|Task Based Estimation|42|NULL|NULL",
                  "CO1|Name CO1|COCOMO-I|42|0|52.08",
                  "XX1|Name XX1|Guesswork|42|NULL|NULL",
              }));
    // The project rows keep the efforts their techniques saved, in their own units.
    EXPECT_EQ(rowsOf(main(), "SELECT foc_sz_project_id, foc_sz_estime FROM project ORDER BY rowid"),
              QStringList({"FP1|1", "FP2|2", "MK1|3", "MK2|4", "MK3|5", "mk4|6", "OP1|7", "OP2|8",
                           "UC1|9", "SU1|10", "SU2|11", "LO1|12", "LO2|13", "TB1|14", "TB2|15",
                           "CO1|16", "XX1|17"}));
    // One report_fpa2 row for each Mk II project computed, after OTHER's row from before; mk4 gets
    // none, and MK3's old row gives way to its recomputed one.
    EXPECT_EQ(rowsOf(main(), "SELECT * FROM report_fpa2 ORDER BY rowid"),
              QStringList({"OTHER|1|NULL|NULL|NULL|NULL|NULL|2", "MK1|3|13|5|8|0.71|9.8122|78.5",
                           "MK2|0|0|0|NULL|0.65|0|0", "MK3|1|999|999|0.5|0.65|546.533|273.27"}));
    // A screen that asks for one project's effort gets what the refresh staged.
    QSqlQuery q =
        data::exec(m_report.acn(), "SELECT focsz_prjid, focsz_pd FROM report_estimationdata");
    // effortInPersonDays must have a value exactly when the staged row has one, and it must be the
    // same value.
    while (q.next()) {
        const auto days = estimation::effortInPersonDays(main(), q.value(0).toString());
        EXPECT_EQ(days.has_value(), !q.value(1).isNull()) << q.value(0).toString().toStdString();
        if (days) {
            EXPECT_DOUBLE_EQ(*days, q.value(1).toDouble()) << q.value(0).toString().toStdString();
        }
    }
}

TEST_F(RefreshTest, AFailureHalfWayLeavesBothDatabasesAsTheyWere)
{
    project("FP", "Function Points", 1000, "Person Hours");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FP', 100, 1000)");
    data::exec(m_report.acn(), "INSERT INTO report_estimationdata (focsz_prjid) VALUES ('old')");
    // The trigger makes each insert into the staging fail, so the refresh must throw while the old
    // row and FP's estime of 1000 stay as they were.
    data::exec(m_report.acn(), "CREATE TRIGGER refuse BEFORE INSERT ON report_estimationdata "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(refresh(), data::DbError);
    EXPECT_EQ(stagedRows(), 1);
    EXPECT_TRUE(staged("old").has_value());
    EXPECT_DOUBLE_EQ(estime("FP").toDouble(), 1000);
}

TEST_F(RefreshTest, MissingReportDatabaseIsReportedAndNothingRuns)
{
    // With only the main database, the refresh must report failure and record a message naming the
    // report database.
    testing_support::TestContext t(testing_support::TestContext::Databases::MainOnly);
    EXPECT_FALSE(estimation::refreshEstimationData(t.context()));
    ASSERT_FALSE(t.recorder().messages.isEmpty());
    EXPECT_TRUE(
        t.recorder().messages[0].text.startsWith("The report database could not be opened."));
}

} // namespace
