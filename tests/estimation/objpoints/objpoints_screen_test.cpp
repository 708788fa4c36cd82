/*
 * Drives the object point estimation screen through its widgets, once per engine. Each case checks
 * what the screen shows, the messages it raises and the rows it writes to tocsz_obj,
 * report_objectpoints and project. SetUp adds project P1 and hands it over to the screen; a case
 * then seeds objects directly or saves them through the form, calls open, and reads boxes by
 * object name. Messages go to the test context's recorder, which also supplies the answers to the
 * screen's questions. ObjRangeTest reuses the fixture to run the shared size-range checks on this
 * screen.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/objpoints/objpoints_screen.h"
#include "estimation/technique_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

class ObjScreenTest : public testing_support::EngineTechniqueScreenTest<objpoints::ObjPointsScreen>
{
protected:
    void SetUp() override
    {
        // The base SetUp may skip the case when its engine is unavailable, and nothing may be
        // seeded then.
        EngineTechniqueScreenTest::SetUp();
        if (IsSkipped())
            return;
        addProject("P1", "Shop");
        // The hand-over holds the project name, id and technique that open reads to pick the
        // project.
        m_t.context().handOver = {"Shop", "P1", "Object Points"};
    }

    void addProject(const QString& id, const QString& name)
    {
        TechniqueScreenTest::addProject(id, name, QStringLiteral("Object Points"));
    }
    void addObject(const QString& type, const QString& name, const QString& complexity,
                   double reuse = 0)
    {
        // Seeds an object row directly, bypassing the form's checks; the values bind to the ?
        // placeholders in order.
        data::exec(db(), "INSERT INTO tocsz_obj VALUES ('P1', ?, 'Stored', ?, ?, ?)",
                   {type, name, complexity, reuse});
    }

    void enter(const QString& module, const QString& name, const QString& type,
               const QString& complexity)
    {
        get<QComboBox>("cmb_module")->setEditText(module);
        get<QLineEdit>("Txt_Obj_Name")->setText(name);
        auto* types = get<QComboBox>("Cbo_Obj_Type");
        // findText returns -1 for an empty or unknown text, which clears the selection; that is
        // how a case leaves the type or complexity blank.
        types->setCurrentIndex(types->findText(type));
        // In Qt, setCurrentIndex does not emit activated, which is raised only for user choices,
        // so it is emitted here to run the screen's type handler.
        Q_EMIT types->activated(types->currentIndex());
        auto* complexities = get<QComboBox>("Cbo_Complexity");
        // Set after the type, because choosing a type can change the complexity box.
        complexities->setCurrentIndex(complexities->findText(complexity));
    }
    void save(const QString& module, const QString& name, const QString& type,
              const QString& complexity)
    {
        enter(module, name, type, complexity);
        click("Cmd_OSave");
    }
    // Types into a box and moves the focus on, which runs its leave handler.
    void typeAndLeave(const char* name, const QString& value)
    {
        auto* box = get<QLineEdit>(name);
        // Focus must enter the box first, so that moving it to the name box afterwards counts as
        // leaving it.
        box->setFocus();
        box->setText(value);
        get<QLineEdit>("Txt_Obj_Name")->setFocus();
    }
    void chooseUnit(int index)
    {
        auto* unit = get<QComboBox>("cmb_productivity");
        unit->setCurrentIndex(index);
        // As with the type box, activated is emitted by hand so the unit handler runs.
        Q_EMIT unit->activated(index);
    }
    void saveWorkedExample()
    {
        // Screens give 1 + 1 + 2 + 3 = 7 points, the medium report 6, and two high 3GL components
        // 2 × 10 = 20.
        save("Till", "Login", "Screens", "Low");
        save("Till", "O'Hara", "Screens", "Low");
        save("Till", "Basket", "Screens", "Medium");
        save("Till", "Checkout", "Screens", "High");
        save("Back office", "Sales", "Reports", "Medium");
        save("Back office", "Tax", "3GL Components", "High");
        save("Back office", "Stock", "3GL Components", "High");
    }
};

TEST_P(ObjScreenTest, OpensANewProjectWithItsDefaultsAndAnEmptyReportRow)
{
    open();
    EXPECT_EQ(screen->windowTitle(), "Shop");
    EXPECT_EQ(screen->projectId(), "P1");
    QStringList tabs;
    for (int i = 0; i < get<QTabWidget>("ObjTab")->count(); ++i)
        tabs << get<QTabWidget>("ObjTab")->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Summary", "Screens", "Reports", "3GL Components"}));
    EXPECT_EQ(text("Txt_Tot_Obj_Pts"), "0");
    EXPECT_EQ(text("Txt_Perc_SwReuse"), "0");
    EXPECT_EQ(text("Txt_NOP_Developed"), "0");
    // A new project starts at 10 person hours per object point and 0.66 person days per function
    // point.
    EXPECT_EQ(text("Txt_Productivity"), "10");
    EXPECT_EQ(get<QComboBox>("cmb_productivity")->currentText(), "PH per OP");
    EXPECT_EQ(get<QLabel>("Lbl_Est_Eff")->text(), "Effort in PH");
    EXPECT_EQ(text("TxtPdFp"), "0.66");
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "0");
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    // Opening creates the project's report row when it has none.
    EXPECT_EQ(value("SELECT count(*) FROM report_objectpoints WHERE projectid = 'P1'").toInt(), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// 7 + 6 + 20 = 33 points; 30 % reuse leaves 23.1; at 10 PH per OP that is 231 PH or
// 43.75 function points at 0.66 person days each. Saved, closed and reopened, the
// screen shows the same.
TEST_P(ObjScreenTest, TheWorkedExampleIsSavedAndReopened)
{
    open();
    saveWorkedExample();
    EXPECT_EQ(text("Txt_Low"), "2");
    EXPECT_EQ(text("Txt_Med"), "1");
    EXPECT_EQ(text("Txt_High"), "1");
    EXPECT_EQ(text("Txt_Obj1"), "7");
    EXPECT_EQ(text("Txt_Med1"), "1");
    EXPECT_EQ(text("Txt_Obj2"), "6");
    EXPECT_EQ(text("Txt_High2"), "2");
    EXPECT_EQ(text("Txt_Obj3"), "20");
    EXPECT_EQ(text("Txt_Tot_Obj_Pts"), "33");
    // Before any reuse, the effort is 33 × 10 = 330.
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "330");
    // Each save leaves the report row with the effort of what is stored, not of the
    // save before.
    EXPECT_EQ(value("SELECT EffortPerMonth FROM report_objectpoints").toDouble(), 330);
    // Two distinct modules are offered, and the name box is cleared after each save.
    EXPECT_EQ(get<QComboBox>("cmb_module")->count(), 2);
    EXPECT_EQ(text("Txt_Obj_Name"), "");

    // Reuse 30 leaves 33 × 0.7 = 23.1 points and 23.1 × 10 = 231 PH, and 231 / 8 / 0.66 = 43.75
    // equivalent function points. The reuse is also written into all 7 object rows.
    typeAndLeave("Txt_Perc_SwReuse", "30");
    EXPECT_EQ(text("Txt_NOP_Developed"), "23.1");
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "231");
    EXPECT_EQ(text("TxtEqFps"), "43.75");
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_obj WHERE foc_sz_reuse = 30").toInt(), 7);
    click("Save_Project");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    QSqlQuery p = data::exec(db(), "SELECT foc_sz_estime, foc_sz_equi_fp, foc_sz_prod_type, "
                                   "foc_sz_perdays_fp, foc_sz_productivity FROM project");
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toDouble(), 231);
    EXPECT_EQ(p.value(1).toDouble(), 43.75);
    EXPECT_EQ(p.value(2).toString(), "Person Hours");
    EXPECT_EQ(p.value(3).toDouble(), 0.66);
    EXPECT_TRUE(p.value(4).isNull()) << "the productivity lives in the report row only";
    QSqlQuery r = data::exec(db(), "SELECT TotalObjectPoints, NewObjectPoints, reuse, Product, "
                                   "EffortPerMonth FROM report_objectpoints");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toDouble(), 33);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 23.1);
    EXPECT_EQ(r.value(2).toDouble(), 30);
    EXPECT_EQ(r.value(3).toDouble(), 10);
    EXPECT_EQ(r.value(4).toDouble(), 231);
    p.finish(); // a statement left open would hold the reopened screen's writes
    r.finish();

    // Closes and opens the screen again so that every figure below is read back from storage.
    reopen();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(text("Txt_Tot_Obj_Pts"), "33");
    EXPECT_EQ(text("Txt_Perc_SwReuse"), "30");
    EXPECT_EQ(text("Txt_NOP_Developed"), "23.1");
    EXPECT_EQ(text("Txt_Productivity"), "10");
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "231");
    EXPECT_EQ(text("TxtEqFps"), "43.75");
    EXPECT_EQ(value("SELECT EffortPerMonth FROM report_objectpoints").toDouble(), 231);
}

// Opening an estimated project stores the effort of its stored productivity, never 0
// from an effort box not yet filled; and a Save Project straight away keeps it.
TEST_P(ObjScreenTest, OpeningKeepsTheStoredEffort)
{
    addObject("Screens", "a", "High", 0);
    addObject("Reports", "b", "High", 0); // 3 + 8 = 11 points
    // A stored productivity of 0.7 PD per OP over 11 points gives 7.7, which opening must keep and
    // write back rather than replace with 0.
    data::exec(db(), "INSERT INTO report_objectpoints (projectid, Product, EffortPerMonth) "
                     "VALUES ('P1', 0.7, 7.7)");
    data::exec(db(), "UPDATE project SET foc_sz_prod_type = 'Person Days', "
                     "foc_sz_perdays_fp = 0.5, foc_sz_equi_fp = 3, foc_sz_estime = 7.7");
    open();
    EXPECT_DOUBLE_EQ(value("SELECT EffortPerMonth FROM report_objectpoints").toDouble(), 7.7);
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "7.7");
    EXPECT_EQ(get<QComboBox>("cmb_productivity")->currentText(), "PD per OP");
    // In person days the equivalent is 7.7 / 0.5 = 15.4, which replaces the stored 3 on Save
    // Project.
    EXPECT_EQ(text("TxtEqFps"), "15.4");
    click("Save_Project");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 7.7);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 15.4);
}

// 80 of effort at 0.5 person days per function point: 20 function points in person
// hours, 160 in person days. The unit change does not recompute the effort.
TEST_P(ObjScreenTest, EquivalentFunctionPointsFollowTheUnit)
{
    for (int i = 0; i < 4; ++i)
        addObject("3GL Components", QString::number(i), "High"); // 40 points
    open();
    typeAndLeave("Txt_Productivity", "2");
    typeAndLeave("TxtPdFp", "0.5");
    // 40 × 2 = 80, and in person hours 80 / 8 / 0.5 = 20.
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "80");
    EXPECT_EQ(text("TxtEqFps"), "20");
    chooseUnit(1);
    EXPECT_EQ(get<QLabel>("Lbl_Est_Eff")->text(), "Effort in PD");
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "80");
    // In person days, 80 / 0.5 = 160.
    EXPECT_EQ(text("TxtEqFps"), "160");
    click("Save_Project");
    EXPECT_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 160);
    EXPECT_EQ(value("SELECT foc_sz_prod_type FROM project").toString(), "Person Days");
}

TEST_P(ObjScreenTest, AReuseOf100OrMoreWarnsAndLeavesNothingToDevelop)
{
    addObject("Screens", "a", "High"); // 3 points
    open();
    // The very large value checks that any reuse of 100 or more takes the same path.
    for (const char* reuse : {"100", "150", "99999"}) {
        m_t.recorder().clear();
        typeAndLeave("Txt_Perc_SwReuse", QString::fromLatin1(reuse));
        EXPECT_EQ(messages(), QStringList{"Reuse value should be less than 100%"}) << reuse;
        EXPECT_EQ(m_t.recorder().messages[0].title, "Information");
        EXPECT_EQ(text("Txt_NOP_Developed"), "0") << reuse;
        EXPECT_EQ(text("Txt_Est_Eff_Pm"), "0") << reuse;
    }
    m_t.recorder().clear();
    click("Save_Project"); // warned again, and saved
    EXPECT_EQ(messages(), QStringList{"Reuse value should be less than 100%"});
    // With nothing left to develop, the effort saved is 0.
    EXPECT_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 0);
    EXPECT_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 1)
        << "1 stored when there are no equivalent function points";
    EXPECT_EQ(value("SELECT NewObjectPoints FROM report_objectpoints").toDouble(), 0);
}

TEST_P(ObjScreenTest, BadReuseProductivityAndPersonDaysAreRefused)
{
    addObject("Screens", "a", "High"); // 3 points: 30 PH
    open();
    // A text that is not a number is refused, and the focus is put back into the box.
    typeAndLeave("Txt_Perc_SwReuse", "1.2.3");
    EXPECT_EQ(messages(), QStringList{"Please Enter Integers"});
    EXPECT_TRUE(get<QLineEdit>("Txt_Perc_SwReuse")->hasFocus());
    m_t.recorder().clear();
    // An empty reuse becomes 0 without a message.
    typeAndLeave("Txt_Perc_SwReuse", "");
    EXPECT_EQ(text("Txt_Perc_SwReuse"), "0");
    EXPECT_TRUE(messages().isEmpty());

    for (const char* bad : {"0", ""}) {
        m_t.recorder().clear();
        typeAndLeave("Txt_Productivity", QString::fromLatin1(bad));
        EXPECT_EQ(messages(), QStringList{"Productivity can not be zero!!"}) << bad;
        // The refused productivity keeps the last effort, 3 × 10 = 30.
        EXPECT_EQ(text("Txt_Est_Eff_Pm"), "30") << bad;
    }
    m_t.recorder().clear();
    typeAndLeave("Txt_Productivity", "1.2.3");
    EXPECT_EQ(messages(), QStringList{"Please Enter Integers"});
    m_t.recorder().clear();
    get<QLineEdit>("Txt_Productivity")->setText("0");
    click("Save_Project");
    EXPECT_EQ(messages(), QStringList{"Productivity can not be zero!!"});
    EXPECT_TRUE(value("SELECT foc_sz_estime FROM project").isNull()) << "nothing saved";

    typeAndLeave("Txt_Productivity", "99999");
    // 3 × 99999 = 299997 PH, and 299997 / 8 / 0.66 = 56817.61 after rounding to two places.
    EXPECT_EQ(text("Txt_Est_Eff_Pm"), "299997");
    const QString equivalent = text("TxtEqFps");
    EXPECT_EQ(equivalent, "56817.61");
    for (const char* bad : {"0", "-1", "abc"}) {
        m_t.recorder().clear();
        typeAndLeave("TxtPdFp", QString::fromLatin1(bad));
        EXPECT_EQ(messages(),
                  QStringList{"Persondays per Function Point cannot be Blank or Zero..."})
            << bad;
        EXPECT_EQ(m_t.recorder().messages.value(0).title, "Persondays per FP");
        chooseUnit(1); // no divisor: the box keeps its value, never inf or NaN
        EXPECT_EQ(text("TxtEqFps"), equivalent) << bad;
        chooseUnit(0);
    }
    m_t.recorder().clear();
    click("Save_Project");
    // None of the refused entries is stored: the last accepted 0.66 and the figures computed from
    // it are saved.
    EXPECT_EQ(value("SELECT foc_sz_perdays_fp FROM project").toDouble(), 0.66);
    EXPECT_EQ(value("SELECT foc_sz_equi_fp FROM project").toDouble(), 56817.61);
    EXPECT_EQ(value("SELECT foc_sz_estime FROM project").toDouble(), 299997);
}

TEST_P(ObjScreenTest, ObjectSaveChecksEachBoxInTurn)
{
    open();
    // 51 characters, one more than the screen allows.
    const QString longText(51, QLatin1Char('m'));
    const struct
    {
        QString module, name, type, complexity;
        const char* message;
        const char* title;
    } cases[] = {
        {"  ", "Login", "Screens", "Low", "Please Enter the module name", "INFORMATION"},
        {"Till", " ", "Screens", "Low", "Please Enter the object name", "INFORMATION"},
        {"Till", "Login", "", "Low", "Please Enter the object type ", "INFORMATION"},
        {"Till", "Login", "Screens", "", "Please Enter the Complexity ", "INFORMATION'"},
        {longText, "Login", "Screens", "Low", "max 50 characters only!", "Information"},
        {"Till", longText, "Screens", "Low", "max 50 characters only!", "Information"},
    };
    for (const auto& c : cases) {
        m_t.recorder().clear();
        save(c.module, c.name, c.type, c.complexity);
        ASSERT_EQ(m_t.recorder().messages.size(), 1) << c.message;
        EXPECT_EQ(m_t.recorder().messages[0].text, c.message);
        EXPECT_EQ(m_t.recorder().messages[0].title, c.title) << c.message;
    }
    // None of the cases saved an object.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_obj").toInt(), 0);

    // A key typed into a module box already past 50 characters (pasted) is answered
    // with a plain box, and the text is selected to be replaced.
    m_t.recorder().clear();
    auto* module = get<QComboBox>("cmb_module");
    module->setEditText(longText);
    // Deselects so the typed key would be appended to the text rather than replace a selection.
    module->lineEdit()->deselect();
    QTest::keyClick(module->lineEdit(), Qt::Key_A);
    ASSERT_EQ(messages(), QStringList{"max 50 characters only!"});
    EXPECT_EQ(m_t.recorder().messages[0].icon, base::MessageService::Icon::None);
    EXPECT_EQ(module->lineEdit()->selectedText(), longText);
    EXPECT_EQ(module->currentText(), longText) << "the key is not typed";

    m_t.recorder().clear();
    // Exactly 50 characters are accepted, and quotes and non-ASCII letters are stored as typed.
    save(QString(50, QLatin1Char('m')), QString::fromUtf8("Übersicht \"neu\""), "Reports", "High");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(value("SELECT foc_sz_obj_name FROM tocsz_obj").toString(),
              QString::fromUtf8("Übersicht \"neu\""));
}

TEST_P(ObjScreenTest, AThreeGlComponentIsAlwaysHigh)
{
    open();
    auto* type = get<QComboBox>("Cbo_Obj_Type");
    auto* complexity = get<QComboBox>("Cbo_Complexity");
    get<QComboBox>("cmb_module")->setEditText("Core");
    get<QLineEdit>("Txt_Obj_Name")->setText("Parser");
    // Index 2 is the third type, 3GL Components.
    type->setCurrentIndex(2);
    Q_EMIT type->activated(2);
    EXPECT_FALSE(complexity->isEnabled());
    EXPECT_EQ(complexity->currentText(), "High");
    // Saving resets the form to Screens and Low and enables the complexity box again.
    click("Cmd_OSave");
    EXPECT_EQ(text("Txt_Obj3"), "10");
    EXPECT_EQ(get<QComboBox>("Cbo_Obj_Type")->currentText(), "Screens");
    EXPECT_TRUE(complexity->isEnabled());
    EXPECT_EQ(complexity->currentText(), "Low");
    // Any other type leaves the complexity box enabled.
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    EXPECT_TRUE(complexity->isEnabled());
}

// The same name under another type or module is another object; double-clicking a
// list row opens it, and Delete asks before removing just that one.
TEST_P(ObjScreenTest, ObjectsAreListedOpenedAndDeleted)
{
    open();
    save("Bob's", "O'Hara", "Screens", "Low");
    save("Bob's", "O'Hara", "Reports", "Low");
    save("Kasse", "O'Hara", "Screens", "Medium");
    // Same module, type and name as the first save, so that row is updated to High and no row is
    // added.
    save("Bob's", "O'Hara", "Screens", "High"); // an update
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_obj").toInt(), 3);
    // The updated high screen gives 3 and the medium screen 2, making 5.
    EXPECT_EQ(text("Txt_Obj1"), "5");

    get<QTabWidget>("ObjTab")->setCurrentIndex(1);
    auto* list = get<QTreeWidget>("Lvw_Screens");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Column 0 holds a running number, column 1 the module and column 3 the complexity.
    EXPECT_EQ(list->topLevelItem(1)->text(0), "2");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Kasse");
    EXPECT_EQ(list->topLevelItem(0)->text(3), "High");
    // A double-click loads the row into the form, switches to the summary tab and enables Delete.
    Q_EMIT list->itemDoubleClicked(list->topLevelItem(1), 0);
    EXPECT_EQ(get<QTabWidget>("ObjTab")->currentIndex(), 0);
    EXPECT_EQ(get<QComboBox>("cmb_module")->currentText(), "Kasse");
    EXPECT_EQ(text("Txt_Obj_Name"), "O'Hara");
    EXPECT_EQ(get<QComboBox>("Cbo_Complexity")->currentText(), "Medium");
    EXPECT_TRUE(get<QPushButton>("cmd_delete")->isEnabled());

    // With No as the answer nothing is deleted, but the form is still cleared and Delete is
    // disabled.
    m_t.recorder().answers = {Answer::No};
    click("cmd_delete");
    EXPECT_EQ(messages(), QStringList{"Delete :Kasse - Screens - O'Hara?"});
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_obj").toInt(), 3);
    EXPECT_EQ(text("Txt_Obj_Name"), "");
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());

    Q_EMIT list->itemDoubleClicked(list->topLevelItem(1), 0);
    m_t.recorder().answers = {Answer::Yes};
    click("cmd_delete");
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_obj").toInt(), 2);
    EXPECT_EQ(text("Txt_Obj1"), "3");
    // What remains is the high screen (3) and the low report (2), and the report row's total
    // follows.
    EXPECT_EQ(value("SELECT TotalObjectPoints FROM report_objectpoints").toDouble(), 5);
}

// Another screen changes the hand-over values while this one is open: its saves stay
// with its own project.
TEST_P(ObjScreenTest, SavesStayWithTheProjectOpened)
{
    addProject("P2", "Other");
    open();
    // Changing the hand-over after open must not move this screen's saves to P2.
    m_t.context().handOver = {"Other", "P2", "Object Points"};
    save("Till", "Login", "Screens", "High");
    click("Save_Project");
    EXPECT_EQ(value("SELECT foc_sz_prj_id FROM tocsz_obj").toString(), "P1");
    // One high screen: 3 × 10 = 30.
    EXPECT_EQ(value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'P1'").toDouble(),
              30);
    EXPECT_TRUE(value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'P2'").isNull());
}

TEST_P(ObjScreenTest, AProjectThatCannotBeFoundLocksTheEntry)
{
    m_t.context().handOver = {"Nowhere", "P9", "Object Points"};
    // P9 has no project row.
    open();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("Nowhere"));
    EXPECT_FALSE(get<QWidget>("Fr_Data_Entry")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("Save_Project")->isEnabled());
    // No report row is created for a project that was not found.
    EXPECT_EQ(value("SELECT count(*) FROM report_objectpoints").toInt(), 0);
}

TEST_P(ObjScreenTest, PrintReportAsksForTheProjectsObjectPointReport)
{
    QList<base::ReportRequest> requests;
    // Records each report request instead of showing a report.
    m_t.context().showReport = [&](const base::ReportRequest& r) { requests << r; };
    open();
    click("cmd_rep");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request, "Object Points");
    EXPECT_EQ(requests[0].projectId, "P1");
    // After one request the print button stays disabled until Save Project enables it again.
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());
    click("Save_Project");
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
}

} // namespace

namespace {

// What a keyboard and screen-reader user relies on: unique object names, a name for
// every box and list (its caption label, or a name of its own where a grid cell has no
// caption), and Tab moving through the summary top to bottom, left to right.
TEST_P(ObjScreenTest, EveryInputIsNamedAndTabFollowsTheLayout)
{
    open();
    QHash<QString, int> names;
    // Names starting with qt_ belong to Qt's internal children and are left out; any other name
    // used twice fails.
    for (QObject* o : screen->findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            ++names[o->objectName()];
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();

    QSet<QWidget*> captioned;
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (label->buddy())
            captioned << label->buddy();
    QList<QWidget*> inputs;
    // A combo box's own line edit is covered by its combo box and is not counted separately.
    for (QWidget* w : screen->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parent())) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QTreeWidget*>(w))
            inputs << w;
    EXPECT_EQ(inputs.size(), 30); // with the range's sizes and figures
    for (QWidget* w : inputs)
        EXPECT_TRUE(captioned.contains(w) || !w->accessibleName().isEmpty())
            << w->objectName().toStdString();

    QStringList chain;
    // Walks the focus chain once round from the screen. It keeps widgets that take Tab focus and
    // leaves out inner combo edits, tab bars, widgets with a focus proxy and widgets outside the
    // screen.
    for (QWidget* w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            !qobject_cast<QComboBox*>(w->parent()) && !qobject_cast<QTabBar*>(w) &&
            !qobject_cast<QTabBar*>(w->parent()))
            chain << w->objectName();
    EXPECT_EQ(
        chain,
        QStringList({"cmb_module",       "Txt_Obj_Name",      "Cbo_Obj_Type", "Cbo_Complexity",
                     "Cmd_OSave",        "Cmd_clear",         "cmd_delete",   "Txt_Perc_SwReuse",
                     "Txt_Productivity", "cmb_productivity",  "TxtPdFp",      "Txt_SizeLow",
                     "Txt_SizeHigh",     "Btn_UseCalibrated", "Save_Project", "cmd_rep",
                     "Cmd_OCancel",      "Lvw_Screens",       "Lvw_Reports",  "Lvw_3GL"}));
}

// A high screen and a high report: 11 object points at 1 person-day each.
class ObjRangeTest : public ObjScreenTest
{
protected:
    // Describes this screen to the shared range checks: its technique, offer unit, productivity
    // box and size, and how to open an estimated project, add history and read the estimate.
    RangeSubject subject()
    {
        RangeSubject s;
        s.technique = QStringLiteral("Object Points");
        s.offerUnit = QStringLiteral("PD per OP");
        s.productivityBox = "Txt_Productivity";
        s.size = 11;
        s.openEstimated = [this] {
            // Seeds only when no objects exist, so a second call just reopens the screen without
            // adding rows twice.
            if (value("SELECT count(*) FROM tocsz_obj").toInt() == 0) {
                addObject("Screens", "a", "High");
                addObject("Reports", "b", "High");
                // 11 points at 1 PD per OP give an effort of 11.
                data::exec(db(), "INSERT INTO report_objectpoints (projectid, Product, "
                                 "EffortPerMonth) VALUES ('P1', 1, 11)");
                data::exec(db(), "UPDATE project SET foc_sz_prod_type = 'Person Days' WHERE "
                                 "foc_sz_project_id = 'P1'");
            }
            open();
            ASSERT_EQ(text("Txt_NOP_Developed"), QStringLiteral("11"));
            ASSERT_EQ(text("Txt_Est_Eff_Pm"), QStringLiteral("11"));
        };
        // Object points and effort in person-days as the report row holds them.
        s.addHistory = [this](const QList<double>& sizes, const QString& prefix) {
            // Each completed project's report row gets its size as both its object points and its
            // effort.
            addCompletedProjects(
                "Object Points", sizes, {1.1, 0.9, 1.5, 1.2, 0.8},
                [this](const QString& id, double size) {
                    data::exec(db(),
                               "INSERT INTO report_objectpoints (projectid, TotalObjectPoints, "
                               "EffortPerMonth) VALUES (?, ?, ?)",
                               {id, size, size});
                },
                prefix);
        };
        s.estimate = [this] {
            // Returns the effort and the productivity as the screen shows them, parsed by
            // base::val.
            return std::pair{base::val(text("Txt_Est_Eff_Pm")),
                             base::val(text("Txt_Productivity"))};
        };
        return s;
    }
};

// The offer names the screen's own unit ("PD per OP"), not the generic one.
TEST_P(ObjRangeTest, TheRangeAndTheOfferComeFromFiveCompletedProjects)
{
    expectRangeFromFiveCompletedProjects(subject());
}

TEST_P(ObjRangeTest, TheLowAndHighSizeMoveP10AndP90)
{
    expectSizeBoxesMoveP10AndP90(subject());
}

INSTANTIATE_TEST_SUITE_P(Engines, ObjRangeTest, testing_support::kEngines,
                         testing_support::engineName);

// Runs every screen case once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ObjScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
