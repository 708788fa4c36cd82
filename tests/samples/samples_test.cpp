/*
 * Checks what samples::addSamples writes to a main database, once for each engine in
 * testing_support::kEngines. Every sample project must have a known technique and a positive
 * effort, and the refresh must stage it into the report database. The effort figures must match
 * hand calculations, and the tracking, timesheet, distribution, costing, schedule and test-unit
 * rows must read back through their own stores. The fixture builds a main connection and a report
 * connection from one TestContext and opens both before each test, or skips the test when that
 * engine is not available. The last two tests require that a second run, or a single taken
 * identifier, makes addSamples fail without changing any table's row count.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/cost/cost_store.h"
#include "estimation/effdist/effdist_store.h"
#include "estimation/refresh.h"
#include "estimation/technique.h"
#include "estimation/testunits/testunits_store.h"
#include "samples/samples.h"
#include "schedule/schedule_store.h"
#include "support/test_context.h"
#include "tracking/changes_store.h"
#include "tracking/defects_store.h"
#include "tracking/timesheet/timesheet_store.h"
#include "tracking/wbs/wbs_store.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each case runs on the files and on a team database.
class SamplesTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    // Members are built in declaration order, and m_t is declared first, so its context exists
    // before m_main and m_report are built from it.
    SamplesTest() : m_main(m_t.context()), m_report(m_t.context()) {}
    void SetUp() override
    {
        // A skip in SetUp ends the test before its body runs, and the connections are never
        // opened.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_main.Conopen();
        m_report.Conopen();
    }

    // The connection that addSamples, the stores and the queries in these tests all use.
    QSqlDatabase& main() { return m_main.cn(); }

    // Rows of every table of the main database, by table name.
    std::map<QString, int> rowCounts()
    {
        // The files engine lists tables from sqlite_master, leaving out SQLite's internal sqlite_
        // tables. Any other engine lists the base tables of the current schema from
        // information_schema, which leaves out views. Two maps compare equal only when the same
        // tables have the same row counts.
        std::map<QString, int> counts;
        const QStringList tables =
            GetParam() == testing_support::Engine::Files
                ? data::column(main(),
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? "
                                              "AND name NOT LIKE 'sqlite_%'"),
                               {QStringLiteral("table")})
                : data::column(main(),
                               QStringLiteral("SELECT table_name FROM information_schema.tables "
                                              "WHERE table_schema = current_schema() AND "
                                              "table_type = ?"),
                               {QStringLiteral("BASE TABLE")});
        for (const QString& table : tables)
            counts[table] = data::scalar(main(), QStringLiteral("SELECT COUNT(*) FROM ") +
                                                     data::identifier(table))
                                .toInt();
        return counts;
    }

    // The engine comes from the test parameter, one run per entry of kEngines.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_main;
    data::AccessClass m_report;
};

TEST_P(SamplesTest, EverySampleProjectHasAnEffortAndIsStagedByTheRefresh)
{
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();

    const QStringList ids = samples::projectIds();
    ASSERT_FALSE(ids.isEmpty());
    QStringList techniques;
    // Each sample must exist, have a name starting with "Sample", and use a technique that
    // findTechnique knows and no other sample uses.
    for (const QString& id : ids) {
        QSqlQuery q = data::exec(main(),
                                 QStringLiteral("SELECT foc_sz_project_name, foc_et_est_tech "
                                                "FROM project WHERE foc_sz_project_id = ?"),
                                 {id});
        ASSERT_TRUE(q.next()) << id.toStdString();
        EXPECT_TRUE(q.value(0).toString().startsWith(QLatin1String("Sample"))) << id.toStdString();
        const QString tech = q.value(1).toString();
        EXPECT_NE(estimation::findTechnique(tech), nullptr) << tech.toStdString();
        EXPECT_FALSE(techniques.contains(tech)) << "two samples of " << tech.toStdString();
        techniques.append(tech);
        // Ends this query's result set before effortInPersonDays runs further queries on the same
        // connection.
        q.finish();

        const std::optional<double> effort = estimation::effortInPersonDays(main(), id);
        ASSERT_TRUE(effort.has_value()) << id.toStdString();
        EXPECT_GT(*effort, 0) << id.toStdString();
    }

    // One sample per technique, each technique covered.
    for (const estimation::Technique* t : estimation::techniques())
        EXPECT_TRUE(techniques.contains(t->name, Qt::CaseInsensitive)) << t->name.toStdString();

    // Staging reads from the main connection and writes to the report connection. Each sample then
    // needs a row in report_estimationdata with a positive focsz_pd.
    estimation::refreshEstimationData(main(), m_report.acn());
    for (const QString& id : ids) {
        QSqlQuery q = data::exec(
            m_report.acn(),
            QStringLiteral("SELECT focsz_pd FROM report_estimationdata WHERE focsz_prjid = ?"),
            {id});
        ASSERT_TRUE(q.next()) << "not staged: " << id.toStdString();
        EXPECT_GT(q.value(0).toDouble(), 0) << id.toStdString();
    }
}

// The figures are the techniques' own: worked out by hand from the sample inputs.
TEST_P(SamplesTest, FiguresAreTheTechniquesOwn)
{
    QString error;
    // The LOC check relies on each component's expected lines being rounded before summing.
    // Unrounded, the three sizes add up to 14100/6 = 2350 lines, or 94.0 days, so the exact 94.04
    // tells the two apart. The exact task sum is 172/6 = 28.667 while 28.66 adds the rounded
    // shares; the 0.011 tolerance accepts both.
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();
    // LOC: expected lines (400 + 4*600 + 900)/6 = 617 (616.67), (800 + 4800 + 2000)/6
    // = 1267 (1266.67), (300 + 1800 + 700)/6 = 467 (466.67): 2351 lines at 25 a day.
    EXPECT_DOUBLE_EQ(*estimation::effortInPersonDays(main(), QStringLiteral("SAMPLE-LOC")), 94.04);
    // Task based: (3+20+9)/6 = 5.33, (4+24+10)/6 = 6.33, (8+48+20)/6 = 12.67,
    // (3+16+7)/6 = 4.33 person-days.
    EXPECT_NEAR(*estimation::effortInPersonDays(main(), QStringLiteral("SAMPLE-TASK")), 28.66,
                0.011);
    // Object points: screens 2 + 1, reports 6 + 8, a 3GL component 10: 27 points, 80 %
    // of them new (21.6) at half a person-day each.
    EXPECT_DOUBLE_EQ(*estimation::effortInPersonDays(main(), QStringLiteral("SAMPLE-OBJ")), 10.8);
}

TEST_P(SamplesTest, TrackingRowsAreVisibleToTheTrackingStores)
{
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();

    // Tracked projects are those with a work breakdown; at least one sample has one.
    int tracked = 0;
    for (const QString& id : samples::projectIds()) {
        // Only construction work is counted; a project with none is not treated as tracked.
        const auto elements = wbs::WbsStore(main()).elements(id, wbs::Work::Construction);
        if (elements.isEmpty())
            continue;
        ++tracked;
        for (const auto& e : elements)
            EXPECT_GT(e.effort, 0) << e.component.toStdString();
        // A tracked sample needs at least two defects, each with a description and a valid report
        // date.
        const auto defects = tracking::DefectStore(main()).defects(id);
        EXPECT_GE(defects.size(), 2);
        for (const auto& d : defects) {
            EXPECT_TRUE(d.hasDescription);
            EXPECT_TRUE(d.entry.reportedOn.isValid());
        }
        const auto changes = tracking::ChangeStore(main()).changes(id);
        EXPECT_GE(changes.size(), 2);
        for (const auto& c : changes)
            EXPECT_FALSE(c.entry.requestId.isEmpty());
        // The progress register must hold one entry for each construction element.
        const auto progress = wbs::WbsStore(main()).registerElements(id);
        EXPECT_EQ(progress.size(), elements.size());
    }
    EXPECT_GE(tracked, 1);
}

// The samples record time for the one local user on days that are still empty; a day
// the user has recorded already is left exactly as it was.
TEST_P(SamplesTest, TimeIsRecordedOnlyOnDaysTheUserHasLeftEmpty)
{
    // User 0 is the local user whose days the samples fill.
    timesheet::TimesheetStore sheets(main());
    // The last sample day is filled in by the user before the samples are added, so addSamples
    // must leave it alone.
    const QDate usersDay = samples::timesheetSampleDays().last();
    sheets.replaceDay(0, usersDay,
                      {{"P-OWN", "M", "C", "Design", "Review", "08:00", "08:30", 0.5}});
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();

    const auto sampleDay = sheets.day(0, samples::timesheetSampleDays().first());
    // The first sample day gets two pieces of SAMPLE-TASK work, covering 09:00 to 17:30 between
    // them.
    ASSERT_EQ(sampleDay.size(), 2);
    for (const auto& p : sampleDay)
        EXPECT_EQ(p.projectId, QStringLiteral("SAMPLE-TASK"));
    EXPECT_EQ(sampleDay[0].from, QStringLiteral("09:00"));
    EXPECT_EQ(sampleDay[1].to, QStringLiteral("17:30"));
    // The user's half hour on P-OWN must be the only entry on that day.
    const auto kept = sheets.day(0, usersDay);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].projectId, QStringLiteral("P-OWN"));
    EXPECT_EQ(kept[0].task, QStringLiteral("Review"));
}

TEST_P(SamplesTest, AnEffortDistributionAddsUpToTheEffort)
{
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();
    // Only samples that have a distribution are checked, and at least one must have one.
    int distributed = 0;
    for (const QString& id : samples::projectIds()) {
        const auto rows = effdist::EffDistStore(main()).distribution(id);
        if (rows.isEmpty())
            continue;
        ++distributed;
        EXPECT_GE(rows.size(), 2);
        double sum = 0;
        for (const auto& r : rows) {
            EXPECT_FALSE(r.phase.isEmpty());
            // Each phase's person-days are stored as a value converted to a double here.
            sum += r.pd.toDouble();
        }
        // Each phase's share is rounded to 2 decimals.
        EXPECT_NEAR(sum, *estimation::effortInPersonDays(main(), id), 0.01 * rows.size());
    }
    EXPECT_GE(distributed, 1);
}

TEST_P(SamplesTest, ACostingPricesTheEffort)
{
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();
    int costed = 0;
    for (const QString& id : samples::projectIds()) {
        const auto costing = cost::CostStore(main()).costing(id);
        // Samples with no costing, or no positive cost per person-day, are skipped.
        if (!costing || !costing->costPerPd || *costing->costPerPd <= 0)
            continue;
        ++costed;
        // The report row prices the effort the later screens read.
        const double effort = *estimation::effortInPersonDays(main(), id);
        const QVariant effortCost = data::scalar(
            main(),
            QStringLiteral(
                "SELECT foc_sz_eff_cost FROM report_costing WHERE foc_sz_project_id = ?"),
            {id});
        // For example, 10.8 person-days at a rate of 500 must show 5400 within 0.01.
        EXPECT_NEAR(effortCost.toDouble(), effort * *costing->costPerPd, 0.01);
    }
    EXPECT_GE(costed, 1);
}

TEST_P(SamplesTest, AScheduleSpreadsTheEffortOverThePhases)
{
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();
    int scheduled = 0;
    for (const QString& id : samples::projectIds()) {
        // Samples with no stored schedule are skipped; at least one must have one.
        const auto stored = schedule::ScheduleStore(main()).schedule(id);
        if (!stored)
            continue;
        ++scheduled;
        // The start is stored as text and must parse as an ISO date.
        EXPECT_TRUE(QDate::fromString(stored->start.toString(), Qt::ISODate).isValid());
        EXPECT_GT(stored->analysts.toInt(), 0);
        EXPECT_GT(stored->programmers.toInt(), 0);
        // The phase efforts are the screen's first proposal for the estimated effort.
        const schedule::Efforts proposed =
            schedule::defaultEfforts(*estimation::effortInPersonDays(main(), id));
        // Every phase effort must equal the default proposal for the sample's estimated effort,
        // index by index.
        for (size_t i = 0; i < proposed.size(); ++i)
            EXPECT_DOUBLE_EQ(stored->efforts[i].toDouble(), double(proposed[i])) << i;
    }
    EXPECT_GE(scheduled, 1);
}

TEST_P(SamplesTest, TestUnitsHaveAnEffort)
{
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();
    int withTestUnits = 0;
    for (const QString& id : samples::projectIds()) {
        // Samples with no test-unit record are skipped; at least one must have one.
        const auto record = testunits::TestUnitsStore(main()).record(id);
        if (!record)
            continue;
        ++withTestUnits;
        EXPECT_GT(record->size.toDouble(), 0);
        EXPECT_GT(record->tstpts.toDouble(), 0);
        EXPECT_GT(record->effort.toDouble(), 0);
        // The stored effort must be the test points divided by the productivity, within 0.01.
        EXPECT_NEAR(record->effort.toDouble(),
                    record->tstpts.toDouble() / record->productivity.toDouble(), 0.01);
    }
    EXPECT_GE(withTestUnits, 1);
}

TEST_P(SamplesTest, RunningTwiceRefusesAndChangesNothing)
{
    QString error;
    ASSERT_TRUE(samples::addSamples(main(), &error)) << error.toStdString();
    const auto before = rowCounts();

    error.clear();
    EXPECT_FALSE(samples::addSamples(main(), &error));
    // Every identifier is now taken, so the error must at least name the first one.
    EXPECT_TRUE(error.contains(samples::projectIds().first())) << error.toStdString();
    EXPECT_EQ(rowCounts(), before);
}

TEST_P(SamplesTest, OneTakenIdentifierRefusesTheWholeSet)
{
    // The last identifier is inserted in lower case with a name that does not start with "Sample".
    // addSamples must still treat it as taken and refuse every sample, not just that one.
    const QString taken = samples::projectIds().last();
    data::exec(main(),
               QStringLiteral("INSERT INTO project (foc_sz_project_id, foc_sz_project_name) "
                              "VALUES (?, ?)"),
               {taken.toLower(), QStringLiteral("Someone else's project")});
    const auto before = rowCounts();

    QString error;
    EXPECT_FALSE(samples::addSamples(main(), &error));
    EXPECT_TRUE(error.contains(taken)) << error.toStdString();
    EXPECT_EQ(rowCounts(), before);
    // No sample project may have been added before the refusal.
    EXPECT_EQ(data::scalar(main(),
                           QStringLiteral("SELECT COUNT(*) FROM project WHERE "
                                          "foc_sz_project_name LIKE ?"),
                           {QStringLiteral("Sample%")})
                  .toInt(),
              0);
}

// One instance of every test per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, SamplesTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
