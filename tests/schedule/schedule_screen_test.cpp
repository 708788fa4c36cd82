// "Schedule a Project" driven through its controls.
#include "schedule/gantt_chart.h"
#include "schedule/schedule_screen.h"

#include "base/dates.h"
#include "data/connection.h"
#include "data/query.h"
#include "support/screen_test.h"
#include "xlsx_reader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using Answer = base::MessageService::Answer;

// Parses a yyyy-MM-dd literal into a QDate; a string in any other form gives an invalid date, so a
// mistyped literal makes the comparison that uses it fail.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Fixture that drives the scheduling screen the way a user would, finding each widget by its
// object name and typing, clicking or leaving boxes, so that the screen's own focus and validator
// handling is exercised.
class ScheduleScreenTest : public testing_support::ScreenTest
{
protected:
    // A task-based project whose tasks add up to `effort` person-days; its stored
    // estimated effort is deliberately another figure.
    void addTaskProject(const QString& id, const QString& name, double effort)
    {
        // The estimated effort stored on the project is eight times the task total, so a screen
        // that shows the task total (100 rather than 800) proves it reads the technique's figures.
        addProject(id, name, "Task Based Estimation", effort * 8);
        // A single task row carries the whole figure, so the project's task person-days equal
        // `effort` exactly.
        data::exec(db(),
                   "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_name, "
                   "foc_sz_phase_name, foc_sz_average) VALUES (?, 'Code', 'Construction', ?)",
                   {id, effort});
    }
    schedule::ScheduleScreen* openScreen() { return open<schedule::ScheduleScreen>(); }

    QTreeWidget* phases() { return child<QTreeWidget>("lvw_sched"); }
    QTreeWidget* detail() { return child<QTreeWidget>("lvw_det_sch"); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    // Collects column `c` of every top-level row in display order, so that a whole column can be
    // compared with an expected list in one assertion.
    QStringList column(QTreeWidget* list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // The row must exist, because topLevelItem gives null for a row past the end.
    QString cell(QTreeWidget* list, int row, int c) { return list->topLevelItem(row)->text(c); }
    // Types into a box and moves on, as a user does.
    void enter(QWidget* w, const QString& text)
    {
        // Focus is taken first so that the later move to the project combo is a real focus-out,
        // which is when the screen recalculates; the key clicks pass through the box's validator,
        // so characters it refuses are dropped.
        w->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        // Leaving the box for the combo is the "moves on" step; a widget that is not a line edit
        // only gets focused and left.
        child<QComboBox>("cmb_proj_name")->setFocus();
    }
    void setStart(const QDate& date)
    {
        auto* start = child<QDateEdit>("dt_prj_stdt");
        start->setFocus();
        // The date is set while the edit has focus and focus then moves away, so the screen
        // handles it as a date the user has left.
        start->setDate(date);
        child<QComboBox>("cmb_proj_name")->setFocus();
    }
    void doubleClickPhase(int row)
    {
        QTreeWidgetItem* item = phases()->topLevelItem(row);
        // In the first column, which is always in view.
        const QRect r = phases()->visualItemRect(item);
        // Five pixels inside the row's left edge, halfway down the row.
        const QPoint at(r.left() + 5, r.center().y());
        // A real double-click begins with a single click, so the row is clicked once before the
        // double-click that loads it into the edit boxes.
        QTest::mouseClick(phases()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(phases()->viewport(), Qt::LeftButton, {}, at);
    }
    // Index 1 is the detailed-schedule tab and index 0 the phase tab.
    void showDetail() { child<QTabWidget>("tab_sched")->setCurrentIndex(1); }
    QVariant stored(const char* column, const QString& id = "P1")
    {
        // The column name is pasted into the SQL text and only the project id is bound, so callers
        // pass column names as fixed literals.
        return value(QStringLiteral("SELECT %1 FROM schedule WHERE foc_sz_project_id = ?")
                         .arg(QLatin1String(column)),
                     {id});
    }
    // Expected dates are formatted as the screen formats them, so assertions hold whatever the
    // short-date format is.
    static QString date(const char* iso) { return base::shortDate(d(iso)); }
};

TEST_F(ScheduleScreenTest, FirstProjectIsScheduledFromItsEffortInPersonDays)
{
    addTaskProject("P1", "Billing", 100);
    addTaskProject("P2", "Payroll", 30);
    // A fixed clock on Thursday 12 March 2026, which the screen takes as the default start date.
    m_t.clock().value = QDateTime(d("2026-03-12"), QTime(9, 0));
    openScreen();

    // The first project in the list is selected when the screen opens.
    EXPECT_EQ(child<QComboBox>("cmb_proj_name")->currentText(), "Billing");
    // The person-days of the technique, not the stored estimated effort (800).
    EXPECT_EQ(box("txt_pd")->text(), "100");
    EXPECT_EQ(column(phases(), 1), schedule::phaseNames());
    EXPECT_EQ(column(phases(), 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    // The figures fit fixed efforts of 3, 5 and 5 days for the first and last two phases and 15,
    // 25, 35, 20 and 5 per cent of the person-days for the others.
    EXPECT_EQ(column(phases(), 2), (QStringList{"3", "15", "25", "35", "20", "5", "5", "5"}));
    // With no team entered, each duration equals its effort.
    EXPECT_EQ(column(phases(), 3), (QStringList{"3", "15", "25", "35", "20", "5", "5", "5"}));
    // From a Thursday: the kick-off runs Friday to Tuesday.
    EXPECT_EQ(cell(phases(), 0, 4), date("2026-03-13"));
    // Three working days, Friday, Monday and Tuesday, with the weekend skipped.
    EXPECT_EQ(cell(phases(), 0, 5), date("2026-03-17"));
    EXPECT_EQ(cell(phases(), 4, 4), cell(phases(), 5, 4)); // testing and documentation
    EXPECT_EQ(cell(phases(), 7, 5), date("2026-08-11"));
    // The total is the sum of the efforts: 3+15+25+35+20+5+5+5 = 113.
    EXPECT_EQ(box("txt_tot_sch_pd")->text(), "113");

    // Showing the project stored its default efforts, and only them.
    EXPECT_EQ(count("schedule"), 1);
    EXPECT_EQ(stored("foc_sz_const").toDouble(), 35);
    EXPECT_TRUE(stored("foc_sz_prj_stdt").isNull());
    EXPECT_TRUE(stored("foc_sz_anals").isNull());
    EXPECT_TRUE(messages().isEmpty());

    // Another project: 30 person-days, requirements 4.5 rounds to 4.
    child<QComboBox>("cmb_proj_name")->setCurrentIndex(1);
    EXPECT_EQ(box("txt_pd")->text(), "30");
    // 4.5, 7.5, 10.5 and 1.5 round half to even to 4, 8, 10 and 2, while the fixed 3, 5 and 5
    // stay.
    EXPECT_EQ(column(phases(), 2), (QStringList{"3", "4", "8", "10", "6", "2", "5", "5"}));
    EXPECT_EQ(count("schedule"), 2);
}

TEST_F(ScheduleScreenTest, TeamsAndStartDateRecalculateWhenLeft)
{
    addTaskProject("P1", "Billing", 100);
    m_t.clock().value = QDateTime(d("2026-03-12"), QTime(9, 0));
    openScreen();
    const struct
    {
        const char* name;
        const char* analysts;
        const char* programmers;
        QStringList durations;
    } cases[] = {
        {"two analysts, three programmers", "2", "3", {"3", "8", "12", "12", "7", "2", "5", "5"}},
        {"zero divides nothing", "0", "3", {"3", "15", "25", "12", "7", "2", "5", "5"}},
        {"empty divides nothing", "", "", {"3", "15", "25", "35", "20", "5", "5", "5"}},
        // The minus and letters are not typed; four digits at most.
        {"only digits, four at most", "-a1", "99999", {"3", "15", "25", "0", "0", "0", "5", "5"}},
    };
    // Cases run in order on one screen, and each overwrites both boxes before the durations are
    // compared.
    for (const auto& c : cases) {
        enter(box("txt_analysts"), c.analysts);
        enter(box("txt_pgmrs"), c.programmers);
        EXPECT_EQ(column(phases(), 3), c.durations) << c.name;
    }
    // The fifth digit of "99999" was refused, leaving 9999 programmers, which takes 35/9999 down
    // to 0.
    EXPECT_EQ(box("txt_pgmrs")->text(), "9999");

    // A Friday start: the kick-off starts on Monday.
    setStart(d("2026-03-13"));
    EXPECT_EQ(cell(phases(), 0, 4), date("2026-03-16"));
    // A holiday on that Monday moves it to Tuesday once the schedule is recalculated.
    data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES ('2026-03-16')");
    // Leaving the analysts box triggers that recalculation.
    enter(box("txt_analysts"), "1");
    EXPECT_EQ(cell(phases(), 0, 4), date("2026-03-17"));
    // Three working days from Tuesday 17 end on Thursday 19.
    EXPECT_EQ(cell(phases(), 0, 5), date("2026-03-19"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ScheduleScreenTest, EditedPhaseEffortsAreStoredAndScheduled)
{
    addTaskProject("P1", "Billing", 100);
    openScreen();
    // Row 1 is Requirements Analysis, which has a default effort of 15.
    doubleClickPhase(1);
    EXPECT_EQ(box("txt_phase")->text(), "Requirements Analysis");
    EXPECT_EQ(box("txt_ph_pd")->text(), "15");

    box("txt_ph_pd")->clear();
    // With the effort box empty, saving only shows a message and leaves the stored effort
    // untouched.
    click("cmd_sch_edt");
    EXPECT_EQ(messages(), QStringList{"Effort in Person Days box is empty!!"});
    EXPECT_EQ(stored("foc_sz_reqs").toDouble(), 15);

    // A minus sign is not typed; "2.5" is kept and its duration rounds to 2.
    box("txt_ph_pd")->setFocus();
    // The validator drops both the leading minus and the second dot.
    QTest::keyClicks(box("txt_ph_pd"), "-2.5.");
    EXPECT_EQ(box("txt_ph_pd")->text(), "2.5");
    click("cmd_sch_edt");
    EXPECT_EQ(stored("foc_sz_reqs").toDouble(), 2.5);
    EXPECT_EQ(cell(phases(), 1, 2), "2.5");
    // 2.5 rounds half to even to 2.
    EXPECT_EQ(cell(phases(), 1, 3), "2");
    EXPECT_EQ(box("txt_tot_sch_pd")->text(), "100"); // 100.5 rounds to even
    // A successful save clears both edit boxes, which unloads the phase.
    EXPECT_TRUE(box("txt_phase")->text().isEmpty());
    EXPECT_TRUE(box("txt_ph_pd")->text().isEmpty());

    // With no phase loaded, saving does nothing.
    messages();
    // The recorded messages are cleared so that the next check sees only what this save shows.
    m_t.recorder().clear();
    box("txt_ph_pd")->setText("7");
    // The phase box is empty after the earlier save, so this click writes nothing even though an
    // effort is typed.
    click("cmd_sch_edt");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored("foc_sz_reqs").toDouble(), 2.5);

    // The edited effort is what the project shows next time.
    m_area.closeAllSubWindows();
    openScreen();
    EXPECT_EQ(cell(phases(), 1, 2), "2.5");
}

TEST_F(ScheduleScreenTest, ReScheduleAsksThenRestoresTheDefaults)
{
    addTaskProject("P1", "Billing", 100);
    openScreen();
    // Row 3 is the construction phase, with a default effort of 35.
    doubleClickPhase(3);
    box("txt_ph_pd")->setText("50");
    click("cmd_sch_edt");
    ASSERT_EQ(stored("foc_sz_const").toDouble(), 50);

    // The queued answer is what the confirmation question returns when it is asked.
    m_t.recorder().answers = {Answer::Cancel};
    click("cmd_resch");
    // Exactly one message, the question, is shown before anything is changed.
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(m_t.recorder().messages[0].text,
              "Warning! - This will remove the existing schedule and makes schedule afresh - Do "
              "you wish to continue?");
    EXPECT_EQ(m_t.recorder().messages[0].buttons, base::MessageService::Buttons::OkCancel);
    // Cancel leaves both the stored effort and the list as they were.
    EXPECT_EQ(stored("foc_sz_const").toDouble(), 50);
    EXPECT_EQ(cell(phases(), 3, 2), "50");

    m_t.recorder().answers = {Answer::Ok};
    click("cmd_resch");
    // OK replaces the edited effort with the default again, and the total returns to 113.
    EXPECT_EQ(stored("foc_sz_const").toDouble(), 35);
    EXPECT_EQ(cell(phases(), 3, 2), "35");
    EXPECT_EQ(box("txt_tot_sch_pd")->text(), "113");
}

TEST_F(ScheduleScreenTest, SaveScheduleStoresTheWholeScheduleSilently)
{
    addTaskProject("P1", "Billing", 100);
    addTaskProject("P2", "Payroll", 30);
    openScreen();
    enter(box("txt_analysts"), "2");
    enter(box("txt_pgmrs"), "3");
    // 29 February 2028 is a Tuesday in a leap year.
    setStart(d("2028-02-29"));
    click("cmd_save_sch");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored("foc_sz_prj_stdt").toString(), "2028-02-29");
    EXPECT_EQ(stored("foc_sz_anals").toInt(), 2);
    EXPECT_EQ(stored("foc_sz_pgmrs").toInt(), 3);
    // The stored total is the sum of the efforts (113), not of the team-divided durations, which
    // add up to 54.
    EXPECT_EQ(stored("foc_sz_eff_pd").toDouble(), 113);

    // Another project keeps the team boxes; coming back restores what was saved.
    auto* projects = child<QComboBox>("cmb_proj_name");
    projects->setCurrentIndex(1);
    // Changing the box on the other project does not save it, so coming back shows P1's saved team
    // and not 7.
    enter(box("txt_analysts"), "7");
    projects->setCurrentIndex(0);
    EXPECT_EQ(box("txt_analysts")->text(), "2");
    EXPECT_EQ(child<QDateEdit>("dt_prj_stdt")->date(), d("2028-02-29"));
    // The kick-off starts on Wednesday 1 March, the day after the saved start.
    EXPECT_EQ(cell(phases(), 0, 4), date("2028-03-01"));
}

TEST_F(ScheduleScreenTest, DetailedScheduleIsComputedOnEveryTabChange)
{
    addTaskProject("P1", "Billing", 100);
    m_t.clock().value = QDateTime(d("2026-03-12"), QTime(9, 0));
    openScreen();
    enter(box("txt_analysts"), "2");
    enter(box("txt_pgmrs"), "3");
    showDetail();
    EXPECT_EQ(box("txt_prjname")->text(), "Billing");
    // One detailed row for each row of the activity template.
    ASSERT_EQ(detail()->topLevelItemCount(), 54);
    EXPECT_EQ(cell(detail(), 0, 1), "Project kick-off meeting");
    EXPECT_EQ(cell(detail(), 1, 5), "1");
    // Activity 2 follows activity 1 and is worked by the two analysts.
    EXPECT_EQ(cell(detail(), 1, 6), "Analysts -2");
    // Row 28 (activity 29) is the first row worked by programmers.
    EXPECT_EQ(cell(detail(), 28, 6), "Programmers -3");
    EXPECT_EQ(cell(detail(), 52, 5), "48");
    EXPECT_EQ(cell(detail(), 53, 0), "54");

    // Back, change the team, and forth: the detail follows.
    child<QTabWidget>("tab_sched")->setCurrentIndex(0);
    enter(box("txt_analysts"), "1");
    showDetail();
    EXPECT_EQ(cell(detail(), 1, 6), "Analysts -1");
    // One analyst leaves requirements at 15 days, and 10 % of that is 1.5, which rounds to 2.
    EXPECT_EQ(cell(detail(), 1, 2), "2"); // 10 % of 15 days rounds to 2

    // A damaged template of 53 rows is laid out as far as it goes.
    data::exec(db(), "DELETE FROM tocsz_sched_master WHERE rowid = (SELECT max(rowid) FROM "
                     "tocsz_sched_master)");
    // Going back to the first tab and returning makes the detail be computed again from the
    // shortened template.
    child<QTabWidget>("tab_sched")->setCurrentIndex(0);
    showDetail();
    EXPECT_EQ(detail()->topLevelItemCount(), 53);
    EXPECT_TRUE(messages().isEmpty());
}

// A change still in its box when the user clicks the other tab counts: the tab click
// hides the page before the box is left, and the schedule is worked out afresh.
TEST_F(ScheduleScreenTest, ATabClickTakesTheTeamStillBeingTyped)
{
    addTaskProject("P1", "Billing", 100);
    openScreen();
    enter(box("txt_analysts"), "2");
    enter(box("txt_pgmrs"), "3");
    EXPECT_EQ(cell(phases(), 1, 3), "8"); // 15 PD of requirements by 2 analysts: 7.5 to 8
    QLineEdit* analysts = box("txt_analysts");
    analysts->setFocus();
    analysts->clear();
    // The new analyst count is typed but the box is not left before the tab is clicked.
    QTest::keyClicks(analysts, "3");
    QTabBar* tabs = child<QTabWidget>("tab_sched")->tabBar();
    // The click goes to the tab bar, as a mouse would, rather than through setCurrentIndex.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(child<QTabWidget>("tab_sched")->currentIndex(), 1);
    EXPECT_EQ(cell(detail(), 1, 6), "Analysts -3");
    // 15 days of requirements by 3 analysts gives 5.
    EXPECT_EQ(cell(phases(), 1, 3), "5") << "by 3 analysts";
    // The detailed rows come from the same durations: 10 % of 5 days.
    EXPECT_EQ(cell(detail(), 1, 2), "0");
    // And back: the phase tab shows what the detail was made from.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(cell(phases(), 1, 3), "5");
}

TEST_F(ScheduleScreenTest, ExportWritesTheDetailedScheduleToTheChosenFolder)
{
    // The slash in the name has to be made safe in the file name.
    addTaskProject("P1", "Billing/2026", 100);
    m_t.clock().value = QDateTime(d("2026-03-12"), QTime(9, 0));
    openScreen();
    showDetail();
    QTemporaryDir dir;
    auto* go = child<QPushButton>("cmd_exp_go");
    auto* first = child<QPushButton>("cmd_exp_sch");
    // The second export button stays hidden until a folder has been chosen.
    EXPECT_FALSE(go->isVisible());

    // Cancelling the chooser changes nothing.
    click("cmd_exp_sch");
    EXPECT_FALSE(go->isVisible());

    // The temporary folder is queued as the folder chooser's answer.
    m_t.files().paths = {dir.path()};
    click("cmd_exp_sch");
    EXPECT_TRUE(go->isVisible());
    // Choosing a folder swaps the two export buttons.
    EXPECT_FALSE(first->isVisible());
    click("cmd_exp_go");
    // The slash in the project name becomes an underscore in the file name.
    const QString file = dir.path() + "/Billing_2026.xlsx";
    EXPECT_EQ(messages(), QStringList{"Excel file is created at - " + file});
    EXPECT_FALSE(go->isVisible());
    EXPECT_TRUE(first->isVisible());

    const testing_support::XlsxSheet sheet(file);
    ASSERT_TRUE(sheet.ok);
    // The title row names the project and the start date shown on the screen.
    EXPECT_EQ(sheet.text("A1"), "Billing/2026");
    // The start date is written as a spreadsheet day number; format 14 is the SpreadsheetML
    // built-in date format.
    EXPECT_EQ(sheet.text("C1"), QString::number(QDate(1899, 12, 30).daysTo(d("2026-03-12"))));
    EXPECT_EQ(sheet.cell("C1").numberFormat, 14);
    EXPECT_EQ(sheet.text("A2"), "Activity");
    // Two rows, the title and the headings, are frozen at the top.
    EXPECT_EQ(sheet.pane.rows, 2);
    EXPECT_EQ(sheet.text("A3"), "Project kick-off meeting");
    EXPECT_EQ(sheet.text("C3"), QString::number(QDate(1899, 12, 30).daysTo(d("2026-03-13"))));
    EXPECT_EQ(sheet.cell("C3").numberFormat, 14);
    // 54 activities run from row 3 to row 56.
    EXPECT_EQ(sheet.text("A56"), "Project close-out");
    // A predecessor that is a single whole number is written as a number cell.
    EXPECT_EQ(sheet.text("E56"), "53");
    EXPECT_TRUE(sheet.cell("E56").isNumber);
    EXPECT_FALSE(sheet.has("A57"));

    // A folder that has gone away.
    m_t.recorder().clear();
    // A folder that does not exist is chosen.
    m_t.files().paths = {dir.path() + "/gone"};
    click("cmd_exp_sch");
    click("cmd_exp_go");
    EXPECT_EQ(messages(), QStringList{"Invalid Drive Selected"});
    // After the failure the first export button is shown again.
    EXPECT_TRUE(first->isVisible());
}

// A small project: several phases and most activities take no days. Each is a
// milestone on its day (a diamond on the chart), none ends before it starts, and the
// detailed tab says why it ends the project on another day than the phases.
TEST_F(ScheduleScreenTest, ActivitiesOfNoDaysAreMilestonesOnTheirDay)
{
    // A 4-person-day project, small enough that most durations round to zero.
    addTaskProject("P1", "Kiosk", 4);
    // Wednesday 23 December 2026, so the schedule runs over the Christmas weekend.
    m_t.clock().value = QDateTime(d("2026-12-23"), QTime(9, 0));
    openScreen();
    enter(box("txt_analysts"), "2");
    enter(box("txt_pgmrs"), "3");
    int milestones = 0;
    for (int row = 0; row < phases()->topLevelItemCount(); ++row)
        if (cell(phases(), row, 3) == "0") {
            ++milestones;
            EXPECT_EQ(cell(phases(), row, 4), cell(phases(), row, 5)) << "phase " << row + 1;
        }
    EXPECT_GT(milestones, 0);
    auto* chart = child<schedule::GanttChart>("gch_sched");
    // The chart needs a size before bar geometry can be asked for.
    chart->resize(700, 300);
    for (int row = 0; row < schedule::kPhaseCount; ++row)
        EXPECT_FALSE(chart->barRect(row).isEmpty()) << "every phase is drawn, " << row + 1;

    showDetail();
    int zero = 0;
    for (int row = 0; row < detail()->topLevelItemCount(); ++row)
        if (cell(detail(), row, 2) == "0") {
            ++zero;
            EXPECT_EQ(cell(detail(), row, 3), cell(detail(), row, 4)) << "activity " << row + 1;
        }
    // More than 40 of the 54 activities take no days for this project.
    EXPECT_GT(zero, 40);
    const QString detailEnd = cell(detail(), detail()->topLevelItemCount() - 1, 4);
    const QString phaseEnd = cell(phases(), schedule::kPhaseCount - 1, 5);
    auto* note = child<QLabel>("lbl_detail_end");
    // The note is shown exactly when the last activity and the last phase end on different days,
    // and then it names both dates.
    EXPECT_EQ(note->isVisible(), detailEnd != phaseEnd);
    if (detailEnd != phaseEnd) {
        EXPECT_TRUE(note->text().contains(detailEnd)) << note->text().toStdString();
        EXPECT_TRUE(note->text().contains(phaseEnd)) << note->text().toStdString();
    }
}

TEST_F(ScheduleScreenTest, GanttChartShowsEveryPhaseAndFollowsRecalculation)
{
    addTaskProject("P1", "Billing", 100);
    m_t.clock().value = QDateTime(d("2026-03-12"), QTime(9, 0));
    // A holiday on Thursday 19 March, in the kick-off's first week.
    data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES ('2026-03-19')");
    openScreen();
    auto* chart = child<schedule::GanttChart>("gch_sched");
    chart->resize(700, 300);
    EXPECT_EQ(chart->firstDay(), d("2026-03-13"));
    // Without the holiday the last phase ends on Tuesday 11 August; the holiday pushes the whole
    // schedule one working day, to Wednesday 12.
    EXPECT_EQ(chart->lastDay(), d("2026-08-12"));

    QImage image = chart->grab().toImage();
    ASSERT_FALSE(image.isNull());
    for (int row = 0; row < schedule::kPhaseCount; ++row) {
        const QRectF bar = chart->barRect(row);
        ASSERT_FALSE(bar.isEmpty()) << row;
        // The pixel at the middle of each bar must be in the bar colour, so that every phase is
        // really painted.
        EXPECT_EQ(QColor(image.pixel(bar.center().toPoint())), schedule::GanttChart::barColour())
            << "phase " << row + 1;
    }
    // Testing and documentation start together; training starts after testing ends.
    EXPECT_EQ(chart->barRect(4).left(), chart->barRect(5).left());
    // Training's bar starts no earlier than the right edge of testing's bar.
    EXPECT_GE(chart->barRect(6).left(), chart->barRect(4).right());
    EXPECT_GT(chart->barRect(6).left(), chart->barRect(5).right());
    // Weekends and holidays are shaded above the bars.
    const auto shade = [&](const char* day) {
        const QRectF r = chart->dayRect(d(day));
        return QColor(image.pixel(QPoint(int(r.center().x()), int(r.top()) + 1)));
    };
    // 14 March 2026 is a Saturday; 18 March is a plain Wednesday.
    EXPECT_EQ(shade("2026-03-14"), schedule::GanttChart::weekendColour());
    EXPECT_EQ(shade("2026-03-19"), schedule::GanttChart::holidayColour());
    EXPECT_NE(shade("2026-03-18"), schedule::GanttChart::weekendColour());

    // Two analysts shorten requirements: the chart is redrawn at once.
    const QRectF before = chart->barRect(1);
    enter(box("txt_analysts"), "2");
    // Widths are taken relative to the kick-off bar, whose duration does not change, so rescaling
    // of the chart to the new end does not affect the comparison.
    EXPECT_LT(chart->barRect(1).width() / chart->barRect(0).width(),
              before.width() / chart->barRect(0).width());
    EXPECT_LT(chart->lastDay(), d("2026-08-12"));
}

// The chart names each phase in full and marks today, as the application's clock
// has it.
TEST_F(ScheduleScreenTest, GanttChartNamesThePhasesAndMarksToday)
{
    addTaskProject("P1", "Billing", 100);
    m_t.clock().value = QDateTime(d("2026-04-01"), QTime(9, 0));
    openScreen();
    // A start three weeks before the clock's today puts today inside the chart.
    setStart(d("2026-03-12"));
    auto* chart = child<schedule::GanttChart>("gch_sched");
    chart->resize(1000, 300);
    ASSERT_EQ(chart->rowCount(), schedule::kPhaseCount);
    for (int row = 0; row < schedule::kPhaseCount; ++row) {
        EXPECT_EQ(chart->rowLabel(row), schedule::phaseNames()[row]);
        // Each label's rectangle is at least as wide as the phase name in the chart's font, so no
        // name is cut short.
        EXPECT_GE(chart->labelRect(row).width(),
                  QFontMetricsF(chart->font()).horizontalAdvance(schedule::phaseNames()[row]));
    }
    const auto today = chart->todayX();
    // todayX is empty when today is not on the chart.
    ASSERT_TRUE(today);
    EXPECT_GE(*today, chart->dayRect(d("2026-04-01")).left());
    EXPECT_LE(*today, chart->dayRect(d("2026-04-01")).right());
    // Five months of phases: a tick a week would crowd the chart, a tick a month does not.
    EXPECT_EQ(chart->scale().unit, schedule::TimeScale::Unit::Month);
    ASSERT_FALSE(chart->ticks().isEmpty());
    // The first tick falls on the first month boundary after the schedule starts.
    EXPECT_EQ(chart->ticks().first().day, d("2026-04-01"));
    EXPECT_TRUE(chart->ticks().first().label.endsWith("2026"));

    // A start after today: no line.
    setStart(d("2026-05-04"));
    EXPECT_FALSE(chart->todayX());
}

TEST_F(ScheduleScreenTest, PrintReportStagesWhatTheScreenShowsAndAsksForTheReport)
{
    addTaskProject("P1", "Billing", 100);
    addTaskProject("P2", "Payroll", 30);
    m_t.clock().value = QDateTime(d("2026-03-12"), QTime(9, 0));
    QList<base::ReportRequest> requests;
    // Report requests are captured instead of showing a report.
    m_t.context().showReport = [&](const base::ReportRequest& r) { requests << r; };
    openScreen();
    EXPECT_TRUE(child<QPushButton>("cmd_print_sch")->isEnabled());
    enter(box("txt_analysts"), "2");
    // Typed, not yet left: the print takes it as it stands.
    box("txt_pgmrs")->setFocus();
    QTest::keyClicks(box("txt_pgmrs"), "3");
    click("cmd_print_sch");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request, "Project Schedule");
    EXPECT_EQ(requests[0].projectId, "P1");
    EXPECT_EQ(requests[0].projectName, "Billing");
    EXPECT_TRUE(messages().isEmpty());

    // A second connection reads the tables the print staged for the report.
    data::AccessClass report(m_t.context());
    report.Conopen();
    ASSERT_TRUE(report.isOpen());
    // The start date is staged in ISO form and the total as a real number.
    EXPECT_EQ(data::column(report.acn(), "SELECT project_id || '|' || project_name || '|' || "
                                         "start_date || '|' || analysts || '|' || programmers "
                                         "|| '|' || total_pd FROM report_schedule"),
              QStringList{"P1|Billing|2026-03-12|2|3|113.0"});
    // The phases and activities as the two tabs list them.
    const QStringList phaseRows = data::column(
        report.acn(), "SELECT name || '|' || duration || '|' || start_date || '|' || end_date "
                      "FROM report_schedule_rows WHERE kind = 'phase' ORDER BY seq");
    ASSERT_EQ(phaseRows.size(), schedule::kPhaseCount);
    for (int i = 0; i < schedule::kPhaseCount; ++i) {
        const QStringList f = phaseRows[i].split('|');
        EXPECT_EQ(f[0], cell(phases(), i, 1));
        EXPECT_EQ(f[1], cell(phases(), i, 3));
        // Staged dates are ISO strings, so they are turned back into the screen's short format
        // before comparison.
        EXPECT_EQ(base::shortDate(base::fromIsoDate(f[2])), cell(phases(), i, 4));
        EXPECT_EQ(base::shortDate(base::fromIsoDate(f[3])), cell(phases(), i, 5));
    }
    EXPECT_EQ(cell(phases(), 1, 3), "8"); // 15 PD by two analysts
    const QStringList activityRows = data::column(
        report.acn(), "SELECT name || '|' || end_date || '|' || predecessor || '|' || resources "
                      "FROM report_schedule_rows WHERE kind = 'activity' ORDER BY seq");
    // One staged activity row for each row of the detailed tab.
    ASSERT_EQ(activityRows.size(), detail()->topLevelItemCount());
    ASSERT_EQ(activityRows.size(), schedule::kActivityCount);
    for (int i = 0; i < activityRows.size(); ++i) {
        const QStringList f = activityRows[i].split('|');
        EXPECT_EQ(f[0], cell(detail(), i, 1));
        EXPECT_EQ(base::shortDate(base::fromIsoDate(f[1])), cell(detail(), i, 4));
        EXPECT_EQ(f[2], cell(detail(), i, 5));
        EXPECT_EQ(f[3], cell(detail(), i, 6));
    }
    EXPECT_EQ(cell(detail(), 28, 6), "Programmers -3");
    // The staging also writes some period rows.
    EXPECT_GT(data::scalar(report.acn(), "SELECT count(*) FROM report_schedule_periods").toInt(),
              0);

    // Another project's print replaces this one.
    report.close();
    child<QComboBox>("cmb_proj_name")->setCurrentIndex(1);
    click("cmd_print_sch");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].projectId, "P2");
    // The connection is opened again after the second print to read the tables that print staged.
    report.Conopen();
    // Only P2's rows remain, so each print replaces the rows staged before.
    EXPECT_EQ(data::column(report.acn(), "SELECT DISTINCT project_id FROM report_schedule_rows"),
              QStringList{"P2"});
}

// Ten million person-days run for thousands of years: laid out and charted at once.
TEST_F(ScheduleScreenTest, AHugeEffortIsScheduledAndChartedWithoutRunningAway)
{
    addTaskProject("P1", "Huge", 1e7);
    m_t.clock().value = QDateTime(d("2026-03-12"), QTime(9, 0));
    openScreen();
    EXPECT_EQ(box("txt_pd")->text(), "10000000");
    // 35 % of ten million person-days goes to construction.
    EXPECT_EQ(cell(phases(), 3, 3), "3500000");
    auto* chart = child<schedule::GanttChart>("gch_sched");
    ASSERT_TRUE(chart->lastDay().isValid());
    // The schedule runs past the year 20000 and the last day is still a valid date.
    EXPECT_GT(chart->lastDay().year(), 20000);
    EXPECT_FALSE(cell(phases(), 7, 5).isEmpty());
    const QImage image = chart->grab().toImage();
    const QRectF bar = chart->barRect(3);
    // The longest bar is still painted at its middle.
    EXPECT_EQ(QColor(image.pixel(bar.center().toPoint())), schedule::GanttChart::barColour());
}

TEST_F(ScheduleScreenTest, WithoutProjectsNothingIsWritten)
{
    QList<base::ReportRequest> requests;
    m_t.context().showReport = [&](const base::ReportRequest& r) { requests << r; };
    openScreen();
    EXPECT_EQ(child<QComboBox>("cmb_proj_name")->count(), 0);
    // With no project the chart shows a placeholder text instead of bars.
    EXPECT_EQ(child<schedule::GanttChart>("gch_sched")->emptyText(), "No activities scheduled yet");
    EXPECT_FALSE(child<QPushButton>("cmd_print_sch")->isEnabled());
    // The disabled button is clicked anyway and no request is made.
    click("cmd_print_sch");
    EXPECT_TRUE(requests.isEmpty());
    // Saving, rescheduling, typing a team and changing tab with no project selected must neither
    // write nor show anything.
    click("cmd_save_sch");
    click("cmd_resch");
    enter(box("txt_analysts"), "2");
    showDetail();
    EXPECT_EQ(detail()->topLevelItemCount(), 0);
    EXPECT_EQ(phases()->topLevelItemCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("schedule"), 0);
}

} // namespace
