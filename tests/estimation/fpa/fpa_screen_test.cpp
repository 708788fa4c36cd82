/*
 * Drives the function-point screen through its named widgets, once for each database engine, and
 * checks both what it shows and what it writes to the component, rating, project and report
 * tables. Each test seeds rows through db() and opens the screen on the project handed over in the
 * context. It then acts on child widgets and reads results back with text() and value(). Messages,
 * and the answers given to questions, pass through the recorder. FpaRangeTest adds
 * completed-project history to check the effort range and the calibrated productivity shown beside
 * the estimate.
 */
#include "base/numbers.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/fpa/fpa_screen.h"
#include "estimation/technique_fixture.h"
#include "kit/history_events.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Opens fpa::FpaScreen on project P1 "Billing", handed over as a Function Points estimate. The
// helpers reach widgets by object name, so renaming a widget in the screen makes these lookups
// fail.
class FpaScreenTest : public testing_support::EngineTechniqueScreenTest<fpa::FpaScreen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        // A skipped engine has no database, so nothing is seeded.
        if (IsSkipped())
            return;
        addProject("P1", "Billing");
        // The hand-over gives the project name, its identifier and the technique. Tests that need
        // another project replace it before open().
        m_t.context().handOver = {"Billing", "P1", "Function Points"};
    }

    // Hides the base addProject so that every project made here uses the Function Points
    // technique.
    void addProject(const QString& id, const QString& name)
    {
        TechniqueScreenTest::addProject(id, name, QStringLiteral("Function Points"));
    }
    // Stored components of one type and complexity, as another session left them.
    void addComponents(const QString& type, const QString& complexity, int n)
    {
        // Each row gets a distinct description "c<i> <type>" under module "Stored", with 1 FTR and
        // 1 DET. Type and complexity are stored as given, so a test can store names the screen
        // does not count.
        for (int i = 0; i < n; ++i)
            data::exec(db(),
                       "INSERT INTO tocsz_component (foc_sz_projectid, foc_sz_comp_module, "
                       "foc_sz_comp_desc, foc_sz_comp_type, foc_sz_comp_complexity, "
                       "foc_sz_ftrs, foc_sz_dets) VALUES ('P1', 'Stored', ?, ?, ?, 1, 1)",
                       {QStringLiteral("c%1 %2").arg(i).arg(type), type, complexity});
    }
    // Inserts one rating row for P1, then sets each characteristic in fpa::kGscs to the given
    // degree. The UPDATE has no WHERE clause, so it relies on that row being the only one. With 14
    // characteristics at 3, the factor is 0.65 + 0.01 × 42 = 1.07.
    void rateAll(int degree)
    {
        QString sets;
        data::exec(db(), "INSERT INTO tocsz_vaf (foc_sz_projectid) VALUES ('P1')");
        for (const auto& gsc : fpa::kGscs)
            data::exec(db(), QStringLiteral("UPDATE tocsz_vaf SET %1 = ?").arg(gsc.column),
                       {degree});
    }

    // Fills the entry boxes without saving. The type is an index in cbo_comp_Type: the saved rows
    // show 0 as an external input, 1 as an external output and 3 as an internal logical file.
    // Notes are overwritten each time and are blank by default.
    void enter(const QString& module, const QString& name, int type, const QString& ftrs,
               const QString& dets, const QString& notes = {})
    {
        get<QComboBox>("cmb_module_name")->setEditText(module);
        get<QLineEdit>("Txt_comp_Desc")->setText(name);
        get<QComboBox>("cbo_comp_Type")->setCurrentIndex(type);
        get<QLineEdit>("txt_ftrs")->setText(ftrs);
        get<QLineEdit>("txt_dets")->setText(dets);
        get<QPlainTextEdit>("txt_notes")->setPlainText(notes);
    }
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand to run the screen's unit handling. Index 0 is PH per FP and 1 is
    // PD per FP.
    void chooseUnit(int index)
    {
        auto* unit = get<QComboBox>("cmb_productivity");
        unit->setCurrentIndex(index);
        Q_EMIT unit->activated(index);
    }
    void showTab(int index) { get<QTabWidget>("SSTab1")->setCurrentIndex(index); }

    // Counts components of every project, not only P1.
    int components() { return value("SELECT count(*) FROM tocsz_component").toInt(); }
};

// P2 is added to show that the project list holds both projects while it stays locked on the
// handed-over one.
TEST_P(FpaScreenTest, OpensOnTheHandedOverProjectWithZeroFigures)
{
    addProject("P2", "Another");
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Billing"));
    EXPECT_EQ(screen->projectId(), QStringLiteral("P1"));
    auto* project = get<QComboBox>("cmb_projname");
    EXPECT_EQ(project->currentText(), QStringLiteral("Billing"));
    EXPECT_FALSE(project->isEnabled());
    EXPECT_EQ(project->count(), 2);
    QStringList tabs;
    for (int i = 0; i < get<QTabWidget>("SSTab1")->count(); ++i)
        tabs << get<QTabWidget>("SSTab1")->tabText(i);
    // The leading space in " EI" is part of the tab text.
    EXPECT_EQ(tabs, QStringList({"Estimate Summary", " EI", "EO", "EQ", "ILF", "EIF", "VAF"}));
    EXPECT_EQ(text("Txt_Low"), QStringLiteral("0"));
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("0"));
    EXPECT_EQ(text("Txt_Adj_FP"), QStringLiteral("0"));
    // With no stored ratings, the factor is 0.65, the value when every degree is 0.
    EXPECT_EQ(text("Txt_VAF"), QStringLiteral("0.65"));
    EXPECT_EQ(get<QLabel>("Label31")->text(), QStringLiteral("FTRs"));
    // Delete stays hidden and disabled until a component is opened from a list.
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isVisible());
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());
}

// A file type, index 3, makes the count box ask for record element types. Going back to index 1
// restores file types referenced, and the caption, tool tip and accessible name change together.
TEST_P(FpaScreenTest, ChoosingAFileTypeAsksForRets)
{
    open();
    auto* type = get<QComboBox>("cbo_comp_Type");
    type->setCurrentIndex(3);
    Q_EMIT type->activated(3);
    EXPECT_EQ(get<QLabel>("Label31")->text(), QStringLiteral("RETs"));
    EXPECT_EQ(get<QLineEdit>("txt_ftrs")->toolTip(), QStringLiteral("Record Element Types"));
    // A screen reader names the box by its caption as it is now.
    EXPECT_EQ(get<QLineEdit>("txt_ftrs")->accessibleName(), QStringLiteral("RETs"));
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    EXPECT_EQ(get<QLabel>("Label31")->text(), QStringLiteral("FTRs"));
    EXPECT_EQ(get<QLineEdit>("txt_ftrs")->accessibleName(), QStringLiteral("FTRs"));
    EXPECT_EQ(get<QLineEdit>("txt_ftrs")->toolTip(),
              QStringLiteral("No. of File Types Referenced"));
}

TEST_P(FpaScreenTest, SaveClassifiesCountsAndStoresTheResults)
{
    rateAll(3);
    open();
    EXPECT_EQ(text("Txt_VAF"), QStringLiteral("1.07"));
    // An apostrophe, quotes, a percent sign and a non-ASCII letter reach the stored rows
    // unchanged, as the lookups by description and notes show.
    enter("O'Brien's Café", "Invoice \"entry\"", 0, "3", "4", "Assumes 50% reuse");
    click("Cmd_Save");
    enter("O'Brien's Café", "Invoice report", 1, "4", "6");
    click("Cmd_Save");
    EXPECT_TRUE(m_t.recorder().messages.isEmpty())
        << m_t.recorder().texts().join('|').toStdString();
    // 3 FTRs and 4 DETs make an average input worth 4, and 4 FTRs and 6 DETs make a high output
    // worth 7. That is 11 unadjusted points, × 1.07 = 11.77 adjusted, × 10 PH = 117.7 effort.
    EXPECT_EQ(text("Txt_Avg"), QStringLiteral("1"));   // EI average
    EXPECT_EQ(text("Txt_High1"), QStringLiteral("1")); // EO high
    EXPECT_EQ(text("Txt_Total"), QStringLiteral("4"));
    EXPECT_EQ(text("Txt_Total1"), QStringLiteral("7"));
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("11"));
    EXPECT_EQ(text("Txt_Adj_FP"), QStringLiteral("11.77"));
    // After a save the name is cleared but the module is kept for the next component.
    EXPECT_TRUE(get<QLineEdit>("Txt_comp_Desc")->text().isEmpty());
    EXPECT_EQ(get<QComboBox>("cmb_module_name")->currentText(), QStringLiteral("O'Brien's Café"));

    EXPECT_EQ(value("SELECT foc_sz_comp_complexity FROM tocsz_component WHERE foc_sz_comp_desc "
                    "= ?",
                    {"Invoice \"entry\""})
                  .toString(),
              QStringLiteral("Average"));
    EXPECT_EQ(value("SELECT foc_sz_notes FROM tocsz_component WHERE foc_sz_comp_type = "
                    "'External Input'")
                  .toString(),
              QStringLiteral("Assumes 50% reuse"));
    // The estimated size and the equivalent function points in the project row both take the
    // adjusted figure.
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_est_size FROM project").toDouble(), 11.77);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 11.77);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 117.7);
    // No unit was stored for the project: it counts in person hours, 10 per point.
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project").toString(),
              QStringLiteral("Person Hours"));
    // report_fp keeps a count per type and complexity, a total per type and the overall totals.
    EXPECT_EQ(value("SELECT eiavg FROM report_fp WHERE projectid = 'P1'").toInt(), 1);
    EXPECT_EQ(value("SELECT eohigh FROM report_fp").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT eototal FROM report_fp").toDouble(), 7);
    EXPECT_DOUBLE_EQ(value("SELECT T_UnadjFP FROM report_fp").toDouble(), 11);
    EXPECT_DOUBLE_EQ(value("SELECT VAF_Total FROM report_fp").toDouble(), 1.07);
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM report_fp").toString(),
              QStringLiteral("Person Hours"));
}

// 100 unadjusted function points (ten average internal files) and a factor of 1.00
// (seven characteristics at 5) make 100 adjusted function points.
TEST_P(FpaScreenTest, EffortIsAlwaysAdjustedFpTimesProductivityInItsUnit)
{
    addComponents("Internal Logical File", "Average", 10);
    data::exec(db(),
               "INSERT INTO tocsz_vaf (foc_sz_projectid, foc_sz_data_comm, "
               "foc_sz_distri_data_proc, foc_sz_performance, foc_sz_config, "
               "foc_sz_trans_rate, foc_sz_old, foc_sz_eue) VALUES ('P1', 5, 5, 5, 5, 5, 5, 5)");
    data::exec(db(),
               "UPDATE project SET foc_sz_productivity = 10, foc_sz_prod_type = 'Person Hours'");
    // Each later step is another way the screen recomputes the effort, and each must still give
    // 100 × 10 = 1000 PH.
    open();
    EXPECT_EQ(text("Txt_Adj_FP"), QStringLiteral("100"));
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("1000"));

    chooseUnit(0); // after a change of unit
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("1000"));
    EXPECT_EQ(get<QLabel>("Lbl_EFF_Per_Days")->text(), QStringLiteral("Effort in PH"));

    get<QLineEdit>("Txt_Productivity")->setFocus(); // after leaving the productivity box
    get<QLineEdit>("Txt_comp_Desc")->setFocus();
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("1000"));

    // A save with the stored module and name updates row c0 rather than adding one. 2 RETs and 20
    // DETs keep it average.
    enter("Stored", "c0 Internal Logical File", 3, "2", "20"); // re-saving leaves UFP at 100
    click("Cmd_Save");
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("100"));
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 1000);

    showTab(1);
    showTab(0); // after a return to the summary
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("1000"));
    EXPECT_EQ(get<QLabel>("Lbl_EFF_Per_Days")->text(), QStringLiteral("Effort in PH"));

    // The project save writes the effort, its unit and the equivalent size to project, and the
    // effort to report_fp.
    click("Save_Project");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 1000);
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project").toString(),
              QStringLiteral("Person Hours"));
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 100);
    EXPECT_DOUBLE_EQ(value("SELECT PerDays FROM report_fp").toDouble(), 1000);

    // 0.7 PD per point over 100 adjusted points gives 70 PD, and the label follows the unit.
    get<QLineEdit>("Txt_Productivity")->setText("0.7");
    chooseUnit(1);
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("70"));
    EXPECT_EQ(get<QLabel>("Lbl_EFF_Per_Days")->text(), QStringLiteral("Effort in PD"));
    click("Save_Project");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 70);
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project").toString(),
              QStringLiteral("Person Days"));
}

TEST_P(FpaScreenTest, AHundredUnadjustedPointsWithAllRatings3Make107)
{
    addComponents("Internal Logical File", "Average", 10);
    rateAll(3);
    open();
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("100"));
    EXPECT_EQ(text("Txt_VAF"), QStringLiteral("1.07"));
    // 100 unadjusted × 1.07 = 107 adjusted.
    EXPECT_EQ(text("Txt_Adj_FP"), QStringLiteral("107"));
}

// On a change of unit, a blank box takes that unit's default: 0.7 for PD and 10 for PH. A 0 is
// replaced by 10 when focus leaves the box, here with PH chosen.
TEST_P(FpaScreenTest, ProductivityRulesForBlankAndZero)
{
    open();
    auto* productivity = get<QLineEdit>("Txt_Productivity");
    productivity->clear();
    chooseUnit(1);
    EXPECT_EQ(productivity->text(), QStringLiteral("0.7"));
    productivity->clear();
    chooseUnit(0);
    EXPECT_EQ(productivity->text(), QStringLiteral("10"));
    productivity->setFocus();
    productivity->setText("0");
    get<QLineEdit>("Txt_comp_Desc")->setFocus();
    EXPECT_EQ(productivity->text(), QStringLiteral("10"));
    productivity->clear();
    productivity->setFocus();
    // The second and third dots and the letter are dropped as typed, leaving 1.234.
    QTest::keyClicks(productivity, "1.2.3a45");
    EXPECT_EQ(productivity->text(), QStringLiteral("1.234"));
}

// 99 is the highest accepted productivity and 0 is refused. A refused value leaves the stored
// productivity NULL and puts focus back in the box.
TEST_P(FpaScreenTest, SaveProjectRefusesProductivityOutOfRange)
{
    open();
    const struct
    {
        const char* productivity;
        const char* message;
    } cases[] = {
        {"99", nullptr},
        {"99.5", "Productivity seems to be very high. It can not be more than 99"},
        {"0", "Productivity can not be less than or equal to zero"},
    };
    for (const auto& c : cases) {
        m_t.recorder().clear();
        // Reset before each case, so a refused save cannot pass on a value stored by an earlier
        // case.
        data::exec(db(), "UPDATE project SET foc_sz_productivity = NULL");
        get<QLineEdit>("Txt_Productivity")->setText(c.productivity);
        click("Save_Project");
        if (c.message) {
            EXPECT_EQ(m_t.recorder().texts(), QStringList{c.message});
            EXPECT_TRUE(get<QLineEdit>("Txt_Productivity")->hasFocus());
            EXPECT_TRUE(value("SELECT foc_sz_productivity FROM project").isNull());
        } else {
            EXPECT_TRUE(m_t.recorder().messages.isEmpty());
            EXPECT_DOUBLE_EQ(value("SELECT foc_sz_productivity FROM project").toDouble(), 99);
        }
    }
}

// Boxes are checked in the order module, name, FTRs, DETs. Each case fills every box before the
// failing one with a valid value. A space-only box counts as blank, and 0 is refused like blank.
TEST_P(FpaScreenTest, ValidationStopsAtTheFirstFailingBox)
{
    open();
    const struct
    {
        const char* module;
        const char* name;
        const char* ftrs;
        const char* dets;
        const char* message;
        const char* focus;
    } cases[] = {
        {"  ", "n", "1", "1", "Module Name is blank", "cmb_module_name"},
        {"m", " ", "1", "1", "Function Point Name is blank", "Txt_comp_Desc"},
        {"m", "n", "", "1", "FTRs box is blank or zero", "txt_ftrs"},
        {"m", "n", "0", "1", "FTRs box is blank or zero", "txt_ftrs"},
        {"m", "n", "1", "0", "DETs box is blank or zero", "txt_dets"},
    };
    for (const auto& c : cases) {
        m_t.recorder().clear();
        enter(c.module, c.name, 0, c.ftrs, c.dets);
        click("Cmd_Save");
        EXPECT_EQ(m_t.recorder().texts(), QStringList{c.message});
        // Focus moves to the box named in the message.
        EXPECT_TRUE(screen->findChild<QWidget*>(c.focus)->hasFocus()) << c.message;
    }
    // No refused save writes a component or a report row.
    EXPECT_EQ(components(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM report_fp").toInt(), 0);
}

// Keystrokes are filtered to digits only, FTRs take at most two and DETs at most three. So "1x234"
// keeps 12 and "-98.76" keeps 987.
TEST_P(FpaScreenTest, FtrsAndDetsTakeOnlyTwoAndThreeDigits)
{
    open();
    QTest::keyClicks(get<QLineEdit>("txt_ftrs"), "1x234");
    QTest::keyClicks(get<QLineEdit>("txt_dets"), "-98.76");
    EXPECT_EQ(text("txt_ftrs"), QStringLiteral("12"));
    EXPECT_EQ(text("txt_dets"), QStringLiteral("987"));
}

// A component is matched by module and name only. The second save turns the input into a high
// internal file (6 RETs, 51 DETs) worth 15 points, in the same row.
TEST_P(FpaScreenTest, SameModuleAndNameUpdateTheRowWhateverItsType)
{
    open();
    enter("Billing", "Customer", 0, "1", "1");
    click("Cmd_Save");
    enter("Billing", "Customer", 3, "6", "51"); // now an internal logical file
    click("Cmd_Save");
    EXPECT_EQ(components(), 1);
    EXPECT_EQ(value("SELECT foc_sz_comp_type || '/' || foc_sz_comp_complexity FROM "
                    "tocsz_component")
                  .toString(),
              QStringLiteral("Internal Logical File/High"));
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("15"));
}

// The module is cut to 50 characters, so both saves of the 60-character name meet one stored row:
// one low input, 3 points.
TEST_P(FpaScreenTest, APastedModuleOverFiftyCharactersIsOneComponent)
{
    open();
    const QString longModule = QString(60, QLatin1Char('m'));
    enter(longModule, "Customer", 0, "1", "1");
    click("Cmd_Save");
    enter(longModule, "Customer", 0, "1", "1");
    click("Cmd_Save");
    EXPECT_EQ(components(), 1);
    EXPECT_EQ(value("SELECT foc_sz_comp_module FROM tocsz_component").toString(),
              longModule.left(50));
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("3"));
}

// Project names need not be unique. The identifier in the hand-over picks P2, as its productivity
// of 33 shows.
TEST_P(FpaScreenTest, TwoProjectsOfOneNameOpenTheHandedOverOne)
{
    addProject("P2", "Billing");
    data::exec(db(), "UPDATE project SET foc_sz_productivity = 33 WHERE foc_sz_project_id = 'P2'");
    m_t.context().handOver = {"Billing", "P2", "Function Points"};
    open();
    EXPECT_EQ(screen->projectId(), QStringLiteral("P2"));
    EXPECT_EQ(text("Txt_Productivity"), QStringLiteral("33"));
}

// Double-clicking a listed row loads it into the summary tab's boxes and shows delete. After a
// rename, module and name no longer match, so the save adds a second component.
TEST_P(FpaScreenTest, EditingFromAListAndRenamingAddsARow)
{
    open();
    enter("Billing", "Customer", 1, "2", "7", "note");
    click("Cmd_Save");
    showTab(2);
    auto* list = get<QTreeWidget>("Lvw_EO");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("1"));
    // Column 2 holds the name and column 3 the complexity.
    EXPECT_EQ(row->text(2), QStringLiteral("Customer"));
    EXPECT_EQ(row->text(3), QStringLiteral("Average"));
    // A single click only shows the row's notes.
    Q_EMIT list->itemClicked(row, 0);
    EXPECT_EQ(get<QLabel>("lbl_notes")->text(), QStringLiteral("note"));
    Q_EMIT list->itemDoubleClicked(row, 0);
    EXPECT_EQ(get<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(text("Txt_comp_Desc"), QStringLiteral("Customer"));
    EXPECT_EQ(text("txt_dets"), QStringLiteral("7"));
    EXPECT_EQ(get<QComboBox>("cbo_comp_Type")->currentIndex(), 1);
    EXPECT_TRUE(get<QPushButton>("cmd_delete")->isVisible());
    get<QLineEdit>("Txt_comp_Desc")->setText("Customer list");
    click("Cmd_Save");
    EXPECT_EQ(components(), 2);
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isVisible());
}

TEST_P(FpaScreenTest, DeleteAsksThenRewritesTheProjectsResults)
{
    // Customer (1 FTR, 1 DET) is a low input worth 3 and Orders (3 FTRs, 16 DETs) a high one worth
    // 6, 9 unadjusted in all. The second listed row is Orders.
    rateAll(3);
    open();
    enter("Billing", "Customer", 0, "1", "1");
    click("Cmd_Save");
    enter("Billing", "Orders", 0, "3", "16");
    click("Cmd_Save");
    EXPECT_DOUBLE_EQ(value("SELECT T_UnadjFP FROM report_fp").toDouble(), 9);
    showTab(1);
    auto* list = get<QTreeWidget>("Lvw_EI");
    Q_EMIT list->itemDoubleClicked(list->topLevelItem(1), 0);
    EXPECT_TRUE(get<QPushButton>("cmd_delete")->isEnabled());

    // Cancel on the OkCancel question leaves the component and the stored results as they were.
    m_t.recorder().answers = {base::MessageService::Answer::Cancel};
    click("cmd_delete");
    EXPECT_EQ(components(), 2);
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(m_t.recorder().messages[0].text, QStringLiteral("You are Deleting :Orders"));
    EXPECT_EQ(m_t.recorder().messages[0].buttons, base::MessageService::Buttons::OkCancel);
    EXPECT_DOUBLE_EQ(value("SELECT T_UnadjFP FROM report_fp").toDouble(), 9);

    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    click("cmd_delete");
    EXPECT_EQ(components(), 1);
    // After the delete, 3 × 1.07 = 3.21 adjusted, and × 10 = 32.1 PH.
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("3"));
    EXPECT_EQ(text("Txt_Adj_FP"), QStringLiteral("3.21"));
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("32.1"));
    // The deleted component's points and effort are gone from every stored result.
    EXPECT_EQ(value("SELECT eihigh FROM report_fp").toInt(), 0);
    EXPECT_EQ(value("SELECT eilow FROM report_fp").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT eitotal FROM report_fp").toDouble(), 3);
    EXPECT_DOUBLE_EQ(value("SELECT T_UnadjFP FROM report_fp").toDouble(), 3);
    EXPECT_DOUBLE_EQ(value("SELECT T_AdjFP FROM report_fp").toDouble(), 3.21);
    EXPECT_DOUBLE_EQ(value("SELECT PerDays FROM report_fp").toDouble(), 32.1);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_est_size FROM project").toDouble(), 3.21);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 3.21);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 32.1);
    EXPECT_TRUE(text("Txt_comp_Desc").isEmpty());
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isVisible());
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
}

// The ratings tab lists 14 characteristics and degrees 0 to 5, and index 2 maps to the performance
// column. One rating at 4 gives 0.65 + 0.04 = 0.69. Saving creates the rating row, with the others
// at 0, and the report row.
TEST_P(FpaScreenTest, RatingAGscCreatesTheRatingAndReportRows)
{
    open();
    showTab(6);
    auto* gsc = get<QComboBox>("cmb_gsc");
    auto* degree = get<QComboBox>("cmb_deg_inf");
    EXPECT_EQ(gsc->count(), 14);
    EXPECT_EQ(gsc->currentText(), QStringLiteral("Data Communications"));
    ASSERT_EQ(degree->count(), 6);
    EXPECT_TRUE(degree->itemText(5).startsWith("5"));

    gsc->setCurrentIndex(2);
    Q_EMIT gsc->activated(2);
    degree->setCurrentIndex(4);
    click("cmd_Vsave");
    EXPECT_EQ(
        value("SELECT foc_sz_performance FROM tocsz_vaf WHERE foc_sz_projectid = 'P1'").toInt(), 4);
    EXPECT_EQ(value("SELECT foc_sz_data_comm FROM tocsz_vaf").toInt(), 0);
    EXPECT_DOUBLE_EQ(value("SELECT VAF_Total FROM report_fp WHERE projectid = 'P1'").toDouble(),
                     0.69);
    // The ratings list keeps one row per characteristic, with the degree in column 1.
    EXPECT_EQ(get<QTreeWidget>("Lvw_vaf")->topLevelItemCount(), 14);
    EXPECT_EQ(get<QTreeWidget>("Lvw_vaf")->topLevelItem(2)->text(1), QStringLiteral("4"));
    EXPECT_EQ(text("Txt_Sz_Vaf"), QStringLiteral("0.69"));

    Q_EMIT gsc->activated(2); // a GSC always shows degree 0 first
    EXPECT_EQ(degree->currentIndex(), 0);
    showTab(0);
    EXPECT_EQ(text("Txt_VAF"), QStringLiteral("0.69"));
}

// The project row is removed after opening. The component save reports it, and the project and
// rating saves then write nothing to any of the four tables.
TEST_P(FpaScreenTest, AVanishedProjectIsReportedAndNothingIsWritten)
{
    open();
    data::exec(db(), "DELETE FROM project");
    enter("Billing", "Customer", 0, "1", "1");
    click("Cmd_Save");
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains("cannot be found"));
    click("Save_Project");
    showTab(6);
    click("cmd_Vsave");
    EXPECT_EQ(components(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM report_fp").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_vaf").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM project").toInt(), 0);
}

// An unknown identifier gives a message naming the handed-over project and a screen whose
// component save is disabled.
TEST_P(FpaScreenTest, AMissingHandedOverProjectOpensDisabledWithAMessage)
{
    m_t.context().handOver = {"Ghost", "NOPE", "Function Points"};
    open();
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains("Ghost"));
    EXPECT_FALSE(get<QPushButton>("Cmd_Save")->isEnabled());
}

// Type and complexity must match exactly, letter case included. Only the two exact rows count: 2
// low inputs × 3 = 6.
TEST_P(FpaScreenTest, OnlyExactTypeAndComplexityNamesAreCounted)
{
    addComponents("External Input", "Low", 2);
    addComponents("external input", "Low", 1);
    addComponents("External Input", "LOW", 1);
    open();
    EXPECT_EQ(text("Txt_Low"), QStringLiteral("2"));
    EXPECT_EQ(text("Txt_total_UFP"), QStringLiteral("6"));
}

// The screen works on the project it was opened for, whatever is handed over later
// for other screens.
TEST_P(FpaScreenTest, KeepsItsHandedOverProjectWhenTheValuesChangeLater)
{
    // The screen keeps P2 when the hand-over later names P1 and the project is chosen again, and
    // it saves the component under P2.
    addProject("P2", "Billing");
    data::exec(db(), "UPDATE project SET foc_sz_productivity = 33 WHERE foc_sz_project_id = 'P2'");
    m_t.context().handOver = {"Billing", "P2", "Function Points"};
    open();
    m_t.context().handOver = {"Billing", "P1", "Function Points"};
    auto* project = get<QComboBox>("cmb_projname");
    Q_EMIT project->activated(project->currentIndex()); // its project chosen again
    EXPECT_EQ(screen->projectId(), QStringLiteral("P2"));
    EXPECT_EQ(text("Txt_Productivity"), QStringLiteral("33"));
    enter("Billing", "Customer", 0, "1", "1");
    click("Cmd_Save");
    EXPECT_EQ(value("SELECT foc_sz_projectid FROM tocsz_component").toString(),
              QStringLiteral("P2"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Billing"));
}

// Tabbing in and a mouse click both select the whole note, so typing replaces it. After the click,
// events must be processed before the selection shows.
TEST_P(FpaScreenTest, TheNotesBoxSelectsItsWholeTextOnFocus)
{
    open();
    auto* notes = get<QPlainTextEdit>("txt_notes");
    auto* name = get<QLineEdit>("Txt_comp_Desc");
    const QString old = QStringLiteral("Assumes reuse\nof the old screens");
    const auto wholeTextSelected = [&] {
        const QTextCursor cursor = notes->textCursor();
        return cursor.selectionStart() == 0 && cursor.selectionEnd() == old.size();
    };
    notes->setPlainText(old);
    name->setFocus();
    notes->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(wholeTextSelected());

    name->setFocus();
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(notes->hasFocus());
    QApplication::processEvents(); // the press placed the cursor; the selection follows
    EXPECT_TRUE(wholeTextSelected());
    QTest::keyClicks(notes, "New note");
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("New note"));
}

TEST_P(FpaScreenTest, SaveAndDeleteLeaveDeleteHiddenAndDisabled)
{
    open();
    enter("Billing", "Customer", 0, "1", "1");
    click("Cmd_Save");
    enter("Billing", "Orders", 0, "1", "1");
    click("Cmd_Save");
    auto* remove = get<QPushButton>("cmd_delete");
    // Shows the inputs tab, double-clicks the first listed input and reports whether delete became
    // usable. Each block below starts from it.
    const auto openFirst = [this, remove] {
        showTab(1);
        auto* list = get<QTreeWidget>("Lvw_EI");
        Q_EMIT list->itemDoubleClicked(list->topLevelItem(0), 0);
        return remove->isVisible() && remove->isEnabled();
    };
    ASSERT_TRUE(openFirst());
    click("Cmd_Save");
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(remove->isEnabled());

    ASSERT_TRUE(openFirst());
    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    click("cmd_delete");
    // The confirmed delete removes the opened component and leaves the other.
    EXPECT_EQ(components(), 1);
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(remove->isEnabled());

    ASSERT_TRUE(openFirst());
    get<QLineEdit>("Txt_comp_Desc")->setText("  "); // a blank name deletes nothing
    click("cmd_delete");
    EXPECT_EQ(components(), 1);
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(remove->isEnabled());
}

// A project opens at its stored unit; one that never stored a unit (every new
// project) keeps "PH per FP" and 10, and the next save stores them.
TEST_P(FpaScreenTest, TheStoredUnitChoosesTheListEntryAndNoneKeepsPersonHours)
{
    // The cases cover a NULL unit, an empty unit, each known unit and "Days". NULL and empty fall
    // back to PH per FP, at 10 unless a productivity is stored. "Days" opens as PD per FP and is
    // stored as Person Days.
    const struct
    {
        const char* id;
        QVariant unit;
        QVariant productivity;
        const char* list;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"U1", QVariant(), QVariant(), "PH per FP", "10", "Person Hours"},
        {"U2", QString(""), QVariant(), "PH per FP", "10", "Person Hours"},
        {"U3", QString(""), 4.5, "PH per FP", "4.5", "Person Hours"},
        {"U4", QString("Person Hours"), 8, "PH per FP", "8", "Person Hours"},
        {"U5", QString("Person Days"), 0.5, "PD per FP", "0.5", "Person Days"},
        {"U6", QString("Days"), 0.5, "PD per FP", "0.5", "Person Days"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case uses its own project and closes its screen at the end, so earlier cases do not
        // leak into later ones.
        addProject(c.id, c.id);
        data::exec(db(),
                   "UPDATE project SET foc_sz_prod_type = ?, foc_sz_productivity = ? "
                   "WHERE foc_sz_project_id = ?",
                   {c.unit, c.productivity, QString::fromLatin1(c.id)});
        m_t.context().handOver = {c.id, c.id, "Function Points"};
        open();
        EXPECT_EQ(get<QComboBox>("cmb_productivity")->currentText(), QLatin1String(c.list));
        EXPECT_EQ(text("Txt_Productivity"), QLatin1String(c.shown));
        enter("Billing", "Customer", 0, "1", "1"); // 3 × 0.65
        click("Cmd_Save");
        const QVariantList id{QString::fromLatin1(c.id)};
        EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project WHERE foc_sz_project_id = ?", id)
                      .toString(),
                  QLatin1String(c.stored));
        // One low input is 3 × 0.65 = 1.95 adjusted points, so the stored effort is 1.95 × the
        // productivity shown.
        EXPECT_DOUBLE_EQ(
            value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = ?", id).toDouble(),
            1.95 * base::val(QString::fromLatin1(c.shown)));
        screen->closeScreen();
    }
}

// No stored ratings count as every rating 0: a factor of 0.65, not an empty box that
// makes every figure 0.
TEST_P(FpaScreenTest, WithoutStoredRatingsEveryRatingIsZero)
{
    addComponents("Internal Logical File", "Average", 10);
    open();
    EXPECT_EQ(text("Txt_VAF"), QStringLiteral("0.65"));
    // 100 unadjusted × 0.65 = 65 adjusted, and × the default 10 PH = 650.
    EXPECT_EQ(text("Txt_Adj_FP"), QStringLiteral("65"));
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("650"));
    showTab(6);
    auto* ratings = get<QTreeWidget>("Lvw_vaf");
    ASSERT_EQ(ratings->topLevelItemCount(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(ratings->topLevelItem(i)->text(1), QStringLiteral("0")) << i;
    EXPECT_EQ(ratings->topLevelItem(13)->text(2), QStringLiteral("Facilitate Change"));
    EXPECT_EQ(text("Txt_Sz_Vaf"), QStringLiteral("0.65"));
    // Showing the ratings tab stores no rating row. Only a rating save creates one.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_vaf").toInt(), 0); // looking stores nothing
    showTab(0);
    click("Save_Project");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_est_size FROM project").toDouble(), 65);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 650);
    EXPECT_DOUBLE_EQ(value("SELECT VAF_Total FROM report_fp").toDouble(), 0.65);
}

TEST_P(FpaScreenTest, SavingARatingRewritesTheProjectsResults)
{
    // Performance at 4 makes 0.69, so 100 unadjusted points become 69 adjusted and 690 PH, in both
    // project and report_fp.
    addComponents("Internal Logical File", "Average", 10);
    open();
    click("Save_Project");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 650);
    showTab(6);
    auto* gsc = get<QComboBox>("cmb_gsc");
    gsc->setCurrentIndex(2);
    Q_EMIT gsc->activated(2);
    get<QComboBox>("cmb_deg_inf")->setCurrentIndex(4);
    click("cmd_Vsave");
    EXPECT_EQ(text("Txt_Sz_Vaf"), QStringLiteral("0.69"));
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_est_size FROM project").toDouble(), 69);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 69);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 690);
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project").toString(),
              QStringLiteral("Person Hours"));
    EXPECT_DOUBLE_EQ(value("SELECT VAF_Total FROM report_fp").toDouble(), 0.69);
    EXPECT_DOUBLE_EQ(value("SELECT T_UnadjFP FROM report_fp").toDouble(), 100);
    EXPECT_EQ(value("SELECT ilfavg FROM report_fp").toInt(), 10);
    EXPECT_DOUBLE_EQ(value("SELECT T_AdjFP FROM report_fp").toDouble(), 69);
    EXPECT_DOUBLE_EQ(value("SELECT PerDays FROM report_fp").toDouble(), 690);
    showTab(0);
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("690"));
}

// The rewrite of the results belongs to the delete and to the rating: when it fails,
// the component and the ratings stay as they were.
TEST_P(FpaScreenTest, DeleteAndRatingAreUndoneWhenTheResultsCannotBeWritten)
{
    open();
    enter("Billing", "Customer", 0, "1", "1");
    click("Cmd_Save");
    showTab(1);
    auto* list = get<QTreeWidget>("Lvw_EI");
    Q_EMIT list->itemDoubleClicked(list->topLevelItem(0), 0);
    // From here, UPDATEs of report_fp fail with "report locked", and the error text reaches the
    // user.
    testing_support::refuseWrites(db(), "UPDATE", "report_fp", "report locked");
    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    click("cmd_delete");
    EXPECT_EQ(components(), 1);
    EXPECT_TRUE(m_t.recorder().texts().join('|').contains("report locked"));

    m_t.recorder().clear();
    showTab(6);
    get<QComboBox>("cmb_deg_inf")->setCurrentIndex(5);
    click("cmd_Vsave");
    EXPECT_TRUE(m_t.recorder().texts().join('|').contains("report locked"));
    // The failed rating save stores no rating row and leaves the factor at 0.65 and the project
    // size at 1.95.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_vaf").toInt(), 0);
    EXPECT_EQ(text("Txt_Sz_Vaf"), QStringLiteral("0.65"));
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_est_size FROM project").toDouble(), 1.95);
}

// 100 unadjusted points with no ratings: 65 adjusted, at 1 person-day each.
class FpaRangeTest : public FpaScreenTest
{
protected:
    // 100 × 0.65 = 65 adjusted points at 1 PD each. The helper asserts this starting effort of 65
    // PD.
    void openOnSixtyFive()
    {
        addComponents("Internal Logical File", "Average", 10);
        data::exec(db(), "UPDATE project SET foc_sz_productivity = 1, "
                         "foc_sz_prod_type = 'Person Days' WHERE foc_sz_project_id = 'P1'");
        open();
        ASSERT_EQ(text("Txt_Per_Days"), QStringLiteral("65"));
    }
    // Completed projects estimated at their size in person-days.
    void addHistory(const QList<double>& sizes, const QList<double>& factors)
    {
        // The callback writes d as both the adjusted points and the person-days of each completed
        // project's report row.
        addCompletedProjects(
            "Function Points", sizes, factors, [this](const QString& id, double d) {
                data::exec(db(),
                           "INSERT INTO report_fp (projectid, T_AdjFP, PerDays, foc_sz_prod_type) "
                           "VALUES (?, ?, ?, 'Person Days')",
                           {id, d, d});
            });
    }
    // Asks history::effortRange for the range on the same history, so tests compare the screen
    // with that figure instead of fixed numbers.
    history::RangeOutcome expected(double estimateDays, const history::ThreePoint& size,
                                   double daysPerUnit)
    {
        return history::effortRange(history(), QStringLiteral("Function Points"), estimateDays,
                                    size, daysPerUnit);
    }
};

TEST_P(FpaRangeTest, FiveCompletedProjectsGiveTheHistoryRangeAndOfferTheirProductivity)
{
    addHistory({40, 80, 120, 60, 200}, {1.1, 0.9, 1.5, 1.2, 0.8});
    openOnSixtyFive();
    const history::RangeOutcome range = expected(65, {65, 65, 65}, 1);
    ASSERT_TRUE(range.fromHistory);
    // Five projects reach the threshold, so the range comes from history. The calibrated
    // productivity is offered rounded half to even to two decimals, but it is not applied.
    EXPECT_EQ(rangeShown(), rangeText(range.range));
    EXPECT_EQ(rangeSource(), QStringLiteral("Effort in person-days. ") + range.basis);
    EXPECT_TRUE(range.basis.startsWith("From 5 completed projects: ")) << range.basis.toStdString();

    const auto calibrated =
        history::calibrateProductivityOf(history(), QStringLiteral("Function Points"));
    ASSERT_TRUE(calibrated.value);
    const QString offered = base::plainText(base::roundHalfEven(*calibrated.value, 2));
    EXPECT_EQ(calibrationText(),
              QStringLiteral("Calibrated: %1 PD per FP, from 5 completed projects.").arg(offered));
    EXPECT_EQ(text("Txt_Productivity"), QStringLiteral("1")); // nothing changes by itself

    // In person-hours, the range follows the point figure's unit.
    chooseUnit(0);
    // After a switch to PH, choosing the unit again with 8 typed gives 65 × 8 = 520 PH. The range
    // and the calibrated figure are both scaled by 8.
    get<QLineEdit>("Txt_Productivity")->setText("8");
    chooseUnit(0);
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("520"));
    EXPECT_EQ(rangeShown(), rangeText(range.range, 8));
    EXPECT_THAT(calibrationText().toStdString(),
                ::testing::HasSubstr(
                    base::plainText(base::roundHalfEven(*calibrated.value * 8, 2)).toStdString()));
    chooseUnit(1);
    get<QLineEdit>("Txt_Productivity")->setText("1");
    chooseUnit(1);

    // Using the calibrated figure changes the productivity and therefore the effort, and the range
    // follows the new effort.
    click("Btn_UseCalibrated");
    EXPECT_EQ(text("Txt_Productivity"), offered);
    const double effort = base::val(text("Txt_Per_Days"));
    EXPECT_NE(effort, 65);
    EXPECT_EQ(rangeShown(), rangeText(expected(effort, {65, 65, 65}, 1).range));
}

// An import made while the screen is open: told of it, the screen reads the history
// again, and the imported projects (sized, with no stored estimate) give the range and
// the calibrated figure; nothing typed on the screen changes.
TEST_P(FpaRangeTest, AnImportWhileOpenGivesTheRangeFromTheImportedHistory)
{
    openOnSixtyFive();
    EXPECT_EQ(calibrationText(), QStringLiteral("Calibration: Needs 5 completed projects, has 0."));
    QString file = QStringLiteral(
        "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on\n");
    const double sizes[] = {40, 80, 120, 60, 200, 90};
    // Each imported project's actual effort is its size × (1 + 0.1 × i), in person-days.
    for (int i = 0; i < 6; ++i)
        file += QStringLiteral("I%1,Imported %1,Function Points,%2,%2,%3,person-days,2025-05-01\n")
                    .arg(i)
                    .arg(sizes[i])
                    .arg(sizes[i] * (1 + 0.1 * i));
    const history::ImportOutcome imported = history::importHistory(db(), file, m_t.clock().today());
    ASSERT_EQ(imported.imported, 6) << imported.error.toStdString();
    // The screen keeps its old history until HistoryEvents::changed is emitted.
    EXPECT_TRUE(calibrationText().contains("has 0")); // not yet told

    Q_EMIT m_t.context().shared<kit::HistoryEvents>().changed();
    const history::RangeOutcome range = expected(65, {65, 65, 65}, 1);
    ASSERT_TRUE(range.fromHistory);
    EXPECT_EQ(rangeShown(), rangeText(range.range));
    EXPECT_TRUE(rangeSource().contains("From 6 completed projects: "))
        << rangeSource().toStdString();
    EXPECT_TRUE(calibrationText().startsWith("Calibrated: ")) << calibrationText().toStdString();
    EXPECT_TRUE(get<QPushButton>("Btn_UseCalibrated")->isEnabled());
    // Rereading the history changes neither the productivity nor the effort.
    EXPECT_EQ(text("Txt_Per_Days"), QStringLiteral("65"));
}

TEST_P(FpaRangeTest, FewerProjectsGiveTheThreePointRangeWithTheDefaultSpread)
{
    addHistory({40, 80, 120, 60}, {1.1, 0.9, 1.5, 1.2});
    openOnSixtyFive();
    // Four projects are short of five, so the range uses the default spread on the three-point
    // size.
    EXPECT_EQ(rangeShown(), rangeText(expected(65, {65, 65, 65}, 1).range));
    EXPECT_EQ(rangeSource(), QStringLiteral("Effort in person-days. Default spread: a range from "
                                            "the history needs 5 completed projects of the "
                                            "technique with a size and an actual effort, has 4."));
    EXPECT_EQ(calibrationText(), QStringLiteral("Calibration: Needs 5 completed projects, has 4."));
    EXPECT_FALSE(get<QPushButton>("Btn_UseCalibrated")->isEnabled());

    setText("Txt_SizeLow", "50");
    setText("Txt_SizeHigh", "90");
    // The size boxes take effect when focus leaves them, which widens the range to 50–65–90.
    get<QLineEdit>("Txt_SizeHigh")->setFocus(); // leaving the box shows the range again
    get<QLineEdit>("Txt_Productivity")->setFocus();
    const history::RangeOutcome range = expected(65, {50, 65, 90}, 1);
    ASSERT_FALSE(range.fromHistory);
    EXPECT_EQ(rangeShown(), rangeText(range.range));
    EXPECT_NE(rangeShown(), rangeText(expected(65, {65, 65, 65}, 1).range));
}

TEST_P(FpaRangeTest, WithoutHistoryTheSourceSaysSo)
{
    // With no history, the source gives the same default-spread text with a count of 0.
    openOnSixtyFive();
    EXPECT_EQ(rangeSource(), QStringLiteral("Effort in person-days. Default spread: a range from "
                                            "the history needs 5 completed projects of the "
                                            "technique with a size and an actual effort, has 0."));
    EXPECT_EQ(rangeShown(), rangeText(expected(65, {65, 65, 65}, 1).range));
}

// Each suite runs once per engine in kEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, FpaRangeTest, testing_support::kEngines,
                         testing_support::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, FpaScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
