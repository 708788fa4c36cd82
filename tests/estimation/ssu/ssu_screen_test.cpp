/*
 * Tests the SSU estimation screen by driving its widgets, once for each database engine in
 * testing_support::kEngines. SetUp inserts a project row P1 named kProject with technique SSU,
 * hands that name over to the context, and collects report requests instead of showing them. The
 * helpers type into boxes, choose a time unit, enter and save a process element, and read back the
 * efforts, a single stored value or the first stored row. Each test opens the screen, acts on it,
 * then checks widget texts, the recorded messages and the rows in the database. SsuRangeTest adds
 * a range subject for the shared range and calibration checks.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/ssu/ssu_screen.h"
#include "estimation/technique_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// The name holds a single quote and double quotes, so every row keyed by it must survive quoting;
// the fixture and helpers pass it only as a bound value.
const QString kProject = QStringLiteral("O'Brien's \"App\"");
using Answer = base::MessageService::Answer;

class SsuScreenTest : public testing_support::EngineTechniqueScreenTest<ssu::SsuScreen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        // If the base setup skipped the test, the database is left untouched.
        if (IsSkipped())
            return;
        data::exec(db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech) VALUES ('P1', ?, 'SSU')",
                   {kProject});
        // The handover matches the inserted row: name, id P1 and technique SSU. A test that needs
        // another handover overwrites it before calling open().
        m_t.context().handOver = {kProject, "P1", "SSU"};
        // Requests are collected here, so the report test can check what was asked for without any
        // report being shown.
        m_t.context().showReport = [this](const base::ReportRequest& r) { requests << r; };
    }

    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    // Types into a box and leaves it for another control.
    void typeAndLeave(const char* name, const QString& value)
    {
        // Moving the focus on to txt_pe is what runs the box's leave handling. Because of that,
        // calling this helper on txt_pe itself never leaves it.
        box(name)->setFocus();
        box(name)->setText(value);
        box("txt_pe")->setFocus();
    }
    void chooseUnit(const QString& unit)
    {
        auto* combo = get<QComboBox>("cmb_time_unit");
        combo->setCurrentIndex(combo->findText(unit));
        // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
        // signal is emitted by hand to run the screen's unit change.
        Q_EMIT combo->activated(combo->currentIndex());
    }
    void enterPe(const QString& module, const QString& name, const QString& nature,
                 const QString& nde, const QString& ade, const QString& cde)
    {
        // The module combo is editable, so a module that is not yet in its list can be typed in.
        get<QComboBox>("cmb_module")->setEditText(module);
        box("txt_pe")->setText(name);
        auto* natures = get<QComboBox>("cmb_pe_nature");
        natures->setCurrentIndex(natures->findText(nature));
        box("txt_nde")->setText(nde);
        box("txt_ade")->setText(ade);
        box("txt_cde")->setText(cde);
        // Saving the process element validates the entry, stores it and recomputes the size and
        // efforts.
        click("cmd_task_save");
    }
    QStringList efforts()
    {
        // The order is the four phases, then the total, then the equivalent function points.
        return {text("txt_req_effort"), text("txt_des_effort"), text("txt_const_effort"),
                text("txt_tst_effort"), text("txt_totpd"),      text("TxtEqFps")};
    }
    QVariant stored(const char* sql)
    {
        return data::scalar(db(), QString::fromLatin1(sql), {kProject});
    }
    // The columns of the first row, each as its value reads, joined by `separator`.
    QString storedRow(const char* sql, const QString& separator = QStringLiteral("|"))
    {
        // kProject is bound only when the SQL ends in '?'; a query with no placeholder runs
        // without parameters.
        QSqlQuery q =
            data::exec(db(), QString::fromLatin1(sql),
                       sql[qstrlen(sql) - 1] == '?' ? QVariantList{kProject} : QVariantList{});
        QStringList values;
        // Only the first row is read. With no row the result is an empty string.
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
        return values.join(separator);
    }

    QList<base::ReportRequest> requests;
};

TEST_P(SsuScreenTest, OpensANewProjectWithTheDefaults)
{
    open();
    EXPECT_EQ(screen->windowTitle(), kProject);
    EXPECT_EQ(text("txt_prjname"), kProject);
    // The ADE and CDE weights start at 0.35 and 1.25, the figures the size uses until they are
    // changed.
    EXPECT_EQ(text("txt_wtade"), "0.35");
    EXPECT_EQ(text("txt_wtcde"), "1.25");
    EXPECT_EQ(QStringList({text("txt_req_lbl"), text("txt_des_lbl"), text("txt_const_lbl"),
                           text("txt_tst_lbl")}),
              QStringList({"Requirements Analysis", "Design", "Construction", "Testing"}));
    EXPECT_EQ(QStringList({text("txt_req_prod"), text("txt_des_prod"), text("txt_const_prod"),
                           text("txt_tst_prod")}),
              QStringList({"4", "6", "7", "3"}));
    EXPECT_EQ(get<QComboBox>("cmb_time_unit")->currentText(), "PH per SSU");
    EXPECT_EQ(get<QComboBox>("cmb_pe_nature")->currentText(), "Associated");
    EXPECT_EQ(text("TxtPdFp"), "10");
    EXPECT_EQ(text("txt_size"), "0");
    EXPECT_EQ(efforts(), QStringList({"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(get<QLabel>("lbl_totpd")->text(), "Total Effort in Person Hours");
    EXPECT_EQ(get<QLabel>("lbl_pdfp")->text(), "PH per FP");
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    EXPECT_EQ(get<QTabWidget>("TaskTab")->currentIndex(), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // Inputs are announced by their captions; the phase rows by their phase.
    EXPECT_EQ(get<QComboBox>("cmb_module")->lineEdit()->accessibleName(), "Module Name");
    EXPECT_EQ(box("TxtPdFp")->accessibleName(), "PH per FP");
    EXPECT_EQ(get<QTreeWidget>("lv_pelist")->accessibleName(), "Process elements");
    // The productivity box's accessible name follows whatever caption is typed into the phase
    // label.
    box("txt_des_lbl")->setText("Entwurf");
    EXPECT_EQ(box("txt_des_prod")->accessibleName(), "Productivity for Entwurf");
}

// The worked example: one Input PE of 10, 10 and 2 data elements is 3.2 SSU, which the
// default productivities turn into 64 person hours and 6.4 function points.
TEST_P(SsuScreenTest, APeSavedShowsTheSizeAndThePhaseEfforts)
{
    open();
    enterPe("Orders", "Enter order", "Input", "10", "10", "2");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(text("txt_size"), "3.2");
    // Each phase is 3.2 times its productivity: 12.8, 19.2, 22.4 and 9.6, which add up to 64
    // hours. Dividing 64 by the 10 hours per FP gives 6.4.
    EXPECT_EQ(efforts(), QStringList({"12.8", "19.2", "22.4", "9.6", "64", "6.4"}));
    EXPECT_EQ(text("txt_nde") + text("txt_ade") + text("txt_cde"), "");
    EXPECT_EQ(text("txt_pe"), "Enter order") << "the name stays";
    EXPECT_EQ(get<QComboBox>("cmb_module")->currentText(), "Orders");

    // Person days divide; the per-FP figure typed (here the 10 of hours) stays.
    chooseUnit("SSU per PD");
    // Per day the size is divided instead: 3.2/4 = 0.8, 3.2/6 = 0.53, 3.2/7 = 0.46 and 3.2/3 =
    // 1.07. The total adds the rounded phases to 2.86, and 2.86/10 rounds to 0.29.
    EXPECT_EQ(efforts(), QStringList({"0.8", "0.53", "0.46", "1.07", "2.86", "0.29"}));
    EXPECT_EQ(get<QLabel>("lbl_totpd")->text(), "Total Effort in Person Days");
    EXPECT_EQ(get<QLabel>("lbl_pdfp")->text(), "PD per FP");
    EXPECT_EQ(box("TxtPdFp")->accessibleName(), "PD per FP");
    // Emptied, the box takes the default of the unit when it is left.
    typeAndLeave("TxtPdFp", "");
    // 0.6 is the per-day default, and 2.86/0.6 = 4.766 shows as 4.77.
    EXPECT_EQ(text("TxtPdFp"), "0.6");
    EXPECT_EQ(text("TxtEqFps"), "4.77");
    // Typing a productivity recomputes nothing; a 0 divisor shows 0 once recomputed.
    box("txt_req_prod")->setText("0");
    EXPECT_EQ(text("txt_req_effort"), "0.8");
    typeAndLeave("TxtPdFp", "0");
    // Leaving the box recomputes everything. Requirements now divide by 0 and show 0, the total is
    // 0.53 + 0.46 + 1.07 = 2.06, and an FP divisor of 0 gives 0 equivalent FP.
    EXPECT_EQ(efforts(), QStringList({"0", "0.53", "0.46", "1.07", "2.06", "0"}));
}

TEST_P(SsuScreenTest, PeSaveRefusesWhatIsMissingAndStoresNothing)
{
    // Each case leaves out one required input, in the order the screen checks them, and names the
    // message and the control that must get the focus.
    struct Case
    {
        const char* module;
        const char* pe;
        const char* nde;
        const char* ade;
        const char* cde;
        const char* message;
        const char* focus;
    } const cases[] = {
        {" ", "Login", "1", "", "", "Module Name is blank", "cmb_module"},
        {"Admin", " ", "1", "", "", "Process Element Name is blank", "txt_pe"},
        {"Admin", "Login", "", "", "",
         "There should be atleast one data element for this Process Element", "txt_nde"},
    };
    open();
    for (const Case& c : cases) {
        // Clearing the recorder makes each case see only its own messages.
        m_t.recorder().clear();
        enterPe(c.module, c.pe, "Input", c.nde, c.ade, c.cde);
        EXPECT_EQ(messages(), QStringList{c.message});
        QWidget* focus = screen->findChild<QWidget*>(c.focus);
        // The focus may land on a child of the control, such as the editable combo's line edit,
        // hence the ancestor check.
        EXPECT_TRUE(focus->hasFocus() || focus->isAncestorOf(QApplication::focusWidget()))
            << c.focus;
    }
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM ssu_dtls").toInt(), 0);
    // "000" in one box is a data element count of 0, and passes.
    m_t.recorder().clear();
    enterPe("Admin", "Login", "Output", "000", "", "");
    EXPECT_TRUE(messages().isEmpty());
    // The empty separator joins the three counts, so "000" here is NDE 0 with the blank ADE and
    // CDE stored as 0 each.
    EXPECT_EQ(storedRow("SELECT ssu_nde, ssu_ade, ssu_cde FROM ssu_dtls", {}), "000");
}

TEST_P(SsuScreenTest, WithoutAProjectNameNothingIsStored)
{
    // This handover is set before open(), so the screen opens with no project name.
    m_t.context().handOver = {"", "", "SSU"};
    open();
    enterPe("Admin", "Login", "Input", "1", "", "");
    EXPECT_EQ(messages(), QStringList{"Project Name is blank"});
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM ssu_dtls").toInt(), 0);
}

// The screen keeps the name it opened with, whatever is handed over later.
TEST_P(SsuScreenTest, RowsAreKeyedByTheNameCopiedAtOpening)
{
    open();
    // The handover changes only after opening, so the row must still be stored under kProject.
    m_t.context().handOver = {"Another", "P2", "SSU"};
    enterPe("Admin", "Login", "Input", "1", "", "");
    EXPECT_EQ(stored("SELECT count(*) FROM ssu_dtls WHERE ssu_prjname = ?").toInt(), 1);
}

TEST_P(SsuScreenTest, SaveProjectStoresTheEstimateAndItOpensAgainAsSaved)
{
    open();
    enterPe("Orders", "Enter order", "Input", "10", "10", "2");
    chooseUnit("SSU per PD");
    const char* phases[] = {"txt_req_lbl", "txt_des_lbl", "txt_const_lbl", "txt_tst_lbl"};
    // A caption of 25 characters must be stored and restored whole.
    box(phases[0])->setText("Anforderungsanalyse 12345"); // 25 characters
    box("txt_req_prod")->setText("0.8");
    box("txt_des_prod")->setText("1.6");
    box("txt_const_prod")->setText("3.2");
    box("txt_tst_prod")->setText("6.4");
    typeAndLeave("TxtPdFp", "2.5");
    click("cmd_svprj");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // Per day: 3.2/0.8 = 4, 3.2/1.6 = 2, 3.2/3.2 = 1 and 3.2/6.4 = 0.5, a total of 7.5. Dividing
    // 7.5 by 2.5 PD per FP gives 3.
    EXPECT_EQ(efforts(), QStringList({"4", "2", "1", "0.5", "7.5", "3"}));
    EXPECT_EQ(storedRow("SELECT ssu_size, ssu_req_name, ssu_req_prod, ssu_time_unit, "
                        "ssu_tot_effort, ssu_wtade, ssu_wtcde FROM ssu_summary WHERE "
                        "ssu_prjname = ?"),
              "3.2|Anforderungsanalyse 12345|0.8|SSU per PD|7.5|0.35|1.25");
    // The project row gets the PD per FP, the equivalent FP, the size and the total effort.
    EXPECT_EQ(storedRow("SELECT foc_sz_perdays_fp, foc_sz_equi_fp, foc_sz_est_size, "
                        "foc_sz_estime FROM project WHERE foc_sz_project_name = ?"),
              "2.5|3|3.2|7.5");
    click("cmd_cancel");
    // Processing events lets the close take effect before the screen is opened again for the same
    // project.
    QApplication::processEvents();

    open();
    EXPECT_EQ(get<QComboBox>("cmb_time_unit")->currentText(), "SSU per PD");
    EXPECT_EQ(text("txt_req_lbl"), "Anforderungsanalyse 12345");
    EXPECT_EQ(text("txt_tst_prod"), "6.4");
    EXPECT_EQ(text("TxtPdFp"), "2.5") << "the stored figure, not the default of the unit";
    EXPECT_EQ(text("txt_size"), "3.2");
    EXPECT_EQ(efforts(), QStringList({"4", "2", "1", "0.5", "7.5", "3"}));
}

// What "Save Project" stores is worked out from what it stores with it: a productivity
// or a weight typed without recomputing still counts.
TEST_P(SsuScreenTest, SaveProjectRecomputesBeforeItStores)
{
    open();
    enterPe("Orders", "Enter order", "Input", "10", "10", "2");
    box("txt_req_prod")->setText("14"); // 3.2 × 14 = 44.8 instead of 12.8
    box("txt_wtcde")->setText("2.5");   // not left: ND 18.5, size 3.7
    click("cmd_svprj");
    EXPECT_EQ(text("txt_size"), "3.7");
    // With the new weight each phase is 3.7 times its productivity: 51.8, 22.2, 25.9 and 11.1, a
    // total of 111. Dividing 111 by 10 gives 11.1.
    EXPECT_EQ(efforts(), QStringList({"51.8", "22.2", "25.9", "11.1", "111", "11.1"}));
    EXPECT_DOUBLE_EQ(
        stored("SELECT foc_sz_estime FROM project WHERE foc_sz_project_name = ?").toDouble(), 111);
    EXPECT_EQ(stored("SELECT ssu_tot_effort FROM ssu_summary WHERE ssu_prjname = ?").toString(),
              "111");
    EXPECT_DOUBLE_EQ(stored("SELECT ssu_wtcde FROM ssu_summary WHERE ssu_prjname = ?").toDouble(),
                     2.5);
}

TEST_P(SsuScreenTest, SaveProjectRefusesBlanksAndZeroDivisorsInOrder)
{
    // The cases follow the order of the screen's checks. A null message marks a case that must
    // save.
    struct Case
    {
        const char* unit;
        const char* box;
        const char* value;
        const char* message;
    } const cases[] = {
        {"PH per SSU", "txt_wtade", " ", "Weight for ADE is blank"},
        {"PH per SSU", "txt_wtcde", "", "Weight for CDE is blank"},
        {"PH per SSU", "txt_req_prod", "", "Productivity for Requirements Analysis is blank"},
        {"PH per SSU", "txt_des_prod", "", "Productivity for Design is blank"},
        {"PH per SSU", "txt_const_prod", "", "Productivity for Construction is blank"},
        {"PH per SSU", "txt_tst_prod", "", "Productivity for Testing is blank"},
        {"PH per SSU", "TxtPdFp", "", "Person Days per Function Point is blank"},
        {"PH per SSU", "TxtPdFp", "0", "Person Days per Function Point can not be zero"},
        {"SSU per PD", "txt_des_prod", "0", "Productivity for Design can not be zero"},
        {"SSU per PD", "txt_tst_prod", "0.", "Productivity for Testing can not be zero"},
        {"PH per SSU", "txt_des_prod", "0", nullptr}, // 0 hours per SSU is valid
    };
    open();
    box("txt_des_lbl")->setText("Entwurf"); // the messages keep the usual names
    for (const Case& c : cases) {
        m_t.recorder().clear();
        // Emptying the summary table makes the row count below reflect this save alone.
        data::exec(db(), "DELETE FROM ssu_summary");
        chooseUnit(c.unit);
        // The box's text is kept so it can be put back before the next case.
        const QString before = text(c.box);
        box(c.box)->setText(c.value);
        click("cmd_svprj");
        const int rows = data::scalar(db(), "SELECT count(*) FROM ssu_summary").toInt();
        if (c.message) {
            EXPECT_EQ(messages(), QStringList{c.message});
            EXPECT_TRUE(box(c.box)->hasFocus()) << c.box;
            EXPECT_EQ(rows, 0) << c.message;
        } else {
            EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
            EXPECT_EQ(rows, 1);
        }
        // A box that was blank gets 1 instead, so later cases get past its check and reach their
        // own.
        box(c.box)->setText(before.trimmed().isEmpty() ? QStringLiteral("1") : before);
    }
}

TEST_P(SsuScreenTest, TheListShowsEachPeByModuleAndOpensOneForEditing)
{
    open();
    enterPe("Orders", "Enter order", "Input", "10", "10", "2");
    enterPe("Admin", "Login", "Associated", "", "2", "");
    enterPe("Orders", "Enter order", "Output", "1", "", "");
    auto* tabs = get<QTabWidget>("TaskTab");
    // The process elements are listed on the second tab.
    tabs->setCurrentIndex(1);
    QTreeWidget* list = get<QTreeWidget>("lv_pelist");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const auto row = [list](int i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        return cells.join('|');
    };
    // The rows are sorted by module and numbered. For Admin, 2 ADE × 0.35 gives ND 0.7, and 0.7 ×
    // 1.25/5 = 0.175 shows as 0.18. For the Output row, 1 NDE × 0.75/5 gives 0.15.
    EXPECT_EQ(row(0), "1|Admin|Login|Associated|0|2|0|0.7|0.18");
    EXPECT_EQ(row(1), "2|Orders|Enter order|Input|10|10|2|16|3.2");
    EXPECT_EQ(row(2), "3|Orders|Enter order|Output|1|0|0|1|0.15");
    // The size sums the unrounded SSU at single precision: 0.1749999 + 3.1999999 + 0.15
    // ends at 3.5250001.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(text("txt_size"), "3.53");

    tabs->setCurrentIndex(1);
    // A double-click loads the element into the entry tab and enables Delete.
    Q_EMIT list->itemDoubleClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(get<QComboBox>("cmb_module")->currentText(), "Admin");
    EXPECT_EQ(text("txt_pe"), "Login");
    EXPECT_EQ(get<QComboBox>("cmb_pe_nature")->currentText(), "Associated");
    EXPECT_EQ(text("txt_nde") + "/" + text("txt_ade") + "/" + text("txt_cde"), "0/2/0");
    EXPECT_TRUE(get<QPushButton>("cmd_delete")->isEnabled());

    // The recorder answers No to the confirmation. The button is disabled all the same and all
    // three rows stay.
    m_t.recorder().answers = {Answer::No};
    click("cmd_delete");
    EXPECT_EQ(messages(), QStringList{"Do you really wish to delete Admin - Login - Associated ?"});
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM ssu_dtls").toInt(), 3);
    // The button is enabled again so that the same element can be deleted, this time answered Yes.
    get<QPushButton>("cmd_delete")->setEnabled(true);
    m_t.recorder().answers = {Answer::Yes};
    click("cmd_delete");
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM ssu_dtls").toInt(), 2);
    EXPECT_EQ(text("txt_size"), "3.53") << "the size waits for the next tab change";
    EXPECT_EQ(text("txt_pe"), "Login") << "the entry stays";
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    // Only the tab change recomputes the size: 3.2 + 0.15 = 3.35 once Admin is gone.
    EXPECT_EQ(text("txt_size"), "3.35");
}

// A PE Save reloads the stored estimate: changes not saved with "Save Project" go.
TEST_P(SsuScreenTest, PeSaveBringsBackTheStoredProductivitiesAndWeights)
{
    open();
    box("txt_tst_lbl")->setText("QA");
    // This stores the label QA together with the default productivities and weights, which the PE
    // Save below brings back.
    click("cmd_svprj");
    // These three changes are never saved with Save Project, so the PE Save undoes them.
    box("txt_req_prod")->setText("9");
    box("txt_tst_lbl")->setText("Tests");
    typeAndLeave("txt_wtade", "1");
    enterPe("Orders", "Enter order", "Input", "10", "10", "2");
    EXPECT_EQ(text("txt_req_prod"), "4");
    EXPECT_EQ(text("txt_tst_lbl"), "QA");
    EXPECT_EQ(text("txt_wtade"), "0.35");
    EXPECT_EQ(text("txt_size"), "3.2");
}

// A weight left empty takes its default; other text counts as it reads.
TEST_P(SsuScreenTest, WeightsCountAsTheyReadFromTheNextSizeOn)
{
    open();
    // Leaving the ADE weight empty restores its default.
    typeAndLeave("txt_wtade", "");
    EXPECT_EQ(text("txt_wtade"), "0.35");
    // The text "abc" reads as 0, so the 4 CDE of the element below add nothing to the size.
    typeAndLeave("txt_wtcde", "abc");
    enterPe("Orders", "Enter order", "Input", "0", "0", "4");
    EXPECT_EQ(text("txt_size"), "0");
    typeAndLeave("txt_wtcde", "-1");
    EXPECT_EQ(text("txt_size"), "0") << "counts from the next size";
    // Switching the tab away and back recomputes with the CDE weight of -1: 4 × -1 = -4, divided
    // by 5 gives -0.8.
    get<QTabWidget>("TaskTab")->setCurrentIndex(1);
    get<QTabWidget>("TaskTab")->setCurrentIndex(0);
    EXPECT_EQ(text("txt_size"), "-0.8");
}

TEST_P(SsuScreenTest, PrintReportAsksForTheProjectsSsuReport)
{
    open();
    click("cmd_rep");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request, "SSU");
    EXPECT_EQ(requests[0].projectName, kProject);
    // The button is disabled after a single request.
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());
}

// The worked example: 3.2 SSU, 64 person-hours; the screen offers no calibration.
class SsuRangeTest : public SsuScreenTest
{
protected:
    RangeSubject subject()
    {
        RangeSubject s;
        s.technique = QStringLiteral("SSU");
        // The size of 3.2 and 8 hours a day tie this subject to the worked example: 64 hours, or 8
        // days.
        s.size = 3.2;
        s.perDay = 8;
        s.openEstimated = [this] {
            open();
            // An element is entered only while the project has none, so reopening reuses the
            // stored rows.
            if (stored("SELECT count(*) FROM ssu_dtls WHERE ssu_prjname = ?").toInt() == 0)
                enterPe("Orders", "Enter order", "Input", "10", "10", "2");
            // A failing ASSERT inside the lambda returns from the lambda only, not from the
            // calling test.
            ASSERT_EQ(text("txt_size"), QStringLiteral("3.2"));
            ASSERT_EQ(text("txt_totpd"), QStringLiteral("64"));
        };
        // Size and effort in person-hours as the summary row of the project's name holds
        // them.
        s.addHistory = [this](const QList<double>& sizes, const QString& prefix) {
            addCompletedProjects(
                "SSU", sizes, {1.1, 0.9, 1.5, 1.2, 0.8},
                [this](const QString& id, double size) {
                    data::exec(db(),
                               "INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_tot_effort, "
                               "ssu_time_unit) VALUES (?, ?, ?, 'PH per SSU')",
                               {QStringLiteral("Done ") + id, size, base::plainText(size * 8)});
                },
                prefix);
        };
        // The phases' productivities together: the person-days an SSU took.
        s.estimate = [this] {
            // 64 hours / 8 = 8 person-days, and 8 / 3.2 = 2.5 days an SSU.
            const double days = base::val(text("txt_totpd")) / 8;
            return std::pair{days, days / 3.2};
        };
        return s;
    }
};

TEST_P(SsuRangeTest, TheRangeComesFromFiveCompletedProjects)
{
    expectRangeFromFiveCompletedProjects(subject());
}

// The history's productivity is one figure over all phases; "Use it" shares it out
// among the phases in the proportions they had, and the effort follows.
TEST_P(SsuRangeTest, TheCalibratedProductivityIsSharedOutAmongThePhases)
{
    const RangeSubject s = subject();
    const char* const boxes[] = {"txt_req_prod", "txt_des_prod", "txt_const_prod", "txt_tst_prod"};
    // Four completed projects are one short of the five that calibration needs.
    s.addHistory({40, 80, 120, 60}, QStringLiteral("H"));
    s.openEstimated();
    EXPECT_EQ(calibrationText(), QStringLiteral("Calibration: Needs 5 completed projects, has 4."));
    EXPECT_FALSE(get<QPushButton>("Btn_UseCalibrated")->isEnabled());
    // The screen is closed so the next open() reads the history again, this time with the fifth
    // project.
    screen->closeScreen();
    QApplication::processEvents();

    s.addHistory({200}, QStringLiteral("J"));
    s.openEstimated();
    // A median of 1.1 person-days an SSU: 8.8 hours, where the phases give 4 + 6 + 7 + 3.
    EXPECT_EQ(calibrationText(), QStringLiteral("Calibrated: 8.8 PH per SSU over all phases, "
                                                "from 5 completed projects."));
    EXPECT_EQ(text(boxes[0]), QStringLiteral("4")); // nothing changes by itself
    click("Btn_UseCalibrated");
    // 8.8 over the phases' 4 + 6 + 7 + 3 = 20 is a factor of 0.44: 4 gives 1.76, 6 gives 2.64, 7
    // gives 3.08 and 3 gives 1.32.
    const QStringList scaled{"1.76", "2.64", "3.08", "1.32"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(boxes[i]), scaled[i]) << boxes[i];
    // 3.2 SSU × 8.8 hours = 28.16.
    EXPECT_EQ(text("txt_totpd"), QStringLiteral("28.16"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    // Phases without productivities have no proportions to keep.
    for (const char* box : boxes)
        setText(box, "0");
    click("Btn_UseCalibrated");
    EXPECT_EQ(messages(), QStringList{"Enter the productivity of each phase first: the "
                                      "calibrated figure is shared out among the phases in "
                                      "their proportions."});
    EXPECT_EQ(text(boxes[0]), QStringLiteral("0"));
}

TEST_P(SsuRangeTest, TheLowAndHighSizeMoveP10AndP90)
{
    expectSizeBoxesMoveP10AndP90(subject());
}

// Both suites run once on each engine and are named after it.
INSTANTIATE_TEST_SUITE_P(Engines, SsuRangeTest, testing_support::kEngines,
                         testing_support::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, SsuScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
