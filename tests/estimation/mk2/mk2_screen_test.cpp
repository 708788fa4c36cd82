/*
 * Drives the Mk II screen through its widgets by object name, once for each storage engine, and
 * checks both what the boxes show and what lands in the database. The fixture adds project P1 and
 * hands it over before each test opens the screen. Message boxes go to a recorder, whose queued
 * answers are returned in place of the user's Ok or Cancel, and report requests are collected
 * instead of shown. Helpers type into boxes, click buttons and emit the signals that real input
 * would emit, so each test reads as the steps a user takes. The range tests at the end reuse the
 * same fixture with a history of completed projects.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/mk2/mk2_screen.h"
#include "estimation/technique_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

// Rating box names in table-position order, matching the positions the calculation checks: 14 to
// 19 are other apps, security, training, third parties, documentation and user defined. The first
// ten form the tab's left column and the last ten its right column.
const char* const kRatingBoxes[20] = {"Txt_Data_Comm",
                                      "Txt_Distri_Data_Proc",
                                      "Txt_Performance",
                                      "Txt_Trans_Rate",
                                      "Txt_Heavy_Used_Config",
                                      "Txt_Online_Data_Entry",
                                      "Txt_EUE",
                                      "Txt_Online_Update",
                                      "Txt_Comp_Proc",
                                      "Txt_Reuse",
                                      "Txt_Inst_Ease",
                                      "Txt_Ops_Ease",
                                      "Txt_Multi_Sites",
                                      "Txt_Facil_Chng",
                                      "txt_other_apps",
                                      "txt_security",
                                      "txt_trgs",
                                      "txt_third",
                                      "txt_docs",
                                      "txt_usr_defs"};

class Mk2ScreenTest : public testing_support::EngineTechniqueScreenTest<mk2::Mk2Screen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        // Returns early when the base setup skipped the test, so no project is added.
        if (IsSkipped())
            return;
        addProject("P1", "Billing");
        // The hand-over holds the project name, id and technique, which the screen reads when it
        // opens.
        m_t.context().handOver = {"Billing", "P1", "FPAII"};
        // Report requests are recorded instead of shown, for the print test.
        m_t.context().showReport = [this](const base::ReportRequest& r) { requests << r; };
    }

    void addProject(const QString& id, const QString& name)
    {
        TechniqueScreenTest::addProject(id, name, QStringLiteral("FPAII"));
    }

    void addEtrs(const QStringList& names)
    {
        for (const QString& n : names) {
            // Each name is typed and then added, as a user would do. A name left in the box
            // without the click is not counted.
            setText("txt_etrs", n);
            click("cmd_etrs_add");
        }
    }
    // Enters and saves one transaction through the entry frame.
    void saveTransaction(const QString& name, const QStringList& etrs, const QString& inputs,
                         const QString& outputs)
    {
        setText("Txt_comp_Desc", name);
        addEtrs(etrs);
        setText("txt_ipdets", inputs);
        setText("txt_opdets", outputs);
        click("Cmd_Save");
    }
    void chooseUnit(int index)
    {
        auto* unit = get<QComboBox>("cmb_productivity");
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it to run the screen's unit handler. Index 0 is PH per FP and index 1 is PD
        // per FP.
        unit->setCurrentIndex(index);
        Q_EMIT unit->activated(index);
    }
    // Types into a box and moves the focus on, as the user leaves it.
    void typeAndLeave(const char* name, const QString& value)
    {
        auto* box = get<QLineEdit>(name);
        box->setFocus();
        box->setText(value);
        get<QLineEdit>("Txt_comp_Desc")->setFocus();
        // Lets the focus change be handled, so the leave handling has run before the test reads
        // the boxes.
        QApplication::processEvents();
    }
    QStringList etrRows()
    {
        QStringList out;
        auto* list = get<QTreeWidget>("lvw_etrs");
        // Rows read as slot number, a colon, then the name. The list shows all ten slots, empty
        // ones included.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + ":" + list->topLevelItem(i)->text(1);
        return out;
    }
    void selectEtr(int row)
    {
        auto* list = get<QTreeWidget>("lvw_etrs");
        list->setCurrentItem(list->topLevelItem(row));
    }
    void showTab(int index) { get<QTabWidget>("SSTab1")->setCurrentIndex(index); }
    void openTransaction(int row)
    {
        // Switches to the LTL tab, where the transaction list is, and emits the list's
        // double-click for the given row.
        showTab(1);
        auto* list = get<QTreeWidget>("Lvw_EI");
        ASSERT_LT(row, list->topLevelItemCount());
        Q_EMIT list->itemDoubleClicked(list->topLevelItem(row), 0);
    }

    // Counts every stored transaction of every project, not only those of P1.
    int transactions() { return value("SELECT count(*) FROM tocsz_fpamk2").toInt(); }

    QList<base::ReportRequest> requests;
};

TEST_P(Mk2ScreenTest, ANewProjectOpensWithTheDefaults)
{
    open();
    // The title and id come from the hand-over set in SetUp.
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Billing"));
    EXPECT_EQ(screen->projectId(), QStringLiteral("P1"));
    QStringList tabs;
    for (int i = 0; i < get<QTabWidget>("SSTab1")->count(); ++i)
        tabs << get<QTabWidget>("SSTab1")->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Estimate Summary", "LTL", "TCAF"}));
    // Productivity and days per point both start at 0.66, with the effort in person hours.
    EXPECT_EQ(text("Txt_Productivity"), QStringLiteral("0.66"));
    EXPECT_EQ(get<QComboBox>("cmb_productivity")->currentText(), QStringLiteral("PH per FP"));
    EXPECT_EQ(get<QLabel>("lbl_effort")->text(), QStringLiteral("Effort in PH"));
    EXPECT_EQ(get<QLineEdit>("Txt_Productivity")->toolTip(),
              QStringLiteral("Productivity in Function Points per Person Day"));
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    for (const char* zero :
         {"txt_etrstot", "txt_idets", "txt_odets", "txt_fpi", "txt_effort", "TxtEqFps"})
        EXPECT_EQ(text(zero), QStringLiteral("0")) << zero;
    // With no ratings, the TCAF is the base value of 0.65.
    EXPECT_EQ(text("txt_tcaf"), QStringLiteral("0.65"));
    // Captions keep their leading blanks, which the layout test relies on.
    EXPECT_EQ(get<QLabel>("lbl_ou")->text(), QStringLiteral("   Online Update"));
    // The delete-transaction button appears only while a stored transaction is open for editing.
    EXPECT_FALSE(get<QPushButton>("cmd_trans_del")->isVisible());
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_P(Mk2ScreenTest, AMissingProjectIsNamedAndNothingCanBeSaved)
{
    // P9 does not exist, so the screen opens with its entry frame and both save buttons disabled.
    m_t.context().handOver = {"Gone", "P9", "FPAII"};
    open();
    EXPECT_EQ(messages(), QStringList({"Wrong Project Name selected"}));
    EXPECT_FALSE(get<QWidget>("Fr_Data_Entry")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("Save_Project")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("cmd_Vsave")->isEnabled());
}

TEST_P(Mk2ScreenTest, TheWorkedExampleGivesAnIndexOf6773)
{
    open();
    // Two ETRs, 10 inputs and 5 outputs give 3.32 + 5.8 + 1.3 = 10.42, and × 0.65 gives 6.773.
    saveTransaction("Customer's order", {"Customer", "O'Brien"}, "10", "5");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(text("txt_etrstot"), QStringLiteral("2"));
    EXPECT_EQ(text("txt_idets"), QStringLiteral("10"));
    EXPECT_EQ(text("txt_odets"), QStringLiteral("5"));
    EXPECT_EQ(text("txt_fpi"), QStringLiteral("6.773"));
    EXPECT_EQ(text("txt_effort"), QStringLiteral("4.47"))
        << "6.773 × 0.66 = 4.47018, to 3 decimals";
    // 4.47 PH are 0.55875 PD; over 0.66 PD per point: 0.85.
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("0.85"));
    // The entry is emptied and the ETR list has no rows at all.
    EXPECT_TRUE(text("Txt_comp_Desc").isEmpty());
    EXPECT_TRUE(text("txt_ipdets").isEmpty());
    EXPECT_EQ(get<QTreeWidget>("lvw_etrs")->topLevelItemCount(), 0);
    // Apostrophes are stored as typed, in the ETR column of their slot.
    EXPECT_EQ(value("SELECT foc_sz_etr2 FROM tocsz_fpamk2 WHERE foc_sz_trans_desc = ?",
                    {"Customer's order"}),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(value("SELECT foc_sz_etr3 FROM tocsz_fpamk2").toString(), QString());
    // The report row is rebuilt with the report's own productivity (0.65 when none).
    EXPECT_FLOAT_EQ(
        value("SELECT foc_sz_fpi FROM report_fpa2 WHERE foc_sz_projid = 'P1'").toFloat(), 6.773f);
    // 6.773 × 0.65 = 4.40245, stored rounded to two decimals.
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_pd FROM report_fpa2").toDouble(), 4.40);
}

TEST_P(Mk2ScreenTest, SaveTransactionRefusesInItsOrderAndStoresNothing)
{
    open();
    const struct
    {
        const char* name;
        bool etr;
        const char* inputs;
        const char* outputs;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", true, "1", "1", "Please enter Logical Transaction Description", "Txt_comp_Desc"},
        {"Order", false, "1", "1", "No ETRs entered", "txt_etrs"},
        {"Order", true, "", "", "Please enter Output DET quantity", "txt_opdets"},
        {"Order", true, "", "1", "Please enter Input DET quantity", "txt_ipdets"},
        {"Order", true, "1000", "1000", "Output DET quantity can not be greater than 999",
         "txt_opdets"},
        {"Order", true, "1000", "999", "Input DET quantity can not be greater than 999",
         "txt_ipdets"},
    };
    // Each case satisfies the checks before it, so the cases run in the same order as
    // checkTransaction. Every refusal puts the focus on the box at fault and inserts no row.
    for (const auto& c : cases) {
        // Clearing the entry and the recorder keeps each case's ETRs and messages from carrying
        // into the next case.
        click("cmd_clear");
        m_t.recorder().clear();
        saveTransaction(QString::fromLatin1(c.name),
                        c.etr ? QStringList{"Customer"} : QStringList{}, c.inputs, c.outputs);
        EXPECT_EQ(messages(), QStringList({c.message})) << c.message;
        EXPECT_TRUE(get<QWidget>(c.focus)->hasFocus()) << c.message;
        EXPECT_EQ(transactions(), 0) << c.message;
    }
    // A name typed into the ETR box but not added does not count.
    click("cmd_clear");
    m_t.recorder().clear();
    setText("Txt_comp_Desc", "Order");
    setText("txt_etrs", "Customer");
    setText("txt_ipdets", "1");
    setText("txt_opdets", "1");
    click("Cmd_Save");
    EXPECT_EQ(messages(), QStringList({"No ETRs entered"}));

    m_t.recorder().clear();
    // Leading zeros are read as part of the number, so 00999 is stored as 999.
    saveTransaction("Order", {"Customer"}, "999", "00999");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(value("SELECT foc_sz_idets || '/' || foc_sz_odets FROM tocsz_fpamk2").toString(),
              QStringLiteral("999/999"));
}

TEST_P(Mk2ScreenTest, TheEtrSlotsRefuseAnEleventhAndCloseTheGapOfADelete)
{
    open();
    // Three names take slots 1 to 3, and the remaining seven show only a number.
    addEtrs({"Customer", "Order", "Invoice"});
    ASSERT_EQ(etrRows().size(), 10);
    EXPECT_EQ(etrRows().mid(0, 4), QStringList({"1:Customer", "2:Order", "3:Invoice", "4:"}));

    // Deleting asks first, and Cancel leaves the list untouched.
    m_t.recorder().answers = {Answer::Cancel};
    selectEtr(1);
    click("cmd_etrs_del");
    EXPECT_EQ(messages(), QStringList({"You are Deleting : Order"}));
    EXPECT_EQ(etrRows()[1], QStringLiteral("2:Order"));
    // On Ok the later names move up, so Invoice takes slot 2.
    m_t.recorder().answers = {Answer::Ok};
    selectEtr(1);
    click("cmd_etrs_del");
    EXPECT_EQ(etrRows().mid(0, 3), QStringList({"1:Customer", "2:Invoice", "3:"}));

    m_t.recorder().clear();
    setText("txt_etrs", "  ");
    click("cmd_etrs_add");
    EXPECT_EQ(messages(), QStringList({"Enter name of ETR"}));
    m_t.recorder().clear();
    // Eight more names fill slots 3 to 10, so the eleventh is refused and slot 10 keeps E10.
    addEtrs({"E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10"});
    EXPECT_TRUE(messages().isEmpty());
    addEtrs({"Eleventh"});
    EXPECT_EQ(messages(), QStringList({"Maximum ten ETRs only allowed"}));
    EXPECT_EQ(etrRows()[9], QStringLiteral("10:E10"));
}

TEST_P(Mk2ScreenTest, OpeningATransactionForEditingAndSavingItAgainUpdatesIt)
{
    open();
    saveTransaction("Müller's Auftrag", {"Kunde", "Straße"}, "4", "3");
    saveTransaction("login", {"User"}, "2", "1");
    // Double-clicking the first row loads it into the entry on the summary tab and shows the
    // delete button.
    openTransaction(0);
    EXPECT_EQ(get<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(text("Txt_comp_Desc"), QStringLiteral("Müller's Auftrag"));
    EXPECT_EQ(text("txt_ipdets"), QStringLiteral("4"));
    EXPECT_EQ(text("txt_opdets"), QStringLiteral("3"));
    EXPECT_EQ(etrRows().mid(0, 3), QStringList({"1:Kunde", "2:Straße", "3:"}));
    EXPECT_TRUE(get<QPushButton>("cmd_trans_del")->isVisible());
    addEtrs({"Rechnung"});
    setText("txt_ipdets", "6");
    // Saving under the same name updates the existing row. The ETRs become 3 + 1 = 4, the inputs 6
    // + 2 = 8, and the delete button is hidden again.
    click("Cmd_Save");
    EXPECT_EQ(transactions(), 2);
    EXPECT_EQ(text("txt_etrstot"), QStringLiteral("4"));
    EXPECT_EQ(text("txt_idets"), QStringLiteral("8"));
    EXPECT_FALSE(get<QPushButton>("cmd_trans_del")->isVisible());

    // Letter case alone does not make another transaction; blanks do.
    saveTransaction("Login", {"User"}, "9", "1");
    EXPECT_EQ(transactions(), 2);
    saveTransaction(" login", {"User"}, "1", "1");
    EXPECT_EQ(transactions(), 3);

    showTab(1);
    auto* list = get<QTreeWidget>("Lvw_EI");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QTreeWidgetItem* first = list->topLevelItem(0);
    // The list columns are position, name, ETRs, inputs and outputs.
    EXPECT_EQ(QStringList(
                  {first->text(0), first->text(1), first->text(2), first->text(3), first->text(4)}),
              QStringList({"1", "Müller's Auftrag", "3", "6", "3"}));
}

TEST_P(Mk2ScreenTest, DeleteTransactionAsksAndLeavesTheReportRowForTheNextSave)
{
    open();
    saveTransaction("Order", {"Customer"}, "10", "5");
    saveTransaction("Invoice", {"Customer"}, "1", "1");
    // The report row as it stood after the last save, used to show that a delete does not rebuild
    // it.
    const double reportBefore = value("SELECT foc_sz_fpi FROM report_fpa2").toDouble();

    openTransaction(0);
    m_t.recorder().answers = {Answer::Cancel};
    click("cmd_trans_del");
    EXPECT_EQ(messages(), QStringList({"You are Deleting Transaction : Order"}));
    EXPECT_EQ(transactions(), 2);
    EXPECT_TRUE(text("Txt_comp_Desc").isEmpty()) << "emptied after Cancel too";
    EXPECT_FALSE(get<QPushButton>("cmd_trans_del")->isVisible());

    openTransaction(0);
    m_t.recorder().answers = {Answer::Ok};
    click("cmd_trans_del");
    // Ok deletes Order, and the totals are recomputed from Invoice alone (1 ETR and 1 input),
    // while the report row keeps its old index.
    EXPECT_EQ(transactions(), 1);
    EXPECT_EQ(text("txt_etrstot"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_idets"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_fpi FROM report_fpa2").toDouble(), reportBefore);
}

TEST_P(Mk2ScreenTest, TheTcafTabStoresRatingsUpToFive)
{
    open();
    saveTransaction("Order", {"Customer", "Invoice"}, "10", "5");
    showTab(2);
    // Showing the tab puts the focus on its first rating box.
    EXPECT_TRUE(get<QLineEdit>("Txt_Data_Comm")->hasFocus());
    for (const char* box : kRatingBoxes)
        setText(box, "5");
    // This sets two ratings above five. Documentation, at position 18, is checked before other
    // apps, at 14, so its box gets the focus.
    setText("txt_docs", "6");
    setText("txt_other_apps", "9");
    click("cmd_Vsave");
    EXPECT_EQ(messages(), QStringList({"Please enter less than 5 only"}));
    EXPECT_EQ(m_t.recorder().messages[0].title, QStringLiteral("Information"));
    EXPECT_TRUE(get<QLineEdit>("txt_docs")->hasFocus()) << "documentation is checked first";
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_tcaf").toInt(), 0);

    setText("txt_docs", "5");
    setText("txt_other_apps", "5");
    click("cmd_Vsave");
    // Twenty fives give 0.65 + 100 × 0.005 = 1.15, shown on both tabs.
    EXPECT_EQ(text("Txt_Sz_Vaf"), QStringLiteral("1.15"));
    EXPECT_EQ(text("txt_tcaf"), QStringLiteral("1.15"));
    EXPECT_EQ(value("SELECT foc_sz_usr_defs FROM tocsz_tcaf WHERE foc_sz_projectid = 'P1'").toInt(),
              5);
    // The index waits for the next summary or a change of productivity.
    EXPECT_EQ(text("txt_fpi"), QStringLiteral("6.773"));
    showTab(0);
    // Leaving the productivity box recomputes: 10.42 × 1.15 = 11.983, and at 1 per point the
    // effort equals the index.
    typeAndLeave("Txt_Productivity", "1");
    EXPECT_EQ(text("txt_fpi"), QStringLiteral("11.983"));
    EXPECT_EQ(text("txt_effort"), QStringLiteral("11.983"));

    // All threes give 0.95, and showing the tab again reads what is stored.
    showTab(2);
    for (const char* box : kRatingBoxes)
        setText(box, "3");
    click("cmd_Vsave");
    EXPECT_EQ(text("Txt_Sz_Vaf"), QStringLiteral("0.95"));
    // An unsaved change is replaced by the stored rating when the tab is shown again.
    setText("Txt_Reuse", "0");
    showTab(0);
    showTab(2);
    EXPECT_EQ(text("Txt_Reuse"), QStringLiteral("3"));
}

TEST_P(Mk2ScreenTest, SaveProjectStoresWhatTheScreenShowsAndReopensWithIt)
{
    open();
    saveTransaction("Order", {"Customer", "Invoice"}, "10", "5");
    // 6.773 × 0.7 = 4.7411.
    typeAndLeave("Txt_Productivity", "0.7");
    EXPECT_EQ(text("txt_effort"), QStringLiteral("4.7411")) << "unrounded on leaving";
    chooseUnit(1);
    EXPECT_EQ(get<QLabel>("lbl_effort")->text(), QStringLiteral("Effort in PD"));
    EXPECT_EQ(text("txt_effort"), QStringLiteral("4.7411")) << "a unit change keeps the effort";
    // With PD per FP the effort is already in days: 4.7411 / 0.5 = 9.4822, shown to two decimals.
    typeAndLeave("TxtPdFp", "0.5");
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("9.48")) << "4.7411 / 0.5";
    // Saving shows the effort rounded to two decimals. It writes that figure, the productivity,
    // the unit name and the days per point to the project, and the effort also to the report row.
    click("Save_Project");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(text("txt_effort"), QStringLiteral("4.74"));
    QSqlQuery q = data::exec(db(), "SELECT foc_sz_productivity, foc_sz_estime, foc_sz_equi_fp, "
                                   "foc_sz_perdays_fp, foc_sz_prod_type, foc_sz_est_size FROM "
                                   "project WHERE foc_sz_project_id = 'P1'");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 4.74);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 9.48) << "the figure shown, not recomputed";
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0.5);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Person Days"));
    EXPECT_TRUE(q.value(5).isNull()) << "the size is not this screen's to write";
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_pd FROM report_fpa2").toDouble(), 4.74);

    // After reopening, the summary rounding shows three decimals (4.741), and the unit comes back
    // as PD per FP.
    reopen();
    EXPECT_EQ(text("Txt_Productivity"), QStringLiteral("0.7"));
    EXPECT_EQ(get<QComboBox>("cmb_productivity")->currentText(), QStringLiteral("PD per FP"));
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.5"));
    EXPECT_EQ(text("txt_effort"), QStringLiteral("4.741"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("9.48"));
}

TEST_P(Mk2ScreenTest, ProductivityAndPersonDaysRefuseWhatCannotBeUsed)
{
    open();
    saveTransaction("Order", {"Customer", "Invoice"}, "10", "5");
    // Zero is refused on leaving the box, and the previous 0.66 comes back.
    typeAndLeave("Txt_Productivity", "0");
    EXPECT_EQ(messages(), QStringList({"Productivity can't be zero!!"}));
    EXPECT_EQ(text("Txt_Productivity"), QStringLiteral("0.66"));

    const QString shown = text("TxtEqFps");
    // Zero, a blank and a lone point all give no divisor, so toggling the unit leaves the
    // equivalent points unchanged.
    for (const char* none : {"0", "", "."}) {
        setText("TxtPdFp", none);
        chooseUnit(1);
        chooseUnit(0);
        EXPECT_EQ(text("TxtEqFps"), shown) << "no divisor: " << none;
    }
    setText("TxtPdFp", "-1");
    EXPECT_EQ(text("TxtEqFps"), shown);
    // Entering the empty box offers 0.66 again.
    setText("TxtPdFp", "");
    get<QLineEdit>("TxtPdFp")->setFocus();
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));

    const struct
    {
        const char* typed;
        const char* message;
    } refused[] = {{"", "Productivity can not be blank"},
                   {"100", "Productivity seems to be very high. It can not be more than 99"}};
    // A blank productivity, or one above 99, is refused before anything is written, so the
    // estimate stays null.
    for (const auto& r : refused) {
        m_t.recorder().clear();
        setText("Txt_Productivity", r.typed);
        click("Save_Project");
        EXPECT_EQ(messages(), QStringList({r.message})) << r.typed;
        EXPECT_TRUE(value("SELECT foc_sz_estime FROM project").isNull()) << r.typed;
    }
    // "1.2.3" reads as 1.2; a stored -1 person days becomes the default.
    m_t.recorder().clear();
    setText("Txt_Productivity", "1.2.3");
    setText("TxtPdFp", "-1");
    click("Save_Project");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_productivity FROM project").toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_perdays_fp FROM project").toDouble(), 0.66);
}

TEST_P(Mk2ScreenTest, TheScreenKeepsItsProjectWhenTheHandOverChanges)
{
    // P2 exists so that the changed hand-over names a real project.
    addProject("P2", "Payroll");
    open();
    // The hand-over changes after the screen has opened, and saves must still go to P1.
    m_t.context().handOver = {"Payroll", "P2", "FPAII"};
    saveTransaction("Order", {"Customer"}, "1", "1");
    click("Save_Project");
    EXPECT_EQ(value("SELECT foc_sz_proj_id FROM tocsz_fpamk2").toString(), QStringLiteral("P1"));
    EXPECT_TRUE(value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'P2'").isNull());
    EXPECT_FALSE(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'P1'").isNull());
}

TEST_P(Mk2ScreenTest, PrintReportRebuildsTheRowAndKeepsTheConnection)
{
    open();
    saveTransaction("Order", {"Customer"}, "1", "1");
    // Removing the row lets the test show that printing rebuilds it before the request is sent.
    data::exec(db(), "DELETE FROM report_fpa2");
    click("cmd_rep");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request, QStringLiteral("FPAII"));
    EXPECT_EQ(requests[0].projectId, QStringLiteral("P1"));
    EXPECT_EQ(value("SELECT count(*) FROM report_fpa2").toInt(), 1);
    // After printing, the report button stays disabled until Save Project enables it, while saving
    // transactions still works on the same connection.
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());
    saveTransaction("Invoice", {"Customer"}, "1", "1");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(transactions(), 2);
    click("Save_Project");
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
}

// On the TCAF tab, maximized at the work area of a 1024x768 and of a 1600x1000 main
// window, each characteristic's caption ends right beside its rating box (captions
// written with leading blanks included), the boxes of a column stand one under the
// other, and the two columns stay side by side at their natural width.
TEST_P(Mk2ScreenTest, TheTcafCaptionsStandBesideTheirBoxesInLine)
{
    open();
    // The screen sits in an MDI subwindow, and maximizing it makes the tab follow the area size
    // set below.
    qobject_cast<QMdiSubWindow*>(screen->parentWidget())->showMaximized();
    get<QTabWidget>("SSTab1")->setCurrentWidget(get<QWidget>("tab_tcaf"));
    for (const QSize size : {QSize(1024, 670), QSize(1600, 902)}) {
        m_area.resize(size);
        QApplication::processEvents();
        auto* tab = get<QWidget>("tab_tcaf");
        for (int column = 0; column < 2; ++column) {
            const int first = column * 10;
            // Every box in a column must share the left edge of that column's first box.
            const int boxLeft = get<QLineEdit>(kRatingBoxes[first])->mapTo(tab, QPoint()).x();
            for (int i = first; i < first + 10; ++i) {
                auto* box = get<QLineEdit>(kRatingBoxes[i]);
                QLabel* caption = nullptr;
                // The caption is the label whose buddy is the box.
                for (QLabel* label : tab->findChildren<QLabel*>())
                    if (label->buddy() == box)
                        caption = label;
                ASSERT_NE(caption, nullptr) << kRatingBoxes[i];
                const std::string where =
                    caption->text().toStdString() + " at " + std::to_string(size.width());
                EXPECT_EQ(box->mapTo(tab, QPoint()).x(), boxLeft) << where;
                // The caption's text ends where its label ends: right beside the box.
                EXPECT_TRUE(caption->alignment() & Qt::AlignRight) << where;
                // The distance from the caption's right edge to the box's left edge, in tab
                // coordinates; 0 to 12 pixels counts as beside.
                const int gap = box->mapTo(tab, QPoint()).x() -
                                caption->mapTo(tab, QPoint(caption->width(), 0)).x();
                EXPECT_GE(gap, 0) << where;
                EXPECT_LE(gap, 12) << where;
            }
        }
        // A right-column edge under 800, even in a 1600-wide area, shows that the columns did not
        // stretch.
        EXPECT_LT(get<QWidget>("Fr_Tcaf_Right")->geometry().right(), 800)
            << "the columns keep their natural width at " << size.width();
    }
}

// One transaction of 6.773 points at 1 person-day a point: an estimate of 6.773 PD.
class Mk2RangeTest : public Mk2ScreenTest
{
protected:
    RangeSubject subject()
    {
        // The subject for the shared range checks: the technique code, the unit offered, the
        // productivity box and the size the estimate rests on.
        RangeSubject s;
        s.technique = QStringLiteral("FPAII");
        s.offerUnit = QStringLiteral("PD per FP");
        s.productivityBox = "Txt_Productivity";
        s.size = 6.773;
        s.openEstimated = [this] {
            open();
            // Adds the transaction only when P1 has none, so opening the screen twice does not
            // double the size.
            if (value("SELECT count(*) FROM tocsz_fpamk2 WHERE foc_sz_proj_id = 'P1'").toInt() == 0)
                saveTransaction("Customer's order", {"Customer", "O'Brien"}, "10", "5");
            // PD per FP at a productivity of 1 makes the effort equal the index, 6.773.
            chooseUnit(1);
            typeAndLeave("Txt_Productivity", "1");
            ASSERT_EQ(text("txt_effort"), QStringLiteral("6.773"));
        };
        // One transaction of `size` input elements, at 1 person-day a point.
        s.addHistory = [this](const QList<double>& sizes, const QString& prefix) {
            addCompletedProjects(
                "FPAII", sizes, {1.1, 0.9, 1.5, 1.2, 0.8},
                [this](const QString& id, double size) {
                    // Each completed project gets a productivity of 1 and one transaction that
                    // carries the size as input elements, with no outputs. The qint64 cast drops
                    // any fraction of the size.
                    data::exec(db(),
                               "UPDATE project SET foc_sz_productivity = 1 WHERE "
                               "foc_sz_project_id = ?",
                               {id});
                    data::exec(db(),
                               "INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, "
                               "foc_sz_idets, foc_sz_odets, foc_sz_etr1) VALUES (?, 'T', ?, 0, "
                               "'E')",
                               {id, qint64(size)});
                },
                prefix);
        };
        s.estimate = [this] {
            // Reads the estimate back as the effort and the productivity from the summary boxes.
            return std::pair{base::val(text("txt_effort")), base::val(text("Txt_Productivity"))};
        };
        return s;
    }
};

TEST_P(Mk2RangeTest, TheRangeAndTheOfferComeFromFiveCompletedProjects)
{
    expectRangeFromFiveCompletedProjects(subject());
}

TEST_P(Mk2RangeTest, TheLowAndHighSizeMoveP10AndP90)
{
    expectSizeBoxesMoveP10AndP90(subject());
}

// Both suites run once for each engine in kEngines, and each run is named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Mk2RangeTest, testing_support::kEngines,
                         testing_support::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, Mk2ScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
