// The figures of the grouped reads against the literal reading of the metrics, both
// over the same generated organisation.
#include "base/numbers.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "support/test_context.h"
#include "tracking/orgmetrics/org_metrics.h"
#include "tracking/orgmetrics/org_metrics_literal.h"
#include "tracking/orgmetrics/org_metrics_store.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace orgmetrics;
using orgmetrics_literal::Literal;
using orgmetrics_literal::Rows;

// A small organisation drawn with a fixed seed: names that differ in letter case or
// carry quotes, Null sizes, categories without a type, hours in quarter hours (so that
// any order of adding gives the same sum). Each case runs on the files and on a team
// database.
class BothWays : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    // Skipping from SetUp stops the case before any connection opens when this engine is not
    // available. The steps after that must keep their order: clear, generate, commit, refresh,
    // then set efforts.
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_main.Conopen();
        m_rep.Conopen();
        // Emptied so the lists read back only generated rows, whichever engine holds them.
        for (const char* table : {"tocsz_attributes", "tocbm_bug_type", "toccm_chmcategory",
                                  "tocsz_task_master", "tcdrk_eff_dist"})
            exec(QString("DELETE FROM %1").arg(table));
        {
            data::Transaction transaction(main());
            // The fixed seed gives each engine the same generated organisation, as long as the
            // standard library is the same.
            generate(std::mt19937(20261213));
            transaction.commit();
        }
        // Runs only after the commit. The loop below then reads report_estimationdata back by
        // rowid.
        estimation::refreshEstimationData(main(), rep());
        // Efforts for the estimation data, so that the variances have figures to show.
        QSqlQuery q = data::exec(rep(), "SELECT rowid FROM report_estimationdata ORDER BY rowid");
        QVariantList ids;
        while (q.next())
            ids << q.value(0);
        // Every fourth record gets a Null effort, which blanks its variance. The others get 2.5i +
        // 0.125, whose third decimal is 5, so each one is a rounding tie.
        for (int i = 0; i < ids.size(); ++i)
            data::exec(rep(), "UPDATE report_estimationdata SET focsz_pd = ? WHERE rowid = ?",
                       {i % 4 == 0 ? QVariant() : QVariant(2.5 * i + 0.125), ids[i]});
    }

    QSqlDatabase& main() { return m_main.cn(); }
    QSqlDatabase& rep() { return m_rep.acn(); }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        data::exec(main(), sql, binds);
    }

    // Draws from a by-value copy of the generator that both lambdas share. Adding or reordering a
    // draw changes all later rows.
    void generate(std::mt19937 random)
    {
        auto pick = [&](const QStringList& from) {
            return from[std::uniform_int_distribution<int>(0, int(from.size()) - 1)(random)];
        };
        auto number = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const QStringList attributes{"Screen", "Report", "O'Batch", "Interface", "Table"};
        for (const QString& a : attributes)
            exec("INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES (?)", {a});
        const QStringList spelled{"Screen", "SCREEN", "report", "O'Batch", "Interface", "Nothing"};
        const QStringList modules{"Billing", "billing", "Ledger", "O'Neil"};
        const QStringList components{"Login", "Menu", "Invoice", "Post"};
        const QStringList phases{"Design", "Coding", "Testing", "Review's"};
        // Creates eight projects. P4 has a Null FP, and the odd-indexed ones get an actual end
        // date.
        for (int i = 0; i < 8; ++i) {
            const QString id = QString("P%1").arg(i + 1);
            exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
                 "foc_sz_equi_fp, foc_sz_project_end_date, foc_sz_prj_act_enddt) "
                 "VALUES (?, ?, 'Function Points', ?, '2026-03-10', ?)",
                 {id, QString("Project %1's").arg(i + 1),
                  i == 3 ? QVariant() : QVariant(number(10, 400) + 0.5 * number(0, 1)),
                  i % 2 ? QVariant("2026-03-13") : QVariant()});
            for (int c = 0; c < 5; ++c)
                exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, "
                     "foc_wbs_com_name, "
                     "foc_wbs_com_act_attribute, foc_wbs_com_act_size) VALUES (?, ?, ?, ?, ?)",
                     {id, pick(modules), pick(components), pick(spelled),
                      number(0, 5) == 0 ? QVariant() : QVariant(number(1, 30))});
        }
        // Hours are whole quarters, so sums are exact whatever order an engine adds them in. Ids
        // in "p" and up to 9 match no project.
        for (int t = 0; t < 300; ++t)
            exec("INSERT INTO timesheets (ts_prjid, ts_module, ts_component, ts_description, "
                 "ts_totaltime) VALUES (?, ?, ?, ?, ?)",
                 {QString(number(0, 1) ? "P%1" : "p%1").arg(number(1, 9)), pick(modules),
                  pick(components), pick(phases + QStringList{"design", "Other"}),
                  0.25 * number(1, 40)});
        const QStringList severities{"Critical", "Major", "Minor", "critical", "Cosmetic"};
        const QStringList origins{"Coding", "Design", "Require'ments", "coding"};
        const QStringList categories{"Crash", "Layout", "Typo", "Data loss", "Slow", "crash"};
        for (const QString& category : categories)
            exec(
                "INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) "
                "VALUES (?, ?, ?)",
                {category, pick(origins), pick(severities)});
        // About one bug in ten has a Null category, and "LAYOUT" and "Unknown" have no type row.
        for (int b = 0; b < 120; ++b)
            exec("INSERT INTO tocbm_bug (focbm_projectid, focbm_bugcategory) VALUES (?, ?)",
                 {QString("P%1").arg(number(1, 8)),
                  number(0, 9) == 0
                      ? QVariant()
                      : QVariant(pick(categories + QStringList{"LAYOUT", "Unknown"}))});
        for (const char* c : {"Scope", "Design", "O'Hara", "scope"})
            exec("INSERT INTO toccm_chmcategory (foccm_chm_category) VALUES (?)", {c});
        for (int c = 0; c < 40; ++c)
            exec("INSERT INTO toccm_chgmgr (foccm_project_id, foccm_chmcategory) VALUES (?, ?)",
                 {QString("P%1").arg(number(1, 8)),
                  pick({"Scope", "SCOPE", "Design", "O'Hara", "None"})});
        for (const QString& phase : phases)
            exec("INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
                 "VALUES ('Web', ?, 'Work')",
                 {phase});
        // Adds the phase 'DESIGN' beside 'Design' under another project type.
        exec("INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
             "VALUES ('Batch', 'DESIGN', 'Work')");
        // About one in seven efforts is Null, and the rest are thirds, so the float sums are
        // inexact.
        for (int d = 0; d < 30; ++d)
            exec(
                "INSERT INTO tcdrk_eff_dist (tocpm_projid, tocpm_phase, tocpm_pd) VALUES (?, ?, ?)",
                {QString("P%1").arg(number(1, 8)), pick(phases + QStringList{"coding"}),
                 number(0, 6) == 0 ? QVariant() : QVariant(number(1, 400) / 3.0)});
    }

    // GetParam() picks the engine for the context. m_t must precede the connections, which take
    // its context during initialisation.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_main{m_t.context()};
    data::AccessClass m_rep{m_t.context()};
};

TEST_P(BothWays, EveryListShowsTheSameFigures)
{
    const Literal literal(main(), rep());
    const OrgMetricsStore store(main());
    const EstimationDataStore estimation(rep());
    // Both the defect list and the change list use this one FP total.
    const float fp = functionPoints(estimation.equivalentFp());

    const Rows productivityRows = textRows(productivity(store.attributes(), store.components()));
    EXPECT_EQ(productivityRows, literal.productivity());
    // Fails if no productivity row comes back, so two empty lists cannot pass the comparison
    // above.
    EXPECT_FALSE(productivityRows.isEmpty());

    const DefectMetrics defects =
        defectMetrics({fp, store.bugTypes(), store.origins(), store.defectsByCategory()});
    EXPECT_EQ(textRows(defects.metrics), literal.defects());
    EXPECT_EQ(textRows(defects.byCategory), literal.defectCategories());
    EXPECT_EQ(textRows(defects.byOrigin), literal.origins());

    const Rows projects = textRows(
        projectEffort(estimation.estimates(), store.projectNames(), store.hoursByProject()));
    EXPECT_EQ(projects, literal.projects());
    // Expects one row per generated project.
    EXPECT_EQ(projects.size(), 8);
    EXPECT_EQ(textRows(phaseEffort(store.phases(), store.distribution(), store.hoursByPhase())),
              literal.phases());

    const ChangeMetrics changes =
        changeMetrics(fp, store.changeCount(), store.changeCategories(), store.changesByCategory());
    EXPECT_EQ(textRows(changes.metrics), literal.changes());
    EXPECT_EQ(textRows(changes.byCategory), literal.changeCategories());
}

// Runs the suite once for each engine in kEngines, naming each case with engineName.
INSTANTIATE_TEST_SUITE_P(Engines, BothWays, testing_support::kEngines, testing_support::engineName);

} // namespace
