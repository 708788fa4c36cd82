#include "resolution_fixture.h"
#include "tracking/defects_screen.h"

#include <QApplication>
#include <QPushButton>

namespace {

const QString kFirstTask = QStringLiteral("Conduct Phase Kickoff Meeting");

class DefectsTest : public ResolutionScreenTest
{
protected:
    tracking::DefectsScreen* screen = nullptr;

    void openScreen() { screen = open<tracking::DefectsScreen>(); }
    QTreeWidget* defects() { return list("wbslist"); }
    QTreeWidget* summary() { return list("summarylist"); }
    void fill(const QString& module, const QString& component, const QString& description,
              const QString& by)
    {
        combo("cmb_mod_name")->setEditText(module);
        edit("txt_comp_name")->setText(component);
        edit("txt_bug_desc")->setText(description);
        edit("txt_reportedby")->setText(by);
    }
    void save() { click("cmd_save_def"); }
    int defectCount() { return count("tocbm_bug"); }
    // A defect stored directly, as the resolution side would leave it.
    void storeDefect(const QString& component, const QString& phase, const QString& task,
                     const QString& description)
    {
        data::exec(db(),
                   "INSERT INTO tocbm_bug (focbm_projectid, focbm_module, focbm_componentname, "
                   "focbm_com_type, foc_bm_bug_desc, focbm_com_phase, focbm_com_task, "
                   "focbm_reportedby, focbm_reportingdate) "
                   "VALUES ('P1', 'Core', ?, 'Form', ?, ?, ?, 'Ann', '2026-02-01')",
                   {component, description, phase, task});
    }
    QStringList stored(qint64 id)
    {
        QSqlQuery q =
            data::exec(db(),
                       "SELECT focbm_projectid, focbm_module, focbm_componentname, focbm_com_type, "
                       "foc_bm_bug_desc, focbm_com_phase, focbm_com_task, focbm_reportedby, "
                       "focbm_reportingdate FROM tocbm_bug WHERE focbm_id = ?",
                       {id});
        QStringList out;
        if (q.next())
            for (int i = 0; i < 9; ++i)
                out << q.value(i).toString();
        return out;
    }
};

// Opening: the user is not found (so employee 0 is used), the allocated project is
// chosen, its modules, the component types sorted, the phases of its type with the
// tasks of the first, and four empty summary rows. "X" stays disabled.
TEST_F(DefectsTest, OpensOnTheFirstAllocatedProject)
{
    openScreen();
    EXPECT_EQ(screen->windowTitle(), "Defect Manager-Summary");
    EXPECT_EQ(screen->objectName(), "frm_def_summary");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(combo("cmb_projname")->currentText(), "Billing");
    EXPECT_EQ(entries(combo("cmb_mod_name")), QStringList({"Core", "Cust'mer"}));
    const QStringList types = entries(combo("cmb_comp_type"));
    QStringList sorted = types;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(types, sorted);
    EXPECT_EQ(combo("cmb_comp_type")->currentText(), "Batch Job");
    EXPECT_EQ(combo("cmb_phase")->currentText(), "Requirements analysis");
    EXPECT_EQ(combo("cmb_task")->currentText(), kFirstTask);
    EXPECT_EQ(child<QDateEdit>("dt_repdt")->date(), QDate(2026, 3, 15));
    EXPECT_FALSE(child<QPushButton>("cmd_delete")->isEnabled());
    ASSERT_EQ(summary()->topLevelItemCount(), 4);
    EXPECT_EQ(column(summary(), 1), QStringList({"Analysis", "Fixing", "Review", "Testing"}));
    EXPECT_EQ(row(summary(), 2), QStringList({"3", "Review", "0", "0", "0", "0", ""}));
    EXPECT_EQ(defects()->topLevelItemCount(), 0);
}

// With no project allocated the lists stay empty and Save stores nothing.
// A tracking screen opens on the first of the user's projects with something to
// show, and after that on the project last chosen on any tracking screen in the run.
TEST_F(DefectsTest, OpensOnTheFirstProjectWithDefectsThenOnTheLastChosen)
{
    addProject("P2", "Payroll", "LOC");
    addProject("P3", "Stock", "LOC");
    data::exec(db(), "INSERT INTO tocbm_bug (focbm_projectid, foc_bm_bug_desc) VALUES "
                     "('P3', 'Totals wrong'), ('P2', 'Crash on save')");
    openScreen();
    EXPECT_EQ(combo("cmb_projname")->currentText(), "Payroll")
        << "allocated before Stock, and unlike Billing it has defects";
    EXPECT_EQ(defects()->topLevelItemCount(), 1);

    combo("cmb_projname")->setCurrentIndex(combo("cmb_projname")->findText("Billing"));
    screen->parentWidget()->close();
    QCoreApplication::processEvents();
    openScreen();
    EXPECT_EQ(combo("cmb_projname")->currentText(), "Billing") << "the one chosen last";
}

TEST_F(DefectsTest, WithNoProjectSaveDoesNothing)
{
    data::exec(db(), "DELETE FROM allocation");
    openScreen();
    EXPECT_EQ(combo("cmb_projname")->count(), 0);
    fill("Core", "Login", "Crash", "Ann");
    save();
    EXPECT_EQ(defectCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// The checks come in their order, each with the focus on its box, and store nothing.
TEST_F(DefectsTest, RefusesIncompleteDefectsInOrder)
{
    struct Case
    {
        QString module, component, description, by;
        bool noType;
        const char* message;
        const char* focus;
    };
    const QString long51(51, QLatin1Char('m'));
    const Case cases[] = {
        {"  ", "", "", "", true, "Module Name is blank", "cmb_mod_name"},
        {long51, "", "", "", false, "Module Name can not have more than 50 characters",
         "cmb_mod_name"},
        {"Core", "  ", "", "", false, "Component Name is blank", "txt_comp_name"},
        {"Core", "Login", " ", "", false, "Defect Description is blank", "txt_bug_desc"},
        {"Core", "Login", "Crash", "  ", true, "Reported By is blank", "txt_reportedby"},
        {"Core", "Login", "Crash", "Ann", true, "Component Type is blank", "cmb_comp_type"},
    };
    openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_t.recorder().clear();
        if (c.noType)
            combo("cmb_comp_type")->setCurrentIndex(-1);
        else
            combo("cmb_comp_type")->setCurrentIndex(0);
        fill(c.module, c.component, c.description, c.by);
        save();
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.message)});
        QWidget* focus = QApplication::focusWidget();
        QWidget* expected = child(QString::fromLatin1(c.focus));
        EXPECT_TRUE(focus == expected || (focus && expected->isAncestorOf(focus)));
        EXPECT_EQ(defectCount(), 0);
    }
    // 50 characters are accepted.
    combo("cmb_comp_type")->setCurrentIndex(0);
    fill(QString(50, QLatin1Char('m')), "Login", "Crash", "Ann");
    save();
    EXPECT_EQ(defectCount(), 1);
}

// Save stores the defect with the project, keeps module, type, phase, task and date
// for the next one and empties the rest; the list and the summary show it. Quotes
// and a description of 150 characters pass unchanged.
TEST_F(DefectsTest, SaveAddsADefectAndKeepsTheContextForTheNext)
{
    openScreen();
    combo("cmb_mod_name")->setCurrentIndex(1);
    combo("cmb_comp_type")->setCurrentText("Form");
    child<QDateEdit>("dt_repdt")->setDate(QDate(1999, 12, 31));
    const QString description = QString(140, QLatin1Char('d')) + "O'Brien's";
    ASSERT_EQ(description.size(), 149);
    fill("Cust'mer", "Cust'mer form", description + "!", "O'Brien");
    save();
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(defectCount(), 1);
    const qint64 id = value("SELECT focbm_id FROM tocbm_bug").toLongLong();
    EXPECT_EQ(stored(id),
              QStringList({"P1", "Cust'mer", "Cust'mer form", "Form", description + "!",
                           "Requirements analysis", kFirstTask, "O'Brien", "1999-12-31"}));
    EXPECT_EQ(row(defects(), 0),
              QStringList({"1", "Cust'mer", "Cust'mer form", "Form", description + "!", "O'Brien",
                           shown(1999, 12, 31), "Requirements analysis", kFirstTask}));
    EXPECT_EQ(row(summary(), 0), QStringList({"1", "Analysis", "1", "0", "0", "1", "0"}));
    EXPECT_EQ(row(summary(), 3), QStringList({"4", "Testing", "1", "0", "0", "1", "0"}));
    EXPECT_TRUE(edit("txt_comp_name")->text().isEmpty());
    EXPECT_TRUE(edit("txt_bug_desc")->text().isEmpty());
    EXPECT_TRUE(edit("txt_reportedby")->text().isEmpty());
    EXPECT_EQ(combo("cmb_mod_name")->currentText(), "Cust'mer");
    EXPECT_EQ(combo("cmb_comp_type")->currentText(), "Form");
    EXPECT_EQ(combo("cmb_task")->currentText(), kFirstTask);
    EXPECT_EQ(child<QDateEdit>("dt_repdt")->date(), QDate(1999, 12, 31));
}

// Two defects against the same component, phase and task: the second is opened by a
// double-click and Save rewrites the second (its project unchanged), not the first.
// The next Save adds a new defect.
TEST_F(DefectsTest, CorrectionRewritesTheDefectThatWasOpened)
{
    storeDefect("Login", "Requirements analysis", kFirstTask, "First");
    storeDefect("Login", "Requirements analysis", kFirstTask, "Second");
    storeDefect("Logout", "", "", "No phase");
    const qint64 first = value("SELECT min(focbm_id) FROM tocbm_bug").toLongLong();
    const qint64 second = first + 1;
    openScreen();
    ASSERT_EQ(defects()->topLevelItemCount(), 3);
    doubleClick(defects(), 1);
    EXPECT_EQ(screen->openedEntry(), second);
    EXPECT_EQ(edit("txt_bug_desc")->text(), "Second");
    EXPECT_EQ(combo("cmb_comp_type")->currentText(), "Form");
    EXPECT_EQ(child<QDateEdit>("dt_repdt")->date(), QDate(2026, 2, 1));
    edit("txt_bug_desc")->setText("Second, corrected");
    save();
    EXPECT_EQ(stored(first)[4], "First");
    EXPECT_EQ(stored(second)[4], "Second, corrected");
    EXPECT_EQ(stored(second)[0], "P1");
    EXPECT_EQ(defectCount(), 3);
    EXPECT_EQ(screen->openedEntry(), 0);

    // A defect without phase or task opens too.
    doubleClick(defects(), 2);
    EXPECT_EQ(edit("txt_comp_name")->text(), "Logout");
    EXPECT_EQ(edit("txt_bug_desc")->text(), "No phase");
    EXPECT_EQ(screen->openedEntry(), second + 1);

    // Saving after a correction and then again adds a new defect the second time.
    fill("Core", "Menu", "Wrong label", "Ann");
    save();
    EXPECT_EQ(stored(second + 1)[4], "Wrong label");
    EXPECT_EQ(defectCount(), 3);
    fill("Core", "Menu", "Another", "Bob");
    save();
    EXPECT_EQ(defectCount(), 4);
    EXPECT_EQ(value("SELECT foc_bm_bug_desc FROM tocbm_bug ORDER BY focbm_id DESC").toString(),
              "Another");
}

// Keys above the 16-bit range: with 32,768 defects the last one is listed, opened and
// corrected in place, not duplicated.
TEST_F(DefectsTest, ThirtyTwoThousandSevenHundredSixtyEightDefectsDoNotOverflow)
{
    {
        data::Transaction tx(db());
        QSqlQuery insert = data::prepare(
            db(), "INSERT INTO tocbm_bug (focbm_projectid, focbm_module, focbm_componentname, "
                  "focbm_com_type, foc_bm_bug_desc, focbm_reportedby) "
                  "VALUES ('P1', 'Core', ?, 'Form', 'Crash', 'Ann')");
        for (int i = 1; i <= 32768; ++i)
            data::run(insert, {QStringLiteral("C%1").arg(i)});
        tx.commit();
    }
    openScreen();
    ASSERT_EQ(defects()->topLevelItemCount(), 32768);
    EXPECT_EQ(row(summary(), 1)[2], "32768");
    doubleClick(defects(), 32767);
    EXPECT_EQ(screen->openedEntry(), 32768);
    EXPECT_EQ(edit("txt_comp_name")->text(), "C32768");
    edit("txt_bug_desc")->setText("Corrected");
    save();
    EXPECT_EQ(defectCount(), 32768);
    EXPECT_EQ(stored(32768)[4], "Corrected");
    EXPECT_EQ(value("SELECT count(*) FROM tocbm_bug WHERE foc_bm_bug_desc = 'Corrected'").toInt(),
              1);
}

// A defect deleted after it was opened is not brought back: nothing is stored, the
// user is told, the boxes keep what was typed, and the next Save adds it anew.
TEST_F(DefectsTest, ACorrectionWhoseDefectHasGoneStoresNothing)
{
    storeDefect("Login", "", "", "First");
    openScreen();
    doubleClick(defects(), 0);
    data::exec(db(), "DELETE FROM tocbm_bug");
    edit("txt_bug_desc")->setText("Corrected");
    m_t.recorder().clear();
    save();
    EXPECT_EQ(defectCount(), 0);
    EXPECT_EQ(
        messages(),
        QStringList{"The defect opened for correction no longer exists. Nothing was stored."});
    EXPECT_EQ(edit("txt_bug_desc")->text(), "Corrected");
    EXPECT_EQ(defects()->topLevelItemCount(), 0);
    save();
    EXPECT_EQ(defectCount(), 1);
}

// The summary counts per activity by scheduled start and actual end.
TEST_F(DefectsTest, SummaryCountsEachActivity)
{
    for (int i = 0; i < 3; ++i)
        storeDefect(QStringLiteral("C%1").arg(i), "", "", "d");
    data::exec(db(), "UPDATE tocbm_bug SET focbm_fixed_act_enddate = '2026-03-01', "
                     "focbm_fixed_sch_startdate = '2026-02-01' WHERE focbm_componentname = 'C0'");
    data::exec(db(), "UPDATE tocbm_bug SET focbm_review_sch_startdate = '2026-02-01' "
                     "WHERE focbm_componentname = 'C1'");
    openScreen();
    EXPECT_EQ(row(summary(), 0), QStringList({"1", "Analysis", "3", "0", "0", "3", "0"}));
    EXPECT_EQ(row(summary(), 1), QStringList({"2", "Fixing", "3", "1", "0", "2", "33.33"}));
    EXPECT_EQ(row(summary(), 2), QStringList({"3", "Review", "3", "0", "1", "2", "0"}));
    EXPECT_EQ(row(summary(), 3), QStringList({"4", "Testing", "3", "0", "0", "3", "0"}));
}

// The register: one line per defect in stored order, names of the allocated
// employees or "Not Allocated", dates as dd-MMM-yy, review left out; the previous
// print's lines are gone and the viewer is asked for the template and the project.
TEST_F(DefectsTest, PrintStagesTheRegisterAndAsksForIt)
{
    data::exec(m_reports.acn(), "INSERT INTO tbl_prj_status (field1) VALUES ('old line')");
    data::exec(db(),
               "INSERT INTO emptable (empid, userid, ename) VALUES (7, 'ann', 'Ann O''Neil')");
    storeDefect("Login", "", "", "First");
    storeDefect("Logout", "", "", "Second");
    data::exec(db(), "UPDATE tocbm_bug SET focbm_reportingdate = '1999-12-31', "
                     "focbm_analyzed_empid = 7, focbm_analyzed_act_enddate = '2000-01-01', "
                     "focbm_fixed_empid = 99, focbm_review_act_enddate = '2026-01-01', "
                     "focbm_unittesting_empid = 0, focbm_unittesting_act_enddate = '2026-03-02' "
                     "WHERE focbm_componentname = 'Login'");
    openScreen();
    click("cmd_wbs_rep");
    EXPECT_EQ(staged(),
              (QList<QStringList>{{"Core", "Login", "Ann", "31-Dec-99", "Ann O'Neil", "01-Jan-00",
                                   "Not Allocated", "<null>", "Not Allocated", "02-Mar-26"},
                                  {"Core", "Logout", "Ann", "01-Feb-26", "Not Allocated", "<null>",
                                   "Not Allocated", "<null>", "Not Allocated", "<null>"}}));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].templateFile, "rpt_def_all.rpt");
    EXPECT_EQ(requests[0].projectName, std::optional<QString>("Billing"));
}

// A project removed from the register while the screen is open: choosing it shows
// the data-integrity message and the screen stays on the project it had, so a Save
// still goes to that project.
TEST_F(DefectsTest, AProjectThatHasGoneKeepsThePreviousOne)
{
    addProject("P2", "Payroll", "Function Points");
    openScreen();
    data::exec(db(), "DELETE FROM project WHERE foc_sz_project_id = 'P2'");
    m_t.recorder().clear();
    combo("cmb_projname")->setCurrentIndex(1);
    EXPECT_EQ(messages(), QStringList{"Allocation Data integrity affected. contact Administrator"});
    EXPECT_EQ(entries(combo("cmb_mod_name")), QStringList({"Core", "Cust'mer"}));
    fill("Core", "Login", "Crash", "Ann");
    save();
    EXPECT_EQ(value("SELECT focbm_projectid FROM tocbm_bug").toString(), "P1");
}

} // namespace
