/*
 * Tests the project administration screen end to end against each storage engine, driving its
 * widgets the way a user would and then checking the database and the recorded messages.
 * AdministrationBase finds the screen's child widgets by object name and adds helpers to fill the
 * form, pick an identifier, click rows and headings, and read a stored column back by SQL. A test
 * first adds rows through the fixture, then calls openScreen, and only then uses the widget
 * accessors, because every accessor goes through the opened screen. Subclasses add the engine
 * parameter, rows of software size units kept by project name, and a mouse-or-keys flag for the
 * identifier popup. Messages are read from the fixture's recorder, which each multi-step test
 * clears before each step.
 */
#include "estimation/common/actual_effort.h"
#include "register/administration.h"
#include "register/project_store.h"
#include "register_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <QTreeView>
#include <algorithm>

namespace {

// Dates built from this value give the numbers the tests expect, e.g. kToday.addDays(30) is
// 2026-04-14, the stored end date that fill produces.
const QDate kToday(2026, 3, 15); // the test clock's date

using testing_support::Engine;

// Passes the engine to ScreenTest and keeps the opened screen plus its widget lookups for every
// test class below.
class AdministrationBase : public testing_support::ScreenTest
{
protected:
    explicit AdministrationBase(Engine engine) : ScreenTest(engine) {}

    // Stays null until openScreen runs; every accessor below dereferences it.
    reg::Administration* screen = nullptr;

    void openScreen() { screen = open<reg::Administration>(); }
    // A missing child is reported as a non-fatal failure that names the widget, and null is
    // returned to the caller.
    template <class W> W* get(const char* name)
    {
        auto* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* id() { return get<QComboBox>("cmb_projid"); }
    QLineEdit* name() { return get<QLineEdit>("txt_projname"); }
    QComboBox* type() { return get<QComboBox>("cmb_projtype"); }
    QComboBox* tech() { return get<QComboBox>("cmb_esttech"); }
    QDateEdit* start() { return get<QDateEdit>("dtp_start"); }
    QDateEdit* end() { return get<QDateEdit>("dtp_end"); }
    QLineEdit* hours() { return get<QLineEdit>("txt_esthours"); }
    QLineEdit* actualDays() { return get<QLineEdit>("txt_actualpd"); }
    QDateEdit* completed() { return get<QDateEdit>("dtp_completed"); }
    QTreeView* list() { return get<QTreeView>("Lvw_projects"); }
    // Counts the rows the list's model holds at the moment of the call, so for a list read in
    // parts it grows as the event loop runs.
    int rows() { return list()->model()->rowCount(); }
    QString cell(int row, int column)
    {
        return list()->model()->index(row, column).data().toString();
    }
    // Reads one column top to bottom; the tests compare it against an expected order of
    // identifiers.
    QStringList column(int column)
    {
        QStringList out;
        for (int row = 0; row < rows(); ++row)
            out << cell(row, column);
        return out;
    }
    void clickRow(int row)
    {
        // Clicks the centre of the row's first cell, so the row has to be laid out in the viewport
        // for the click to land on it.
        const QRect at = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at.center());
    }
    // Clicks a heading; clicks follow each other at once, so each lands a little apart
    // from the one before, or two would make a double-click.
    void clickHeading(int column)
    {
        QHeaderView* header = list()->header();
        // With m_clicks even the click lands 4 pixels into the section, with it odd 24 pixels in,
        // so consecutive clicks alternate 20 pixels apart; a section narrower than 24 pixels would
        // send the odd click to the next heading.
        const int x = header->sectionViewportPosition(column) + 4 + (m_clicks++ % 2) * 20;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 4));
    }
    // Shared by every heading click in one test, so the alternation carries on across cases and
    // screens.
    int m_clicks = 0;
    void save() { get<QPushButton>("cmd_save")->click(); }
    // Enters "Project Id" (which fills it) and chooses the entry.
    void chooseId(const QString& entry)
    {
        // Focus comes first because the identifier list is filled when the box is entered; before
        // that findText would only find "Add New".
        id()->setFocus();
        const int index = id()->findText(entry);
        // ASSERT_NE ends only this helper, not the test that called it.
        ASSERT_NE(index, -1) << entry.toStdString();
        id()->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to load
        // the project the way a user's pick does.
        Q_EMIT id()->activated(index);
    }

    // Fills the frame with a valid new project.
    void fill(const QString& projectId, const QString& projectName,
              const QString& technique = QStringLiteral("LOC"))
    {
        // Setting the edit text without focusing the box leaves its list as it was; a trimmed
        // identifier that matches an existing project makes the save an update.
        id()->setEditText(projectId);
        name()->setText(projectName);
        // Matches the first entry of the type list, so the type rule passes.
        type()->setEditText(QStringLiteral("SDP"));
        // An unknown technique gives index -1, which leaves no technique selected.
        tech()->setCurrentIndex(tech()->findText(technique));
        start()->setDate(kToday);
        end()->setDate(kToday.addDays(30));
    }

    // The column name goes into the statement text while the identifier is bound, so only column
    // names are passed as column.
    QVariant stored(const QString& projectId, const QString& column)
    {
        return data::scalar(db(), "SELECT " + column + " FROM project WHERE foc_sz_project_id = ?",
                            {projectId});
    }
};

// Each case runs on the files and on a team database.
class AdministrationTest : public AdministrationBase, public ::testing::WithParamInterface<Engine>
{
protected:
    // GetParam gives the engine that this instance of the case runs on.
    AdministrationTest() : AdministrationBase(GetParam()) {}
};

TEST_P(AdministrationTest, OpensEmptyInNewProjectMode)
{
    // The effort is left null so that the list's hours column can be checked for how it shows a
    // missing value.
    addProject("P1", "One", "LOC", QVariant());
    openScreen();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Administration Screen"));
    EXPECT_TRUE(screen->isNewProject());
    EXPECT_TRUE(id()->currentText().isEmpty());
    // Before focus the box holds only "Add New"; entering it reads the identifiers and puts them
    // after that entry.
    EXPECT_EQ(id()->count(), 1) << "the identifiers are read when the user enters the list";
    EXPECT_EQ(id()->itemText(0), QStringLiteral("Add New"));
    id()->setFocus();
    ASSERT_EQ(id()->count(), 2);
    EXPECT_EQ(id()->itemText(1), QStringLiteral("P1"));
    EXPECT_TRUE(id()->currentText().isEmpty());
    EXPECT_EQ(type()->currentIndex(), -1);
    EXPECT_EQ(type()->itemText(0), QStringLiteral("SDP"));
    EXPECT_EQ(tech()->currentIndex(), -1);
    QStringList techniques;
    for (int i = 0; i < tech()->count(); ++i)
        techniques << tech()->itemText(i);
    EXPECT_EQ(techniques,
              QStringList({"Function Points", "Object Points", "Use Case Points",
                           "Task Based Estimation", "LOC", "COCOMO-I", "FPAII", "SSU"}));
    EXPECT_EQ(start()->date(), kToday);
    EXPECT_EQ(end()->date(), kToday);
    EXPECT_EQ(column(0), QStringList{"P1"});
    // Column 6 is "Estimated Hours"; a null estimate is shown as 0 rather than as an empty cell.
    EXPECT_EQ(cell(0, 6), QStringLiteral("0")) << "Null effort shows 0";
    QStringList headings;
    for (int c = 0; c < list()->model()->columnCount(); ++c)
        headings << list()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings,
              QStringList({"Project ID", "Project Name", "Project Type", "Project Incharge",
                           "Start Date", "End Date", "Estimated Hours"}));
}

TEST_P(AdministrationTest, SavesANewProjectAndClearsTheFrame)
{
    openScreen();
    // Blanks at both ends, quotes, an accented letter and a percent sign check that the save trims
    // the text and stores it unaltered.
    fill("  O'Brien-1  ", "  O'Brien's Café 50%  ", "Function Points");
    // The letter and the dot are refused as they are typed, so "12a.5" becomes 125.
    QTest::keyClicks(hours(), "12a.5");
    EXPECT_EQ(hours()->text(), QStringLiteral("125"));
    save();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(count("project"), 1);
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_project_name").toString(),
              QStringLiteral("O'Brien's Café 50%"));
    EXPECT_EQ(stored("O'Brien-1", "foc_et_est_tech").toString(), QStringLiteral("Function Points"));
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_estime").toDouble(), 125);
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_project_end_date").toString(),
              QStringLiteral("2026-04-14"));
    // A new project gets an empty in-charge text, with no person filled in.
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_project_incharge").toString(), QString());
    EXPECT_TRUE(id()->currentText().isEmpty());
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_EQ(tech()->currentIndex(), -1);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("O'Brien's Café 50%"));
    // Index 1, because "Add New" keeps index 0 and the saved identifier follows it.
    EXPECT_EQ(id()->findText("O'Brien-1"), 1);
}

// A new project is allocated to employee 0 by the database and, when a registered
// user registers it, to that user as well, so that it shows on their tracking
// screens. Saving it again allocates nobody twice.
TEST_P(AdministrationTest, ANewProjectIsAllocatedToTheRegisteredUserWhoAddsIt)
{
    // Each entry reads "employee|allocated by|date" for allocations that are still open, ordered
    // by employee, so "0|0|2026-03-15" is employee 0 allocated by 0 on the test day.
    const auto allocations = [&](const QString& projectId) {
        return data::column(db(),
                            "SELECT foc_sz_empid || '|' || foc_sz_allocated_by || '|' || "
                            "foc_sz_allocated_date FROM allocation WHERE foc_sz_project_id = ? "
                            "AND foc_sz_de_allocated_date IS NULL ORDER BY foc_sz_empid",
                            {projectId});
    };
    openScreen();
    fill("SOLO", "Single estimator's");
    save();
    EXPECT_EQ(allocations("SOLO"), QStringList{"0|0|2026-03-15"});

    // A registered user whose last field is 7, which the expected allocation "7|7|..." matches.
    m_t.context().user = {"kim", "Kim", "Developer", "A", 7};
    fill("KIM-1", "Kim's project");
    save();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(allocations("KIM-1"), QStringList({"0|0|2026-03-15", "7|7|2026-03-15"}));
    // Choosing and saving the same project again has to leave the two allocations as they were.
    chooseId("KIM-1");
    name()->setText("Kim's project, renamed");
    save();
    EXPECT_EQ(allocations("KIM-1"), QStringList({"0|0|2026-03-15", "7|7|2026-03-15"}));
    // An existing project saved by someone else is not allocated to them.
    m_t.context().user = {"lee", "Lee", "Developer", "A", 8};
    chooseId("SOLO");
    name()->setText("Single estimator's, renamed");
    save();
    EXPECT_EQ(allocations("SOLO"), QStringList{"0|0|2026-03-15"});
}

TEST_P(AdministrationTest, EmptyEstimatedHoursStoresZero)
{
    openScreen();
    fill("P1", "One");
    save();
    EXPECT_EQ(stored("P1", "foc_sz_estime").toDouble(), 0);
    EXPECT_FALSE(stored("P1", "foc_sz_estime").isNull());
}

TEST_P(AdministrationTest, ValidationStopsAtTheFirstFailingRuleWithItsFocus)
{
    openScreen();
    struct Step
    {
        std::function<void()> arrange;
        const char* message;
        const char* title;
        std::function<QWidget*()> focus;
    };
    // The rules are listed in the order the screen checks them: identifier, name, type, technique,
    // then the two date rules; each step refills a valid form and breaks one field only.
    const Step steps[] = {
        {[&] { fill("   ", "One"); }, "Enter the Project ID", "Information", [&] { return id(); }},
        {[&] { fill("P1", "  "); }, "Enter the Project Name", "", [&] { return name(); }},
        {[&] {
             fill("P1", "One");
             type()->setEditText("");
         },
         "Select the Project Type", "", [&] { return type(); }},
        {[&] {
             fill("P1", "One");
             tech()->setCurrentIndex(-1);
         },
         "Select the Estimation Technique", "", [&] { return tech(); }},
        {[&] {
             fill("P1", "One");
             // The start lands one day after the end that fill sets at +30, so start > end.
             start()->setDate(kToday.addDays(31));
         },
         "Start date should be less than the end date", "Information", nullptr},
        {[&] {
             fill("P1", "One");
             // Start at -9 and end at -1 keep start before end, so only the rule that the end is
             // not before today fails.
             start()->setDate(kToday.addDays(-9));
             end()->setDate(kToday.addDays(-1));
         },
         "End date should be greater than or equal to system date", "Information",
         [&] { return end(); }},
    };
    for (const Step& step : steps) {
        // Cleared before each step so that exactly one message is expected per failing rule.
        m_t.recorder().clear();
        step.arrange();
        // Moving focus to the screen first means a focused field afterwards can only have been
        // focused by validation.
        screen->setFocus();
        save();
        ASSERT_EQ(m_t.recorder().messages.size(), 1) << step.message;
        EXPECT_EQ(m_t.recorder().messages[0].text, QString::fromUtf8(step.message));
        EXPECT_EQ(m_t.recorder().messages[0].title, QString::fromUtf8(step.title));
        if (step.focus) {
            EXPECT_TRUE(step.focus()->hasFocus()) << step.message;
        }
        // A refused save stores nothing, whichever rule failed.
        EXPECT_EQ(count("project"), 0) << step.message;
    }
}

// Both boundaries are checked: start equal to end, and an end of exactly today.
TEST_P(AdministrationTest, EqualDatesAndAnEndDateOfTodayPass)
{
    openScreen();
    fill("P1", "One");
    start()->setDate(kToday);
    end()->setDate(kToday);
    save();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("project"), 1);
}

TEST_P(AdministrationTest, AnExistingIdentifierUpdatesThatProject)
{
    // The fourth argument is the estimate, which the loaded form shows as "40".
    addProject("P1", "Old name", "LOC", 40);
    openScreen();
    chooseId("P1");
    EXPECT_FALSE(screen->isNewProject());
    EXPECT_EQ(name()->text(), QStringLiteral("Old name"));
    EXPECT_EQ(tech()->currentText(), QStringLiteral("LOC"));
    EXPECT_EQ(hours()->text(), QStringLiteral("40"));
    // Choosing an existing project disables its name and start date.
    EXPECT_FALSE(name()->isEnabled());
    EXPECT_FALSE(start()->isEnabled());
    tech()->setCurrentIndex(tech()->findText("SSU"));
    end()->setDate(kToday.addDays(10));
    hours()->setText("55");
    save();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("project"), 1);
    EXPECT_EQ(stored("P1", "foc_et_est_tech").toString(), QStringLiteral("SSU"));
    EXPECT_EQ(stored("P1", "foc_sz_estime").toDouble(), 55);
    EXPECT_FALSE(name()->isEnabled()) << "stays disabled until Add New";
    // Index 0 is "Add New"; activating it enables the name again and returns the screen to
    // new-project mode.
    Q_EMIT id()->activated(0);
    EXPECT_TRUE(name()->isEnabled());
    EXPECT_TRUE(screen->isNewProject());
}

TEST_P(AdministrationTest, SavingAnExistingProjectKeepsItsPeople)
{
    addProject("P1", "One", "LOC", 10);
    // Sets the three people columns by SQL so the test can check that saving the project does not
    // overwrite them.
    data::exec(db(), "UPDATE project SET foc_sz_project_incharge = 'Alice', foc_et_pm = 'Bob', "
                     "foc_et_gl = 'Carol'");
    openScreen();
    chooseId("P1");
    save();
    EXPECT_EQ(stored("P1", "foc_sz_project_incharge").toString(), QStringLiteral("Alice"));
    EXPECT_EQ(stored("P1", "foc_et_pm").toString(), QStringLiteral("Bob"));
    EXPECT_EQ(stored("P1", "foc_et_gl").toString(), QStringLiteral("Carol"));
    // A matching identifier that is typed rather than picked still counts as the existing project,
    // so its people stay.
    fill("P1", "Typed again"); // typed by hand rather than chosen
    save();
    EXPECT_EQ(stored("P1", "foc_sz_project_incharge").toString(), QStringLiteral("Alice"));
    // After "Add New", P2 is a new project and gets an empty in-charge.
    Q_EMIT id()->activated(0); // a new project gets nobody
    fill("P2", "Two");
    save();
    EXPECT_EQ(stored("P2", "foc_sz_project_incharge").toString(), QString());
}

TEST_P(AdministrationTest, BlanksAroundAnIdentifierFindTheExistingProject)
{
    addProject("P1", "One", "LOC", 10);
    openScreen();
    // The identifier is trimmed before lookup, so " P1 " updates P1 instead of adding a second
    // row.
    fill(" P1 ", "Renamed");
    save();
    EXPECT_EQ(count("project"), 1);
    EXPECT_EQ(stored("P1", "foc_sz_project_name").toString(), QStringLiteral("Renamed"));
}

// Software size unit rows are keyed by the project's name: a new name takes them
// along, or takes a copy when another project keeps the old name.
class RenameTest : public AdministrationTest
{
protected:
    // Each call adds one detail row and one summary row under the given name.
    void addSsuRows(const QString& name, const QString& pe)
    {
        data::exec(db(),
                   "INSERT INTO ssu_dtls (ssu_prjname, ssu_module, ssu_pe, ssu_nature, "
                   "ssu_nde, ssu_ade, ssu_cde) VALUES (?, 'M', ?, 'Input', 1, 2, 3)",
                   {name, pe});
        data::exec(db(),
                   "INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_req_prod, "
                   "ssu_time_unit, ssu_wtade) VALUES (?, 3.2, '4.5', 'SSU per PD', 0.35)",
                   {name});
    }
    QStringList ssuRows(const QString& name)
    {
        // Details come first, each as "pe/" followed by the three counts run together, e.g.
        // "Login/123", then the summaries, each group in insertion order.
        QStringList out = data::column(db(),
                                       "SELECT ssu_pe || '/' || ssu_nde || ssu_ade || "
                                       "ssu_cde FROM ssu_dtls WHERE ssu_prjname = ? "
                                       "ORDER BY rowid",
                                       {name});
        out << data::column(db(),
                            "SELECT ssu_size || '/' || ssu_req_prod || '/' || "
                            "ssu_time_unit || '/' || ssu_wtade FROM ssu_summary WHERE "
                            "ssu_prjname = ? ORDER BY rowid",
                            {name});
        return out;
    }
    // Opens the screen only the first time, so a test may rename more than once; the same
    // identifier makes each call an update with the SSU technique.
    void rename(const QString& projectId, const QString& newName)
    {
        if (!screen)
            openScreen();
        fill(projectId, newName, "SSU");
        save();
    }
};

TEST_P(RenameTest, ANewNameTakesTheProjectsRowsAlong)
{
    // The apostrophe in the name checks that names holding quotes match their own rows.
    addProject("P1", "O'Brien's App", "SSU");
    addProject("P2", "Other", "SSU");
    addSsuRows("O'Brien's App", "Login");
    addSsuRows("O'Brien's App", "Logout");
    addSsuRows("Other", "Print");
    const QStringList before = ssuRows("O'Brien's App");
    rename("P1", "Renamed \"App\"");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(ssuRows("Renamed \"App\""), before);
    EXPECT_TRUE(ssuRows("O'Brien's App").isEmpty());
    EXPECT_EQ(ssuRows("Other").size(), 2) << "another project's rows stay";
    // Three detail rows: the two moved under the new name plus the other project's one.
    EXPECT_EQ(count("ssu_dtls"), 3);
}

TEST_P(RenameTest, RowsSharedWithAnotherProjectOfTheOldNameAreCopied)
{
    addProject("P1", "Twin", "SSU");
    addProject("P2", "Twin", "SSU");
    addSsuRows("Twin", "Login");
    const QStringList before = ssuRows("Twin");
    rename("P2", "Second");
    // P1 still has the old name, so the rows are copied for P2 rather than moved.
    EXPECT_EQ(ssuRows("Twin"), before) << "P1 keeps them";
    EXPECT_EQ(ssuRows("Second"), before);
    // Saving again under the same name copies nothing more.
    rename("P2", "Second");
    // The original detail row plus the single copy; the second save under an unchanged name adds
    // none.
    EXPECT_EQ(count("ssu_dtls"), 2);
}

// A name another project has (in any letter case) is refused: the two projects' rows
// kept by name would merge. Nothing is stored and the form keeps what was typed.
TEST_P(RenameTest, ANameAnotherProjectHasIsRefused)
{
    addProject("P1", "Alpha", "SSU");
    addProject("P2", "Beta", "SSU");
    addSsuRows("Alpha", "Login");
    addSsuRows("Beta", "Print");
    const QStringList alpha = ssuRows("Alpha");
    const QStringList beta = ssuRows("Beta");
    // Both letter cases of Beta collide, because the name check ignores case.
    for (const char* taken : {"Beta", "BETA"}) {
        m_t.recorder().clear();
        rename("P1", taken);
        ASSERT_EQ(messages().size(), 1) << taken;
        EXPECT_TRUE(messages()[0].contains("already called")) << messages()[0].toStdString();
        EXPECT_EQ(value("SELECT foc_sz_project_name FROM project WHERE foc_sz_project_id = "
                        "'P1'")
                      .toString(),
                  "Alpha");
        EXPECT_EQ(ssuRows("Alpha"), alpha);
        EXPECT_EQ(ssuRows("Beta"), beta) << "Alpha's rows stay out of Beta's estimate";
        // After the refusal the name box still holds the refused name.
        EXPECT_EQ(get<QLineEdit>("txt_projname")->text(), QLatin1String(taken));
    }
    // Another letter case of its own name is no other project's.
    m_t.recorder().clear();
    // P1's own name in capitals is no clash, and its rows follow it to "ALPHA".
    rename("P1", "ALPHA");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(ssuRows("ALPHA"), alpha);
}

// A new project may not take an existing project's name either: the Schedule list
// would show the name once and one of the two could not be chosen.
TEST_P(AdministrationTest, ANewProjectCannotTakeAnotherProjectsName)
{
    addProject("P1", "Alpha", "LOC", 10);
    openScreen();
    // The same case-blind name check runs for a new project.
    for (const char* taken : {"Alpha", "ALPHA"}) {
        m_t.recorder().clear();
        fill("P2", taken);
        save();
        ASSERT_EQ(messages().size(), 1) << taken;
        EXPECT_TRUE(messages()[0].contains("already called")) << messages()[0].toStdString();
        EXPECT_EQ(count("project"), 1) << taken;
        EXPECT_EQ(name()->text(), QLatin1String(taken)) << "the form keeps what was typed";
    }
    m_t.recorder().clear();
    fill("P2", "Beta");
    save();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(count("project"), 2);
}

// The name box holds 50 characters whether typed or pasted, and the store refuses a
// longer identifier or name from any other way in, storing nothing.
TEST_P(AdministrationTest, NamesLongerThanTheLimitAreNeitherPastedNorStored)
{
    openScreen();
    fill("P1", QString());
    // Pasting 10000 characters shows that the box cuts the pasted text to its 50.
    QApplication::clipboard()->setText(QString(10000, QLatin1Char('N')));
    name()->setFocus();
    QTest::keyClick(name(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name()->text(), QString(50, QLatin1Char('N')));
    save();
    EXPECT_EQ(stored("P1", "foc_sz_project_name").toString(), QString(50, QLatin1Char('N')));

    // Calls the store directly, without the screen, for a name of 51 and an identifier of 51
    // characters.
    reg::ProjectStore store(db());
    reg::ProjectHeader longName;
    longName.id = "P2";
    longName.name = QString(51, QLatin1Char('x'));
    reg::ProjectHeader longId;
    longId.id = QString(51, QLatin1Char('I'));
    longId.name = "Fine";
    EXPECT_EQ(store.save(longName), reg::ProjectStore::SaveResult::TooLong);
    EXPECT_EQ(store.save(longId), reg::ProjectStore::SaveResult::TooLong);
    // Still only the 50-character project saved above.
    EXPECT_EQ(count("project"), 1);
}

TEST_P(RenameTest, AFailedSaveLeavesTheRowsUnderTheOldName)
{
    addProject("P1", "Before", "SSU");
    addSsuRows("Before", "Login");
    // The project update is made to fail, and the rows must still sit under the old name.
    refuseWrites("UPDATE", "project", "disk full");
    rename("P1", "After");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(ssuRows("Before").size(), 2);
    EXPECT_TRUE(ssuRows("After").isEmpty());
}

TEST_P(AdministrationTest, AnEndDateOfYesterdayIsRefusedForAnExistingProjectToo)
{
    // The fifth argument is the end date that the refused save has to leave stored.
    addProject("P1", "One", "LOC", 10, "2026-03-20");
    openScreen();
    chooseId("P1");
    end()->setDate(kToday.addDays(-1));
    save();
    EXPECT_EQ(messages(), QStringList{"End date should be greater than or equal to system date"});
    EXPECT_EQ(stored("P1", "foc_sz_project_end_date").toString(), QStringLiteral("2026-03-20"));
}

TEST_P(AdministrationTest, ARowClickedTakesEffortAndDatesFromTheStoredRow)
{
    addProject("P1", "One", "LOC", 10);
    openScreen();
    // Another screen stores an effort after the list was filled.
    data::exec(db(), "UPDATE project SET foc_sz_estime = 777 WHERE foc_sz_project_id = 'P1'");
    EXPECT_EQ(cell(0, 6), QStringLiteral("10"));
    clickRow(0);
    EXPECT_EQ(id()->currentText(), QStringLiteral("P1"));
    EXPECT_EQ(name()->text(), QStringLiteral("One"));
    // A clicked row fills the form from the database, not from the list's cells, so the form shows
    // 777.
    EXPECT_EQ(hours()->text(), QStringLiteral("777"));
    EXPECT_EQ(start()->date(), QDate(2026, 1, 1));
    EXPECT_TRUE(screen->isNewProject()) << "the mode stays as it was";
    // The end date is set to today so the date rule passes whatever end date the row held.
    end()->setDate(kToday);
    save();
    EXPECT_EQ(stored("P1", "foc_sz_estime").toDouble(), 777);
}

// The actual effort and the completion date are shown with the project, stored with
// it, and cleared with the frame; an empty date box stands for "not completed".
TEST_P(AdministrationTest, ActualEffortAndCompletionDateAreShownAndSaved)
{
    addProject("P1", "One", "LOC", 10);
    addProject("P2", "Two", "LOC", 10);
    // Writes 12.5 person-days completed on 2026-03-01 before the screen opens.
    ASSERT_TRUE(estimation::writeActualEffort(db(), "P1", {12.5, QDate(2026, 3, 1)}));
    openScreen();
    EXPECT_TRUE(actualDays()->text().isEmpty());
    // An empty date box shows blank text, which is how "not completed" looks.
    EXPECT_EQ(completed()->text().trimmed(), QString());
    chooseId("P1");
    EXPECT_EQ(actualDays()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(completed()->date(), QDate(2026, 3, 1));
    actualDays()->clear();
    // The letter is refused as it is typed, leaving "20.25".
    QTest::keyClicks(actualDays(), "2x0.25");
    EXPECT_EQ(actualDays()->text(), QStringLiteral("20.25"));
    completed()->setDate(QDate(2026, 3, 10));
    save();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(estimation::actualEffortInPersonDays(db(), "P1"), 20.25);
    EXPECT_EQ(estimation::enteredActualEffort(db(), "P1")->completedOn, QDate(2026, 3, 10));
    EXPECT_TRUE(actualDays()->text().isEmpty()) << "cleared with the frame";

    // A row clicked shows its figures; the other project has none.
    clickRow(0);
    EXPECT_EQ(actualDays()->text(), QStringLiteral("20.25"));
    // Row 1 is P2, which has no actual effort, so both boxes show empty.
    clickRow(1);
    EXPECT_TRUE(actualDays()->text().isEmpty());
    EXPECT_EQ(completed()->text().trimmed(), QString());

    // Emptied, both are cleared in the database.
    chooseId("P1");
    actualDays()->clear();
    // Setting the box to its minimum date is how the form is emptied, and the save has to store no
    // completion date.
    completed()->setDate(completed()->minimumDate());
    save();
    const auto cleared = estimation::enteredActualEffort(db(), "P1");
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(cleared->personDays);
    EXPECT_FALSE(cleared->completedOn.isValid());
    EXPECT_TRUE(stored("P1", "foc_sz_prj_act_enddt").isNull());
}

TEST_P(AdministrationTest, AnActualEffortThatIsNoNumberOrAFutureCompletionIsRefused)
{
    openScreen();
    // One case for text that is no number, one for zero, and one for a completion date after
    // today; each names the widget that should get focus.
    const struct
    {
        const char* days;
        QDate completedOn;
        const char* message;
        const char* focus;
    } cases[] = {
        {"1.2.3",
         {},
         "Enter the actual effort in person-days as a number above 0, or leave "
         "it empty",
         "txt_actualpd"},
        {"0",
         {},
         "Enter the actual effort in person-days as a number above 0, or leave it "
         "empty",
         "txt_actualpd"},
        {"5", kToday.addDays(1), "A project cannot be completed after today", "dtp_completed"},
    };
    for (const auto& c : cases) {
        m_t.recorder().clear();
        fill("P1", "One");
        actualDays()->setText(QString::fromLatin1(c.days));
        // An invalid date in a case means "no completion", which the box shows as its minimum
        // date.
        completed()->setDate(c.completedOn.isValid() ? c.completedOn : completed()->minimumDate());
        screen->setFocus();
        save();
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(count("project"), 0);
        EXPECT_TRUE(get<QWidget>(c.focus)->hasFocus()) << c.message;
    }
    // The same figures, today, are saved.
    m_t.recorder().clear();
    completed()->setDate(kToday);
    save();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(estimation::actualEffortInPersonDays(db(), "P1"), 5.0);
}

TEST_P(AdministrationTest, ATypeTypedByHandIsStoredAsTypedAndKnownTypesGetATip)
{
    openScreen();
    // Signals are emitted directly: a known type sets the tip, while "OWN" leaves the SNAP tip as
    // it was.
    Q_EMIT type()->textActivated("SNAP");
    EXPECT_EQ(type()->toolTip(), QStringLiteral("Systems & Network Administration Project"));
    Q_EMIT type()->textActivated("OWN");
    EXPECT_EQ(type()->toolTip(), QStringLiteral("Systems & Network Administration Project"));
    fill("P1", "One");
    // A type that is not in the list is stored exactly as it was typed.
    type()->setEditText("Custom type");
    save();
    EXPECT_EQ(stored("P1", "foc_sz_project_type").toString(), QStringLiteral("Custom type"));
}

TEST_P(AdministrationTest, LeavingIdOrTypeWithMoreThan50CharactersSaysSo)
{
    openScreen();
    const struct
    {
        QComboBox* box;
        const char* title;
    } cases[] = {{id(), "Project ID"}, {type(), "Project Type"}};
    for (const auto& c : cases) {
        m_t.recorder().clear();
        // Two trailing blanks on 50 characters pass, so the length is counted after trimming.
        c.box->setEditText(QString(50, 'x') + "  ");
        c.box->setFocus();
        name()->setFocus(); // leaving the box
        EXPECT_TRUE(messages().isEmpty()) << "50 characters and blanks pass";
        c.box->setFocus();
        c.box->setEditText(QString(51, 'x'));
        name()->setFocus();
        ASSERT_EQ(m_t.recorder().messages.size(), 1);
        EXPECT_EQ(messages()[0], QStringLiteral("Maximum You can Enter 50 Characters only...!"));
        EXPECT_EQ(m_t.recorder().messages[0].title, QString::fromLatin1(c.title));
        // The focus goes back to the box only once pending events are processed, and then all 51
        // characters are selected.
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(c.box->lineEdit()->selectedText().size(), 51);
        // Emptied so that the next case's focus change raises no message about this box.
        c.box->setEditText(QString());
    }
}

TEST_P(AdministrationTest, EstimatedHoursTakesAtMostSixDigits)
{
    openScreen();
    // Typing stops at six digits, so the last two keys are dropped.
    QTest::keyClicks(hours(), "12345678");
    EXPECT_EQ(hours()->text(), QStringLiteral("123456"));
}

TEST_P(AdministrationTest, ADatabaseFailureIsShownAndStoresNothing)
{
    openScreen();
    // Inserts into project fail with this text, and the error message has to contain it.
    refuseInserts("project", "disk full");
    fill("P1", "One");
    save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("disk full"));
    EXPECT_EQ(count("project"), 0);
    EXPECT_EQ(name()->text(), QStringLiteral("One")) << "the form keeps what was typed";
}

TEST_P(AdministrationTest, EnteringTheIdentifierListRefillsIt)
{
    openScreen();
    addProject("P9", "Nine", "LOC");
    id()->setEditText("typed");
    // Sends a focus-in event directly: the list is read again and picks up P9, added after open,
    // while the typed text stays.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(id(), &in);
    EXPECT_NE(id()->findText("P9"), -1);
    EXPECT_EQ(id()->currentText(), QStringLiteral("typed"));
}

// A user opens "Project Id" (with the mouse on its arrow, or F4) and picks an entry in
// the popup (by clicking it, or with the arrow keys and Enter).
class IdentifierPopupTest : public AdministrationBase,
                            public ::testing::WithParamInterface<std::tuple<Engine, bool>>
{
protected:
    // The tuple holds the engine and whether the popup is driven by mouse or by keys.
    IdentifierPopupTest() : AdministrationBase(std::get<0>(GetParam())) {}
};

TEST_P(IdentifierPopupTest, AnIdentifierChosenInThePopupFillsTheFrame)
{
    const bool mouse = std::get<1>(GetParam());
    addProject("P1", "One", "LOC", 10);
    addProject("P2", "Two", "SSU", 20);
    openScreen();
    name()->setFocus(); // the user comes from another box
    // The second engine's clicks land a little apart from the first's, or they would
    // make double-clicks with them.
    const int apart = std::get<0>(GetParam()) == Engine::Server ? 8 : 0;
    if (mouse) {
        // Clicks 6 pixels in from the right edge, on the drop-down arrow.
        QTest::mouseClick(id(), Qt::LeftButton, {},
                          QPoint(id()->width() - 6 - apart / 2, id()->height() / 2 + apart / 4));
    } else {
        id()->setFocus();
        QTest::keyClick(id(), Qt::Key_F4);
    }
    QAbstractItemView* view = id()->view();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex entry = view->model()->index(id()->findText("P2"), 0);
    ASSERT_TRUE(entry.isValid()) << "the list holds the identifiers when it opens";
    if (mouse) {
        const QPoint at = view->visualRect(entry).center() + QPoint(apart, 0);
        QTest::mouseMove(view->viewport(), at);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    } else {
        // Moves down at most five times until P2 is current, then confirms with Return.
        for (int i = 0; i < 5 && view->currentIndex() != entry; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    }
    // Lets the popup close and the pick reach the screen before the form is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(id()->currentText(), QStringLiteral("P2"));
    EXPECT_EQ(name()->text(), QStringLiteral("Two"));
    EXPECT_EQ(tech()->currentText(), QStringLiteral("SSU"));
    EXPECT_EQ(hours()->text(), QStringLiteral("20"));
    EXPECT_FALSE(screen->isNewProject());
    EXPECT_FALSE(name()->isEnabled());
}

// Tests are named for the engine and the input, e.g. "FilesMouse" or "ServerKeys".
INSTANTIATE_TEST_SUITE_P(MouseOrKeys, IdentifierPopupTest,
                         ::testing::Combine(testing_support::kEngines, ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Engine::Files
                                                    ? "Files"
                                                    : "Server") +
                                    (std::get<1>(info.param) ? "Mouse" : "Keys");
                         });

TEST_P(AdministrationTest, ANewProjectStoresTheEmptyTextForItsPeople)
{
    openScreen();
    fill("P1", "One");
    save();
    ASSERT_EQ(count("project"), 1);
    // Each people column is stored as empty text, not NULL.
    for (const char* column : {"foc_sz_project_incharge", "foc_et_gl", "foc_et_pm"}) {
        const QVariant value = stored("P1", QString::fromLatin1(column));
        EXPECT_FALSE(value.isNull()) << column;
        EXPECT_EQ(value.toString(), QString()) << column;
    }
}

// The screen is maximized in the main window; its area is the screen less the frame,
// menu, tool bar and status bar.
TEST_P(AdministrationTest, EveryColumnHeadingIsWhollyVisibleAt1024x768AndAbove)
{
    addProject("P1", "A project with a rather long name to fill its column", "LOC", 123456);
    openScreen();
    QHeaderView* header = list()->header();
    const QSize screens[] = {{1024, 768}, {1280, 800}, {1440, 900}, {1920, 1080}};
    for (const QSize& size : screens) {
        for (const bool sorted : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2%3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(sorted ? " sorted" : "")
                             .toStdString());
            // Removes 16 pixels of width and 120 of height for the frame and bars, so 1024x768
            // leaves an area of 1008x648.
            m_area.resize(size - QSize(16, 120));
            screen->parentWidget()->showMaximized();
            // One click on the hours heading per size, so the order flips from size to size, but
            // the indicator is shown either way.
            if (sorted) // the sort indicator takes room beside the heading
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(6) + 4, 4));
            QCoreApplication::processEvents();
            const int width = list()->viewport()->width();
            for (int column = 0; column < header->count(); ++column) {
                // Each heading has to be at least as wide as its hint and end inside the viewport.
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                    << "heading " << column << " is cut";
                EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column),
                          width)
                    << "heading " << column << " lies outside the list";
            }
        }
    }
}

// Each column sorts by its value: names as the user's language orders them (letter
// case aside), dates as dates and hours as numbers, not as the texts shown.
TEST_P(AdministrationTest, ClickingAHeadingSortsByItsColumnAndAgainReverses)
{
    addProject("P1", "Beta", "LOC", 9);
    addProject("P2", "alpha", "LOC", 100);
    addProject("P3", "gamma", "LOC", 20);
    // Start dates are chosen so that their order (P3, P1, P2) differs from the name order.
    data::exec(db(), "UPDATE project SET foc_sz_project_start_date = CASE foc_sz_project_id "
                     "WHEN 'P1' THEN '2026-01-05' WHEN 'P2' THEN '2026-01-20' "
                     "ELSE '2025-12-31' END");
    openScreen();
    // Names ignore case: alpha (P2), Beta (P1), gamma (P3).
    EXPECT_EQ(column(0), QStringList({"P2", "P1", "P3"})) << "the list opens ordered by name";
    const struct
    {
        int column;
        QStringList ascending;
    } cases[] = {{0, {"P1", "P2", "P3"}},
                 {1, {"P2", "P1", "P3"}},
                 {4, {"P3", "P1", "P2"}},
                 {6, {"P1", "P3", "P2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // A first click on a new heading sorts ascending, a second click on it descends.
        clickHeading(c.column);
        EXPECT_EQ(column(0), c.ascending);
        clickHeading(c.column);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(column(0), descending);
        EXPECT_EQ(list()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    }
    // A click on a row of the sorted list shows that row's project.
    clickRow(0);
    EXPECT_EQ(id()->currentText(), QStringLiteral("P2"));
    EXPECT_EQ(name()->text(), QStringLiteral("alpha"));
    EXPECT_EQ(hours()->text(), QStringLiteral("100"));
    EXPECT_EQ(list()->currentIndex().row(), 0);
    // Sorting by identifier moves P2 to row 1, and the selection has to follow it there.
    clickHeading(0); // the chosen row stays chosen where sorting moves it
    EXPECT_EQ(cell(list()->currentIndex().row(), 0), QStringLiteral("P2"));
    EXPECT_EQ(list()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list()->selectionModel()->selectedRows().value(0).row(), 1);
    // A save refills the list in the order of the names.
    fill("P4", "delta");
    save();
    // The refilled list is ordered by name again: alpha, Beta, delta, gamma.
    EXPECT_EQ(column(0), QStringList({"P2", "P1", "P4", "P3"}));
}

// A long register shows its first rows at once and reads the others while the user
// looks; sorting and saving do not wait for the event loop to have read them.
TEST_P(AdministrationTest, ALongListIsReadInPartsAndSortsOrSavesWhole)
{
    {
        // The 1500 rows go in within one transaction, committed at the end of the block.
        data::Transaction rows(db());
        QSqlQuery insert =
            data::prepare(db(), "INSERT INTO project (foc_sz_project_id, "
                                "foc_sz_project_name, foc_sz_estime) VALUES (?, ?, ?)");
        for (int i = 1; i <= 1500; ++i)
            data::run(insert,
                      {QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')),
                       QStringLiteral("Name %1").arg((i * 7) % 1500, 4, 10, QLatin1Char('0')), i});
        rows.commit();
    }
    const QStringList byName = data::column(
        db(), "SELECT foc_sz_project_id FROM project ORDER BY foc_sz_project_name, rowid");
    ASSERT_EQ(byName.size(), 1500);

    openScreen();
    EXPECT_GT(rows(), 0);
    EXPECT_LT(rows(), 1500) << "the first part only";
    int turns = 0;
    // At most 1000 passes of the event loop to read the remaining parts.
    while (rows() < 1500 && turns++ < 1000)
        QCoreApplication::processEvents();
    EXPECT_EQ(column(0), byName) << "every part in the order of the names";
    // One more pass must add no rows, which would appear if a part were read twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(rows(), 1500) << "and nothing twice";

    // A heading clicked before the rest is read sorts every project.
    screen->parentWidget()->close();
    QCoreApplication::processEvents();
    openScreen();
    ASSERT_LT(rows(), 1500);
    // Sorting on a fresh screen has to read every part at once, giving P0001 to P1500.
    clickHeading(0);
    ASSERT_EQ(rows(), 1500);
    EXPECT_EQ(cell(0, 0), QStringLiteral("P0001"));
    EXPECT_EQ(cell(1499, 0), QStringLiteral("P1500"));

    // A save before the rest is read refills the list from the start, with the new row.
    screen->parentWidget()->close();
    QCoreApplication::processEvents();
    openScreen();
    ASSERT_LT(rows(), 1500);
    // "Name 0000b" sorts after "Name 0000" (P1500) and before "Name 0001", so the new row lands at
    // row 1.
    fill("P9999", "Name 0000b");
    save();
    EXPECT_EQ(stored("P9999", "foc_sz_project_name").toString(), QStringLiteral("Name 0000b"));
    turns = 0;
    while (rows() < 1501 && turns++ < 1000)
        QCoreApplication::processEvents();
    EXPECT_EQ(rows(), 1501);
    EXPECT_EQ(cell(1, 0), QStringLiteral("P9999")) << "after Name 0000";
}

TEST_P(AdministrationTest, DoubleClickingARowShowsItsProject)
{
    addProject("P1", "One", "LOC", 10);
    addProject("P2", "Two", "SSU", 20);
    openScreen();
    // Row 1 in name order is P2, in its project type column.
    const QRect at = list()->visualRect(list()->model()->index(1, 2));
    // A double-click is a click, then a press that makes the double-click.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(id()->currentText(), QStringLiteral("P2"));
    EXPECT_EQ(name()->text(), QStringLiteral("Two"));
    EXPECT_EQ(tech()->currentText(), QStringLiteral("SSU"));
    EXPECT_EQ(hours()->text(), QStringLiteral("20"));
}

// Each AdministrationTest case runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, AdministrationTest, testing_support::kEngines,
                         testing_support::engineName);
// The rename cases run once per engine too.
INSTANTIATE_TEST_SUITE_P(Engines, RenameTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
