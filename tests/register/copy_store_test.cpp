/*
 * Tests the copy store directly, on both the file engine and a server database. A table of eight
 * techniques gives each technique's tables, the column holding the project key, whether every
 * source row or only the first arrives, and the columns left Null. One parameterised test fills
 * every column with values that tell columns and rows apart, then checks each copied value. Other
 * tests cover the project columns that are copied, overwriting of one-row tables and of rows with
 * the same identity, recomputed task averages, refusals, rollback after a failure, tables keyed by
 * name, unknown techniques, and the lists behind the copy screen. The helpers read each table's
 * declared columns from either engine, so inserts and comparisons follow the schema.
 */
#include "estimation/technique.h"
#include "register/copy_store.h"
#include "register_fixture.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using reg::CopyOutcome;

// How a table's rows are expected to arrive in the target.
enum class Expect
{
    EveryRow, // each source row, in order
    FirstRow, // the first source row only
};

struct TableCase
{
    const char* table;
    // Compared with declared column names without regard to case, both when seeding rows and when
    // checking them.
    const char* key;
    Expect expect = Expect::EveryRow;
    // In a copied row these columns must read Null, whatever the source held.
    QStringList leftOut = {}; // columns expected Null in the new rows
};

struct TechniqueCase
{
    const char* technique;
    // True when the tables hold the project's name instead of its id (SSU only), so the keys
    // become the project names.
    bool keyedByName;
    QList<TableCase> tables;
    // Each gets one row for the source before the copy and must still hold only that row
    // afterwards.
    QStringList untouched = {}; // tables of the technique the copy leaves alone
};

// A function-local static, built on the first call, so the parameter generator and the name
// generator read the same list.
const QList<TechniqueCase>& techniqueCases()
{
    static const QList<TechniqueCase> cases{
        {"Object Points", false, {{"tocsz_obj", "foc_sz_prj_id"}}, {"report_objectpoints"}},
        {"Task Based Estimation",
         false,
         {{"tocsz_task_values", "foc_sz_project_id"}},
         {"report_taskestimator"}},
        {"Use Case Points",
         false,
         {{"tocsz_usecase_list", "foc_sz_project_id"},
          {"tocsz_tf", "foc_sz_project_id", Expect::FirstRow},
          {"tocsz_ef", "foc_sz_project_id", Expect::FirstRow},
          {"report_usecase", "Project_Id", Expect::FirstRow}}},
        {"Function Points",
         false,
         {{"tocsz_component",
           "foc_sz_projectid",
           Expect::EveryRow,
           {"foc_sz_recno", "foc_sz_ftrs", "foc_sz_dets", "foc_sz_notes"}},
          {"tocsz_vaf", "foc_sz_projectid", Expect::FirstRow},
          {"report_fp", "projectid", Expect::FirstRow}}},
        {"LOC", false, {{"tocsz_loc", "projid"}}},
        {"COCOMO-I", false, {{"tocsz_cocomo1", "foc_sz_prjno", Expect::FirstRow}}},
        {"FPAII",
         false,
         {{"tocsz_fpamk2", "foc_sz_proj_id"},
          {"report_fpa2", "foc_sz_projid", Expect::FirstRow},
          {"tocsz_tcaf", "foc_sz_projectid", Expect::FirstRow}}},
        {"SSU",
         true,
         {{"ssu_dtls", "ssu_prjname"}, {"ssu_summary", "ssu_prjname", Expect::FirstRow}}},
    };
    return cases;
}

using testing_support::Engine;

// Helpers shared by both suites; each suite passes the engine it takes from its own parameter.
class CopyStoreBase : public testing_support::ScreenTest
{
protected:
    explicit CopyStoreBase(Engine engine) : ScreenTest(engine) {}

    struct Column
    {
        QString name;
        QString type;
    };

    // The columns a table declares, typed as a file declares them.
    QList<Column> columnsOf(const QString& table)
    {
        QList<Column> out;
        if (m_engine == Engine::Files) {
            // table_info rows give the column name in field 1 and the declared type in field 2, in
            // declaration order.
            QSqlQuery q = data::exec(db(), QStringLiteral("PRAGMA table_info(") + table + ")");
            while (q.next())
                out << Column{q.value(1).toString(), q.value(2).toString()};
            return out;
        }
        QSqlQuery q = data::exec(db(),
                                 "SELECT column_name, data_type FROM information_schema.columns "
                                 "WHERE table_schema = current_schema() AND table_name = ? AND "
                                 "column_name <> 'rowid' ORDER BY ordinal_position",
                                 {table.toLower()});
        while (q.next()) {
            const QString type = q.value(1).toString();
            // bigint and integer become INTEGER, double precision becomes REAL, and every other
            // server type is treated as TEXT.
            out << Column{q.value(0).toString(),
                          type == "bigint" || type == "integer" ? QStringLiteral("INTEGER")
                          : type == "double precision"          ? QStringLiteral("REAL")
                                                                : QStringLiteral("TEXT")};
        }
        return out;
    }

    // A value for every column: a text with quotes of both kinds, or a number, each
    // telling the column and the row apart.
    static QVariant sample(const Column& c, int column, int row)
    {
        // Text becomes a quoted string naming the column and row, such as O'Hara "foc_sz_notes" 2.
        // An INTEGER column gets row * 100 + column, so column 3 of row 2 gives 203. Any other
        // type gets row + column / 4, so column 3 of row 2 gives 2.75.
        if (c.type.startsWith(QLatin1String("TEXT")))
            return QStringLiteral("O'Hara \"%1\" %2").arg(c.name).arg(row);
        if (c.type == QLatin1String("INTEGER"))
            return row * 100 + column;
        return row + column / 4.0;
    }

    // Adds a row to `table` for `key` holding a sample in every other column; `set`
    // overrides some columns.
    QVariantList addRow(const QString& table, const QString& keyColumn, const QVariant& key,
                        int row, const QVariantMap& set = {})
    {
        // Columns come in declared order, which keeps names, marks and values aligned.
        const QList<Column> columns = columnsOf(table);
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i) {
            names << columns[i].name;
            marks << QStringLiteral("?");
            // The key column takes the key, whatever its letter case. Overrides in `set` match
            // only by exact column name.
            if (columns[i].name.compare(keyColumn, Qt::CaseInsensitive) == 0)
                values << key;
            else if (set.contains(columns[i].name))
                values << set.value(columns[i].name);
            else
                values << sample(columns[i], i, row);
        }
        data::exec(db(),
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, names.join(", "), marks.join(", ")),
                   values);
        // The values in declared column order, the same shape rowsOf returns, so a test can
        // compare the two directly.
        return values;
    }

    // The declared columns of the rows of `key`, in stored order.
    QList<QVariantList> rowsOf(const QString& table, const QString& keyColumn, const QVariant& key)
    {
        QStringList names;
        for (const Column& c : columnsOf(table))
            names << c.name;
        // ORDER BY rowid keeps insertion order on both engines, so row N of the source lines up
        // with row N of the copy.
        QSqlQuery q = data::exec(db(),
                                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                                     .arg(names.join(", "), table, keyColumn),
                                 {key});
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            out << row;
        }
        return out;
    }

    // Calls the store with source id, target id and technique, and returns its outcome.
    CopyOutcome copy(const QString& source, const QString& target, const QString& technique)
    {
        return reg::copyEstimate(db(), {source, target, technique});
    }

    QVariant projectValue(const QString& id, const QString& column)
    {
        return value(
            QStringLiteral("SELECT %1 FROM project WHERE foc_sz_project_id = ?").arg(column), {id});
    }

    int effortComparisons(const QString& id)
    {
        return value(QStringLiteral("SELECT count(*) FROM tocet_rp_effcmp WHERE focet_prjid = ?"),
                     {id})
            .toInt();
    }
};

// Each case runs on the files and on a team database.
class CopyStoreTest : public CopyStoreBase, public ::testing::WithParamInterface<Engine>
{
protected:
    // The engine comes from the test parameter and must be known before the base builds the
    // database.
    CopyStoreTest() : CopyStoreBase(GetParam()) {}
};

class CopyEveryTechnique : public CopyStoreBase,
                           public ::testing::WithParamInterface<std::tuple<Engine, TechniqueCase>>
{
protected:
    // The engine is the first element of the tuple; the test body reads the technique from the
    // second.
    CopyEveryTechnique() : CopyStoreBase(std::get<0>(GetParam())) {}
};

// Each technique's tables are copied column by column: every column but the key
// takes the source's value, the key names the target, and the columns left out and
// the task average are the exceptions. Two source rows in every table show which
// tables take every row and which only the first.
TEST_P(CopyEveryTechnique, CopiesEachTableColumnByColumn)
{
    const TechniqueCase& c = std::get<1>(GetParam());
    const QString sourceName = QStringLiteral("Source 'S' \"1\"");
    const QString targetName = QStringLiteral("Target 'T' \"2\"");
    // Ids and names carry both quote kinds. X3 is a bystander of the same technique that must gain
    // no rows.
    addProject("S'1", sourceName, c.technique, 12.5);
    addProject("T'2", targetName, c.technique, 0);
    addProject("X3", "Bystander", c.technique, 0);
    // For name-keyed techniques the rows are filed under project names, so the expected keys are
    // the names.
    const QVariant sourceKey = c.keyedByName ? QVariant(sourceName) : QVariant("S'1");
    const QVariant targetKey = c.keyedByName ? QVariant(targetName) : QVariant("T'2");

    QHash<QString, QList<QVariantList>> source;
    for (const TableCase& t : c.tables)
        for (int row = 1; row <= 2; ++row) {
            // For task rows, an average of 9.75 is stored so that a value copied straight through
            // would fail the 2.0 check below.
            QVariantMap set;
            if (QLatin1String(t.table) == QLatin1String("tocsz_task_values")) {
                // (1 + 8 + 4) / 6 = 2.17 and (1 + 8 + 6) / 6 = 2.5 both give 2.
                set = {{"foc_sz_optimistic", 1},
                       {"foc_sz_mostlikely", 2},
                       {"foc_sz_pessimistic", row == 1 ? 4 : 6},
                       {"foc_sz_average", 9.75}};
            }
            // Each inserted row is kept, in declared column order, as the expected values for the
            // copy.
            source[t.table] << addRow(t.table, t.key, sourceKey, row, set);
        }
    for (const QString& table : c.untouched)
        addRow(table, table == "report_taskestimator" ? "Project_Id" : "projectid", "S'1", 1);

    // ASSERT so that a refused copy stops the test before the row-by-row checks.
    ASSERT_EQ(copy("S'1", "T'2", c.technique), CopyOutcome::Copied);

    for (const TableCase& t : c.tables) {
        SCOPED_TRACE(t.table);
        const QList<Column> columns = columnsOf(t.table);
        const QList<QVariantList> copied = rowsOf(t.table, t.key, targetKey);
        // A FirstRow table must hold only a copy of the first source row, which is compared with
        // source[table][0].
        const int expected = t.expect == Expect::EveryRow ? 2 : 1;
        ASSERT_EQ(copied.size(), expected);
        for (int row = 0; row < expected; ++row)
            for (int i = 0; i < columns.size(); ++i) {
                SCOPED_TRACE(columns[i].name.toStdString());
                const QVariant got = copied[row][i];
                // Every column is checked in one of four ways: the key must name the target,
                // left-out columns must be Null, the task average must be recomputed, and every
                // other column must equal the source's value.
                if (columns[i].name.compare(t.key, Qt::CaseInsensitive) == 0)
                    EXPECT_EQ(got, targetKey);
                else if (t.leftOut.contains(columns[i].name))
                    EXPECT_TRUE(got.isNull());
                else if (columns[i].name == QLatin1String("foc_sz_average"))
                    EXPECT_EQ(got.toDouble(), 2.0);
                else
                    EXPECT_EQ(got, source[t.table][row][i]);
            }
        // The source's rows must be unchanged, and the bystander must own none.
        EXPECT_EQ(rowsOf(t.table, t.key, sourceKey), source[t.table]) << "the source is kept";
        EXPECT_TRUE(rowsOf(t.table, t.key, c.keyedByName ? QVariant("Bystander") : QVariant("X3"))
                        .isEmpty());
    }
    for (const QString& table : c.untouched)
        EXPECT_EQ(count(table), 1) << table.toStdString();
    // The target takes the source's 12.5, keeps its own name and gets exactly one comparison row.
    EXPECT_EQ(projectValue("T'2", "foc_sz_estime").toDouble(), 12.5);
    EXPECT_EQ(projectValue("T'2", "foc_sz_project_name").toString(), targetName);
    EXPECT_EQ(effortComparisons("T'2"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Techniques, CopyEveryTechnique,
    ::testing::Combine(testing_support::kEngines, ::testing::ValuesIn(techniqueCases())),
    [](const ::testing::TestParamInfo<std::tuple<Engine, TechniqueCase>>& info) {
        QString name = QString::fromLatin1(std::get<1>(info.param).technique);
        // Test names may hold only letters, digits and underscores, so non-letters are stripped:
        // "COCOMO-I" on the server becomes "ServerCOCOMOI".
        name.remove(QRegularExpression("[^A-Za-z]"));
        return (std::get<0>(info.param) == Engine::Files ? "Files" : "Server") + name.toStdString();
    });

TEST_P(CopyStoreTest, ProjectResultColumnsAreCopiedNullStaysNullAndTheHeaderStays)
{
    addProject("S1", "Source", "LOC", 40);
    addProject("T1", "Target", "LOC", QVariant());
    // The source's result columns, including a quoted text and a Null for perdays_fp, plus an
    // actual end date and a leader that belong to the header.
    data::exec(db(),
               "UPDATE project SET foc_sz_productivity = 25, foc_sz_prod_type = 'Person Days', "
               "foc_sz_cost1 = 'Tester''s rate', foc_sz_utrt1 = 300, foc_sz_qt10 = 4, "
               "foc_sz_perdays_fp = NULL, foc_sz_est_size = 1000, foc_sz_prj_act_enddt = "
               "'2026-05-05', foc_sz_project_incharge = 'Src Lead' WHERE foc_sz_project_id = 'S1'");
    // The target's own values: perdays_fp and cost2 must be replaced by the source's Null, while
    // its leader and end date must stay.
    data::exec(db(), "UPDATE project SET foc_sz_perdays_fp = 7, foc_sz_cost2 = 'kept?', "
                     "foc_sz_project_incharge = 'Tgt Lead', foc_sz_project_end_date = '2027-02-28' "
                     "WHERE foc_sz_project_id = 'T1'");

    ASSERT_EQ(copy("S1", "T1", "LOC"), CopyOutcome::Copied);

    EXPECT_EQ(projectValue("T1", "foc_sz_estime").toDouble(), 40);
    EXPECT_EQ(projectValue("T1", "foc_sz_productivity").toDouble(), 25);
    EXPECT_EQ(projectValue("T1", "foc_sz_prod_type").toString(), "Person Days");
    EXPECT_EQ(projectValue("T1", "foc_sz_cost1").toString(), "Tester's rate");
    EXPECT_EQ(projectValue("T1", "foc_sz_utrt1").toDouble(), 300);
    EXPECT_EQ(projectValue("T1", "foc_sz_qt10").toDouble(), 4);
    EXPECT_EQ(projectValue("T1", "foc_sz_est_size").toDouble(), 1000);
    EXPECT_TRUE(projectValue("T1", "foc_sz_perdays_fp").isNull()) << "Null is not 0";
    // The target's "kept?" is replaced, which leaves Null.
    EXPECT_TRUE(projectValue("T1", "foc_sz_cost2").isNull());
    // The header is the target's own.
    EXPECT_EQ(projectValue("T1", "foc_sz_project_name").toString(), "Target");
    EXPECT_EQ(projectValue("T1", "foc_sz_project_incharge").toString(), "Tgt Lead");
    EXPECT_EQ(projectValue("T1", "foc_sz_project_end_date").toString(), "2027-02-28");
    // The source's actual end date is header, so the target's stays Null.
    EXPECT_TRUE(projectValue("T1", "foc_sz_prj_act_enddt").isNull());
    EXPECT_EQ(projectValue("S1", "foc_sz_project_incharge").toString(), "Src Lead");
}

// A target that already has rows: one-row tables and rows of the same identity are
// overwritten, other rows stay and the copies are added.
TEST_P(CopyStoreTest, IntoATargetWithRowsOverwritesOneRowAndSameIdentityAndAddsTheRest)
{
    addProject("S1", "Source", "LOC", 40);
    addProject("T1", "Target", "LOC", 0);
    const auto loc = [&](const QString& id, const QString& module, const QString& component,
                         int lines) {
        data::exec(db(),
                   "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, "
                   "foc_sz_cmp_type, foc_sz_exp_loc) VALUES (?, ?, ?, 'Form', ?)",
                   {id, module, component, lines});
    };
    // Worked case: the target's Billing/Invoice and the source's BILLING/invoice are the same
    // identity, so that row is overwritten in place with the source's values. Billing/Ledger has
    // no match and stays. Stock/Item is added at the end.
    loc("T1", "Billing", "Invoice", 1);
    loc("T1", "Billing", "Ledger", 2);
    loc("S1", "BILLING", "invoice", 100); // the same identity: letter case is ignored
    loc("S1", "Stock", "Item", 200);

    ASSERT_EQ(copy("S1", "T1", "LOC"), CopyOutcome::Copied);

    QSqlQuery q = data::exec(db(), "SELECT foc_sz_mod_name, foc_sz_cmp_name, foc_sz_exp_loc FROM "
                                   "tocsz_loc WHERE projid = 'T1' ORDER BY rowid");
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1/%2/%3")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    // The overwritten row keeps its first position, and its text takes the source's letter case.
    EXPECT_EQ(rows, QStringList({"BILLING/invoice/100", "Billing/Ledger/2", "Stock/Item/200"}));
    // Five rows: the source's two plus the target's three.
    EXPECT_EQ(count("tocsz_loc"), 5);
}

TEST_P(CopyStoreTest, OneRowTablesAreOverwrittenNotDuplicated)
{
    addProject("S1", "Source", "COCOMO-I", 9);
    addProject("T1", "Target", "COCOMO-I", 0);
    data::exec(db(), "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_prj_type) "
                     "VALUES ('T1', 5, 'Organic'), ('S1', 32000, 'Embedded')");
    ASSERT_EQ(copy("S1", "T1", "COCOMO-I"), CopyOutcome::Copied);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_cocomo1 WHERE foc_sz_prjno = 'T1'").toInt(), 1);
    EXPECT_EQ(value("SELECT foc_sz_loc FROM tocsz_cocomo1 WHERE foc_sz_prjno = 'T1'").toInt(),
              32000);
    // Copying again still leaves one row.
    ASSERT_EQ(copy("S1", "T1", "COCOMO-I"), CopyOutcome::Copied);
    // A second copy overwrites the one row again rather than adding a second.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_cocomo1 WHERE foc_sz_prjno = 'T1'").toInt(), 1);
}

TEST_P(CopyStoreTest, AComponentOfTheSameIdentityKeepsTheTargetsCountsAndNotes)
{
    addProject("S1", "Source", "Function Points", 9);
    addProject("T1", "Target", "Function Points", 0);
    data::exec(db(),
               "INSERT INTO tocsz_component (foc_sz_projectid, foc_sz_comp_module, "
               "foc_sz_comp_desc, foc_sz_comp_type, foc_sz_comp_complexity, foc_sz_ftrs, "
               "foc_sz_dets, foc_sz_notes) VALUES ('T1', 'Sales', 'Order', 'EI', 'Low', 1, 4, "
               "'mine'), ('S1', 'Sales', 'Order', 'EO', 'High', 3, 30, 'theirs')");
    // Module and description match, so the component is overwritten. Type and complexity come from
    // the source, while ftrs, dets and notes stay the target's (1, 4, "mine"); these are the
    // columns left Null in a fresh copied row.
    ASSERT_EQ(copy("S1", "T1", "Function Points"), CopyOutcome::Copied);
    QSqlQuery q = data::exec(db(), "SELECT foc_sz_comp_type, foc_sz_comp_complexity, foc_sz_ftrs, "
                                   "foc_sz_dets, foc_sz_notes FROM tocsz_component WHERE "
                                   "foc_sz_projectid = 'T1'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "EO");
    EXPECT_EQ(q.value(1).toString(), "High");
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 4);
    EXPECT_EQ(q.value(4).toString(), "mine");
    EXPECT_FALSE(q.next());
}

// The averages a copied task carries: the whole number of the final average.
TEST_P(CopyStoreTest, TaskAveragesAreRecomputedAsWholeNumbers)
{
    addProject("S1", "Source", "Task Based Estimation", 9);
    addProject("T1", "Target", "Task Based Estimation", 0);
    // o, m and p are inserted into the optimistic, most likely and pessimistic columns; average is
    // the value expected once copied.
    struct Case
    {
        QVariant o, m, p;
        double average;
    };
    const QList<Case> cases{
        {1, 2, 4, 2},          // 13 / 6 = 2.17
        {1, 2, 6, 2},          // 15 / 6 = 2.5, halves to even
        {1, 3, 8, 4},          // 21 / 6 = 3.5, halves to even
        {3.5, 1, 1, 1},        // 8.5 / 6 = 1.42: only the final average is rounded
        {QVariant(), 3, 0, 2}, // Null reads 0: 12 / 6
    };
    for (int i = 0; i < cases.size(); ++i)
        data::exec(db(),
                   "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_phase_name, "
                   "foc_sz_task_name, foc_sz_optimistic, foc_sz_mostlikely, foc_sz_pessimistic, "
                   "foc_sz_average) VALUES ('S1', 'Design', ?, ?, ?, ?, 99.99)",
                   {QStringLiteral("Task %1").arg(i), cases[i].o, cases[i].m, cases[i].p});
    ASSERT_EQ(copy("S1", "T1", "Task Based Estimation"), CopyOutcome::Copied);
    QSqlQuery q = data::exec(db(), "SELECT foc_sz_average FROM tocsz_task_values WHERE "
                                   "foc_sz_project_id = 'T1' ORDER BY rowid");
    for (const Case& c : cases) {
        ASSERT_TRUE(q.next());
        // Rows come back in insertion order, so each matches its case in the list.
        EXPECT_EQ(q.value(0).toDouble(), c.average) << c.o.toString().toStdString();
    }
    EXPECT_FALSE(q.next());
}

// A refused copy keeps only the effort comparison row, under the trimmed identifier.
TEST_P(CopyStoreTest, AMissingProjectRefusesTheCopyButKeepsTheComparisonRow)
{
    addProject("S1", "Source", "LOC", 40);
    // The target's id ends in a space; the comparison rows below are counted under the id without
    // it.
    addProject("T1 ", "Target", "LOC", 0);
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name) VALUES ('S1', 'M')");
    struct Case
    {
        const char* source;
        const char* target;
    };
    // Four refusals: an empty source, an unknown source, an empty target and an unknown target.
    // Each still writes a comparison row under the trimmed target id.
    for (const Case& c : {Case{"", "T1 "}, Case{"S9", "T1 "}, Case{"S1", ""}, Case{"S1", "T9"}}) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        EXPECT_EQ(copy(c.source, c.target, "LOC"), CopyOutcome::NotFound);
    }
    // The first two cases both name "T1 ", which is filed as "T1", giving 2.
    EXPECT_EQ(effortComparisons("T1"), 2);
    EXPECT_EQ(effortComparisons(""), 1);
    EXPECT_EQ(effortComparisons("T9"), 1);
    EXPECT_EQ(count("tocsz_loc"), 1);
    // The target is looked up under its stored id, trailing space included; its estimate stays 0.
    EXPECT_EQ(projectValue("T1 ", "foc_sz_estime").toDouble(), 0);
}

// A failure part way (here the last table of a Mk II copy refuses its row) leaves the
// target exactly as it was, its comparison row included.
TEST_P(CopyStoreTest, AFailurePartWayLeavesTheTargetUntouched)
{
    addProject("S1", "Source", "FPAII", 40);
    addProject("T1", "Target", "FPAII", 0);
    data::exec(db(), "INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc) VALUES "
                     "('S1', 'Add order'), ('T1', 'Mine')");
    data::exec(db(), "INSERT INTO report_fpa2 (foc_sz_projid, foc_sz_fpi) VALUES ('S1', 3)");
    data::exec(db(), "INSERT INTO tocsz_tcaf (foc_sz_projectid, foc_sz_docs) VALUES ('S1', 5)");
    // tocsz_tcaf is the last of the three FPAII tables, so the two before it have already been
    // written when its insert fails.
    refuseInserts("tocsz_tcaf", "disk full");

    // A database failure comes back as a thrown DbError, not as an outcome.
    EXPECT_THROW(copy("S1", "T1", "FPAII"), data::DbError);

    EXPECT_EQ(projectValue("T1", "foc_sz_estime").toDouble(), 0);
    // The target's own Mk II row is still its only one, and report_fpa2 got nothing.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_fpamk2 WHERE foc_sz_proj_id = 'T1'").toInt(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM report_fpa2 WHERE foc_sz_projid = 'T1'").toInt(), 0);
    EXPECT_EQ(effortComparisons("T1"), 0);
    // No transaction is left open after the throw.
    EXPECT_EQ(data::Transaction::openDepth(db()), 0);
}

// Rows keyed by name are found under either letter case of the name: a source whose
// name differs from the target's only in case already shares them.
TEST_P(CopyStoreTest, NamesDifferingInCaseShareTheirNamedRowsAndAreNotDoubled)
{
    addProject("S1", "Billing", "SSU", 12);
    // "billing" differs from "Billing" only in case, so the name-keyed rows already count as the
    // target's. Nothing is doubled, and the estimate is still copied.
    addProject("T1", "billing", "SSU", 0);
    data::exec(db(), "INSERT INTO ssu_dtls (ssu_prjname, ssu_module) VALUES ('Billing', 'M')");
    data::exec(db(), "INSERT INTO ssu_summary (ssu_prjname, ssu_size) VALUES ('Billing', 9)");
    ASSERT_EQ(copy("S1", "T1", "SSU"), CopyOutcome::Copied);
    EXPECT_EQ(count("ssu_dtls"), 1);
    EXPECT_EQ(count("ssu_summary"), 1);
    EXPECT_EQ(projectValue("T1", "foc_sz_estime").toDouble(), 12);
}

// Names that differ only in the case of a letter the database does not fold are two
// names to it: their rows are copied, not taken as shared.
TEST_P(CopyStoreTest, NamesDifferingInTheCaseOfAnAccentedLetterAreTwoNames)
{
    if (GetParam() == Engine::Server)
        GTEST_SKIP() << "a server folds the case of every letter";
    // The file engine does not fold É, so CAFÉ and Café are two names, and the rows are copied
    // under Café.
    addProject("S1", "CAFÉ", "SSU", 12);
    addProject("T1", "Café", "SSU", 0);
    data::exec(db(), "INSERT INTO ssu_dtls (ssu_prjname, ssu_module, ssu_pe, ssu_nature) "
                     "VALUES ('CAFÉ', 'M', 'Order', 'Input')");
    data::exec(db(), "INSERT INTO ssu_summary (ssu_prjname, ssu_size) VALUES ('CAFÉ', 9)");
    ASSERT_EQ(copy("S1", "T1", "SSU"), CopyOutcome::Copied);
    EXPECT_EQ(value("SELECT count(*) FROM ssu_dtls WHERE ssu_prjname = 'Café'").toInt(), 1);
    EXPECT_EQ(value("SELECT ssu_size FROM ssu_summary WHERE ssu_prjname = 'Café'").toInt(), 9);
    // Two ssu_dtls rows: the source's and the new copy.
    EXPECT_EQ(count("ssu_dtls"), 2);
}

// Rows that a project identifies by a name overwrite the target's row of the same
// identity (letter case ignored), as the screens find one row by it; others are added.
TEST_P(CopyStoreTest, RowsWithTheSameIdentityOverwriteTheTargetsRow)
{
    const struct
    {
        const char* technique;
        const char* table;
        const char* key;
        bool keyedByName;
        QStringList identity;
        const char* value; // a column that tells the copied row from the target's
    } cases[] = {
        {"FPAII", "tocsz_fpamk2", "foc_sz_proj_id", false, {"foc_sz_trans_desc"}, "foc_sz_idets"},
        {"Object Points",
         "tocsz_obj",
         "foc_sz_prj_id",
         false,
         {"foc_sz_obj_type", "foc_sz_obj_module", "foc_sz_obj_name"},
         "foc_sz_reuse"},
        {"SSU", "ssu_dtls", "ssu_prjname", true, {"ssu_module", "ssu_pe", "ssu_nature"}, "ssu_nde"},
        {"Use Case Points",
         "tocsz_usecase_list",
         "foc_sz_project_id",
         false,
         {"foc_sz_Usecase_Desc"},
         "foc_sz_actors_simple"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.technique);
        // Both tables are emptied on each pass so that no case sees another case's rows.
        data::exec(db(), "DELETE FROM project");
        data::exec(db(), QStringLiteral("DELETE FROM %1").arg(c.table));
        addProject("S1", "Source", c.technique, 10);
        addProject("T1", "Target", c.technique, 0);
        const auto add = [&](const char* project, const QString& identity, int value) {
            QStringList columns{QString::fromLatin1(c.key), QString::fromLatin1(c.value)};
            QVariantList values{
                c.keyedByName ? (QString(project) == "S1" ? "Source" : "Target") : project, value};
            for (const QString& column : c.identity) {
                columns << column;
                // Identity values end in the column's last four letters, so "SHARED/desc" and
                // "Shared/desc" differ only in letter case.
                values << identity + "/" + column.right(4);
            }
            data::exec(
                db(),
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(c.table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                values);
        };
        // The target owns Shared (value 1) and Own (2). The source's SHARED must overwrite Shared
        // in place, and New must be added last.
        add("T1", "Shared", 1);
        add("T1", "Own", 2);
        add("S1", "SHARED", 100); // the same identity, in other letters
        add("S1", "New", 200);
        ASSERT_EQ(copy("S1", "T1", c.technique), CopyOutcome::Copied);
        const QString target = c.keyedByName ? "Target" : "T1";
        // Expected rows: 100 where Shared was, 2 for Own, and 200 appended.
        EXPECT_EQ(data::column(db(),
                               QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                                   .arg(c.value, c.table, c.key),
                               {target}),
                  QStringList({"100", "2", "200"}))
            << "the shared row overwritten, the target's own kept, the new one added";
    }
}

// What the screens after the techniques read of the copy: the source's effort, worked
// out from the copied rows and productivity.
TEST_P(CopyStoreTest, TheCopyGivesTheSourcesEffortInPersonDays)
{
    addProject("S1", "Source", "LOC", 20);
    addProject("T1", "Target", "LOC", 0);
    data::exec(db(), "UPDATE project SET foc_sz_productivity = 20 WHERE foc_sz_project_id = 'S1'");
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, "
                     "foc_sz_exp_loc) VALUES ('S1', 'M', 'A', 100), ('S1', 'M', 'B', 300)");
    // The target has no rows before the copy, so its effort is 0.
    EXPECT_EQ(estimation::effortInPersonDays(db(), "T1"), 0.0);
    ASSERT_EQ(copy("S1", "T1", "LOC"), CopyOutcome::Copied);
    // After the copy the target's effort matches the source's, which is worked out from the same
    // rows and productivity.
    EXPECT_EQ(estimation::effortInPersonDays(db(), "T1"), 20.0);
    EXPECT_EQ(estimation::effortInPersonDays(db(), "T1"),
              estimation::effortInPersonDays(db(), "S1"));
}

TEST_P(CopyStoreTest, ATechniqueOutsideTheEightCopiesTheProjectColumnsOnly)
{
    addProject("S1", "Source", "Guesswork", 40);
    addProject("T1", "Target", "Guesswork", 0);
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name) VALUES ('S1', 'M')");
    // "loc" matches none of the eight technique names, so only the project columns are copied. The
    // LOC row is not copied, and the count stays at 1.
    EXPECT_EQ(copy("S1", "T1", "loc"), CopyOutcome::Copied) << "technique names are exact";
    EXPECT_EQ(projectValue("T1", "foc_sz_estime").toDouble(), 40);
    EXPECT_EQ(count("tocsz_loc"), 1);
}

TEST_P(CopyStoreTest, ListsTargetsSourcesAndPeople)
{
    addProject("P1", "Zulu", "LOC", 0);
    addProject("P2", "done", "LOC", 5);
    addProject("P3", "alpha", "LOC", QVariant());
    addProject("P4", "Beta", "LOC", 3);
    addProject("P5", "Gamma", "SSU", 0);
    addProject("P6", "Beta", "LOC", 0); // the name again: listed once, as its first project
    addProject("P7", "BETA", "LOC", 0); // letter case ignored, but a target of its own
    // A project with an empty name, still a target.
    addProject("P8", "", "LOC", 0);
    data::exec(db(), "INSERT INTO emptable (ename, empgroup, status) VALUES ('Ann', 'Project "
                     "Leader', 'A'), ('Bob', 'Project Leader', 'D'), ('Cy', 'Project Leader', "
                     "NULL), ('Di', 'Group Leader', 'X'), ('Ed', 'Project Leader', 'I')");
    const reg::CopyStore store(db());
    using L = reg::ListedName;
    // Unestimated projects of any technique, with an estimate of 0 or Null, in insertion order.
    // Repeated names and the empty name are kept, each with its own id.
    EXPECT_EQ(store.unestimated(), QList<L>({{"Zulu", "P1"},
                                             {"alpha", "P3"},
                                             {"Gamma", "P5"},
                                             {"Beta", "P6"},
                                             {"BETA", "P7"},
                                             {"", "P8"}}));
    // Sources are LOC projects not named like the target, listed once per name under the first
    // project of that name (Beta as P4) and sorted without regard to case. The empty-named P8 is
    // left out.
    EXPECT_EQ(store.sources("LOC", "Zulu"),
              QList<L>({{"alpha", "P3"}, {"Beta", "P4"}, {"done", "P2"}}));
    // Target Beta removes every Beta and BETA project, case ignored, and brings Zulu in.
    EXPECT_EQ(store.sources("LOC", "Beta"),
              QList<L>({{"alpha", "P3"}, {"done", "P2"}, {"Zulu", "P1"}}));
    EXPECT_TRUE(store.sources("COCOMO-I", "x").isEmpty());
    EXPECT_EQ(store.employees("Project Leader"), QStringList({"Ann", "Ed"}));
    EXPECT_EQ(store.employees("Group Leader"), QStringList({"Di"}));
}

// Each case runs once per engine, and engineName gives the instance names.
INSTANTIATE_TEST_SUITE_P(Engines, CopyStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
