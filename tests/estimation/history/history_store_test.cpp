/*
 * Tests storing past projects and measuring estimates against them, once for each database engine
 * in kEngines. importHistory checks a file and stores it whole or not at all. checkHistory lists
 * every fault. storeHistory writes checked rows in slices and reports progress through a callback
 * that can cancel. Other tests cover actual effort (a typed figure, else booked timesheet hours),
 * COCOMO-I calibration from imported rows, accuracy per technique, and a batch read of completed
 * projects that must match reading each project alone. The fixture helpers write rows directly
 * with SQL.
 */
#include "data/query.h"
#include "estimation/cocomo/cocomo_store.h"
#include "estimation/common/actual_effort.h"
#include "estimation/history/history_store.h"
#include "estimation/technique.h"
#include "support/screen_test.h"

#include <QSqlQuery>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using testing_support::EngineScreenTest;

// A fixed "today" for the completion date checks.
const QDate kToday(2026, 3, 15);

const QString kHeader = QStringLiteral(
    "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on\n");

// The fixture adds helpers for importing, reading back and seeding to the engine fixture, which
// provides db() and addProject.
class HistoryStore : public EngineScreenTest
{
protected:
    // Imports with the fixed today, so the future-date check is repeatable.
    history::ImportOutcome importFile(const QString& text)
    {
        return history::importHistory(db(), text, kToday);
    }
    // Every project row as text: identifier, name, technique, size, equivalent FP,
    // actual person-days, completion date.
    QStringList projects()
    {
        // The LEFT JOIN keeps projects with no project_actual row, which show a null actual.
        // Ordering by identifier makes the list comparable.
        QSqlQuery q = data::exec(db(), QStringLiteral("SELECT foc_sz_project_id, "
                                                      "foc_sz_project_name, foc_et_est_tech, "
                                                      "foc_sz_est_size, foc_sz_equi_fp, "
                                                      "a.pa_actual_pd, foc_sz_prj_act_enddt "
                                                      "FROM project LEFT JOIN project_actual a "
                                                      "ON a.pa_project_id = foc_sz_project_id "
                                                      "ORDER BY foc_sz_project_id"));
        QStringList out;
        while (q.next()) {
            QStringList fields;
            // Nulls become the word "null" so that they differ from empty text in the joined
            // string.
            for (int i = 0; i < 7; ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
            out << fields.join(u'|');
        }
        return out;
    }

    void book(const QString& projectId, double hours)
    {
        // Each call adds one timesheet row for employee 1 on a fixed day, so repeated bookings for
        // a project add up.
        data::exec(db(),
                   QStringLiteral("INSERT INTO timesheets (ts_empid, ts_prjid, ts_fordate, "
                                  "ts_totaltime) VALUES (1, ?, '2026-01-05', ?)"),
                   {projectId, hours});
    }

    // A stored function point estimate of the project, in person-days.
    void estimate(const QString& projectId, double size, double personDays)
    {
        // Stored as person-days, so the estimate is read with no unit conversion.
        data::exec(db(),
                   QStringLiteral("INSERT INTO report_fp (projectid, T_AdjFP, PerDays, "
                                  "foc_sz_prod_type) VALUES (?, ?, ?, 'Person Days')"),
                   {projectId, size, personDays});
    }
};

TEST_P(HistoryStore, TheActualEffortIsTheTypedFigureElseTheBookedHours)
{
    addProject(QStringLiteral("T1"), QStringLiteral("Typed"), QStringLiteral("Function Points"));
    addProject(QStringLiteral("B1"), QStringLiteral("Booked"), QStringLiteral("Function Points"));
    addProject(QStringLiteral("N1"), QStringLiteral("Neither"), QStringLiteral("Function Points"));
    // T1 has booked hours too, so the typed figure must win over them.
    book(QStringLiteral("T1"), 800);
    // The bookings for b1 and B1 add up to 36 hours, which at 8 hours a day gives the 4.5 days
    // below.
    book(QStringLiteral("b1"), 20); // the identifier's letter case does not matter
    book(QStringLiteral("B1"), 16);
    EXPECT_TRUE(
        estimation::writeActualEffort(db(), QStringLiteral("T1"), {42.5, QDate(2026, 2, 27)}));
    EXPECT_EQ(estimation::actualEffortInPersonDays(db(), QStringLiteral("T1")), 42.5);
    EXPECT_EQ(estimation::actualEffortInPersonDays(db(), QStringLiteral("B1")), 4.5);
    // A project with neither a typed figure nor bookings, or an unknown project, has no actual
    // effort.
    EXPECT_FALSE(estimation::actualEffortInPersonDays(db(), QStringLiteral("N1")));
    EXPECT_FALSE(estimation::actualEffortInPersonDays(db(), QStringLiteral("nobody")));
    const auto entered = estimation::enteredActualEffort(db(), QStringLiteral("T1"));
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->completedOn, QDate(2026, 2, 27));
    // Clearing the typed figure falls back on the timesheets again.
    EXPECT_TRUE(estimation::writeActualEffort(db(), QStringLiteral("T1"), {}));
    // Once cleared, the 800 booked hours count again: 800 / 8 = 100 days.
    EXPECT_EQ(estimation::actualEffortInPersonDays(db(), QStringLiteral("T1")), 100.0);
    // The test still expects an entry to read after clearing, only without a completion date.
    EXPECT_FALSE(
        estimation::enteredActualEffort(db(), QStringLiteral("T1"))->completedOn.isValid());
    // Writing an actual effort for a project that does not exist reports failure.
    EXPECT_FALSE(estimation::writeActualEffort(db(), QStringLiteral("nobody"), {1, {}}));
}

TEST_P(HistoryStore, AGoodFileArrivesExactly)
{
    const history::ImportOutcome outcome =
        importFile(kHeader + QStringLiteral("H1,\"Loans, phase 2\",function points,120,118.5,960,"
                                            "person-hours,2025-06-30\n"
                                            "H2,Pump,COCOMO-I,12.5,,3,person-months,2024-01-15\n"));
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.imported, 2);
    // H1's technique is stored in its listed spelling and its 960 hours become 120 days. H2 has no
    // equivalent FP, and its 3 person-months become 62.5 days.
    EXPECT_EQ(projects(), QStringList({"H1|Loans, phase 2|Function Points|120|118.5|120|2025-06-30",
                                       "H2|Pump|COCOMO-I|12.5|null|62.5|2024-01-15"}));
}

TEST_P(HistoryStore, ABadFileIsRefusedWithItsLineAndNothingIsStored)
{
    // An existing project lets the cases clash with the database, and the snapshot shows that a
    // refused import changes nothing.
    addProject(QStringLiteral("OLD-1"), QStringLiteral("Already here"),
               QStringLiteral("Function Points"));
    const QStringList before = projects();
    const QString good = QStringLiteral("G1,Good,Function Points,10,10,5,person-days,2024-01-01\n");
    const struct
    {
        QString line;
        QString error;
    } cases[] = {
        {QStringLiteral("B1,Bad,Function Points,10,10,5,person-days\n"),
         QStringLiteral("line 3: 8 columns expected, found 7")},
        {QStringLiteral("B1,Bad,Astrology,10,10,5,person-days,2024-01-01\n"),
         QStringLiteral("line 3: unknown technique \"Astrology\"")},
        {QStringLiteral("B1,Bad,Function Points,10,10,5,fortnights,2024-01-01\n"),
         QStringLiteral("line 3: unknown effort unit \"fortnights\" (person-hours, person-days "
                        "or person-months)")},
        {QStringLiteral("B1,Bad,Function Points,-3,10,5,person-days,2024-01-01\n"),
         QStringLiteral("line 3: the size must be above 0, not -3")},
        {QStringLiteral("B1,Bad,Function Points,x,10,5,person-days,2024-01-01\n"),
         QStringLiteral("line 3: the size \"x\" is not a number")},
        {QStringLiteral("G1,Twice,Function Points,10,10,5,person-days,2024-01-01\n"),
         QStringLiteral("line 3: the identifier G1 is already on line 2")},
        {QStringLiteral("old-1,Clash,Function Points,10,10,5,person-days,2024-01-01\n"),
         QStringLiteral("line 3: a project with the identifier old-1 is already in the "
                        "database")},
        {QStringLiteral("B1,Bad,Function Points,10,10,5,person-days,2024-13-01\n"),
         QStringLiteral("line 3: the completion date \"2024-13-01\" is not a date YYYY-MM-DD")},
        {QStringLiteral("B1,Bad,Function Points,10,10,5,person-days,2026-03-16\n"),
         QStringLiteral("line 3: the completion date 2026-03-16 is after today")},
        {QStringLiteral("B1,already HERE,Function Points,10,10,5,person-days,2024-01-01\n"),
         QStringLiteral("line 3: a project called already HERE is already in the database")},
        {QStringLiteral("B1,Bad,Function Points,1e-300,10,1e300,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the size 1e-300 is outside the plausible range of 0.01 to "
                        "100000000")},
    };
    // The reported error is the first fault, and nothing is stored, not even the good rows before
    // and after the bad one.
    for (const auto& c : cases) {
        const history::ImportOutcome outcome =
            importFile(kHeader + good + c.line +
                       QStringLiteral("G3,Later,Function Points,1,1,1,person-days,2024-01-01\n"));
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.imported, 0);
        EXPECT_EQ(projects(), before) << c.error.toStdString();
    }
}

// A file with several faults lists them all, each with its line, the file's own first
// and then the clashes with the database; past kMostFaults they are counted.
TEST_P(HistoryStore, TheCheckListsEveryFaultWithItsLine)
{
    addProject(QStringLiteral("OLD-1"), QStringLiteral("Already here"),
               QStringLiteral("Function Points"));
    // Unlike parseHistory, the check goes on past a bad line and collects each fault in file
    // order. It keeps no rows when any fault is found, and error repeats the first fault.
    const history::ParsedHistory file = history::checkHistory(
        db(),
        kHeader + QStringLiteral("G1,Good,Function Points,10,10,5,person-days,2024-01-01\n"
                                 "B1,Bad,Astrology,10,10,5,person-days,2024-01-01\n"
                                 "B2,Worse,Function Points,x,10,5,person-days,2024-01-01\n"
                                 "G1,Again,Function Points,10,10,5,person-days,2024-01-01\n"),
        kToday);
    EXPECT_TRUE(file.rows.isEmpty());
    EXPECT_EQ(file.faults, QStringList({"line 3: unknown technique \"Astrology\"",
                                        "line 4: the size \"x\" is not a number",
                                        "line 5: the identifier G1 is already on line 2"}));
    EXPECT_EQ(file.error, file.faults.first());

    // Clashes with the database are found regardless of letter case. N1 clashes with nothing, so
    // it gives no fault.
    const history::ParsedHistory clashes = history::checkHistory(
        db(),
        kHeader + QStringLiteral("N1,New,Function Points,10,10,5,person-days,2024-01-01\n"
                                 "old-1,Clash,Function Points,10,10,5,person-days,2024-01-01\n"
                                 "N2,already HERE,Function Points,1,1,1,person-days,2024-01-01\n"),
        kToday);
    EXPECT_TRUE(clashes.rows.isEmpty());
    EXPECT_EQ(clashes.faults,
              QStringList({"line 3: a project with the identifier old-1 is already in the "
                           "database",
                           "line 4: a project called already HERE is already in the database"}));

    // Each row has a distinct identifier and name, so its only fault is the technique.
    QString many = kHeader;
    for (int i = 0; i < history::kMostFaults + 30; ++i)
        many += QStringLiteral("B%1,Bad %1,Astrology,1,1,1,person-days,2024-01-01\n").arg(i);
    const history::ParsedHistory tooMany = history::checkHistory(db(), many, kToday);
    EXPECT_EQ(tooMany.faults.size(), history::kMostFaults);
    EXPECT_EQ(tooMany.moreFaults, 30);
    EXPECT_EQ(
        tooMany.faults.last(),
        QStringLiteral("line %1: unknown technique \"Astrology\"").arg(history::kMostFaults + 1));
}

// The store tells its progress a slice at a time and a cancel, even after the last
// slice, leaves nothing stored; without a cancel every row arrives.
TEST_P(HistoryStore, ACancelledImportStoresNothing)
{
    // 12,345 rows with sizes from 10 to 99 and efforts from 5 to 44 days.
    QString text = kHeader;
    for (int i = 0; i < 12'345; ++i)
        text += QStringLiteral("H%1,Past %1,Function Points,%2,,%3,person-days,2024-01-01\n")
                    .arg(i)
                    .arg(10 + i % 90)
                    .arg(5 + i % 40);
    const history::ParsedHistory checked = history::checkHistory(db(), text, kToday);
    ASSERT_TRUE(checked.error.isEmpty()) << checked.error.toStdString();
    ASSERT_EQ(checked.rows.size(), 12'345);
    const auto count = [this] {
        return data::scalar(db(), QStringLiteral("SELECT count(*) FROM project")).toInt();
    };
    // The callback allows work to go on only while done is below stopAt. Stopping at 0 cancels
    // before any slice is written, and stopping at 12,345 cancels after the last one, yet in every
    // case the test expects nothing stored.
    for (const int stopAt : {0, 10'000, 12'345}) {
        QList<int> told;
        const history::ImportOutcome outcome =
            history::storeHistory(db(), checked.rows, [&](int done, int total) {
                EXPECT_EQ(total, 12'345);
                told << done;
                return done < stopAt;
            });
        EXPECT_TRUE(outcome.cancelled) << stopAt;
        EXPECT_EQ(outcome.imported, 0);
        // No progress is reported after the callback has refused.
        EXPECT_EQ(told.last(), stopAt);
        EXPECT_EQ(count(), 0) << stopAt;
    }
    QList<int> told;
    const history::ImportOutcome done = history::storeHistory(db(), checked.rows, [&](int at, int) {
        told << at;
        return true;
    });
    EXPECT_FALSE(done.cancelled);
    EXPECT_EQ(done.imported, 12'345);
    // Progress comes at the start, after 10,000 rows and at the end, which shows slices of 10,000.
    EXPECT_EQ(told, QList<int>({0, 10'000, 12'345}));
    EXPECT_EQ(count(), 12'345);
    // Each imported row has an actual effort and a completion date, so each one counts as
    // completed.
    EXPECT_EQ(history::completedProjects(db()).size(), 12'345);
}

// COCOMO-I projects imported with their mode and ratings are what its constants are
// fitted to, as projects estimated on its screen are: five organic ones give the
// organic constant; one without a mode does not count.
TEST_P(HistoryStore, ImportedCocomoProjectsWithAModeCalibrateItsConstant)
{
    // Project i has size 2i and an effort equal to the organic formula 3.2 × size^1.05, times 1.15
    // for a high RELY, plus 10 %. CPLX is left empty in every row.
    QString file = kHeader.trimmed() + QStringLiteral(",mode,rely,cplx\n");
    for (int i = 1; i <= 5; ++i)
        file += QStringLiteral("C%1,Control %1,COCOMO-I,%2,,%3,person-months,2025-0%1-01,organic,"
                               "high,\n")
                    .arg(i)
                    .arg(2 * i)
                    .arg(3.2 * 1.15 * std::pow(2.0 * i, 1.05) * 1.1);
    // C6 is a valid COCOMO-I row with no mode, so it is imported but cannot be used for
    // calibration.
    file += QStringLiteral("C6,No mode,COCOMO-I,8,,20,person-months,2025-07-01,,,\n");
    const history::ImportOutcome outcome = importFile(file);
    ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.imported, 6);
    // C2's size of 4 is stored as 4000 lines, and its mode and rating are stored upper-cased.
    EXPECT_EQ(
        data::scalar(db(), QStringLiteral("SELECT foc_sz_loc || '|' || foc_sz_prj_type || '|' "
                                          "|| foc_sz_rsr FROM tocsz_cocomo1 WHERE "
                                          "foc_sz_prjno = 'C2'"))
            .toString(),
        QStringLiteral("4000|ORGANIC|HIGH"));

    const auto projects =
        cocomo::CocomoStore(db()).calibrationProjects(history::completedProjects(db()));
    // Only the five projects with a mode are used for calibration; C6 is left out.
    ASSERT_EQ(projects.size(), 5);
    // An EAF of 1.15 comes from the high RELY alone, since CPLX was left empty.
    EXPECT_NEAR(projects[0].eaf, 1.15, 1e-12);
    const auto calibration = history::calibrateCocomo(projects);
    for (const history::ModeCalibration& m : calibration) {
        if (m.mode != cocomo::Mode::Organic)
            continue;
        ASSERT_TRUE(m.coefficient.value);
        // The fitted organic coefficient is 3.2 × 1.1 = 3.52.
        EXPECT_NEAR(*m.coefficient.value, 3.2 * 1.1, 1e-4); // the actuals are 10 % above
        EXPECT_EQ(m.coefficient.projects, 5);
    }
}

TEST_P(HistoryStore, AccuracyByTechniqueFromStoredEstimatesAndActuals)
{
    // Five completed function point projects with stored estimates (person-days) and
    // actuals: MREs 0.2, 0.25, 0, 0.5, 0.1.
    const struct
    {
        const char* id;
        double size;
        double estimate;
        double actual;
    } fp[] = {{"F1", 100, 80, 100},
              {"F2", 100, 150, 200},
              {"F3", 50, 50, 50},
              {"F4", 40, 20, 40},
              {"F5", 10, 99, 90}};
    for (const auto& p : fp) {
        const QString id = QString::fromLatin1(p.id);
        addProject(id, id, QStringLiteral("Function Points"));
        estimate(id, p.size, p.estimate);
        // An equivalent FP equal to the size makes the productivity count per equivalent FP.
        data::exec(db(),
                   QStringLiteral("UPDATE project SET foc_sz_equi_fp = ? WHERE "
                                  "foc_sz_project_id = ?"),
                   {p.size, id});
        estimation::writeActualEffort(db(), id, {p.actual, QDate(2025, 1, 1)});
    }
    // An open project with booked hours and no completion date does not count.
    addProject(QStringLiteral("F9"), QStringLiteral("F9"), QStringLiteral("Function Points"));
    // F9 has booked hours but no completion date.
    book(QStringLiteral("F9"), 8000);
    // Two imported COCOMO-I projects: no stored estimate, too few to calibrate.
    ASSERT_TRUE(
        importFile(kHeader + QStringLiteral("C1,C1,COCOMO-I,10,,20,person-days,2024-01-01\n"
                                            "C2,C2,COCOMO-I,30,,90,person-days,2024-01-01\n"))
            .error.isEmpty());

    const QList<history::TechniqueAccuracy> rows = history::accuracyByTechnique(db());
    ASSERT_EQ(rows.size(), 2);
    const history::TechniqueAccuracy& f = rows[0];
    EXPECT_EQ(f.technique, QStringLiteral("Function Points"));
    EXPECT_EQ(f.projects, 5);
    EXPECT_TRUE(f.perEquivalentFp);
    // 480 actual days over 300 equivalent FP (100 + 100 + 50 + 40 + 10) gives 1.6 days per point.
    EXPECT_DOUBLE_EQ(*f.productivityReached, 480.0 / 300.0);
    // Each ratio is actual days per equivalent FP, for example 90 / 10 = 9 for F5.
    ASSERT_TRUE(f.calibration.value); // ratios 1, 2, 1, 1, 9: median 1
    EXPECT_DOUBLE_EQ(*f.calibration.value, 1);
    EXPECT_EQ(f.accuracy.projects, 5);
    // The MREs sum to 1.05, so the mean is 0.21. Sorted, they are 0, 0.1, 0.2, 0.25, 0.5, giving a
    // median of 0.2, and four of the five are at most 0.25.
    EXPECT_NEAR(f.accuracy.mmre, 1.05 / 5, 1e-12);
    EXPECT_NEAR(f.accuracy.mdmre, 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(f.accuracy.pred25, 0.8);
    const history::TechniqueAccuracy& c = rows[1];
    EXPECT_EQ(c.technique, QStringLiteral("COCOMO-I"));
    EXPECT_EQ(c.projects, 2);
    EXPECT_FALSE(c.perEquivalentFp);
    // 20 + 90 = 110 days over a size of 10 + 30 = 40 gives 2.75. With no stored estimates, no
    // accuracy can be measured.
    EXPECT_DOUBLE_EQ(*c.productivityReached, 110.0 / 40.0);
    EXPECT_EQ(c.calibration.note, QStringLiteral("Needs 5 completed projects, has 2."));
    EXPECT_EQ(c.accuracy.projects, 0);

    // The table is tab-separated with a header line. It prints productivity to three places, MMRE
    // and MdMRE to two, PRED(25) as a percentage, and "-" where there is no accuracy.
    const QStringList table = history::accuracyTable(rows).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[1],
              QStringLiteral("Function Points\t5\tEFP\t1.600\t1.000\t5\t0.21\t0.20\t80%"));
    EXPECT_EQ(table[2], QStringLiteral("COCOMO-I\t2\tsize unit\t2.750\tNeeds 5 completed projects, "
                                       "has 2.\t0\t-\t-\t-"));
}

// The completed projects are read for many at once; each carries the same actual
// effort and the same estimate as reading the project alone gives, whether its
// technique has few completed projects or enough to be read for all at once.
TEST_P(HistoryStore, ManyCompletedProjectsCarryTheFiguresEachHasAlone)
{
    QStringList ids;
    for (int i = 0; i < 40; ++i) { // function points: read for all at once
        const QString id = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
        addProject(id, id, QStringLiteral("Function Points"));
        // Indexes 3, 10, 17, 24, 31 and 38 get no estimate.
        if (i % 7 != 3) // some without an estimate
            estimate(id, 10 + i, 20 + i * 1.5);
        ids << id;
    }
    for (int i = 0; i < 3; ++i) { // lines of code: each read alone
        const QString id = QStringLiteral("L%1").arg(i);
        addProject(id, id, QStringLiteral("LOC"));
        data::exec(db(),
                   QStringLiteral("UPDATE project SET foc_sz_productivity = 20 WHERE "
                                  "foc_sz_project_id = ?"),
                   {id});
        data::exec(db(),
                   QStringLiteral("INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES (?, ?)"),
                   {id, 1000 * (i + 1)});
        ids << id;
    }
    // Every fifth project is tracked on timesheets, with 8 × (i + 1) hours and an end date.
    // Project 10 stays open, and each of the others gets a typed effort of 30 + i days.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i % 5 == 4) { // tracked on timesheets
            book(ids[i], 8 * (i + 1));
            data::exec(db(),
                       QStringLiteral("UPDATE project SET foc_sz_prj_act_enddt = '2026-01-31' "
                                      "WHERE foc_sz_project_id = ?"),
                       {ids[i]});
        } else if (i != 10) { // one left open
            estimation::writeActualEffort(db(), ids[i], {30.0 + double(i), QDate(2026, 1, 31)});
        }
    }
    const QList<history::CompletedProject> read = history::completedProjects(db());
    // 40 function point and 3 lines of code projects, less the open one, leaves 42.
    ASSERT_EQ(read.size(), ids.size() - 1);
    int estimated = 0;
    for (const history::CompletedProject& p : read) {
        SCOPED_TRACE(p.id.toStdString());
        EXPECT_EQ(p.actualDays, estimation::actualEffortInPersonDays(db(), p.id));
        const auto alone = estimation::effortInPersonDays(db(), p.id);
        // A stored estimate of zero or less counts as no estimate.
        EXPECT_EQ(p.estimateDays, alone && *alone > 0 ? alone : std::nullopt);
        estimated += p.estimateDays ? 1 : 0;
    }
    // Of the 39 function point projects read, 34 have a stored estimate, so a batch read that
    // dropped estimates would fail this check.
    EXPECT_GT(estimated, 30);
    EXPECT_EQ(read.last().technique, QStringLiteral("LOC"));
    // The test expects L2, with 3000 expected lines, to be the last project read.
    EXPECT_EQ(read.last().estimateDays, 150.0); // 3000 lines at 20 a day
}

// Runs each test once for every engine in kEngines, naming each run with engineName.
INSTANTIATE_TEST_SUITE_P(Engines, HistoryStore, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
