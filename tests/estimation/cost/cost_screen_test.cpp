/*
 * Drives the project costing screen and the cost items screen as a user would, through widgets
 * found by object name, and checks both the widgets and the database. The fixtures seed projects
 * with task-based efforts and rely on the shipped cost items, whose unit costs the expected totals
 * use. A recorder in the test context collects each message text in order and supplies the answers
 * to confirmations, so tests clear it before the step whose messages they check. Figures on the
 * costing screen stay in its widgets until "Command1" saves them into the project row, and
 * "cmd_prntcost" writes the report row and shows the report.
 */
#include "estimation/cost/cost_items_screen.h"
#include "estimation/cost/cost_screen.h"
#include "estimation/shipped_report.h"
#include "reports/report_viewer.h"
#include "support/screen_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using Answer = base::MessageService::Answer;

// Shown after a deletion prompt whether the answer is Ok or Cancel.
const QString kNeedSave =
    QStringLiteral("You need to Save project Costing for the changes to take effect");

class CostScreenTest : public testing_support::ScreenTest
{
protected:
    CostScreenTest()
    {
        // Installed because printing from the screen renders this template.
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_costing.rpt"));
        // A task-based project of 12.125 person-days; foc_sz_estime still holds the
        // administration's hours, which the costing must not take.
        addProject("P1", "Payroll", "Task Based Estimation", 999);
        data::exec(db(), "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) "
                         "VALUES ('P1', 12.125)");
        addProject("P2", "billing", "Task Based Estimation", 5);
        data::exec(db(), "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) "
                         "VALUES ('P2', 4)");
    }

    cost::CostScreen* openScreen() { return open<cost::CostScreen>(); }

    QString text(const char* box) { return child<QLineEdit>(box)->text(); }
    QTreeWidget* lines() { return child<QTreeWidget>("lvw_cost"); }
    // One-based like the screen's first column. The columns are number, description, quantity,
    // unit cost and amount.
    QStringList line(int number)
    {
        QStringList out;
        const QTreeWidgetItem* item = lines()->topLevelItem(number - 1);
        for (int c = 0; c < item->columnCount(); ++c)
            out << item->text(c);
        return out;
    }
    void chooseProject(const QString& name)
    {
        auto* box = child<QComboBox>("cmb_proj_name");
        // findText gives -1 for a name that is not listed, and index -1 clears the selection
        // instead of failing.
        box->setCurrentIndex(box->findText(name));
    }
    void addLine(const QString& item, const QString& quantity)
    {
        auto* items = child<QComboBox>("txt_costitem");
        items->setCurrentIndex(items->findText(item));
        child<QLineEdit>("txt_qty")->setText(quantity);
        // savematl adds the line, or replaces the line already holding that item.
        click("savematl");
    }
    void selectLine(int number) { lines()->setCurrentItem(lines()->topLevelItem(number - 1)); }
    QVariant stored(const char* column, const QString& id = QStringLiteral("P1"))
    {
        // The column name is spliced into the SQL text, so only fixed names from these tests
        // belong here. The project id is bound as a parameter.
        return value(QStringLiteral("SELECT %1 FROM project WHERE foc_sz_project_id = ?")
                         .arg(QLatin1String(column)),
                     {id});
    }
    void storeLine(int number, const QVariant& description, const QVariant& quantity,
                   const QVariant& unitCost)
    {
        // Writes a slot straight into P1's row, bypassing the screen, so a test can load states
        // the screen would not produce itself, such as quantity 0 with a unit cost.
        data::exec(db(),
                   QStringLiteral("UPDATE project SET foc_sz_cost%1 = ?, foc_sz_qt%1 = ?, "
                                  "foc_sz_utrt%1 = ? WHERE foc_sz_project_id = 'P1'")
                       .arg(number),
                   {description, quantity, unitCost});
    }
};

// The worked example: never costed, 12.125 person-days show as 12.12 at 2500 a day.
TEST_F(CostScreenTest, OpensOnTheFirstProjectWithItsEffortAtTheDefaultCost)
{
    openScreen();
    auto* projects = child<QComboBox>("cmb_proj_name");
    ASSERT_EQ(projects->count(), 2);
    EXPECT_EQ(projects->itemText(0), QStringLiteral("billing")) << "sorted without case";
    chooseProject("Payroll");
    EXPECT_EQ(text("txt_pd"), QStringLiteral("12.12"));
    EXPECT_EQ(text("txt_cost_pd"), QStringLiteral("2500"));
    EXPECT_EQ(text("txt_cost_eff"), QStringLiteral("30300"));
    EXPECT_EQ(text("txt_amt"), QStringLiteral("30300"));
    // All ten slots always show. An unused slot reads "0" in its description column with blank
    // figures.
    ASSERT_EQ(lines()->topLevelItemCount(), 10);
    EXPECT_EQ(line(1), (QStringList{"1", "0", "", "", ""}));
    EXPECT_EQ(line(10), (QStringList{"10", "0", "", "", ""}));
    EXPECT_EQ(child<QComboBox>("txt_costitem")->currentText(), QStringLiteral("Desktop computer"));
    // The item box starts on its first item, and the unit rate box shows that item's cost.
    EXPECT_EQ(text("txt_utrt"), QStringLiteral("40000"));
    EXPECT_TRUE(child<QPushButton>("cmd_prntcost")->isEnabled());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// A line stored with quantity 0 keeps its unit cost in "Unit Rate": loading, editing
// and saving again never swap a quantity and a unit cost.
TEST_F(CostScreenTest, ColumnsStayInPlaceAfterLoadAndEdit)
{
    // Set before opening, so the stored cost per person-day replaces the default 2500.
    data::exec(db(), "UPDATE project SET foc_sz_pd_cost = 3000 WHERE foc_sz_project_id = 'P1'");
    // Quantity 0 with a unit cost: on loading, the quantity shows blank and the amount shows 0.
    storeLine(1, "Laptop computer", 0, 45000);
    storeLine(2, "Travel (per trip)", 2, 8000);
    // The "0" description marks the slot unused, so it loads with blank figures.
    storeLine(3, "0", 0, 0);
    openScreen();
    chooseProject("Payroll");
    EXPECT_EQ(text("txt_cost_pd"), QStringLiteral("3000"));
    EXPECT_EQ(line(1), (QStringList{"1", "Laptop computer", "", "45000", "0"}));
    EXPECT_EQ(line(2), (QStringList{"2", "Travel (per trip)", "2", "8000", "16000"}));
    EXPECT_EQ(line(3), (QStringList{"3", "0", "", "", ""}));
    EXPECT_EQ(text("txt_amt"), QStringLiteral("52360")); // 12.12 × 3000 + 16000

    // Saving unchanged lines must write each quantity and unit cost back to its own column.
    click("Command1");
    EXPECT_EQ(stored("foc_sz_qt1").toDouble(), 0);
    EXPECT_EQ(stored("foc_sz_utrt1").toDouble(), 45000);
    EXPECT_EQ(stored("foc_sz_qt2").toDouble(), 2);
    EXPECT_EQ(stored("foc_sz_utrt2").toDouble(), 8000);

    addLine("Hosting (per month)", "3");
    EXPECT_EQ(line(1), (QStringList{"1", "Laptop computer", "", "45000", ""}));
    EXPECT_EQ(line(2), (QStringList{"2", "Travel (per trip)", "2", "8000", "16000.00"}));
    EXPECT_EQ(line(3), (QStringList{"3", "Hosting (per month)", "3", "5000", "15000.00"}));
    // 52360 + 3 × 5000 = 67360.
    EXPECT_EQ(text("txt_amt"), QStringLiteral("67360"));
    EXPECT_EQ(text("txt_qty"), QString());
    EXPECT_EQ(text("txt_utrt"), QStringLiteral("5000")) << "the chosen item's cost again";
    click("Command1");
    EXPECT_EQ(stored("foc_sz_qt1").toDouble(), 0);
    EXPECT_EQ(stored("foc_sz_utrt1").toDouble(), 45000);
    EXPECT_EQ(stored("foc_sz_cost3").toString(), QStringLiteral("Hosting (per month)"));
    EXPECT_EQ(stored("foc_sz_qt3").toDouble(), 3);
    // Unused slots are written back with description "0" and quantity 0.
    EXPECT_EQ(stored("foc_sz_cost4").toString(), QStringLiteral("0"));
    EXPECT_EQ(stored("foc_sz_qt4").toDouble(), 0);
    EXPECT_EQ(stored("foc_sz_pd_cost").toDouble(), 3000);
    EXPECT_EQ(stored("foc_sz_cost1", "P2").toString(), QString()) << "other project untouched";

    // Loaded again, the same places.
    chooseProject("billing");
    // Switching away and back reloads from the database, and the amounts are then shown without
    // decimals.
    chooseProject("Payroll");
    EXPECT_EQ(line(1), (QStringList{"1", "Laptop computer", "", "45000", "0"}));
    EXPECT_EQ(line(3), (QStringList{"3", "Hosting (per month)", "3", "5000", "15000"}));
}

TEST_F(CostScreenTest, ALineIsRefusedWithTheFirstFailingCheck)
{
    openScreen();
    chooseProject("Payroll");
    const struct
    {
        const char* quantity;
        const char* message;
    } cases[] = {
        {"", "Quantity is blank"},
        {".", "Quantity should be numeric only"},
        {"1.2.3", "Quantity should be numeric only"},
    };
    for (const auto& c : cases) {
        m_t.recorder().clear();
        addLine("Laptop computer", c.quantity);
        EXPECT_EQ(messages(), QStringList{c.message}) << c.quantity;
        EXPECT_EQ(line(1)[1], QStringLiteral("0")) << c.quantity;
    }
    // Ten different items fill the list; an eleventh, or a new quantity for one already
    // on it, is refused.
    auto* box = child<QComboBox>("txt_costitem");
    m_t.recorder().clear();
    // Item indexes 0 to 9 are ten different items, which fill all ten slots without any message.
    for (int i = 0; i < 10; ++i)
        addLine(box->itemText(i), "1");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(line(10)[1], box->itemText(9));
    for (int i : {10, 0}) {
        m_t.recorder().clear();
        addLine(box->itemText(i), "2");
        EXPECT_EQ(messages(),
                  QStringList{"You can enter maximum of only ten materials per Category Item"});
    }
    EXPECT_EQ(line(1)[2], QStringLiteral("1"));
}

TEST_F(CostScreenTest, SavingAnItemAgainReplacesItsLine)
{
    openScreen();
    chooseProject("Payroll");
    addLine("Laptop computer", "2");
    addLine("Travel (per trip)", "1");
    // The same item again replaces its line in place. "1." passes the numeric check, is kept as
    // typed and counts as 1: 1 × 55000 = 55000.00, and the total is 30300 + 55000 + 8000 = 93300.
    addLine("Laptop computer", "1.");
    EXPECT_EQ(line(1), (QStringList{"1", "Laptop computer", "1.", "55000", "55000.00"}));
    EXPECT_EQ(line(2)[1], QStringLiteral("Travel (per trip)"));
    EXPECT_EQ(line(3)[1], QStringLiteral("0"));
    EXPECT_EQ(text("txt_amt"), QStringLiteral("93300"));
}

TEST_F(CostScreenTest, DeletingALineClosesUpAndAsksForASave)
{
    openScreen();
    chooseProject("Payroll");
    for (const char* item :
         {"Desktop computer", "Laptop computer", "Server hardware", "Database licence"})
        addLine(item, "1");
    m_t.recorder().clear();
    // Cancel keeps the line, though both messages still appear.
    m_t.recorder().answers = {Answer::Cancel};
    selectLine(2);
    click("Command2");
    EXPECT_EQ(messages(), (QStringList{"You are Deleting : Laptop computer", kNeedSave}));
    EXPECT_EQ(line(2)[1], QStringLiteral("Laptop computer"));

    m_t.recorder().clear();
    m_t.recorder().answers = {Answer::Ok};
    selectLine(2);
    click("Command2");
    EXPECT_EQ(messages(), (QStringList{"You are Deleting : Laptop computer", kNeedSave}));
    EXPECT_EQ(line(1)[1], QStringLiteral("Desktop computer"));
    EXPECT_EQ(line(2), (QStringList{"2", "Server hardware", "1", "95000", "95000.00"}));
    EXPECT_EQ(line(3)[1], QStringLiteral("Database licence"));
    EXPECT_EQ(line(4)[1], QStringLiteral("0")) << "free";
    EXPECT_EQ(text("txt_amt"), QStringLiteral("225300")); // 30300 + 40000 + 95000 + 60000
    EXPECT_EQ(stored("foc_sz_cost1").toString(), QString()) << "only on the screen until saved";
    // The item still chosen can be added again at once: its unit cost is shown.
    EXPECT_EQ(child<QComboBox>("txt_costitem")->currentText(), QStringLiteral("Database licence"));
    EXPECT_EQ(text("txt_utrt"), QStringLiteral("60000"));

    // Without a selected line nothing happens.
    lines()->setCurrentItem(nullptr);
    m_t.recorder().clear();
    // With no current line, Command2 asks nothing and deletes nothing.
    click("Command2");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CostScreenTest, LeavingCostPerPdRepricesTheEffortKeepingTheLines)
{
    openScreen();
    chooseProject("Payroll");
    addLine("Laptop computer", "1");
    auto* box = child<QLineEdit>("txt_cost_pd");
    box->setFocus();
    box->setText("3000");
    // The figures are recomputed when the box loses focus, so focus is moved away after each edit:
    // 12.12 × 3000 = 36360, plus the 55000 laptop line, gives 91360.
    child<QLineEdit>("txt_qty")->setFocus();
    EXPECT_EQ(text("txt_cost_eff"), QStringLiteral("36360"));
    EXPECT_EQ(text("txt_amt"), QStringLiteral("91360"));
    box->setFocus();
    box->setText("");
    // An empty cost per person-day counts as 0, which leaves only the 55000 line in the total.
    child<QLineEdit>("txt_qty")->setFocus();
    EXPECT_EQ(text("txt_cost_eff"), QStringLiteral("0"));
    EXPECT_EQ(text("txt_amt"), QStringLiteral("55000"));

    // An empty cost per person-day is not saved, though printing is offered again.
    click("cmd_prntcost");
    // Printing and then leaving the report disables printing, so the check below can see the
    // refused save enable it again.
    click("cmdrepexit");
    ASSERT_FALSE(child<QPushButton>("cmd_prntcost")->isEnabled());
    m_t.recorder().clear();
    click("Command1");
    EXPECT_EQ(messages(), QStringList{"Cost Per PD Canot Be Blank...!"});
    EXPECT_TRUE(child<QPushButton>("cmd_prntcost")->isEnabled());
    // The refused save writes nothing, so the column that was never set stays NULL.
    EXPECT_TRUE(stored("foc_sz_pd_cost").isNull());
}

// The report row takes the effort the screen shows, not foc_sz_estime, and the report
// replaces the input frame until "Exit".
TEST_F(CostScreenTest, PrintShowsTheReportInPlaceOfTheInputs)
{
    auto* screen = openScreen();
    chooseProject("Payroll");
    addLine("Laptop computer", "2");
    click("Command1");
    click("cmd_prntcost");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // The report row's effort is the 12.12 the screen shows, not the 999 in foc_sz_estime. The
    // total is 30300 + 2 × 55000 = 140300.
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM report_costing WHERE foc_sz_project_id = "
                           "'P1'")
                         .toDouble(),
                     12.12);
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_tot_cost FROM report_costing WHERE foc_sz_project_id = 'P1'")
            .toDouble(),
        140300);
    // Checked for null first, since the lines after it call through the pointer.
    ASSERT_NE(screen->reportView(), nullptr);
    EXPECT_EQ(screen->reportView()->objectName(), QStringLiteral("RptView"));
    EXPECT_TRUE(screen->reportView()->isVisible());
    EXPECT_FALSE(child<QWidget>("fra_input")->isVisible());
    EXPECT_TRUE(child<QPushButton>("cmdrepexit")->isVisible());
    EXPECT_TRUE(screen->reportView()->error().isEmpty())
        << screen->reportView()->error().toStdString();
    EXPECT_TRUE(screen->reportView()->text().contains(QStringLiteral("140300.00")));
    EXPECT_TRUE(screen->reportView()->text().contains(QStringLiteral("Laptop computer")));

    click("cmdrepexit");
    EXPECT_FALSE(screen->reportView()->isVisible());
    EXPECT_FALSE(child<QPushButton>("cmdrepexit")->isVisible());
    EXPECT_TRUE(child<QWidget>("fra_input")->isVisible());
    // Leaving the report disables printing again.
    EXPECT_FALSE(child<QPushButton>("cmd_prntcost")->isEnabled());
    EXPECT_EQ(count("report_costing"), 1);

    // Printing again rewrites the one row of the project.
    chooseProject("billing");
    chooseProject("Payroll");
    click("cmd_prntcost");
    // Selecting the project again and printing still leaves the project with a single report row.
    EXPECT_EQ(count("report_costing"), 1);
}

TEST_F(CostScreenTest, WithoutProjectsNothingIsSavedOrPrinted)
{
    // With every project removed, the project box opens empty.
    data::exec(db(), "DELETE FROM project");
    openScreen();
    EXPECT_EQ(child<QComboBox>("cmb_proj_name")->count(), 0);
    addLine("Laptop computer", "1");
    // Saving without a project shows no message and creates no project row.
    click("Command1");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_FALSE(child<QPushButton>("cmd_prntcost")->isEnabled());
    // Enabled by hand so the print handler's own check is reached.
    child<QPushButton>("cmd_prntcost")->setEnabled(true);
    click("cmd_prntcost");
    EXPECT_EQ(messages(), QStringList{"No project selected"});
    EXPECT_EQ(count("project"), 0);
    EXPECT_EQ(count("report_costing"), 0);
}

// A project that went away after the list was filled cannot be chosen, and the figures
// still on the screen are not saved under its name nor into the project shown before.
TEST_F(CostScreenTest, AProjectThatIsGoneIsRefusedAndNothingIsSaved)
{
    openScreen();
    chooseProject("Payroll");
    // P2 is deleted after the box was filled, so its name is still listed.
    data::exec(db(), "DELETE FROM project WHERE foc_sz_project_id = 'P2'");
    chooseProject("billing");
    EXPECT_EQ(messages(), QStringList{"Wrong Project Name"});
    m_t.recorder().clear();
    // After the refusal the screen has no project: saving neither recreates P2 nor writes into
    // Payroll.
    click("Command1");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(stored("foc_sz_pd_cost").isNull());
    child<QPushButton>("cmd_prntcost")->setEnabled(true);
    click("cmd_prntcost");
    EXPECT_EQ(messages(), QStringList{"No project selected"});
    EXPECT_EQ(count("report_costing"), 0);
}

TEST_F(CostScreenTest, AnItemsNewUnitCostShowsWhenItIsChosenAgain)
{
    openScreen();
    chooseProject("Payroll");
    addLine("Laptop computer", "1");
    // Changed in the table after the screen has loaded its items.
    data::exec(db(), "UPDATE tocsz_cost_items SET foc_sz_cst_itm_utrt = 50000 WHERE "
                     "foc_sz_cst_itm_desc = 'Laptop computer'");
    auto* items = child<QComboBox>("txt_costitem");
    // Another item is chosen first, because setting the index already current emits no change. The
    // rate is read when the choice changes, so the new cost shows, while the line already added
    // keeps 55000.
    items->setCurrentIndex(items->findText("Desktop computer"));
    items->setCurrentIndex(items->findText("Laptop computer"));
    EXPECT_EQ(text("txt_utrt"), QStringLiteral("50000"));
    EXPECT_EQ(line(1)[3], QStringLiteral("55000")) << "a line keeps its unit cost";
}

TEST_F(CostScreenTest, ComingBackListsNewItemsAndKeepsTheChosenOne)
{
    auto* screen = openScreen();
    chooseProject("Payroll");
    addLine("Laptop computer", "1");
    auto* items = child<QComboBox>("txt_costitem");
    items->setCurrentIndex(items->findText("Server hardware"));
    child<QLineEdit>("txt_qty")->setText("2");
    data::exec(db(), "INSERT INTO tocsz_cost_items (foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) "
                     "VALUES ('Men''s kit', 120)");
    data::exec(db(), "UPDATE tocsz_cost_items SET foc_sz_cst_itm_utrt = 90000 WHERE "
                     "foc_sz_cst_itm_desc = 'Server hardware'");
    // windowActivated reloads the item list: the 12 shipped items plus the new one, appended last.
    // The chosen item, its fresh rate, the typed quantity and the unsaved lines all stay.
    screen->windowActivated();
    EXPECT_EQ(items->count(), 13);
    EXPECT_EQ(items->itemText(12), QStringLiteral("Men's kit"));
    EXPECT_EQ(items->currentText(), QStringLiteral("Server hardware"));
    EXPECT_EQ(text("txt_utrt"), QStringLiteral("90000"));
    EXPECT_EQ(text("txt_qty"), QStringLiteral("2"));
    EXPECT_EQ(line(1)[1], QStringLiteral("Laptop computer")) << "unsaved lines stay";
}

class CostItemsTest : public testing_support::ScreenTest
{
protected:
    cost::CostItemsScreen* openScreen() { return open<cost::CostItemsScreen>(); }
    QTreeWidget* list() { return child<QTreeWidget>("matlist1"); }
    // Fills both boxes and clicks savematl, which adds a new item or updates the item with that
    // description.
    void save(const QString& description, const QString& rate)
    {
        child<QLineEdit>("cmb_matdesc")->setText(description);
        child<QLineEdit>("matrate")->setText(rate);
        click("savematl");
    }
    QVariant rate(const QString& description)
    {
        // Gives an invalid QVariant when no item has that description, which the deletion test
        // relies on.
        return value("SELECT foc_sz_cst_itm_utrt FROM tocsz_cost_items WHERE "
                     "foc_sz_cst_itm_desc = ?",
                     {description});
    }
};

TEST_F(CostItemsTest, ListsTheShippedItemsNumbered)
{
    openScreen();
    // Twelve shipped items, numbered from 1 in the first column. The expected header keeps its
    // trailing space.
    ASSERT_EQ(list()->topLevelItemCount(), 12);
    const QTreeWidgetItem* first = list()->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("1"));
    EXPECT_EQ(first->text(1), QStringLiteral("Desktop computer"));
    EXPECT_EQ(first->text(2), QStringLiteral("40000"));
    EXPECT_EQ(list()->headerItem()->text(2), QStringLiteral("Unit Cost "));
    // Delete stays disabled until an administrator double-clicks an item.
    EXPECT_FALSE(child<QToolButton>("matlcancel")->isEnabled());
}

TEST_F(CostItemsTest, SaveChecksInOrderAndAcceptsUpTo99999)
{
    openScreen();
    const struct
    {
        const char* description;
        const char* rate;
        const char* message; // empty: accepted
    } cases[] = {
        {"", "5", "Cost item Description is blank"},
        {"   ", "", "Cost item Description is blank"},
        {"Men's kit", "", "Unit Rate is blank"},
        {"Men's kit", ".", "Unit Rate should be numeric only"},
        {"Men's kit", "1.2.3", "Unit Rate should be numeric only"},
        {"Men's kit", "100000", "Unit Rate should be less than 99,999"},
        {"Men's kit", "99999.01", "Unit Rate should be less than 99,999"},
        {"Men's kit", "99999", ""},
    };
    // Only the first failing check is reported, in order: a description of spaces counts as blank,
    // then the rate must be present, numeric and at most 99999. So 99999 is saved and 99999.01 is
    // refused.
    for (const auto& c : cases) {
        m_t.recorder().clear();
        save(c.description, c.rate);
        const QStringList expected =
            *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList();
        EXPECT_EQ(messages(), expected) << c.description << "/" << c.rate;
    }
    EXPECT_EQ(rate("Men's kit").toDouble(), 99999);
    // The saved item is added as row 13, and both boxes are cleared afterwards.
    ASSERT_EQ(list()->topLevelItemCount(), 13);
    EXPECT_EQ(list()->topLevelItem(12)->text(1), QStringLiteral("Men's kit"));
    EXPECT_EQ(child<QLineEdit>("cmb_matdesc")->text(), QString());
    EXPECT_EQ(child<QLineEdit>("matrate")->text(), QString());
}

TEST_F(CostItemsTest, SavingAKnownDescriptionUpdatesItsCost)
{
    openScreen();
    // Description matching ignores case, so this updates Laptop computer instead of adding a
    // thirteenth item. The rate keeps its decimal.
    save("laptop computer", "52000.5");
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(list()->topLevelItemCount(), 12);
    EXPECT_EQ(rate("Laptop computer").toDouble(), 52000.5);
    EXPECT_EQ(list()->topLevelItem(1)->text(2), QStringLiteral("52000.5"));
}

TEST_F(CostItemsTest, DoubleClickCopiesTheItemAndKeepsDeleteDisabled)
{
    openScreen();
    QTreeWidgetItem* laptop = list()->topLevelItem(1);
    const QRect place = list()->visualItemRect(laptop);
    // A double-click is a click, then a press that makes the double-click.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(child<QLineEdit>("cmb_matdesc")->text(), QStringLiteral("Laptop computer"));
    EXPECT_EQ(child<QLineEdit>("matrate")->text(), QStringLiteral("55000.00"));
    EXPECT_FALSE(child<QToolButton>("matlcancel")->isEnabled()) << "nobody is an administrator";
}

// An administrator may delete a cost item: double-clicking it enables the delete
// button, which asks first.
TEST_F(CostItemsTest, AnAdministratorMayDeleteAnItem)
{
    m_t.context().user = {"boss", "Boss", "Administrator", "A", 1};
    openScreen();
    const QPoint at = list()->visualItemRect(list()->topLevelItem(1)).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(child<QToolButton>("matlcancel")->isEnabled());
    // Ok confirms the deletion. The item then leaves both the table and the list, and the button
    // is disabled again.
    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    click("matlcancel");
    EXPECT_EQ(messages(), QStringList{"You are Deleting : Laptop computer"});
    EXPECT_FALSE(rate("Laptop computer").isValid());
    EXPECT_EQ(list()->topLevelItemCount(), 11);
    EXPECT_FALSE(child<QToolButton>("matlcancel")->isEnabled());
}

} // namespace
