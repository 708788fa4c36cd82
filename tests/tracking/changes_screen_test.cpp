/*
 * Drives the change-request screen through the ResolutionScreenTest fixture. Tests write rows
 * straight into toccm_chgmgr, open the screen, work its widgets by object name, and compare list
 * rows, messages, focus and the stored columns. ChangesTest wraps those widget lookups and the SQL
 * for storing and reading requests. The screen reads the table when it opens, so rows must be
 * stored before openScreen, and SummaryCountsEachStage reopens it after each change.
 */
#include "resolution_fixture.h"
#include "tracking/changes_screen.h"

#include <QApplication>
#include <QPushButton>

namespace {

class ChangesTest : public ResolutionScreenTest
{
protected:
    tracking::ChangesScreen* screen = nullptr;

    void openScreen() { screen = open<tracking::ChangesScreen>(); }
    QTreeWidget* requests_() { return list("wbslist"); }
    QTreeWidget* summary() { return list("summarylist"); }
    QPlainTextEdit* description() { return child<QPlainTextEdit>("txt_bug_desc"); }
    // The module is set as edit text, so a name that is not in the list can be typed. Category and
    // date are left as they are, and each test sets those itself.
    void fill(const QString& module, const QString& id, const QString& text, const QString& by)
    {
        combo("cmb_mod_name")->setEditText(module);
        edit("txt_chmid")->setText(id);
        description()->setPlainText(text);
        edit("txt_reportedby")->setText(by);
    }
    void save() { click("cmd_save_def"); }
    int requestCount() { return count("toccm_chgmgr"); }
    // The fixed module, reporter, date and category are the values later tests expect back, such
    // as Ann and 01-Feb-26 in the register. P1 is the project the screen opens on.
    void storeRequest(const QString& id, const QString& text,
                      const QString& project = QStringLiteral("P1"))
    {
        data::exec(db(),
                   "INSERT INTO toccm_chgmgr (foccm_project_id, focm_chm_id, foccm_module, "
                   "focm_chm_desc, foccm_reportedby, foccm_reportingdate, foccm_chmcategory) "
                   "VALUES (?, ?, 'Core', ?, 'Ann', '2026-02-01', 'New Requirement')",
                   {project, id, text});
    }
    // Returns the seven columns in SELECT order, so index 0 is the project and index 3 the
    // description. It is empty when no row has that key.
    QStringList stored(qint64 id)
    {
        QSqlQuery q =
            data::exec(db(),
                       "SELECT foccm_project_id, focm_chm_id, foccm_module, focm_chm_desc, "
                       "foccm_reportedby, foccm_reportingdate, foccm_chmcategory "
                       "FROM toccm_chgmgr WHERE foccm_id = ?",
                       {id});
        QStringList out;
        if (q.next())
            for (int i = 0; i < 7; ++i)
                out << q.value(i).toString();
        return out;
    }
};

// Opening chooses the first project; its modules and the categories are listed, the
// first category selected, and three empty summary rows show a single blank as
// percentage. Choosing another project keeps the modules of the first and appends
// the categories again; the selected category stays.
TEST_F(ChangesTest, ModulesAndCategoriesPileUpAcrossProjects)
{
    addProject("P2", "O'Brien's Shop", "Function Points");
    addModule("P2", "Reports");
    // Core is shared with P1 and is listed once after the switch, while Reports is added.
    addModule("P2", "Core");
    openScreen();
    EXPECT_EQ(screen->windowTitle(), "Change Manager - Summary");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(child<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_FALSE(child("cmb_filter")->isVisible());
    EXPECT_EQ(entries(combo("cmb_mod_name")), QStringList({"Core", "Cust'mer"}));
    const QStringList categories = entries(combo("cmb_cats"));
    // Only the number of categories is fixed here, not their names.
    ASSERT_EQ(categories.size(), 8);
    EXPECT_EQ(combo("cmb_cats")->currentText(), "Requirement Change");
    EXPECT_EQ(column(summary(), 1), QStringList({"Analysis", "Fixing", "Testing"}));
    // The columns are number, stage, total, ended, started but not ended, not started, and
    // percentage. With no requests the percentage shows a single blank.
    EXPECT_EQ(row(summary(), 0), QStringList({"1", "Analysis", "0", "0", "0", "0", " "}));

    // Index 2 is chosen before switching, to show that the selection survives the list being
    // doubled.
    combo("cmb_cats")->setCurrentIndex(2);
    combo("cmb_projname")->setCurrentIndex(1);
    EXPECT_EQ(combo("cmb_projname")->currentText(), "O'Brien's Shop");
    EXPECT_EQ(entries(combo("cmb_mod_name")), QStringList({"Core", "Cust'mer", "Reports"}));
    EXPECT_EQ(entries(combo("cmb_cats")), categories + categories);
    EXPECT_EQ(combo("cmb_cats")->currentIndex(), 2);
}

// The summary counts each stage by its scheduled start and actual end, cancelled
// requests included: 4, 1, 2, 1 and 25 for analysis; 33.33 and 66.67 for fixing.
TEST_F(ChangesTest, SummaryCountsEachStage)
{
    struct Case
    {
        int requests;
        QList<QPair<int, const char*>> updates; // request number, assignments
        int stage;
        QStringList expected;
    };
    // The columns are checked against stage dates. In case one, request 0 has an actual end and so
    // is ended (1) even though it is cancelled. Requests 1 and 2 have only a start (2), and
    // request 3 has neither (1). That gives 1 of 4, which is 25. In the second case the one end
    // has no start, so 3 are counted as not started while 1 is ended: 1/3 shows as 33.33. In the
    // third case 2 of 3 are ended, shown as 66.67.
    const Case cases[] = {
        {4,
         {{0, "foccm_analyzed_est_stdate = '2026-02-01', "
              "foccm_analyzed_act_enddate = '2026-03-01', foccm_cancelled = 1"},
          {1, "foccm_analyzed_est_stdate = '2026-03-01'"},
          {2, "foccm_analyzed_est_stdate = '2026-03-01'"}},
         0,
         {"1", "Analysis", "4", "1", "2", "1", "25"}},
        {3,
         {{0, "foccm_fixed_act_enddate = '2026-03-01'"}},
         1,
         {"2", "Fixing", "3", "1", "0", "3", "33.33"}},
        {3,
         {{0, "foccm_fixed_act_enddate = '2026-03-01'"},
          {1, "foccm_fixed_estt_stdate = '2026-02-01', foccm_fixed_act_enddate = '2026-03-01'"},
          {2, "foccm_fixed_estt_stdate = '2026-02-01'"}},
         1,
         {"2", "Fixing", "3", "2", "1", "1", "66.67"}},
        {2,
         {{1, "foccm_Test_est_stdt = '2026-03-01'"}},
         2,
         {"3", "Testing", "2", "0", "1", "1", "0"}},
        {0, {}, 2, {"3", "Testing", "0", "0", "0", "0", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.join(QLatin1Char(' ')).toStdString());
        // Rows from the previous case would add to the counts. Keys keep rising, so updates pick
        // requests by their CR-n identifier instead.
        data::exec(db(), "DELETE FROM toccm_chgmgr");
        for (int i = 0; i < c.requests; ++i)
            storeRequest(QStringLiteral("CR-%1").arg(i), "x");
        // The assignments are pasted into the SQL text, while the identifier is bound as a
        // parameter.
        for (const auto& [request, assignments] : c.updates)
            data::exec(db(),
                       QStringLiteral("UPDATE toccm_chgmgr SET %1 WHERE focm_chm_id = ?")
                           .arg(QLatin1String(assignments)),
                       {QStringLiteral("CR-%1").arg(request)});
        openScreen();
        EXPECT_EQ(row(summary(), c.stage), c.expected);
    }
}

// The checks come in their order, each with the focus on its box, and store nothing.
TEST_F(ChangesTest, RefusesIncompleteRequestsInOrder)
{
    struct Case
    {
        QString module, id, text, by;
        bool noCategory;
        const char* message;
        const char* focus;
    };
    // Each case passes every earlier check and fails the next one. The first case also lacks a
    // category, yet only the module message appears, which shows the module is checked first.
    // Whitespace-only values, including " \n ", count as blank. 51 characters is one over the
    // module limit.
    const Case cases[] = {
        {" ", "", "", "", true, "Module Name is blank", "cmb_mod_name"},
        {QString(51, QLatin1Char('m')), "", "", "", false,
         "Module Name can not have more than 50 characters", "cmb_mod_name"},
        {"Core", "  ", "", "", false, "Change Request Id is blank", "txt_chmid"},
        {"Core", "CR-7'", " \n ", "", false, "Change Request Description is blank", "txt_bug_desc"},
        {"Core", "CR-7'", "More fields", " ", true, "Change Requested By is blank",
         "txt_reportedby"},
        {"Core", "CR-7'", "More fields", "Ann", true, "Change Category is blank", "cmb_cats"},
    };
    openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clearing the recorder means messages() holds only what this save reported.
        m_t.recorder().clear();
        // Index -1 leaves the category combo with no selection.
        combo("cmb_cats")->setCurrentIndex(c.noCategory ? -1 : 0);
        fill(c.module, c.id, c.text, c.by);
        save();
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.message)});
        QWidget* focus = QApplication::focusWidget();
        QWidget* expected = child(QString::fromLatin1(c.focus));
        // Focus may land inside the expected widget, such as the line edit of an editable combo,
        // so a descendant is accepted.
        EXPECT_TRUE(focus == expected || (focus && expected->isAncestorOf(focus)));
        EXPECT_EQ(requestCount(), 0);
    }
}

// Save adds a request of the chosen project (quotes and a multi-line description of
// exactly 150 characters unchanged); identifier, description and requested-by are
// emptied while module, category and date stay.
TEST_F(ChangesTest, SaveAddsARequest)
{
    openScreen();
    combo("cmb_cats")->setCurrentIndex(1);
    child<QDateEdit>("dt_repdt")->setDate(QDate(2000, 1, 1));
    // 69 + 1 + 70 + 1 + 9 = 150 characters, with quotes and line breaks, to show that the text
    // reaches the table unchanged.
    const QString text =
        QString(69, QLatin1Char('a')) + "\n" + QString(70, QLatin1Char('b')) + "\nO'Brien's";
    ASSERT_EQ(text.size(), 150);
    fill("Cust'mer", "CR-7'", text, "O'Brien");
    save();
    ASSERT_EQ(requestCount(), 1);
    const qint64 id = value("SELECT foccm_id FROM toccm_chgmgr").toLongLong();
    EXPECT_EQ(stored(id), QStringList({"P1", "CR-7'", "Cust'mer", text, "O'Brien", "2000-01-01",
                                       "New Requirement"}));
    // The table holds the ISO date, while the list shows it through shown().
    EXPECT_EQ(row(requests_(), 0), QStringList({"1", "CR-7'", "Cust'mer", text, "O'Brien",
                                                shown(2000, 1, 1), "New Requirement"}));
    // One request with no stage dates: total 1, not started 1, percentage 0.
    EXPECT_EQ(row(summary(), 0), QStringList({"1", "Analysis", "1", "0", "0", "1", "0"}));
    EXPECT_TRUE(edit("txt_chmid")->text().isEmpty());
    EXPECT_TRUE(description()->toPlainText().isEmpty());
    EXPECT_TRUE(edit("txt_reportedby")->text().isEmpty());
    EXPECT_EQ(combo("cmb_mod_name")->currentText(), "Cust'mer");
    EXPECT_EQ(combo("cmb_cats")->currentText(), "New Requirement");
    EXPECT_EQ(child<QDateEdit>("dt_repdt")->date(), QDate(2000, 1, 1));
}

// Two requests share the identifier "CR-7'": the second opened by a double-click is
// the one rewritten; the boxes are emptied and the next save adds a new request.
TEST_F(ChangesTest, EditingRewritesTheRequestThatWasOpened)
{
    storeRequest("CR-7'", "First");
    storeRequest("CR-7'", "Second");
    // The P9 row must stay out of the list, so only two rows are shown for P1.
    storeRequest("CR-8", "Other project", "P9");
    // The two P1 rows are inserted one after the other, so the second is expected to have key
    // first + 1.
    const qint64 first = value("SELECT min(foccm_id) FROM toccm_chgmgr").toLongLong();
    openScreen();
    ASSERT_EQ(requests_()->topLevelItemCount(), 2);
    doubleClick(requests_(), 1);
    // openedEntry holds the key of the request being edited, and 0 when none is open.
    EXPECT_EQ(screen->openedEntry(), first + 1);
    EXPECT_EQ(description()->toPlainText(), "Second");
    EXPECT_EQ(edit("txt_chmid")->text(), "CR-7'");
    EXPECT_EQ(combo("cmb_cats")->currentText(), "New Requirement");
    EXPECT_EQ(child<QDateEdit>("dt_repdt")->date(), QDate(2026, 2, 1));
    description()->setPlainText("Second, edited");
    save();
    // The first row with the same identifier is untouched, so the update is matched by key, not by
    // identifier.
    EXPECT_EQ(stored(first)[3], "First");
    EXPECT_EQ(stored(first + 1)[3], "Second, edited");
    EXPECT_EQ(stored(first + 1)[0], "P1");
    EXPECT_TRUE(edit("txt_chmid")->text().isEmpty());
    EXPECT_TRUE(description()->toPlainText().isEmpty());
    EXPECT_EQ(screen->openedEntry(), 0);
    fill("Core", "CR-9", "New one", "Bob");
    save();
    // Three stored rows plus the new insert make 4, so after an edit the next save inserts.
    EXPECT_EQ(requestCount(), 4);
    EXPECT_EQ(stored(first + 1)[3], "Second, edited");
}

// Keys above the 16-bit range: a request stored as number 40,000 is edited in place.
TEST_F(ChangesTest, KeysAboveThe16BitRangeAreEditedInPlace)
{
    // 40000 is above 32767, the largest signed 16-bit value, so a key kept in 16 bits would not
    // reach this row.
    data::exec(db(), "INSERT INTO toccm_chgmgr (foccm_id, foccm_project_id, focm_chm_id, "
                     "foccm_module, focm_chm_desc, foccm_reportedby) "
                     "VALUES (40000, 'P1', 'CR-1', 'Core', 'Old', 'Ann')");
    openScreen();
    doubleClick(requests_(), 0);
    EXPECT_EQ(screen->openedEntry(), 40000);
    description()->setPlainText("New");
    save();
    EXPECT_EQ(requestCount(), 1);
    EXPECT_EQ(stored(40000)[3], "New");
    fill("Core", "CR-2", "Next", "Bob");
    save();
    // The new request gets one above the stored maximum.
    EXPECT_EQ(value("SELECT max(foccm_id) FROM toccm_chgmgr").toLongLong(), 40001);
}

// A request deleted after it was opened is not stored; the user is told and the
// boxes keep what was typed.
TEST_F(ChangesTest, AnEditWhoseRequestHasGoneStoresNothing)
{
    storeRequest("CR-1", "Old");
    openScreen();
    doubleClick(requests_(), 0);
    data::exec(db(), "DELETE FROM toccm_chgmgr");
    description()->setPlainText("Edited");
    m_t.recorder().clear();
    save();
    EXPECT_EQ(requestCount(), 0);
    EXPECT_EQ(messages(), QStringList{"The change request opened for editing no longer exists. "
                                      "Nothing was stored."});
    EXPECT_EQ(description()->toPlainText(), "Edited");
    // The open edit is dropped even though nothing was stored, so the next save would insert.
    EXPECT_EQ(screen->openedEntry(), 0);
}

// The register: the first 50 characters of the description, "Not Allocated" and a
// Null date for a stage nobody is allocated to, names and dd-MMM-yy dates otherwise.
TEST_F(ChangesTest, PrintStagesTheRegisterAndAsksForIt)
{
    // Employee 3 is given the fixing stage of CR-1. Tested-by 0 matches no employee and is shown
    // as Not Allocated.
    data::exec(db(), "INSERT INTO emptable (empid, userid, ename) VALUES (3, 'cy', 'Cy')");
    // Sixty characters, of which the register keeps only the first 50.
    storeRequest("CR-1", QString(60, QLatin1Char('x')));
    storeRequest("CR-2", "Short");
    // The reporting date 2000-01-01 shows as 01-Jan-00 and the fixing end 1999-12-31 as 31-Dec-99.
    // Each staged row is module, description, reporter, date, then a name and a date for each of
    // three stages, with <null> for an unset date.
    data::exec(db(), "UPDATE toccm_chgmgr SET foccm_fixedby = 3, "
                     "foccm_fixed_act_enddate = '1999-12-31', foccm_chmtestedby = 0, "
                     "foccm_reportingdate = '2000-01-01' WHERE focm_chm_id = 'CR-1'");
    openScreen();
    click("cmd_wbs_rep");
    EXPECT_EQ(staged(),
              (QList<QStringList>{{"Core", QString(50, QLatin1Char('x')), "Ann", "01-Jan-00",
                                   "Not Allocated", "<null>", "Cy", "31-Dec-99", "Not Allocated",
                                   "<null>"},
                                  {"Core", "Short", "Ann", "01-Feb-26", "Not Allocated", "<null>",
                                   "Not Allocated", "<null>", "Not Allocated", "<null>"}}));
    // The viewer is asked once, with the register's template and the name of project P1.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].templateFile, "rpt_chm_all.rpt");
    EXPECT_EQ(requests[0].projectName, std::optional<QString>("Billing"));
}

} // namespace
