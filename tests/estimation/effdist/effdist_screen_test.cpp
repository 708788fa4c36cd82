#include "app/features.h"
#include "app/main_window.h"
#include "data/query.h"
#include "estimation/effdist/effdist_screen.h"
#include "estimation/effdist/effdist_store.h"
#include "support/screen_test.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using effdist::PhaseRow;

class EffDistScreenTest : public testing_support::ScreenTest
{
protected:
    // A function point project of the given type whose estimate is `days` person-days
    // (the effort the refresh would stage), allocated to employee 0 when added.
    void addEstimated(const QString& id, const QString& name, const QVariant& type, double days)
    {
        addProject(id, name, QStringLiteral("Function Points"), 999);
        data::exec(db(),
                   "UPDATE project SET foc_sz_project_type = ?, foc_sz_prod_type = 'Person Days' "
                   "WHERE foc_sz_project_id = ?",
                   {type, id});
        data::exec(db(), "INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES (?, 10, ?)",
                   {id, days});
    }
    void addPhases(const QString& type, const QStringList& phases)
    {
        for (const QString& phase : phases)
            data::exec(db(),
                       "INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
                       "VALUES (?, ?, 'Task')",
                       {type, phase});
    }
    void openScreen()
    {
        open<effdist::EffDistScreen>();
        m_t.recorder().clear();
    }
    void selectProject(const QString& name)
    {
        auto* box = child<QComboBox>("cmb_prjname");
        const int index = box->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        box->setCurrentIndex(index);
    }
    QTreeWidget* list() { return child<QTreeWidget>("matlist1"); }
    QString text(const char* box) { return child<QLineEdit>(QString::fromLatin1(box))->text(); }
    QStringList column(int c)
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(c);
        return out;
    }
    void doubleClick(int row)
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        const QPoint at = list()->visualItemRect(item).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
    void clickRow(int row)
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(item).center());
    }
    void savePhase(const QString& pd)
    {
        child<QLineEdit>("matrate")->setText(pd);
        click("savematl");
    }
    QStringList stored(const QString& projectId)
    {
        return data::column(db(),
                            "SELECT tocpm_phase || '=' || tocpm_pd FROM tcdrk_eff_dist "
                            "WHERE tocpm_projid = ? ORDER BY rowid",
                            {projectId});
    }
    // The chart, from the top down (it holds its bars bottom up): its categories as
    // they read (lines joined by a space) and the person-days of its one bar set.
    QStringList chartPhases()
    {
        auto* view = child<QChartView>("chart_dist");
        for (QAbstractAxis* axis : view->chart()->axes())
            if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
                QStringList read;
                for (const QString& category : categories->categories())
                    read.prepend(QTextDocumentFragment::fromHtml(category).toPlainText().replace(
                        QLatin1Char('\n'), QLatin1Char(' ')));
                return read;
            }
        return {};
    }
    QList<double> chartValues()
    {
        auto* view = child<QChartView>("chart_dist");
        QList<double> out;
        for (QAbstractSeries* s : view->chart()->series())
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
                for (QBarSet* set : bars->barSets())
                    for (int i = set->count() - 1; i >= 0; --i)
                        out << set->at(i);
        return out;
    }
    // What the chart says about being empty; empty while it draws bars.
    QString chartNote()
    {
        auto* note = child<QLabel>("chart_dist_empty");
        return note->isVisible() ? note->text() : QString();
    }
};

// Opening tells that the user is not found, lists the projects allocated to
// employee 0 and selects the first; with nothing stored the effort is split equally
// over the phases of the type: 100 PD over three phases, 33.33 each, 99.99 and 99.99 %.
TEST_F(EffDistScreenTest, OpeningSplitsTheEffortEquallyOverThePhases)
{
    addPhases("WEB", {"Design", "Build", "design", "Test"});
    addPhases("OTHER", {"Elsewhere"});
    addEstimated("P1", "Billing", "WEB", 100);
    addEstimated("P2", "Payroll", "OTHER", 10);
    open<effdist::EffDistScreen>();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(m_screen->windowTitle(), "Distribution of Estimated Effort across Project Phases");
    EXPECT_EQ(m_screen->objectName(), "frm_eff_dist");
    EXPECT_EQ(list()->toolTip(), "Double Click to Edit item");
    EXPECT_EQ(child<QToolButton>("savematl")->toolTip(), "Save");
    auto* projects = child<QComboBox>("cmb_prjname");
    ASSERT_EQ(projects->count(), 2);
    EXPECT_EQ(projects->currentText(), "Billing");
    EXPECT_EQ(text("txt_effort"), "100") << "the estimate in person-days, not foc_sz_estime";
    EXPECT_EQ(column(0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(1), QStringList({"Design", "Build", "Test"}));
    EXPECT_EQ(column(2), QStringList({"33.33", "33.33", "33.33"}));
    EXPECT_EQ(text("txt_totpd"), "99.99");
    EXPECT_EQ(text("txt_tot_perc"), "99.99");
    EXPECT_EQ(chartPhases(), QStringList({"Design", "Build", "Test"}));
    EXPECT_EQ(chartValues(), QList<double>({33.33, 33.33, 33.33}));
    EXPECT_EQ(chartNote(), "");
    EXPECT_EQ(count("tcdrk_eff_dist"), 0) << "opening stores nothing";
}

// A double-click opens the row: phase name and person-days as "#####.00". Saving 40
// changes that row and the totals (106.66 PD, 106.66 %: more than 100 is allowed)
// and the chart, empties the boxes and stores nothing until the distribution is saved.
TEST_F(EffDistScreenTest, EditingAPhaseRecomputesTheTotalsAndTheChart)
{
    addPhases("WEB", {"Design", "Build", "Test"});
    addEstimated("P1", "Billing", "WEB", 100);
    openScreen();
    doubleClick(1);
    EXPECT_EQ(text("cmb_matdesc"), "Build");
    EXPECT_EQ(text("matrate"), "33.33");
    EXPECT_TRUE(child<QLineEdit>("cmb_matdesc")->isReadOnly());
    savePhase("40");
    EXPECT_EQ(column(2), QStringList({"33.33", "40", "33.33"}));
    EXPECT_EQ(column(1), QStringList({"Design", "Build", "Test"}));
    EXPECT_EQ(text("txt_totpd"), "106.66");
    EXPECT_EQ(text("txt_tot_perc"), "106.66");
    EXPECT_EQ(chartValues(), QList<double>({33.33, 40, 33.33}));
    EXPECT_EQ(text("cmb_matdesc"), "");
    EXPECT_EQ(text("matrate"), "");
    EXPECT_EQ(count("tcdrk_eff_dist"), 0);
    EXPECT_TRUE(messages().isEmpty());
    doubleClick(1);
    EXPECT_EQ(text("matrate"), "40.00");
    // Enter on a row opens it as a double-click does.
    list()->setFocus();
    list()->setCurrentItem(list()->topLevelItem(2));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(text("cmb_matdesc"), "Test");
    EXPECT_EQ(text("matrate"), "33.33");
}

// The row opened by the double-click takes the edit even when another row is
// selected before Save: no phase is lost and none appears twice.
TEST_F(EffDistScreenTest, SaveWritesIntoTheDoubleClickedRowNotTheSelectedOne)
{
    addPhases("WEB", {"Design", "Build", "Test"});
    addEstimated("P1", "Billing", "WEB", 90);
    openScreen();
    doubleClick(0);
    clickRow(2);
    ASSERT_EQ(list()->currentItem(), list()->topLevelItem(2));
    savePhase("12");
    EXPECT_EQ(column(1), QStringList({"Design", "Build", "Test"}));
    EXPECT_EQ(column(2), QStringList({"12", "30", "30"}));
    click("cmd_savedist");
    EXPECT_EQ(stored("P1"), QStringList({"Design=12.0", "Build=30.0", "Test=30.0"}));
}

// Saving the phase refuses a blank or non-numeric figure with its message, puts the
// focus back and changes nothing; without a phase opened nothing happens at all.
TEST_F(EffDistScreenTest, ABlankOrNonNumericFigureIsRefused)
{
    addPhases("WEB", {"Design", "Build"});
    addEstimated("P1", "Billing", "WEB", 10);
    openScreen();
    savePhase("7");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(column(2), QStringList({"5", "5"}));
    const struct
    {
        const char* typed;
        const char* message;
    } cases[] = {{"", "Assigned PD is blank"},
                 {"  ", "Assigned PD is blank"},
                 {".", "Assigned PD should be numeric only"},
                 {"1.2.3", "Assigned PD should be numeric only"}};
    for (const auto& c : cases) {
        m_t.recorder().clear();
        doubleClick(0);
        savePhase(QString::fromLatin1(c.typed));
        EXPECT_EQ(messages(), QStringList({QString::fromLatin1(c.message)})) << c.typed;
        EXPECT_EQ(column(2), QStringList({"5", "5"})) << c.typed;
        EXPECT_EQ(text("cmb_matdesc"), "Design") << c.typed;
        EXPECT_TRUE(child<QLineEdit>("matrate")->hasFocus()) << c.typed;
        EXPECT_EQ(text("txt_totpd"), "10") << c.typed;
    }
}

// The typing filter lets digits and one decimal point through, five characters at
// most; a longer figure set by the double-click is shown whole.
TEST_F(EffDistScreenTest, TheFigureBoxTakesDigitsAndOnePoint)
{
    addPhases("WEB", {"Design"});
    addEstimated("P1", "Billing", "WEB", 1234.56);
    openScreen();
    doubleClick(0);
    EXPECT_EQ(text("matrate"), "1234.56");
    auto* box = child<QLineEdit>("matrate");
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, "1a.2.34567");
    EXPECT_EQ(box->text(), "1.234");
}

// "Save Effort Distribution" replaces the project's stored rows, in list order;
// saving twice leaves one distribution. The stored rows are shown from then on,
// with their totals, instead of the split.
TEST_F(EffDistScreenTest, SavingReplacesTheStoredRowsAndTheyAreShownAgain)
{
    addPhases("WEB", {"Design", "Build", "Test"});
    addEstimated("P1", "Billing", "WEB", 100);
    addEstimated("P2", "Payroll", "WEB", 50);
    data::exec(db(), "INSERT INTO tcdrk_eff_dist VALUES ('P2', 'Kept', 7)");
    openScreen();
    click("cmd_savedist");
    doubleClick(2);
    savePhase("40");
    click("cmd_savedist");
    EXPECT_EQ(stored("P1"), QStringList({"Design=33.33", "Build=33.33", "Test=40.0"}));
    EXPECT_EQ(stored("P2"), QStringList({"Kept=7.0"})) << "another project's rows stay";
    EXPECT_TRUE(messages().isEmpty()) << "saving shows no message";

    selectProject("Payroll");
    EXPECT_EQ(column(1), QStringList({"Kept"}));
    EXPECT_EQ(text("txt_totpd"), "7");
    EXPECT_EQ(text("txt_tot_perc"), "14");
    selectProject("Billing");
    EXPECT_EQ(column(1), QStringList({"Design", "Build", "Test"}));
    EXPECT_EQ(column(2), QStringList({"33.33", "33.33", "40"}));
    EXPECT_EQ(text("txt_totpd"), "106.66");
    EXPECT_EQ(text("txt_tot_perc"), "106.66");
    EXPECT_EQ(chartValues(), QList<double>({33.33, 33.33, 40}));
}

// Stored rows are shown as stored, Null figures empty (counted 0); the chart keeps one
// bar per row even where two rows carry the same phase name.
TEST_F(EffDistScreenTest, StoredRowsAreShownAsStoredWithABarEach)
{
    addPhases("WEB", {"Design"});
    addEstimated("P1", "Billing", "WEB", 20);
    data::exec(db(), "INSERT INTO tcdrk_eff_dist VALUES ('P1', 'Build', 2.5), ('p1', 'Build', 4), "
                     "('P1', 'Test', NULL), ('P1', 'Docs', 1.25)");
    openScreen();
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(1), QStringList({"Build", "Build", "Test", "Docs"}));
    EXPECT_EQ(column(2), QStringList({"2.5", "4", "", "1.25"}));
    EXPECT_EQ(text("txt_totpd"), "7.75");
    EXPECT_EQ(text("txt_tot_perc"), "38.75");
    EXPECT_EQ(chartPhases(), QStringList({"Build", "Build (2)", "Test", "Docs"}));
    EXPECT_EQ(chartValues(), QList<double>({2.5, 4, 0, 1.25}));
}

// Choosing another project discards unsaved edits.
TEST_F(EffDistScreenTest, AnotherProjectDiscardsUnsavedEdits)
{
    addPhases("WEB", {"Design", "Build"});
    addEstimated("P1", "Billing", "WEB", 10);
    addEstimated("P2", "Payroll", "WEB", 20);
    openScreen();
    doubleClick(0);
    savePhase("9");
    selectProject("Payroll");
    selectProject("Billing");
    EXPECT_EQ(column(2), QStringList({"5", "5"}));
    EXPECT_EQ(count("tcdrk_eff_dist"), 0);
}

// A failure while the rows are written leaves the stored distribution as it was:
// the delete and the inserts are one change.
TEST_F(EffDistScreenTest, AFailedSaveKeepsTheStoredDistribution)
{
    addPhases("WEB", {"Design", "Build"});
    addEstimated("P1", "Billing", "WEB", 10);
    data::exec(db(), "INSERT INTO tcdrk_eff_dist VALUES ('P1', 'Design', 3), ('P1', 'Build', 4)");
    openScreen();
    doubleClick(1);
    savePhase("8");
    data::exec(db(), "CREATE TRIGGER refuse_build BEFORE INSERT ON tcdrk_eff_dist "
                     "WHEN NEW.tocpm_phase = 'Build' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    click("cmd_savedist");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("disk full")) << messages().first().toStdString();
    EXPECT_EQ(stored("P1"), QStringList({"Design=3.0", "Build=4.0"}));
    data::exec(db(), "DROP TRIGGER refuse_build");
    m_t.recorder().clear();
    click("cmd_savedist");
    EXPECT_EQ(stored("P1"), QStringList({"Design=3.0", "Build=8.0"}));
    EXPECT_TRUE(messages().isEmpty());
}

// Kept as the screen always did: with effort 0 (or no estimate) the percentage box
// keeps its text; a type without phases leaves both totals as they were; a Null
// type keeps the previous project's type.
TEST_F(EffDistScreenTest, StaleTotalsWhereThereIsNothingToComputeFrom)
{
    addPhases("WEB", {"Design", "Build"});
    addEstimated("P1", "Billing", "WEB", 10);
    addEstimated("P2", "Zero", "WEB", 0);
    addEstimated("P3", "Bare", "NOPHASES", 30);
    addEstimated("P4", "Untyped", QVariant(), 8);
    addProject("P5", "Unestimated", "Guesswork", 999);
    data::exec(db(),
               "UPDATE project SET foc_sz_project_type = 'WEB' WHERE foc_sz_project_id = 'P5'");
    openScreen();
    EXPECT_EQ(text("txt_tot_perc"), "100");

    selectProject("Zero");
    EXPECT_EQ(text("txt_effort"), "0");
    EXPECT_EQ(column(2), QStringList({"0", "0"}));
    EXPECT_EQ(chartNote(), "No person-days have been assigned to the phases yet");
    EXPECT_EQ(text("txt_totpd"), "0");
    EXPECT_EQ(text("txt_tot_perc"), "100") << "kept from Billing";

    selectProject("Billing");
    selectProject("Bare");
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_TRUE(chartValues().isEmpty());
    EXPECT_EQ(chartNote(), "The project's type has no phases to spread its effort over");
    EXPECT_EQ(text("txt_effort"), "30");
    EXPECT_EQ(text("txt_totpd"), "10") << "kept from Billing";
    EXPECT_EQ(text("txt_tot_perc"), "100") << "kept from Billing";

    selectProject("Billing");
    selectProject("Untyped");
    EXPECT_EQ(column(1), QStringList({"Design", "Build"})) << "the type of Billing";
    EXPECT_EQ(column(2), QStringList({"4", "4"}));
    EXPECT_EQ(text("txt_tot_perc"), "100");

    selectProject("Unestimated");
    EXPECT_EQ(text("txt_effort"), "");
    EXPECT_EQ(column(2), QStringList({"0", "0"}));
    EXPECT_TRUE(messages().isEmpty());
}

// A project that disappeared after the list was filled: the message, and nothing of
// the previous project stays to be saved under the missing one.
TEST_F(EffDistScreenTest, AMissingProjectIsReportedAndNothingIsSavedForIt)
{
    addPhases("WEB", {"Design"});
    addEstimated("P1", "Billing", "WEB", 10);
    addEstimated("P2", "O'Brien's Shop", "WEB", 20);
    openScreen();
    data::exec(db(), "DELETE FROM project WHERE foc_sz_project_id = 'P2'");
    selectProject("O'Brien's Shop");
    EXPECT_EQ(messages(),
              QStringList({"Allocation Data integrity affected. contact Administrator"}));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(text("txt_effort"), "");
    EXPECT_EQ(chartNote(), "Choose a project to see its effort spread over its phases");
    click("cmd_savedist");
    EXPECT_EQ(count("tcdrk_eff_dist"), 0);
}

// Phases with long names read whole beside their bars, whatever the window's size, and
// a bar given person-days takes the chart's note away.
TEST_F(EffDistScreenTest, EveryPhaseNameReadsWholeInTheChart)
{
    const QStringList phases = {"Requirements Analysis and Documentation",
                                "Architecture & Detailed Design",
                                "Construction and Unit Testing",
                                "System Integration Testing",
                                "User Acceptance",
                                "Roll-out"};
    addPhases("WEB", phases);
    addEstimated("P1", "Billing", "WEB", 0);
    openScreen();
    m_screen->parentWidget()->showMaximized();
    EXPECT_EQ(chartNote(), "No person-days have been assigned to the phases yet");
    doubleClick(0);
    savePhase("5");
    EXPECT_EQ(chartNote(), "");
    EXPECT_EQ(chartPhases(), phases);
    // The work area of the main window at 1024x768 and at 1600x1000.
    for (const QSize size : {QSize(1024, 670), QSize(1600, 902)}) {
        m_area.resize(size);
        QApplication::processEvents();
        const QStringList drawn = testing_support::drawnTexts(child<QChartView>("chart_dist"));
        for (const QString& phase : phases)
            EXPECT_TRUE(drawn.contains(phase))
                << phase.toStdString() << " at " << size.width() << "x" << size.height()
                << " among " << drawn.join(" | ").toStdString();
    }
}

// Projects with quotes in their names, and a wrong allocation, as the shared project
// list shows them.
TEST_F(EffDistScreenTest, TheProjectListIsTheAllocatedProjects)
{
    addPhases("WEB", {"Design"});
    addEstimated("P1", "O'Brien's Shop", "WEB", 10);
    data::exec(db(), "INSERT INTO allocation (foc_sz_project_id, foc_sz_empid) VALUES ('GONE', 0)");
    addEstimated("P2", "Deallocated", "WEB", 10);
    data::exec(db(), "UPDATE allocation SET foc_sz_de_allocated_date = '2026-02-01' "
                     "WHERE foc_sz_project_id = 'P2'");
    open<effdist::EffDistScreen>();
    EXPECT_EQ(
        messages(),
        QStringList({"Allocation table contains wrong Project ids. Please contact Administrator"}));
    auto* projects = child<QComboBox>("cmb_prjname");
    ASSERT_EQ(projects->count(), 1);
    EXPECT_EQ(projects->currentText(), "O'Brien's Shop");
    click("cmd_savedist");
    EXPECT_EQ(stored("P1"), QStringList({"Design=10.0"}));
}

} // namespace
