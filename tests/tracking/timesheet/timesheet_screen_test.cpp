/*
 * Drives the timesheet screen through its widgets, found by object name, against a test database
 * that the constructor seeds with two projects and three work-breakdown rows, and checks both the
 * list the screen shows and the rows left in the timesheets table. The helpers set the time edits
 * and click the arrow button to add or replace a period, emit the tree's click signals by hand to
 * select or open a row, and read messages from the recorder, which most tests clear between steps
 * so that only the newest messages are compared. Each test opens the screen itself, so anything
 * stored before opening is what the screen loads.
 */
#include "data/query.h"
#include "support/screen_test.h"
#include "tracking/timesheet/timesheet_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;
using timesheet::TimesheetScreen;

// The refusal shown for any add, delete or replace on a day on or before the frozen date.
const QString kFrozen = QStringLiteral("Selected date is before frozen date. Select another date");

class TimesheetScreenTest : public testing_support::ScreenTest
{
protected:
    TimesheetScreenTest()
    {
        // P2's name holds apostrophes and its component is stored doubled-quoted in SQL, so
        // quoting is exercised on every read and write of these rows.
        addProject("P1", "Billing", "Function Points");
        addProject("P2", "O'Brien's Shop", "LOC");
        exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name) "
             "VALUES ('P1', 'Invoicing', 'Invoice'), ('P1', 'Ledger', 'Post'), "
             "('P2', 'Shop', 'Cust''mer cart')");
    }

    void exec(const QString& sql, const QVariantList& binds = {}) { data::exec(db(), sql, binds); }
    TimesheetScreen* openScreen() { return open<TimesheetScreen>(); }
    QComboBox* combo(const char* name) { return child<QComboBox>(name); }
    QTreeWidget* list() { return child<QTreeWidget>("Lsw_Timesheet"); }
    QString total() { return child<QLabel>("lbltotaltime")->text(); }

    // A period on the project chosen, its first module, component, phase and task.
    void period(const QTime& from, const QTime& to)
    {
        // Setting both edits and then clicking the arrow is the only way the screen is given a
        // period here; the project, module, component, phase and task are whatever the combos hold
        // at that moment.
        child<QTimeEdit>("dt_fromtime")->setTime(from);
        child<QTimeEdit>("dt_totime")->setTime(to);
        click("cmdsavetime");
    }
    void chooseDate(const QDate& date) { child<QDateEdit>("dt_seldt")->setDate(date); }
    void selectRow(int row)
    {
        // Setting the current item alone does not emit itemClicked, so the signal is emitted
        // explicitly; the screen reacts to the signal, not to the selection.
        list()->setCurrentItem(list()->topLevelItem(row));
        Q_EMIT list()->itemClicked(list()->topLevelItem(row), 0);
    }
    void doubleClickRow(int row)
    {
        // A double click is what opens a row for editing, so the arrow then replaces it instead of
        // adding.
        list()->setCurrentItem(list()->topLevelItem(row));
        Q_EMIT list()->itemDoubleClicked(list()->topLevelItem(row), 0);
    }

    // The list as "from-to=duration project/module/component".
    QStringList shown()
    {
        QStringList out;
        for (int r = 0; r < list()->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* i = list()->topLevelItem(r);
            // Columns 6 to 8 hold from, to and duration, and columns 1 to 3 hold project, module
            // and component; column 0 is the row number the screen renumbers after every change.
            out << QStringLiteral("%1 %2-%3=%4 %5/%6/%7")
                       .arg(i->text(0), i->text(6), i->text(7), i->text(8), i->text(1), i->text(2),
                            i->text(3));
        }
        return out;
    }
    QStringList stored(const QString& day = QStringLiteral("2026-03-15"))
    {
        // Rows come back in insertion order for one day, so a save that replaces the day shows up
        // as rows written in the list's start order.
        return data::column(db(),
                            "SELECT ts_empid || '|' || ts_prjid || '|' || ts_module || '|' "
                            "|| ts_component || '|' || ts_description || '|' || ts_task || "
                            "'|' || ts_timefrom || '|' || ts_timeto || '|' || ts_totaltime "
                            "FROM timesheets WHERE ts_fordate = ? ORDER BY ts_slno",
                            {day});
    }
    void storePeriod(const QString& day, const QString& project, const QString& from,
                     const QString& to)
    {
        // Employee 0 is the one booking here, and the stored total of 99 cannot match any real
        // duration, so a later 1.0 or 1.5 in its place proves the save recomputed it from the
        // list.
        exec("INSERT INTO timesheets (ts_empid, ts_prjid, ts_fordate, ts_module, ts_component, "
             "ts_description, ts_task, ts_timefrom, ts_timeto, ts_totaltime) "
             "VALUES (0, ?, ?, 'Invoicing', 'Invoice', 'Design', 'Review', ?, ?, 99)",
             {project, day, from, to});
    }
};

TEST_F(TimesheetScreenTest, TheFirstOpeningFixesTheFrozenDate365DaysBack)
{
    auto* screen = openScreen();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Time Sheet"));
    // The clock stands at 2026-03-15, so 365 days back gives 2025-03-15, stored once in the lock
    // table and shown in day-month-year form.
    EXPECT_EQ(child<QLabel>("lblfrozen")->text(), QStringLiteral("15-Mar-2025"));
    EXPECT_EQ(data::column(db(), "SELECT ldate FROM lock"), QStringList{"2025-03-15"});
    EXPECT_EQ(child<QDateEdit>("dt_seldt")->date(), QDate(2026, 3, 15));
    EXPECT_TRUE(messages().isEmpty()) << "no user look-up on this screen";
    EXPECT_EQ(combo("cmbprojectname")->currentText(), QStringLiteral("Billing"));
    EXPECT_EQ(combo("cmb_module")->currentText(), QStringLiteral("Invoicing"));
    EXPECT_EQ(combo("cmb_component")->currentText(), QStringLiteral("Invoice"));
    EXPECT_EQ(combo("cmbactivitytm")->currentText(), QStringLiteral("Construction"))
        << "phases are sorted";
    EXPECT_FALSE(child<QPushButton>("cmd_delete")->isEnabled());
    m_area.closeAllSubWindows();

    // A year later the frozen date has not moved.
    m_t.clock().value = QDateTime(QDate(2027, 5, 1), QTime(9, 0));
    // Reopening with the clock moved to 2027 reads the stored lock instead of fixing a new one, so
    // the label stays and the lock table still has one row.
    openScreen();
    EXPECT_EQ(child<QLabel>("lblfrozen")->text(), QStringLiteral("15-Mar-2025"));
    EXPECT_EQ(count("lock"), 1);
}

TEST_F(TimesheetScreenTest, PeriodsShowTheirDurationsInStartOrderWithTheTotal)
{
    openScreen();
    // Added out of start order, the periods are sorted by start and renumbered: 13:00-13:45 is
    // 45/60 = 0.75 hours and comes second, and the total is 3 + 0.75 = 3.75.
    period(QTime(13, 0), QTime(13, 45));
    period(QTime(9, 0), QTime(12, 0));
    EXPECT_EQ(shown(), QStringList({"1 09:00-12:00=3 Billing/Invoicing/Invoice",
                                    "2 13:00-13:45=0.75 Billing/Invoicing/Invoice"}));
    EXPECT_EQ(total(), QStringLiteral("3.75"));
    period(QTime(8, 0), QTime(8, 10));
    period(QTime(12, 0), QTime(12, 20));
    // 10 minutes is 0.1667, shown as 0.17, and 20 minutes is 0.33; the total then grows by 0.17 +
    // 0.33 to 4.25.
    EXPECT_EQ(shown().value(0), QStringLiteral("1 08:00-08:10=0.17 Billing/Invoicing/Invoice"));
    EXPECT_EQ(shown().value(2), QStringLiteral("3 12:00-12:20=0.33 Billing/Invoicing/Invoice"));
    EXPECT_EQ(total(), QStringLiteral("4.25"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TimesheetScreenTest, APeriodIsRefusedWithTheFirstFault)
{
    auto* screen = openScreen();
    // Equal times are refused and the focus moves to the to-time edit so the user can correct it.
    period(QTime(9, 0), QTime(9, 0));
    EXPECT_EQ(messages(), QStringList{"To Time should be greater than From Time"});
    EXPECT_EQ(screen->focusWidget(), child<QWidget>("dt_totime"));
    m_t.recorder().clear();
    // Seconds do not make a later time.
    child<QTimeEdit>("dt_fromtime")->setTime(QTime(9, 0, 30));
    // Both times fall in minute 09:00 once seconds are dropped, so this is the same refusal as
    // equal times.
    child<QTimeEdit>("dt_totime")->setTime(QTime(9, 0, 45));
    click("cmdsavetime");
    EXPECT_EQ(messages(), QStringList{"To Time should be greater than From Time"});
    EXPECT_TRUE(shown().isEmpty());
    // A project without work breakdown offers no module: the earlier project's stay.
    addProject("P3", "Bare", "SSU");
    m_area.closeAllSubWindows();
    // With only the bare project P3 allocated, the project combo holds just a project that has no
    // work breakdown, so the module combo is empty.
    exec("DELETE FROM allocation WHERE foc_sz_project_id <> 'P3'");
    screen = openScreen();
    m_t.recorder().clear();
    period(QTime(9, 0), QTime(10, 0));
    EXPECT_EQ(messages(), QStringList{"Module Name is blank"});
    EXPECT_EQ(screen->focusWidget(), child<QWidget>("cmb_module"));
    // With no project at all, the project comes first.
    m_area.closeAllSubWindows();
    // With no allocations the project combo is empty, and the project check is reported before the
    // module check.
    exec("DELETE FROM allocation");
    openScreen();
    m_t.recorder().clear();
    period(QTime(9, 0), QTime(10, 0));
    EXPECT_EQ(messages(), QStringList{"Project Name is blank"});
}

TEST_F(TimesheetScreenTest, OverlapsAreReportedOnAddAndStopTheSave)
{
    storePeriod("2026-03-15", "P1", "07:00", "08:00");
    openScreen();
    period(QTime(9, 0), QTime(10, 30));
    period(QTime(10, 0), QTime(11, 0));
    // The stored 07:00 row is row 1, so the overlapping pair 09:00-10:30 and 10:00-11:00 are rows
    // 2 and 3; the row that overlaps is still added.
    EXPECT_EQ(messages(), QStringList{"Times are overlapping in rows :2 and 3"});
    EXPECT_EQ(list()->topLevelItemCount(), 3) << "the row stays in the list";
    m_t.recorder().clear();
    // The same overlap check runs again on save and stops it before anything is written.
    click("cmd_savets");
    EXPECT_EQ(messages(), QStringList{"Times are overlapping in rows :2 and 3"});
    EXPECT_EQ(stored().size(), 1) << "nothing written";
    // Without the overlapping row the day is saved, replacing its stored rows; the
    // duration written is the one the list shows.
    selectRow(2);
    EXPECT_TRUE(child<QPushButton>("cmd_delete")->isEnabled());
    click("cmd_delete");
    // Index 0 holds the overlap message from the save, so the delete confirmation is the second
    // message; the recorder's default answer lets the deletion go ahead.
    EXPECT_EQ(messages().value(1), QStringLiteral("Are You sure to delete the selected Item?"));
    EXPECT_FALSE(child<QPushButton>("cmd_delete")->isEnabled());
    m_t.recorder().clear();
    // 10:30-11:00 touches the 09:00-10:30 period without overlapping, so this time the save goes
    // through.
    period(QTime(10, 30), QTime(11, 0));
    click("cmd_savets");
    EXPECT_TRUE(messages().isEmpty()) << "no message follows a save";
    const QString task = combo("cmb_task")->currentText();
    // The stored row keeps its own phase and task but is rewritten with the duration the list
    // shows, 1.0 instead of 99; new rows take the first sorted phase and the task the combo holds.
    EXPECT_EQ(stored(),
              QStringList({"0|P1|Invoicing|Invoice|Design|Review|07:00|08:00|1.0",
                           "0|P1|Invoicing|Invoice|Construction|" + task + "|09:00|10:30|1.5",
                           "0|P1|Invoicing|Invoice|Construction|" + task + "|10:30|11:00|0.5"}));
    EXPECT_EQ(list()->topLevelItemCount(), 3) << "the list is left as it is";
}

TEST_F(TimesheetScreenTest, DeletingAsksFirstAndRenumbers)
{
    openScreen();
    for (int h : {9, 10, 11})
        period(QTime(h, 0), QTime(h, 30));
    // The first confirmation is answered No, so the first deletion must leave all three rows in
    // place.
    m_t.recorder().answers = {Answer::No};
    selectRow(0);
    click("cmd_delete");
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_FALSE(child<QPushButton>("cmd_delete")->isEnabled());
    selectRow(1);
    // Once the queued answer is used up this deletion goes ahead; the 11:00 row moves up from 3 to
    // 2, and the total is 0.5 + 0.5 = 1.
    click("cmd_delete");
    EXPECT_EQ(shown(), QStringList({"1 09:00-09:30=0.5 Billing/Invoicing/Invoice",
                                    "2 11:00-11:30=0.5 Billing/Invoicing/Invoice"}));
    EXPECT_EQ(total(), QStringLiteral("1"));
}

TEST_F(TimesheetScreenTest, ADoubleClickedRowIsReplacedByTheArrow)
{
    openScreen();
    period(QTime(9, 0), QTime(10, 0));
    combo("cmbprojectname")->setCurrentText("O'Brien's Shop");
    period(QTime(11, 0), QTime(12, 0));
    EXPECT_EQ(shown().value(1), QStringLiteral("2 11:00-12:00=1 O'Brien's Shop/Invoicing/Invoice"))
        << "modules and components of the earlier project stay selected";
    combo("cmbprojectname")->setCurrentText("Billing");
    // The second row is the 11:00 period of O'Brien's Shop; opening it reloads the combos and
    // times from that row even though Billing was chosen just before.
    doubleClickRow(1);
    auto* screen = static_cast<TimesheetScreen*>(m_screen);
    // editedRow is one-based, so opening the second row gives 2; after the replace it falls back
    // to 0, meaning no row is open.
    EXPECT_EQ(screen->editedRow(), 2);
    EXPECT_EQ(combo("cmbprojectname")->currentText(), QStringLiteral("O'Brien's Shop"));
    EXPECT_EQ(child<QTimeEdit>("dt_fromtime")->time(), QTime(11, 0));
    combo("cmb_module")->setCurrentText("Shop");
    combo("cmb_component")->setCurrentText("Cust'mer cart");
    child<QTimeEdit>("dt_fromtime")->setTime(QTime(8, 0));
    click("cmdsavetime");
    EXPECT_EQ(screen->editedRow(), 0);
    // Moving the start to 08:00 re-sorts the list, so the replaced row comes first and now
    // overlaps 09:00-10:00; the replace happens anyway and the overlap is reported as rows 1 and
    // 2.
    EXPECT_EQ(shown(), QStringList({"1 08:00-12:00=4 O'Brien's Shop/Shop/Cust'mer cart",
                                    "2 09:00-10:00=1 Billing/Invoicing/Invoice"}));
    EXPECT_EQ(messages(), QStringList{"Times are overlapping in rows :1 and 2"});
    EXPECT_EQ(screen->rows().value(0).projectId, QStringLiteral("P2"));
}

// The arrow replaces the row that was opened, even after another row was clicked:
// clicking only selects, it opens nothing.
TEST_F(TimesheetScreenTest, TheArrowReplacesTheOpenedRowNotTheClickedOne)
{
    openScreen();
    period(QTime(9, 0), QTime(10, 0));
    period(QTime(11, 0), QTime(12, 0));
    // Opens the 11:00 row; the click on the first row that follows only changes the selection, so
    // the open row is still the one replaced.
    doubleClickRow(1);
    selectRow(0);
    child<QTimeEdit>("dt_fromtime")->setTime(QTime(13, 0));
    child<QTimeEdit>("dt_totime")->setTime(QTime(14, 30));
    click("cmdsavetime");
    EXPECT_EQ(shown(), QStringList({"1 09:00-10:00=1 Billing/Invoicing/Invoice",
                                    "2 13:00-14:30=1.5 Billing/Invoicing/Invoice"}))
        << "row 1 kept, row 2 replaced";
    // With no row opened the arrow adds.
    child<QTimeEdit>("dt_fromtime")->setTime(QTime(15, 0));
    child<QTimeEdit>("dt_totime")->setTime(QTime(16, 0));
    // After the replace no row is open, so this click and the arrow add a third period rather than
    // touching the selected first row.
    selectRow(0);
    click("cmdsavetime");
    EXPECT_EQ(shown().size(), 3);
    EXPECT_EQ(shown().value(0), QStringLiteral("1 09:00-10:00=1 Billing/Invoicing/Invoice"));
}

// Changing the date drops unsaved rows, shows the stored ones and ends an edit: the
// arrow then adds a period instead of overwriting a row of the new day.
TEST_F(TimesheetScreenTest, ChangingTheDateReloadsAndEndsTheEdit)
{
    // The GONE project has no project row, so the screen must show and keep its id instead of a
    // name.
    storePeriod("2026-03-16", "P1", "14:00", "15:30");
    storePeriod("2026-03-16", "GONE", "08:00", "09:00");
    openScreen();
    period(QTime(9, 0), QTime(10, 0));
    doubleClickRow(0);
    chooseDate(QDate(2026, 3, 16));
    auto* screen = static_cast<TimesheetScreen*>(m_screen);
    // Changing the date ends the open edit and disables Delete, so a later arrow click cannot
    // overwrite a row of the new day.
    EXPECT_EQ(screen->editedRow(), 0);
    EXPECT_FALSE(child<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_EQ(shown(), QStringList({"1 08:00-09:00=1 GONE/Invoicing/Invoice",
                                    "2 14:00-15:30=1.5 Billing/Invoicing/Invoice"}));
    // The stored rows are listed by start, 08:00 before 14:00, and their durations add to 1 + 1.5
    // = 2.5.
    EXPECT_EQ(total(), QStringLiteral("2.5"));
    selectRow(1);
    period(QTime(16, 0), QTime(17, 0));
    // With no row open the arrow adds even though a row is selected.
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    // Saving keeps the period of the missing project under its own id.
    click("cmd_savets");
    // The save rewrites the stored rows with their own phase and task and recomputed durations of
    // 1.0 and 1.5, plus the new period.
    EXPECT_EQ(stored("2026-03-16").value(0),
              QStringLiteral("0|GONE|Invoicing|Invoice|Design|Review|08:00|09:00|1.0"));
    EXPECT_EQ(stored("2026-03-16").value(1),
              QStringLiteral("0|P1|Invoicing|Invoice|Design|Review|14:00|15:30|1.5"));
    EXPECT_EQ(stored("2026-03-16").size(), 3);
    // Back on the first day: its unsaved period is gone.
    chooseDate(QDate(2026, 3, 15));
    // Only saved rows come back when returning to a day; the 09:00 period added before the date
    // change was never written.
    EXPECT_TRUE(shown().isEmpty());
    // Saving an empty day deletes its stored periods.
    chooseDate(QDate(2026, 3, 16));
    // Deleting the first row three times empties the list, each time with the recorder's default
    // answer.
    for (int i = 0; i < 3; ++i) {
        selectRow(0);
        click("cmd_delete");
    }
    click("cmd_savets");
    EXPECT_TRUE(stored("2026-03-16").isEmpty());
}

// The frozen date itself is frozen: nothing can be added or deleted, and Save never
// rewrites the day (a period of a project that no longer exists keeps its id).
TEST_F(TimesheetScreenTest, AFrozenDayIsShownButNeverChanged)
{
    // A lock row sets the frozen date to 2026-03-01, so that day itself is frozen.
    exec("INSERT INTO lock (ldate) VALUES ('2026-03-01')");
    storePeriod("2026-03-01", "GONE", "08:00", "09:00");
    storePeriod("2026-03-01", "P1", "09:00", "09:30");
    const QStringList before = stored("2026-03-01");
    openScreen();
    EXPECT_EQ(child<QLabel>("lblfrozen")->text(), QStringLiteral("01-Mar-2026"));
    chooseDate(QDate(2026, 3, 1));
    EXPECT_EQ(list()->topLevelItemCount(), 2);
    period(QTime(10, 0), QTime(11, 0));
    // Adding on the frozen day is refused and the list keeps its two stored rows.
    EXPECT_EQ(messages(), QStringList{kFrozen});
    selectRow(0);
    click("cmd_delete");
    // Deleting is refused the same way; the recorder is not cleared, so the messages accumulate.
    EXPECT_EQ(messages(), QStringList({kFrozen, kFrozen}));
    EXPECT_EQ(list()->topLevelItemCount(), 2);
    click("cmd_savets");
    // Save on a frozen day writes nothing and shows nothing: the stored rows, including the GONE
    // one, are unchanged and no third message appears.
    EXPECT_EQ(stored("2026-03-01"), before);
    EXPECT_EQ(messages().size(), 2);
    // The day after can be changed.
    chooseDate(QDate(2026, 3, 2));
    // 2026-03-02 is after the frozen date, so the same period is accepted.
    period(QTime(10, 0), QTime(11, 0));
    EXPECT_EQ(list()->topLevelItemCount(), 1);
}

// Two projects of the same name stay apart: each period keeps the id of the entry
// chosen.
TEST_F(TimesheetScreenTest, PeriodsOfTwoProjectsOfOneNameKeepTheirOwnIds)
{
    addProject("P9", "Billing", "LOC");
    openScreen();
    // Both Billing entries appear separately beside O'Brien's Shop, three entries in all.
    EXPECT_EQ(combo("cmbprojectname")->count(), 3);
    combo("cmbprojectname")->setCurrentIndex(0);
    period(QTime(9, 0), QTime(10, 0));
    combo("cmbprojectname")->setCurrentIndex(1);
    period(QTime(10, 0), QTime(11, 0));
    click("cmd_savets");
    // Each saved row's project id matches the item data of the entry chosen, not a look-up by
    // name, so the two rows carry P1 and P9.
    QStringList ids = data::column(db(), "SELECT ts_prjid FROM timesheets ORDER BY ts_slno");
    EXPECT_EQ(ids, QStringList({combo("cmbprojectname")->itemData(0).toString(),
                                combo("cmbprojectname")->itemData(1).toString()}));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, QStringList({"P1", "P9"}));
}

// A failure while saving leaves the stored day as it was and says why.
TEST_F(TimesheetScreenTest, ASaveThatFailsLeavesTheStoredDayWhole)
{
    storePeriod("2026-03-15", "P1", "07:00", "08:00");
    // The trigger aborts any insert starting at or after 20:00, making the save fail part-way
    // through the replacement of the day.
    exec("CREATE TRIGGER no_late BEFORE INSERT ON timesheets WHEN NEW.ts_timefrom >= '20:00' "
         "BEGIN SELECT RAISE(ABORT, 'no late work'); END");
    openScreen();
    period(QTime(20, 0), QTime(23, 59));
    // 20:00 to 23:59 is 239 minutes, 3.983 hours, shown as 3.98.
    EXPECT_EQ(shown().value(1), QStringLiteral("2 20:00-23:59=3.98 Billing/Invoicing/Invoice"));
    click("cmd_savets");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("no late work"));
    // The stored row keeps its total of 99.0, so the whole replacement, deletion included, was
    // undone, and the list still holds both periods.
    EXPECT_EQ(stored(), QStringList{"0|P1|Invoicing|Invoice|Design|Review|07:00|08:00|99.0"});
    EXPECT_EQ(list()->topLevelItemCount(), 2);
}

// The timesheet is the signed-in person's: it lists the projects allocated to them,
// shows and replaces only their own periods of the day, and books under their
// employee number; another person's periods of the same day stay as they are.
TEST_F(TimesheetScreenTest, ARegisteredUserBooksTheirOwnDay)
{
    // Employee 7 is registered under user id kim and has P2 allocated.
    exec("INSERT INTO emptable (empid, userid, ename) VALUES (7, 'kim', 'Kim')");
    exec("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid) VALUES ('P2', 7)");
    storePeriod("2026-03-15", "P1", "07:00", "08:00"); // employee 0's
    // The fifth field of the signed-in user is the employee number the screen books under.
    m_t.context().user = {"kim", "Kim", "Developer", "A", 7};
    openScreen();
    // Only the project allocated to employee 7 is listed.
    EXPECT_EQ(combo("cmbprojectname")->count(), 1);
    EXPECT_EQ(combo("cmbprojectname")->currentText(), QStringLiteral("O'Brien's Shop"));
    EXPECT_EQ(list()->topLevelItemCount(), 0) << "someone else's periods are not shown";
    period(QTime(9, 0), QTime(10, 30));
    click("cmd_savets");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    const QStringList day = stored();
    // Employee 0's stored row survives the save untouched, and the new row is booked under 7 with
    // P2's first module and component.
    ASSERT_EQ(day.size(), 2);
    EXPECT_EQ(day[0], "0|P1|Invoicing|Invoice|Design|Review|07:00|08:00|99.0");
    EXPECT_TRUE(day[1].startsWith("7|P2|Shop|Cust'mer cart|")) << day[1].toStdString();
}

} // namespace
