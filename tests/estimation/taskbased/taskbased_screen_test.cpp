/*
 * Drives the task-based estimation screen through its widgets, found by object name, once for each
 * engine in kEngines. SetUp adds two projects, replaces the master task list with five SDP and MNT
 * tasks, and hands P1 over; each test then calls open(). The helpers fill the entry row, read tree
 * rows and headings, move focus to trigger a box's leave handling, and read project columns back.
 * The tests check the opening defaults, the order of the save checks, the summary, total and
 * equivalent-FP figures, what lands in the project and report_taskestimator tables, delete
 * confirmations answered through the recorder, decimal-comma input, and the effort range.
 */
#include "base/numbers.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/taskbased/taskbased_screen.h"
#include "estimation/technique_fixture.h"
#include "support/locale_scope.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

class TaskScreenTest : public testing_support::EngineTechniqueScreenTest<taskbased::TaskBasedScreen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        // The base SetUp skips when the engine is not available, and then nothing may touch the
        // database.
        if (IsSkipped())
            return;
        addProject("P1", "Ledger", "Task Based Estimation");
        addProject("P2", "Payroll", "Task Based Estimation");
        // The master table is emptied so that only the five rows below feed the phase and task
        // combos.
        data::exec(db(), "DELETE FROM tocsz_task_master");
        data::exec(db(),
                   "INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
                   "VALUES ('SDP', 'Design', 'Detailed Design'), "
                   "('SDP', 'Design', 'High Level Design'), ('SDP', 'Construction', 'Coding'), "
                   "('MNT', 'Design', 'Analyse Change'), ('MNT', 'Maintenance', 'Patch')");
        // The next open() shows Ledger, P1, with this technique.
        m_t.context().handOver = {"Ledger", "P1", "Task Based Estimation"};
    }

    QComboBox* combo(const char* name) { return get<QComboBox>(name); }
    // The ASSERT leaves only this helper when the text is missing; the calling test goes on with
    // the combo unchanged.
    void pick(const char* name, const QString& text)
    {
        QComboBox* box = combo(name);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << name << " " << text.toStdString();
        box->setCurrentIndex(index);
    }
    // The module is typed as edit text, because the combo is editable. The phase is picked before
    // the task, so that the task combo holds that phase's tasks when the task is looked up.
    void enter(const QString& module, const QString& phase, const QString& task,
               const QString& optimistic, const QString& likely, const QString& pessimistic)
    {
        combo("cmb_module")->setEditText(module);
        pick("cmb_phase", phase);
        pick("cmb_task_name", task);
        setText("txt_optimistic", optimistic);
        setText("txt_mostlikely", likely);
        setText("txt_pessimistic", pessimistic);
    }
    QTreeWidget* summary() { return get<QTreeWidget>("lvw_tsk_summary"); }
    QTreeWidget* taskList() { return get<QTreeWidget>("Lvw_taskbased"); }
    // index must be a valid top-level row, since topLevelItem gives null otherwise.
    QStringList row(QTreeWidget* list, int index)
    {
        QStringList out;
        for (int i = 0; i < list->columnCount(); ++i)
            out << list->topLevelItem(index)->text(i);
        return out;
    }
    QStringList headings(QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->columnCount(); ++i)
            out << list->headerItem()->text(i);
        return out;
    }
    // Focus goes to the box and then away to txt_optimistic, so that the box runs its focus-out
    // handling. Passing "txt_optimistic" itself moves no focus.
    void leave(const char* box)
    {
        get<QLineEdit>(box)->setFocus();
        get<QLineEdit>("txt_optimistic")->setFocus();
    }
    // The column name is spliced into the SQL and the id is bound. A NULL column reads as 0.
    double project(const char* column, const char* id = "P1")
    {
        return value(QStringLiteral("SELECT %1 FROM project WHERE foc_sz_project_id = ?")
                         .arg(QLatin1String(column)),
                     {QString::fromLatin1(id)})
            .toDouble();
    }
    // Two Design tasks (4.5 and 1.17) and one Construction task (10).
    void enterWorkedExample()
    {
        enter("core", "Design", "High Level Design", "2", "4", "9");
        click("cmd_task_save");
        enter("core", "Design", "Detailed Design", "1", "1", "2");
        click("cmd_task_save");
        enter("ui", "Construction", "Coding", "10", "10", "10");
        click("cmd_task_save");
    }
};

TEST_P(TaskScreenTest, OpensANewProjectWithTheStandardPhases)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Ledger"));
    EXPECT_EQ(text("txt_prjname"), QStringLiteral("Ledger"));
    QStringList phases;
    for (int i = 0; i < combo("cmb_phase")->count(); ++i)
        phases << combo("cmb_phase")->itemText(i);
    // MNT's Maintenance phase is not offered, although MNT tasks are.
    EXPECT_EQ(phases, (QStringList{"Design", "Construction"})); // SDP only
    // The first phase's tasks of every type, sorted.
    QStringList tasks;
    for (int i = 0; i < combo("cmb_task_name")->count(); ++i)
        tasks << combo("cmb_task_name")->itemText(i);
    EXPECT_EQ(tasks, (QStringList{"Analyse Change", "Detailed Design", "High Level Design"}));
    EXPECT_EQ(combo("cmb_task_name")->currentIndex(), 0);
    for (const char* box : {"txt_optimistic", "txt_mostlikely", "txt_pessimistic"})
        EXPECT_EQ(text(box), QStringLiteral("0")) << box;
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("0"));
    EXPECT_EQ(text("txt_totpd"), QStringLiteral("0"));
    EXPECT_EQ(get<QPushButton>("cmd_task_save")->text(), QStringLiteral("Save"));
    // Delete stays disabled until a stored task is loaded into the entry row.
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    EXPECT_EQ(headings(summary()),
              (QStringList{"Sl. NO", "Development Phase", "No Of Activities", "Expected Time"}));
    EXPECT_EQ(headings(taskList()),
              (QStringList{"S.No", "Module", "Task Name", "Phase Name", "Optimistic", "Most Likely",
                           "Pessimistic", "Average"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_P(TaskScreenTest, TheWorkedExampleEndToEnd)
{
    open();
    enterWorkedExample();
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_EQ(summary()->topLevelItemCount(), 2);
    // Each summary row holds the running number, the phase, the task count and the phase sum.
    EXPECT_EQ(row(summary(), 0), (QStringList{"1", "Design", "2", "5.67"}));
    // Whole sums show without decimals: "10", not "10.00".
    EXPECT_EQ(row(summary(), 1), (QStringList{"2", "Construction", "1", "10"}));
    EXPECT_EQ(text("txt_totpd"), QStringLiteral("15.67"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("23.74"));
    // The tolerance accepts a stored value that is not exactly 15.67; after "Save Project" an
    // exact 15.67 is expected.
    EXPECT_NEAR(project("foc_sz_estime"), 15.67, 1e-4);
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp"), 23.74);
    EXPECT_DOUBLE_EQ(project("foc_sz_perdays_fp"), 0.66);
    // The other project is not touched.
    EXPECT_EQ(project("foc_sz_estime", "P2"), 0);
    EXPECT_NEAR(value("SELECT EDesg FROM report_taskestimator WHERE Project_Id = 'P1'").toDouble(),
                5.67, 1e-9);
    EXPECT_DOUBLE_EQ(
        value("SELECT EConst FROM report_taskestimator WHERE Project_Id = 'P1'").toDouble(), 10);
    // The module list holds the stored upper-case names; the estimates are back at 0.
    EXPECT_GE(combo("cmb_module")->findText("CORE", Qt::MatchExactly), 0);
    EXPECT_EQ(text("txt_optimistic"), QStringLiteral("0"));

    // The second tab holds the task list.
    get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    ASSERT_EQ(taskList()->topLevelItemCount(), 3);
    EXPECT_EQ(row(taskList(), 0),
              (QStringList{"1", "CORE", "High Level Design", "Design", "2", "4", "9", "4.5"}));
    // 7 / 6 is shown rounded to 1.17.
    EXPECT_EQ(row(taskList(), 1).last(), QStringLiteral("1.17"));

    // "Save Project" stores the boxes and enables printing again.
    click("cmd_rep");
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());
    click("cmd_svprj");
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    EXPECT_DOUBLE_EQ(project("foc_sz_estime"), 15.67);

    // Reopening shows the same figures from storage.
    reopen();
    // The figures shown after reopening are read back from the database, not kept in the widgets.
    EXPECT_EQ(text("txt_totpd"), QStringLiteral("15.67"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("23.74"));
    EXPECT_EQ(summary()->topLevelItemCount(), 2);
}

// Under a decimal-comma locale (the C locale QApplication takes from LANG) the screen
// shows and stores the same figures: 0.66 PD per FP once showed as "0,.66" and was
// stored as 0, 28.66 as 2. A comma typed on such a keyboard is the decimal point.
TEST_P(TaskScreenTest, FiguresAreTheSameUnderADecimalCommaLocale)
{
    // Each locale uses its own project, so that every pass starts with no tasks and ends with
    // exactly two.
    const QStringList projects = {"P1", "P2"};
    const QStringList names = {"Ledger", "Payroll"};
    for (int i = 0; i < 2; ++i) {
        const char* locale = testsupport::kDecimalCommaLocales[i];
        SCOPED_TRACE(locale);
        VELTRANO_ENTER_LOCALE(scope, locale);
        m_t.context().handOver = {names[i], projects[i], "Task Based Estimation"};
        open();
        EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
        // The estimates are cleared after enter(), so that keyClicks types into empty boxes and no
        // "0" prefix is left.
        enter("core", "Design", "High Level Design", "0", "0", "0");
        for (const char* box : {"txt_optimistic", "txt_mostlikely", "txt_pessimistic"})
            get<QLineEdit>(box)->clear();
        QTest::keyClicks(get<QLineEdit>("txt_optimistic"), "2,5");
        QTest::keyClicks(get<QLineEdit>("txt_mostlikely"), "4,5");
        QTest::keyClicks(get<QLineEdit>("txt_pessimistic"), "9");
        // The typed comma is turned into a decimal point in the box itself.
        EXPECT_EQ(text("txt_mostlikely"), QStringLiteral("4.5"));
        click("cmd_task_save");
        enter("ui", "Construction", "Coding", "10", "28.66", "40");
        click("cmd_task_save");
        ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        // (2.5 + 4 * 4.5 + 9) / 6 = 4.92; (10 + 4 * 28.66 + 40) / 6 = 27.44
        EXPECT_EQ(text("txt_totpd"), QStringLiteral("32.36"));
        click("cmd_svprj");
        EXPECT_NEAR(project("foc_sz_estime", projects[i].toLatin1().constData()), 32.36, 1e-9);
        EXPECT_DOUBLE_EQ(project("foc_sz_perdays_fp", projects[i].toLatin1().constData()), 0.66);
        get<QTabWidget>("SSTab1")->setCurrentIndex(1);
        ASSERT_EQ(taskList()->topLevelItemCount(), 2);
        EXPECT_EQ(row(taskList(), 1).mid(4), (QStringList{"10", "28.66", "40", "27.44"}));
        // Queued events run before the next pass opens the screen again.
        screen->closeScreen();
        QApplication::processEvents();
    }
}

TEST_P(TaskScreenTest, SaveChecksInOrder)
{
    open();
    struct Case
    {
        QString module, optimistic, likely, pessimistic;
        QString message;
    };
    // With the trailing space the name has 51 characters. The save check counts the space,
    // although the trimmed name has only 50.
    const QString longModule = QString(50, QLatin1Char('m')) + QLatin1Char(' ');
    // The length check comes before the blank check, and a name of spaces only counts as blank.
    // "0", "" and "." are all rejected as optimistic values. The most-likely message begins with a
    // space.
    const Case cases[] = {
        {longModule, "1", "1", "1", "Module name can not be more than 50 characters"},
        {"  ", "1", "1", "1", "Please Enter the Module name"},
        {"core", "0", "1", "1", "Optimistic PD can not be Blank or Zero!!"},
        {"core", "", "1", "1", "Optimistic PD can not be Blank or Zero!!"},
        {"core", ".", "1", "1", "Optimistic PD can not be Blank or Zero!!"},
        {"core", "1", "0", "1", " Most Likely PD can not be Blank or Zero!!"},
        {"core", "1", "1", "", "Pessimistic can not be Blank or Zero!!"},
        {"core", "1", "1.", "1", ""}, // "1." is a number
    };
    for (const Case& c : cases) {
        // Only the messages of the current case are compared.
        m_t.recorder().messages.clear();
        enter(c.module, "Design", "High Level Design", c.optimistic, c.likely, c.pessimistic);
        click("cmd_task_save");
        EXPECT_EQ(messages().join('|'), c.message) << c.module.toStdString();
    }
    // Only the last case passes every check, so each failed save wrote nothing.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_task_values").toInt(), 1);
}

TEST_P(TaskScreenTest, SavingTheSamePhaseAndTaskAgainMovesItToTheNewModule)
{
    open();
    enter("core", "Design", "High Level Design", "2", "4", "9");
    click("cmd_task_save");
    enter("billing", "Design", "High Level Design", "1", "1", "2");
    click("cmd_task_save");
    // The same phase and task replace the stored row instead of adding one, and the new module is
    // stored in upper case.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_task_values").toInt(), 1);
    EXPECT_EQ(value("SELECT foc_sz_task_module FROM tocsz_task_values").toString(),
              QStringLiteral("BILLING"));
    // The total holds only the new estimates: (1 + 4 + 2) / 6 = 1.17.
    EXPECT_EQ(text("txt_totpd"), QStringLiteral("1.17"));
}

TEST_P(TaskScreenTest, DeleteAsksThenRefreshesTotalsAndTheReportRow)
{
    open();
    enterWorkedExample();
    get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QTreeWidgetItem* coding = taskList()->topLevelItem(2);
    // A double-click loads the row into the entry row, returns to the first tab and enables
    // Delete.
    Q_EMIT taskList()->itemDoubleClicked(coding, 0);
    EXPECT_EQ(get<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_EQ(combo("cmb_phase")->currentText(), QStringLiteral("Construction"));
    EXPECT_EQ(combo("cmb_task_name")->currentText(), QStringLiteral("Coding"));
    EXPECT_EQ(text("txt_pessimistic"), QStringLiteral("10"));

    // The recorder answers the confirmation with No, so the row stays.
    m_t.recorder().answers = {Answer::No};
    click("cmd_delete");
    // The question names the module in upper case, then an empty field, then the phase and the
    // task.
    EXPECT_EQ(messages(), QStringList{"Delete :UI -  - Construction - Coding?"});
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_task_values").toInt(), 3);

    m_t.recorder().answers = {Answer::Yes};
    click("cmd_delete");
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_task_values").toInt(), 2);
    EXPECT_EQ(summary()->topLevelItemCount(), 1);
    EXPECT_EQ(text("txt_totpd"), QStringLiteral("5.67"));
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    // After a deletion the estimates are emptied, not reset to "0".
    EXPECT_EQ(text("txt_optimistic"), QString());
    // The printed phase summary no longer holds the deleted task.
    EXPECT_DOUBLE_EQ(
        value("SELECT EConst FROM report_taskestimator WHERE Project_Id = 'P1'").toDouble(), 0);

    // Another module in the entry finds nothing.
    get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    Q_EMIT taskList()->itemDoubleClicked(taskList()->topLevelItem(1), 0);
    EXPECT_EQ(combo("cmb_task_name")->currentText(), QStringLiteral("Detailed Design"));
    // A module that matches no stored row makes the deletion find nothing, even after Yes.
    combo("cmb_module")->setEditText("OTHER");
    m_t.recorder().messages.clear();
    m_t.recorder().answers = {Answer::Yes};
    click("cmd_delete");
    EXPECT_EQ(messages(), (QStringList{"Delete :OTHER -  - Design - Detailed Design?",
                                       "Information insufficient for deletion. Not deleted"}));
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_task_values").toInt(), 2);
    // Nothing deleted, and still the entry is over: "Delete" disabled, estimates emptied.
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_EQ(text("txt_optimistic"), QString());
    EXPECT_EQ(text("txt_pessimistic"), QString());
    EXPECT_EQ(text("txt_totpd"), QStringLiteral("5.67"));
}

// Two projects of one name: the open project's row takes the figures, found by its
// identifier, never the first project of that name.
TEST_P(TaskScreenTest, FiguresGoToTheOpenProjectNotTheFirstOfItsName)
{
    // P3 shares the name Ledger with P1, so the rows can only be told apart by id.
    addProject("P3", "Ledger", "Task Based Estimation");
    m_t.context().handOver = {"Ledger", "P3", "Task Based Estimation"};
    open();
    enter("core", "Construction", "Coding", "10", "10", "10");
    click("cmd_task_save");
    setText("TxtPdFp", "2");
    leave("TxtPdFp");
    EXPECT_DOUBLE_EQ(project("foc_sz_estime", "P3"), 10);
    // Leaving the box writes 10 / 2 = 5 equivalent FP to P3.
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp", "P3"), 5);
    EXPECT_DOUBLE_EQ(project("foc_sz_estime", "P1"), 0);
    // addProject leaves person-days per FP NULL, and P1 keeps that.
    EXPECT_TRUE(
        value("SELECT foc_sz_perdays_fp FROM project WHERE foc_sz_project_id = 'P1'").isNull());
}

TEST_P(TaskScreenTest, PersonDaysPerFunctionPointOfZeroTakesTheDefault)
{
    open();
    // Leaving the box empty puts 0.66 back and writes the project row at once.
    setText("TxtPdFp", "");
    leave("TxtPdFp");
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    EXPECT_DOUBLE_EQ(project("foc_sz_perdays_fp"), 0.66);

    // A typed 0 that was never left: the task save divides by the default instead.
    setText("TxtPdFp", "0");
    enter("core", "Construction", "Coding", "10", "10", "10");
    click("cmd_task_save");
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("15.15"));
    EXPECT_DOUBLE_EQ(project("foc_sz_perdays_fp"), 0.66);
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp"), 15.15);

    setText("TxtPdFp", "2");
    leave("TxtPdFp");
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp"), 5);
}

TEST_P(TaskScreenTest, ALongModuleNameIsCutWhileTyping)
{
    open();
    QLineEdit* module = combo("cmb_module")->lineEdit();
    module->setFocus();
    // The text is exactly 50 characters, with the cursor at its end.
    module->setText(QString(50, QLatin1Char('a')));
    module->end(false);
    QTest::keyClick(module, Qt::Key_Space); // trimmed, still 50
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    QTest::keyClick(module, Qt::Key_B);
    // A 51st character shows the warning, and the text stays at 50.
    EXPECT_EQ(messages(), QStringList{"max 50 characters only!"});
    EXPECT_EQ(combo("cmb_module")->currentText(), QString(50, QLatin1Char('a')));
}

TEST_P(TaskScreenTest, ActivationResetsTheEstimatesAndShowsTheSummary)
{
    open();
    setText("txt_optimistic", "5");
    get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    // On activation the estimates go back to "0" and the summary tab is shown.
    screen->windowActivated();
    EXPECT_EQ(text("txt_optimistic"), QStringLiteral("0"));
    EXPECT_EQ(get<QTabWidget>("SSTab1")->currentIndex(), 0);
}

TEST_P(TaskScreenTest, TheRangeComesFromTheTasksOptimisticAndPessimisticDays)
{
    open();
    enterWorkedExample();
    const double total = base::val(text("txt_totpd"));
    ASSERT_GT(total, 15);
    // Optimistic 2 + 1 + 10, pessimistic 9 + 2 + 10.
    const history::RangeOutcome range = history::effortRange(
        history(), QStringLiteral("Task Based Estimation"), total, {13, total, 21}, 1);
    ASSERT_FALSE(range.fromHistory);
    EXPECT_EQ(rangeShown(), rangeText(range.range));
    // The range shown is not a zero-spread range around the total, so the tasks' spread is used.
    EXPECT_NE(rangeShown(), rangeText(history::rangeFromThreePoint({total, total, total}, 1)));
    EXPECT_EQ(rangeSource(), QStringLiteral("Effort in person-days. Default spread: a range from "
                                            "the history needs 5 completed projects of the "
                                            "technique with a size and an actual effort, has 0."));
    EXPECT_EQ(screen->findChild<QLineEdit*>("Txt_SizeLow"), nullptr); // the tasks have them
}

// Every test runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, TaskScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
