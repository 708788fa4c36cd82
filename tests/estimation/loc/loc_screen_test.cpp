/*
 * Drives the LOC estimation screen through its widgets, once for each database engine. Before
 * every test the fixture seeds projects P1 and P2 and sets the shared hand-over to P1. The helpers
 * type a component into the boxes, fake a row click and double click, and move the focus. Messages
 * go to the context's recorder, and any question is answered from its scripted answers. The tests
 * cover the order of the save checks, the totals, effort and equivalent function points, what is
 * stored where, deletion, key filters, opening the report, and the effort range and calibration
 * taken from completed projects.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/loc/loc.h"
#include "estimation/loc/loc_screen.h"
#include "estimation/technique_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

class LocScreenTest : public testing_support::EngineTechniqueScreenTest<loc::LocScreen>
{
protected:
    // If the base setup skipped the test because its engine is unavailable, returning here avoids
    // writing to a database that is not there.
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        if (IsSkipped())
            return;
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech) VALUES ('P1', 'Ledger', 'LOC'), "
                         "('P2', 'Payroll', 'LOC')");
        // The screen opens with these hand-over values: the first is shown as the window title,
        // the second is the project id used for every save.
        m_t.context().handOver = {"Ledger", "P1", "LOC"};
    }

    // Type index 0 shows as "Program" and index 4 as "Form"; the default 0 enters a Program.
    void enter(const QString& module, const QString& name, const QString& min,
               const QString& likely, const QString& max, int type = 0)
    {
        get<QComboBox>("Modname")->setEditText(module);
        get<QComboBox>("CmpName")->setEditText(name);
        get<QComboBox>("CmpType")->setCurrentIndex(type);
        setText("MinLines", min);
        setText("LkLines", likely);
        setText("MaxLines", max);
    }
    QTreeWidget* list() { return get<QTreeWidget>("Loc_list"); }
    // The click is emitted before the double click, as a real double click delivers it. The
    // screen's delete acts on the row remembered from that click.
    void doubleClickRow(int row)
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        Q_EMIT list()->itemClicked(item, 0);
        Q_EMIT list()->itemDoubleClicked(item, 0);
    }
    // Focusing the box and then MinLines makes the box lose focus, which runs its leave handling.
    // Calling this with "MinLines" itself would move the focus nowhere.
    void leave(const char* box)
    {
        get<QLineEdit>(box)->setFocus();
        get<QLineEdit>("MinLines")->setFocus();
    }
};

TEST_P(LocScreenTest, OpensANewProjectEmpty)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Ledger"));
    EXPECT_EQ(get<QComboBox>("CmpType")->currentText(), QStringLiteral("Program"));
    // Six component types are offered.
    EXPECT_EQ(get<QComboBox>("CmpType")->count(), 6);
    EXPECT_EQ(text("txt_totloc"), QStringLiteral("0"));
    EXPECT_EQ(text("txt_pd"), QString());
    // A new project shows the default of 0.66 days per function point.
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("0"));
    // Delete stays disabled until a row has been chosen.
    EXPECT_FALSE(get<QPushButton>("CMDCancel")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    QStringList headings;
    for (int i = 0; i < list()->columnCount(); ++i)
        headings << list()->headerItem()->text(i);
    EXPECT_EQ(headings,
              (QStringList{"Sl. No", "Module Name", "Component name", "Component Type",
                           "Minimum LOC", "Most Likely LOC", "Maximum LOC", "Expected LOC"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// Components (100, 200, 400) and (50, 60, 100) at 20 lines a day and 0.66 days per
// function point.
TEST_P(LocScreenTest, TheWorkedExampleEndToEnd)
{
    open();
    setText("txt_locpd", "20");
    enter("Core", "Login", "100", "200", "400");
    click("CmdSave");
    enter("Billing", "O'Brien", "50", "60", "100", 2);
    click("CmdSave");
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    // Rows are sorted by module, so Billing (O'Brien) comes before Core (Login).
    EXPECT_EQ(list()->topLevelItem(0)->text(2), QStringLiteral("O'Brien")); // by module
    // (50 + 4·60 + 100) / 6 = 390 / 6 = 65.
    EXPECT_EQ(list()->topLevelItem(0)->text(7), QStringLiteral("65"));
    // (100 + 4·200 + 400) / 6 = 216.67, rounded to 217.
    EXPECT_EQ(list()->topLevelItem(1)->text(7), QStringLiteral("217"));
    EXPECT_EQ(text("txt_totloc"), QStringLiteral("282"));
    // 282 / 20 = 14.1, and the component save has already stored it.
    EXPECT_EQ(text("txt_pd"), QStringLiteral("14.1"));
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id='P1'").toDouble(), 14.1);
    EXPECT_EQ(value("SELECT foc_sz_exp_loc FROM tocsz_loc WHERE foc_sz_cmp_name='Login'").toInt(),
              217);

    // Command1 is the project save; it computes 14.1 / 0.66 = 21.36 equivalent function points and
    // stores them along with the productivity type.
    click("Command1");
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("21.36"));
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_equi_fp FROM project WHERE foc_sz_project_id='P1'").toDouble(), 21.36);
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project WHERE foc_sz_project_id='P1'").toString(),
              QStringLiteral("Person Days"));
    // P2 must stay untouched by anything done to P1.
    EXPECT_TRUE(value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id='P2'").isNull());

    // Leaving the productivity box shows the effort unrounded.
    setText("txt_locpd", "7");
    leave("txt_locpd");
    // 282 / 7 is shown without the two-decimal rounding used after a save.
    EXPECT_EQ(text("txt_pd"), QStringLiteral("40.2857142857143"));
}

// The numbers are checked first (minimum, then most likely, then maximum), then the component
// name, and the module name last. The fifth case has both names blank and must report the
// component. A lone "." and "1.2.3" count as non-numeric. Focus moves to the box at fault.
TEST_P(LocScreenTest, SaveChecksNumbersThenComponentThenModule)
{
    open();
    struct Case
    {
        QString module, name, min, likely, max;
        QString message;
        const char* focus;
    };
    const Case cases[] = {
        {"Core", "A", "", "1", "1", "Only numerics permitted", "MinLines"},
        {"Core", "A", "1", ".", "1", "Only numerics permitted", "LkLines"},
        {"Core", "A", "1", "1.2.3", "1", "Only numerics permitted", "LkLines"},
        {"Core", "A", "1", "1", "", "Only numerics permitted", "MaxLines"},
        {"", "", "1", "1", "1", "Component name can not be blank", "CmpName"},
        {"", "A", "1", "1", "1", "Module name can not be blank", "Modname"},
    };
    for (const Case& c : cases) {
        m_t.recorder().clear();
        // Delete is enabled before each case to show that a failed save still disables it.
        get<QPushButton>("CMDCancel")->setEnabled(true);
        enter(c.module, c.name, c.min, c.likely, c.max);
        click("CmdSave");
        ASSERT_EQ(messages(), QStringList{c.message}) << c.focus;
        EXPECT_EQ(m_t.recorder().messages.first().title, QStringLiteral("Information"));
        EXPECT_FALSE(get<QPushButton>("CMDCancel")->isEnabled()); // disabled even so
        EXPECT_EQ(QApplication::focusWidget(), get<QWidget>(c.focus)) << c.focus;
    }
    // No failed save may store a row.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_loc").toInt(), 0);
}

// Only Command1 checks txt_locpd. Empty text is rejected like 0, 251 is too high, and 250 and
// "250." are accepted with no message.
TEST_P(LocScreenTest, ProductivityIsCheckedOnlyByTheProjectSave)
{
    open();
    struct Case
    {
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {"0", "LOC per PD can not be less than or equal to zero"},
        {"", "LOC per PD can not be less than or equal to zero"},
        {"251", "LOC per PD seems to be very high - can not be more than 250"},
        {"250", ""},
        {"250.", ""},
    };
    for (const Case& c : cases) {
        m_t.recorder().clear();
        setText("txt_locpd", c.typed);
        click("Command1");
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.typed.toStdString();
        if (!c.message.isEmpty()) {
            // These messages carry an empty title, unlike the "Information" title of the component
            // checks.
            EXPECT_EQ(m_t.recorder().messages.first().title, QString()); // the application's
        }
    }
    // The last accepted text, "250.", is stored as 250.
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_productivity FROM project WHERE "
                           "foc_sz_project_id='P1'")
                         .toDouble(),
                     250);
    // A component save stores the productivity unchecked.
    setText("txt_locpd", "9999");
    enter("Core", "A", "1", "1", "1");
    click("CmdSave");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_productivity FROM project WHERE "
                           "foc_sz_project_id='P1'")
                         .toDouble(),
                     9999);
}

TEST_P(LocScreenTest, ResavingAPairReplacesItAndDoubleClickLoadsARow)
{
    open();
    setText("txt_locpd", "10");
    // Type index 4 gives "Form", which the double click below must load back.
    enter("Core", "A", "1", "2", "6", 4);
    click("CmdSave");
    doubleClickRow(0);
    EXPECT_EQ(get<QComboBox>("CmpName")->currentText(), QStringLiteral("A"));
    EXPECT_EQ(get<QComboBox>("CmpType")->currentText(), QStringLiteral("Form"));
    EXPECT_EQ(text("LkLines"), QStringLiteral("2"));
    // Loading a row by double click enables delete.
    EXPECT_TRUE(get<QPushButton>("CMDCancel")->isEnabled());
    setText("MaxLines", "8");
    setText("LkLines", "3");
    click("CmdSave");
    // Saving the same module and name again replaces the row instead of adding one.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_loc").toInt(), 1);
    EXPECT_EQ(list()->topLevelItem(0)->text(7), QStringLiteral("4")); // (1+12+8)/6 = 3.5
    // A save disables delete again.
    EXPECT_FALSE(get<QPushButton>("CMDCancel")->isEnabled());
}

// The first click on delete, with no row chosen, only warns under the title "Delete Items". After
// a double click the delete asks for confirmation: Cancel keeps the row, Ok removes only P1's row,
// and P2's row with the same names survives. The total keeps its old value until the next save.
TEST_P(LocScreenTest, DeleteAsksThenLeavesTheTotalUntilTheNextSave)
{
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, "
                     "foc_sz_cmp_type, foc_min_loc, foc_sz_lk_loc, foc_sz_max_loc) VALUES "
                     "('P1', 'Core', 'A', 'Program', 100, 200, 400), "
                     "('P1', 'Core', 'B', 'Report', 50, 60, 100), "
                     "('P2', 'Core', 'A', 'Program', 1, 1, 1)");
    open();
    EXPECT_EQ(text("txt_totloc"), QStringLiteral("282"));

    get<QPushButton>("CMDCancel")->setEnabled(true); // it starts disabled
    click("CMDCancel");                              // with no row clicked yet
    EXPECT_EQ(messages(), QStringList{"Please Select an Item to be removed from the List..."});
    EXPECT_EQ(m_t.recorder().messages.last().title, QStringLiteral("Delete Items"));

    doubleClickRow(0);
    m_t.recorder().clear();
    // The scripted answer is the reply to the confirmation question.
    m_t.recorder().answers = {Answer::Cancel};
    click("CMDCancel");
    EXPECT_EQ(messages(), QStringList{"Delete this component A?"});
    EXPECT_EQ(list()->topLevelItemCount(), 2);

    m_t.recorder().answers = {Answer::Ok};
    click("CMDCancel");
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_loc WHERE projid = 'P1'").toInt(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_loc WHERE projid = 'P2'").toInt(), 1);
    EXPECT_EQ(text("txt_totloc"), QStringLiteral("282")); // not recomputed by a deletion
    EXPECT_TRUE(get<QPushButton>("CMDCancel")->isEnabled());

    // The remembered position now names the next row.
    m_t.recorder().clear();
    m_t.recorder().answers = {Answer::Ok};
    click("CMDCancel");
    EXPECT_EQ(messages(), QStringList{"Delete this component B?"});
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_FALSE(get<QPushButton>("CMDCancel")->isEnabled());
}

// The stored divisor is 0 and no function points are stored: the effort is shown.
TEST_P(LocScreenTest, OpeningWithAZeroDivisorNeverDivides)
{
    data::exec(db(), "UPDATE project SET foc_sz_productivity = 20, foc_sz_perdays_fp = 0 "
                     "WHERE foc_sz_project_id = 'P1'");
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, "
                     "foc_min_loc, foc_sz_lk_loc, foc_sz_max_loc) VALUES "
                     "('P1', 'Core', 'A', 100, 200, 400), ('P1', 'Core', 'B', 50, 60, 100)");
    open();
    EXPECT_EQ(text("txt_locpd"), QStringLiteral("20"));
    EXPECT_EQ(text("txt_pd"), QStringLiteral("14.1"));
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("14.1"));
}

// An emptied box is saved as 0.66 and the function points are computed with it.
TEST_P(LocScreenTest, AnEmptiedDivisorIsTheDefaultForTheComputationToo)
{
    open();
    setText("txt_locpd", "20");
    enter("Core", "A", "100", "200", "400");
    click("CmdSave");
    enter("Core", "B", "50", "60", "100");
    click("CmdSave");
    setText("TxtPdFp", "");
    click("Command1");
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("21.36"));
    // A typed 0 keeps the rule of the effort itself; "-1" reads as a divisor below 0.
    for (const char* typed : {"0", "-1", "abc"}) {
        setText("TxtPdFp", typed);
        click("Command1");
        EXPECT_EQ(text("TxtEqFps"), QStringLiteral("14.1")) << typed;
    }
}

// Another screen changes the shared hand-over values while this one is open.
TEST_P(LocScreenTest, SavesGoToTheProjectItOpenedWith)
{
    open();
    m_t.context().handOver = {"Payroll", "P2", "LOC"};
    setText("txt_locpd", "10");
    enter("Core", "A", "10", "10", "10");
    click("CmdSave");
    click("Command1");
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_loc WHERE projid = 'P1'").toInt(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_loc WHERE projid = 'P2'").toInt(), 0);
    EXPECT_TRUE(
        value("SELECT foc_sz_productivity FROM project WHERE foc_sz_project_id='P2'").isNull());

    data::exec(db(), "DELETE FROM project WHERE foc_sz_project_id = 'P1'");
    m_t.recorder().clear();
    enter("Core", "B", "10", "10", "10");
    click("CmdSave");
    EXPECT_EQ(messages(), QStringList{"Non-Existent Project"});
}

// Focusing the component box refills it with only the current module's names. Here that is Core's
// two, without Web's Page, and the first name replaces the typed text. A stored 60-character name
// is listed with no warning. In the module box the 50th typed character passes, the 51st warns and
// is kept. The 51st character in the component box gives a second message with the same
// module-name text.
TEST_P(LocScreenTest, TheComponentListIsRefilledOnFocusAndLongNamesWarn)
{
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name) VALUES "
                     "('P1', 'Core', 'First'), ('P1', 'Core', 'Second'), ('P1', 'Web', 'Page')");
    open();
    EXPECT_EQ(get<QComboBox>("Modname")->currentText(), QStringLiteral("Core"));
    auto* name = get<QComboBox>("CmpName");
    name->setEditText("Typed");
    get<QLineEdit>("MinLines")->setFocus();
    // Moving the focus away and back with a tab reason is what triggers the refill.
    name->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(name->count(), 2);
    EXPECT_EQ(name->currentText(), QStringLiteral("First"));

    // Stored long names are shown without a warning; typing past 50 warns.
    data::exec(db(),
               "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name) VALUES "
               "('P1', 'Core', ?)",
               {QString(60, QLatin1Char('x'))});
    get<QLineEdit>("MinLines")->setFocus();
    name->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(name->count(), 3);
    auto* module = get<QComboBox>("Modname");
    module->setEditText(QString(49, QLatin1Char('m')));
    QTest::keyClicks(module, "m");
    EXPECT_TRUE(messages().isEmpty());
    QTest::keyClicks(module, "m");
    EXPECT_EQ(messages(), QStringList{"Module name can not be more than 50 characters in length"});
    EXPECT_EQ(module->currentText().size(), 51); // not cut
    name->setEditText(QString(50, QLatin1Char('c')));
    QTest::keyClicks(name, "c");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().last(),
              QStringLiteral("Module name can not be more than 50 characters in length"));
}

// MinLines keeps digits only and at most six of them: "12a.3456789" becomes "123456". LkLines
// drops letters but lets repeated dots through for the save check to reject. In txt_locpd the
// second dot is dropped and the text stops at four characters: "1.2.34" becomes "1.23". TxtPdFp
// appends to its default and accepts a minus sign.
TEST_P(LocScreenTest, KeyFiltersOfTheNumberBoxes)
{
    open();
    QTest::keyClicks(get<QLineEdit>("MinLines"), "12a.3456789");
    EXPECT_EQ(text("MinLines"), QStringLiteral("123456"));
    QTest::keyClicks(get<QLineEdit>("LkLines"), "1.2.3x");
    EXPECT_EQ(text("LkLines"), QStringLiteral("1.2.3"));
    QTest::keyClicks(get<QLineEdit>("txt_locpd"), "1.2.34");
    EXPECT_EQ(text("txt_locpd"), QStringLiteral("1.23"));
    QTest::keyClicks(get<QLineEdit>("TxtPdFp"), "-1");
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66-1"));
}

TEST_P(LocScreenTest, PrintReportShowsTheLocReportOfTheProject)
{
    std::optional<base::ReportRequest> shown;
    // The context's showReport hook captures the request instead of showing a report.
    m_t.context().showReport = [&](const base::ReportRequest& r) { shown = r; };
    open();
    click("cmd_rep");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->request, QStringLiteral("LOC"));
    EXPECT_EQ(shown->projectId, QStringLiteral("P1"));
    // After printing, the report button stays disabled until a project save enables it again.
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());
    setText("txt_locpd", "20");
    click("Command1");
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
}

// The range of the worked example: 282 expected lines (150 to 500 over the two
// components) at 20 lines a day.
TEST_P(LocScreenTest, TheRangeComesFromTheListsSizesOrFromFiveCompletedProjects)
{
    // The sizes are the list's sums: minimum 100 + 50 = 150, expected 282, maximum 400 + 100 =
    // 500. The productivity is given as days per line, 1 / 20.
    const auto expected = [this](double estimate) {
        return history::effortRange(history(), QStringLiteral("LOC"), estimate, {150, 282, 500},
                                    1.0 / 20);
    };
    const auto enterExample = [this] {
        setText("txt_locpd", "20");
        enter("Core", "Login", "100", "200", "400");
        click("CmdSave");
        enter("Billing", "Invoice", "50", "60", "100", 2);
        click("CmdSave");
        ASSERT_EQ(text("txt_pd"), QStringLiteral("14.1"));
    };
    open();
    enterExample();
    // No completed projects yet, so the range is not from history.
    ASSERT_FALSE(expected(14.1).fromHistory);
    EXPECT_EQ(rangeShown(), rangeText(expected(14.1).range));
    EXPECT_EQ(rangeSource(), QStringLiteral("Effort in person-days. Default spread: a range from "
                                            "the history needs 5 completed projects of the "
                                            "technique with a size and an actual effort, has 0."));
    // No low-size box is offered, since the component list supplies the sizes.
    EXPECT_EQ(screen->findChild<QLineEdit*>("Txt_SizeLow"), nullptr); // the list has them
    EXPECT_EQ(calibrationText(), QStringLiteral("Calibration: ") + history::needsProjectsNote(0));
    // With no completed projects there is nothing to calibrate.
    EXPECT_FALSE(get<QPushButton>("Btn_UseCalibrated")->isEnabled());

    // Five completed projects of a line a day, each estimated at its lines.
    addCompletedProjects("LOC", {40, 80, 120, 60, 200}, {1.1, 0.9, 1.5, 1.2, 0.8},
                         [this](const QString& id, double days) {
                             data::exec(db(),
                                        "UPDATE project SET foc_sz_productivity = 1 WHERE "
                                        "foc_sz_project_id = ?",
                                        {id});
                             data::exec(db(),
                                        "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, "
                                        "foc_sz_cmp_name, foc_sz_cmp_type, foc_min_loc, "
                                        "foc_sz_lk_loc, foc_sz_max_loc, foc_sz_exp_loc) "
                                        "VALUES (?, 'M', 'C', 'Program', ?, ?, ?, ?)",
                                        {id, days, days, days, days});
                         });
    ASSERT_TRUE(expected(14.1).fromHistory);
    // The screen is reopened so that it reads the new history.
    reopen();
    EXPECT_EQ(rangeShown(), rangeText(expected(14.1).range));
    EXPECT_EQ(rangeSource(), QStringLiteral("Effort in person-days. ") + expected(14.1).basis);
    EXPECT_TRUE(expected(14.1).basis.startsWith("From 5 completed projects: "));

    // Their productivity is offered in lines per person-day; nothing changes until it is
    // used, and then the effort and its range follow it.
    const auto calibrated = history::calibrateProductivityOf(history(), QStringLiteral("LOC"));
    ASSERT_TRUE(calibrated.value);
    const QString offered = loc::locPerDayText(*calibrated.value);
    EXPECT_EQ(calibrationText(),
              QStringLiteral("Calibrated: %1 LOC per person-day, from 5 completed projects.")
                  .arg(offered));
    // Calibration is only offered: the productivity box keeps 20 until the button is pressed.
    EXPECT_EQ(text("txt_locpd"), QStringLiteral("20"));
    click("Btn_UseCalibrated");
    EXPECT_EQ(text("txt_locpd"), offered);
    // After the button, the effort becomes 282 lines divided by the offered productivity.
    const double effort = 282 / base::val(offered);
    EXPECT_NEAR(base::val(text("txt_pd")), effort, 1e-9);
    // The range follows the new effort and the new days per line, 1 / offered.
    const auto range =
        history::effortRange(history(), QStringLiteral("LOC"), base::val(text("txt_pd")),
                             {150, 282, 500}, 1 / base::val(offered));
    EXPECT_EQ(rangeShown(), rangeText(range.range));
}

// Every test above runs once for each engine in kEngines.
INSTANTIATE_TEST_SUITE_P(Engines, LocScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
