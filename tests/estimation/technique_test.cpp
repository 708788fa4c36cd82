/*
 * Tests the technique registry and the conversion of each technique's stored effort into
 * person-days. The registry tests check the eight techniques' names, screens and report files in
 * list order, and that lookup by name is exact. The effort fixture opens the main database and
 * inserts project rows whose foc_sz_estime is 999. Each case adds rows to its technique's own
 * table, then compares effortInPersonDays with a hand-worked figure or with no value at all.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/technique.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using estimation::findTechnique;
using estimation::techniques;

// The administration list, the screen each technique opens and its report template,
// in the order the user sees them.
TEST(Techniques, ListNamesScreensAndTemplatesInAdministrationOrder)
{
    const struct
    {
        const char* name;
        const char* screen;
        const char* report;
    } expected[] = {
        {"Function Points", "fpa", "rpt_fpa.rpt"},
        {"Object Points", "objpoints", "rpt_obj.rpt"},
        {"Use Case Points", "ucp", "rpt_ucp.rpt"},
        {"Task Based Estimation", "taskbased", "rpt_task.rpt"},
        {"LOC", "loc", "rpt_loc.rpt"},
        {"COCOMO-I", "cocomo", "rpt_cocomo.rpt"},
        {"FPAII", "mk2", "rpt_fpa2.rpt"},
        {"SSU", "ssu", "rpt_ssu_estimate.rpt"},
    };
    // Equal sizes make the loop cover every registered technique and nothing more.
    ASSERT_EQ(techniques().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const estimation::Technique* t = techniques()[qsizetype(i)];
        EXPECT_EQ(t->name, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(t->screen, QString::fromLatin1(expected[i].screen)) << expected[i].name;
        EXPECT_EQ(t->report.file, QString::fromLatin1(expected[i].report)) << expected[i].name;
        // Each technique must have a results function set.
        EXPECT_TRUE(bool(t->results)) << expected[i].name;
        // Looking a listed name up must return the very same registry object.
        EXPECT_EQ(findTechnique(t->name), t);
    }
}

TEST(Techniques, AreFoundByTheirExactStoredName)
{
    // Lookup is exact, so a different letter case, surrounding spaces, the empty name and an
    // unknown name all give null.
    for (const char* other : {"fpaii", "FPAII ", " LOC", "Function points", "", "Guesswork"})
        EXPECT_EQ(findTechnique(QString::fromLatin1(other)), nullptr) << other;
}

class EffortInPersonDays : public ::testing::Test
{
protected:
    // Opens the main connection that every insert and read in these tests goes through.
    EffortInPersonDays() { m_main.Conopen(); }
    void project(const QString& id, const QString& tech, const QVariant& prodType = QVariant(),
                 const QVariant& productivity = QVariant())
    {
        // foc_sz_estime is 999 in every row, so a result of 999 would mean the wrong column was
        // read. The production type and productivity are Null unless given.
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
             "foc_sz_estime, foc_sz_prod_type, foc_sz_productivity) VALUES (?, ?, ?, 999, ?, ?)",
             {id, "Name " + id, tech, prodType, productivity});
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { data::exec(db(), sql, binds); }
    const QSqlDatabase& db() { return m_main.cn(); }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_main{m_t.context()};
};

// Every technique's stored effort comes out in person-days, never in the unit the
// technique worked in, and never from foc_sz_estime (which holds 999 here).
TEST_F(EffortInPersonDays, ConvertEachTechniquesStoredEffort)
{
    project("FH", "Function Points", "Person Hours");
    // The expected 12.5 is 100 / 8, so FH's figure comes from the lower-case 'fh' row, with person
    // hours at 8 to a day. OP's 20 hours giving 2.5 and MH's 38.79 giving 4.85 follow the same
    // rate.
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FH', 10, 80), ('fh', 10, "
         "100)");
    project("FD", "Function Points", "Person Days");
    exec("INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES ('FD', 10, 80)");
    project("OP", "Object Points", "Person Hours");
    exec("INSERT INTO report_objectpoints (projectid, TotalObjectPoints, EffortPerMonth) VALUES "
         "('OP', 5, 20)");
    project("UC", "Use Case Points", "Person Days");
    // 7.125 comes out as 7.12.
    exec("INSERT INTO report_usecase (Project_Id, aucp, Effort_Req) VALUES ('UC', 5, 7.125)");
    project("TB", "Task Based Estimation");
    // Rows under both spellings of the id add up: 1 + 2.5 = 3.5.
    exec("INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) VALUES ('TB', 1), "
         "('tb', 2.5)");
    project("LO", "LOC", QVariant(), 250);
    // 1000 expected lines at a productivity of 250 give 4 person-days.
    exec("INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES ('LO', 1000)");
    project("CO", "COCOMO-I");
    exec(
        "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_effort) VALUES ('CO', 1, 12)");
    project("MH", "FPAII", "Person Hours", 8);
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_odets, foc_sz_etr1) "
         "VALUES ('MH', 10, 0, 'x')"); // 0.65 × 7.46 = 4.849 FPI, 38.79 PH
    project("SU", "SSU");
    // The SSU row is matched by the project's name, not its id, and its 40 person hours make 5
    // days.
    exec("INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_tot_effort, ssu_time_unit) VALUES "
         "('Name SU', 3, '40', 'PH per SSU')");

    const struct
    {
        const char* id;
        double days;
    } cases[] = {{"FH", 12.5}, {"FD", 80},  {"OP", 2.5},  {"UC", 7.12}, {"TB", 3.5},
                 {"LO", 4},    {"CO", 250}, {"MH", 4.85}, {"SU", 5}};
    for (const auto& c : cases) {
        const auto days = estimation::effortInPersonDays(db(), QString::fromLatin1(c.id));
        ASSERT_TRUE(days.has_value()) << c.id;
        EXPECT_DOUBLE_EQ(*days, c.days) << c.id;
    }
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM report_fpa2").toInt(), 0)
        << "reading writes nothing";
}

TEST_F(EffortInPersonDays, AreNothingWithoutAKnownTechniqueOrAStoredEffort)
{
    project("XX", "Guesswork");
    project("F0", "Function Points", "Person Hours");
    project("O0", "Object Points");
    exec("INSERT INTO report_objectpoints (projectid, TotalObjectPoints) VALUES ('O0', 5)");
    // XX has an unknown technique, F0 has no report row, O0 has a row without an effort, and
    // "missing" has no project at all.
    for (const char* id : {"XX", "F0", "O0", "missing"})
        EXPECT_FALSE(estimation::effortInPersonDays(db(), QString::fromLatin1(id)).has_value())
            << id;
    // Where the refresh stages 0, so does this.
    project("C0", "COCOMO-I");
    // A Null productivity gives 0 here rather than no value.
    project("L0", "LOC", QVariant(), QVariant());
    exec("INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES ('L0', 1000)");
    project("M0", "FPAII");
    for (const char* id : {"C0", "L0", "M0"})
        EXPECT_EQ(estimation::effortInPersonDays(db(), QString::fromLatin1(id)), 0.0) << id;
}

} // namespace
