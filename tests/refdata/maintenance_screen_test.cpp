#include "refdata/maintenance_screen.h"
#include "refdata_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

using refdata::Level;

const QString kKickoff = QStringLiteral("Conduct Phase Kickoff Meeting");

class MaintenanceTest : public RefdataTest
{
protected:
    refdata::MaintenanceScreen* screen = nullptr;

    refdata::MaintenanceScreen* openLevel(Level level)
    {
        screen = open<refdata::MaintenanceScreen>(level);
        return screen;
    }
    QLineEdit* entry() { return screen->findChild<QLineEdit*>("txt_desc"); }
    QTreeWidget* list() { return screen->findChild<QTreeWidget*>("lvw_list"); }
    QComboBox* types() { return screen->findChild<QComboBox*>("cmb_prjtype"); }
    QComboBox* phases() { return screen->findChild<QComboBox*>("cmb_phase"); }
    QStringList listed() { return columnTexts(list(), 1); }
    void save(const QString& text)
    {
        entry()->setText(text);
        screen->findChild<QToolButton*>("cmd_save")->click();
    }
    QStringList rowsAfter(int id)
    {
        QStringList out;
        QSqlQuery q = data::exec(db(),
                                 "SELECT foc_sz_prjtype, foc_sz_phase, foc_sz_task FROM "
                                 "tocsz_task_master WHERE foc_sz_ID > ? ORDER BY foc_sz_ID",
                                 {id});
        while (q.next())
            out << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
                       q.value(2).toString();
        return out;
    }
    int lastId()
    {
        return data::scalar(db(), "SELECT max(foc_sz_ID) FROM tocsz_task_master").toInt();
    }
};

// Each screen shows its own captions and selectors, and opens on the first type and
// phase with the shipped rows listed in the order they were stored.
TEST_P(MaintenanceTest, EachScreenOpensWithItsCaptionsAndTheShippedRows)
{
    const struct
    {
        Level level;
        const char* objectName;
        const char* title;
        const char* frame;
        const char* entryLabel;
        const char* listCaption;
        const char* column;
        const char* toolTip;
        bool hasType, hasPhase;
        QStringList firstListed;
    } cases[] = {
        {Level::Type,
         "frm_prjtypes",
         "Maintain Project Types",
         "Maintain Project Types",
         "Project Type",
         "List of Existing Project Types",
         "Project Type",
         "Save Definition or Modifications",
         false,
         false,
         {"SDP", "QMP", "ODP", "SNAP", "ERP", "TP"}},
        {Level::Phase,
         "frm_phases",
         "Maintain Development Phases",
         "Maintain Phases",
         "Development Phase",
         "List of Existing Phases",
         "Development Phase",
         "Save the Item",
         true,
         false,
         {"Requirements analysis", "Design", "Construction"}},
        {Level::Task,
         "frm_tasks",
         "Maintain Tasks",
         "Maintain Tasks",
         "Development Task",
         "List of ExistingTasks",
         "Development Task",
         "Save Definition or Modifications",
         true,
         true,
         {kKickoff, "Identify stakeholders and users"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectName);
        openLevel(c.level);
        EXPECT_EQ(screen->objectName(), c.objectName);
        EXPECT_EQ(screen->windowTitle(), c.title);
        EXPECT_EQ(screen->findChild<QGroupBox*>("fra_main")->title(), c.frame);
        EXPECT_EQ(screen->findChild<QLabel*>("lbl_desc")->text(), c.entryLabel);
        EXPECT_EQ(screen->findChild<QLabel*>("lbl_list")->text(), c.listCaption);
        EXPECT_EQ(list()->headerItem()->text(0), "Sl. NO");
        EXPECT_EQ(list()->headerItem()->text(1), c.column);
        EXPECT_EQ(screen->findChild<QToolButton*>("cmd_save")->toolTip(), c.toolTip);
        EXPECT_EQ(types() != nullptr, c.hasType);
        EXPECT_EQ(phases() != nullptr, c.hasPhase);
        if (types()) {
            EXPECT_EQ(types()->currentText(), "SDP");
        }
        if (phases()) {
            EXPECT_EQ(phases()->currentText(), "Requirements analysis");
        }
        EXPECT_EQ(listed().mid(0, c.firstListed.size()), c.firstListed);
        const QStringList numbers = columnTexts(list(), 0);
        ASSERT_FALSE(numbers.isEmpty());
        EXPECT_EQ(numbers.first(), "1");
        EXPECT_EQ(numbers.last(), QString::number(numbers.size()));
        screen->closeScreen();
    }
    EXPECT_TRUE(messages().isEmpty());
}

// A new type is stored with its seed row and is listed at once; the other screens
// offer it with its one phase and task when they are opened.
TEST_P(MaintenanceTest, ANewTypeComesWithItsFirstPhaseAndTask)
{
    openLevel(Level::Type);
    const int before = lastId();
    save("Web Portal");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(rowsAfter(before), QStringList{"Web Portal|Requirements analysis|" + kKickoff});
    EXPECT_EQ(listed().last(), "Web Portal");
    EXPECT_EQ(columnTexts(list(), 0).last(), "7");
    EXPECT_TRUE(entry()->text().isEmpty());

    openLevel(Level::Task);
    types()->setCurrentText("Web Portal");
    EXPECT_EQ(phases()->count(), 1);
    EXPECT_EQ(phases()->currentText(), "Requirements analysis");
    EXPECT_EQ(listed(), QStringList{kKickoff});
}

// Phases and tasks are stored under the selected type and phase; a phase added on the
// phases screen reaches an open tasks screen when its type is selected again.
TEST_P(MaintenanceTest, PhasesAndTasksAreStoredUnderWhatIsSelected)
{
    auto* tasksScreen = openLevel(Level::Task);
    openLevel(Level::Phase);
    types()->setCurrentText("QMP");
    const int before = lastId();
    save("Client's Review");
    EXPECT_EQ(rowsAfter(before), QStringList{"QMP|Client's Review|" + kKickoff});
    EXPECT_EQ(listed().last(), "Client's Review");

    screen = tasksScreen;
    types()->setCurrentText("QMP");
    EXPECT_TRUE(phases()->findText("Client's Review") >= 0);
    phases()->setCurrentText("Client's Review");
    EXPECT_EQ(listed(), QStringList{kKickoff});
    save("Prüfe Ängste");
    // The same task text under another phase is a task of its own.
    phases()->setCurrentIndex(0);
    save("Prüfe Ängste");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(rowsAfter(before).mid(1),
              QStringList({"QMP|Client's Review|Prüfe Ängste",
                           "QMP|" + phases()->itemText(0) + "|Prüfe Ängste"}));
    EXPECT_EQ(listed().last(), "Prüfe Ängste");
}

// Letter-case variants are duplicates (ASCII letters only); surrounding blanks make
// another value, stored as typed. A refused entry keeps its text.
TEST_P(MaintenanceTest, DuplicateTestsIgnoreLetterCaseButCountBlanks)
{
    const struct
    {
        Level level;
        const char* existing;
        const char* message;
    } cases[] = {
        {Level::Type, "SDP", "Project type already exists"},
        {Level::Phase, "Design", "Phase already exists"},
        {Level::Task, "Conduct Phase Kickoff Meeting", "Phase already exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        openLevel(c.level);
        const QString existing = QString::fromUtf8(c.existing);
        for (const QString& variant : {existing, existing.toLower(), existing.toUpper()}) {
            m_t.recorder().clear();
            const int before = lastId();
            save(variant);
            EXPECT_EQ(messages(), QStringList{c.message}) << variant.toStdString();
            EXPECT_EQ(m_t.recorder().messages[0].title, QString());
            EXPECT_EQ(lastId(), before);
            EXPECT_EQ(entry()->text(), variant);
        }
        m_t.recorder().clear();
        const int before = lastId();
        save(" " + existing + " ");
        EXPECT_TRUE(messages().isEmpty());
        ASSERT_EQ(rowsAfter(before).size(), 1);
        EXPECT_TRUE(rowsAfter(before)[0].contains("| " + existing + " ") ||
                    rowsAfter(before)[0].startsWith(" " + existing + " |"));
        screen->closeScreen();
    }
    // A file folds ASCII letters only: "Ä" and "ä" are two phases there. A team
    // database folds every letter: "ärger" is the phase already saved.
    openLevel(Level::Phase);
    save("Ärger");
    m_t.recorder().clear();
    save("ärger");
    if (GetParam() == testing_support::Engine::Files) {
        EXPECT_EQ(listed().mid(listed().size() - 2), QStringList({"Ärger", "ärger"}));
    } else {
        EXPECT_EQ(messages(), QStringList{"Phase already exists"});
        EXPECT_EQ(listed().last(), QStringLiteral("Ärger"));
        EXPECT_FALSE(listed().contains(QStringLiteral("ärger")));
    }
}

// Saving a value double-clicked in the list again is a duplicate: entries cannot be
// renamed.
TEST_P(MaintenanceTest, ADoubleClickedValueCannotBeSavedAgain)
{
    openLevel(Level::Phase);
    doubleClick(list(), 1);
    EXPECT_EQ(entry()->text(), "Design");
    const int before = lastId();
    screen->findChild<QToolButton*>("cmd_save")->click();
    EXPECT_EQ(messages(), QStringList{"Phase already exists"});
    EXPECT_EQ(lastId(), before);
}

// Blank entries and texts over the save limit are refused with the focus on the box;
// the limit itself is stored. Typing stops at the box's own limit.
TEST_P(MaintenanceTest, BlankAndTooLongEntriesAreRefused)
{
    const struct
    {
        Level level;
        int typing, limit;
        const char* blank;
        const char* tooLong;
    } cases[] = {
        {Level::Type, 35, 35, "Project Type Description is blank!!",
         "Maximum 35 characters only allowed"},
        {Level::Phase, 35, 35, "Phase Description is blank!!",
         "Maximum 35 characters only allowed"},
        {Level::Task, 70, 100, "Task Description is blank!!",
         "Maximum 100 characters only allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blank);
        openLevel(c.level);
        const int before = lastId();
        for (const QString& text : {QString(), QString("   "), QString(c.limit + 1, 'x')}) {
            m_t.recorder().clear();
            save(text);
            EXPECT_EQ(messages(), QStringList{text.size() > c.limit ? c.tooLong : c.blank});
            EXPECT_TRUE(entry()->hasFocus());
        }
        EXPECT_EQ(lastId(), before);
        m_t.recorder().clear();
        save(QString(c.limit, 'y'));
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(lastId(), before + 1);

        entry()->clear();
        entry()->setFocus();
        QTest::keyClicks(entry(), QString(c.typing + 5, 'z'));
        EXPECT_EQ(entry()->text().size(), c.typing);
        EXPECT_TRUE(messages().isEmpty());
        screen->closeScreen();
    }
}

// Pasting past the save limit tells the user at once and keeps the focus in the box.
TEST_P(MaintenanceTest, APastedTextOverTheLimitIsReportedWhileEditing)
{
    openLevel(Level::Task);
    entry()->setFocus();
    QApplication::clipboard()->setText(QString(101, 'p'));
    entry()->paste();
    EXPECT_EQ(messages(), QStringList{"Maximum 100 characters only allowed"});
    EXPECT_TRUE(entry()->hasFocus());
    // A stored text longer than the typing limit is shown whole.
    entry()->clear();
    data::exec(db(),
               "INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
               "VALUES ('SDP', 'Requirements analysis', ?)",
               {QString(90, 'L')});
    types()->setCurrentIndex(1);
    types()->setCurrentIndex(0);
    doubleClick(list(), list()->topLevelItemCount() - 1);
    EXPECT_EQ(entry()->text(), QString(90, 'L'));
}

// Over an empty table the lists are empty and a phase or task is stored with an empty
// type (and phase).
TEST_P(MaintenanceTest, AnEmptyTableGivesEmptyListsAndRowsWithoutType)
{
    data::exec(db(), "DELETE FROM tocsz_task_master");
    openLevel(Level::Task);
    EXPECT_EQ(types()->count(), 0);
    EXPECT_EQ(phases()->count(), 0);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    save("Draw");
    EXPECT_EQ(rowsAfter(0), QStringList{"||Draw"});
    // Empty texts, not Null: the row is found again under the empty type and phase.
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM tocsz_task_master WHERE foc_sz_prjtype "
                                 "= '' AND foc_sz_phase = ''")
                  .toInt(),
              1);
    EXPECT_EQ(listed(), QStringList{"Draw"});
    screen->closeScreen();

    data::exec(db(), "DELETE FROM tocsz_task_master");
    openLevel(Level::Phase);
    EXPECT_EQ(types()->count(), 0);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    save("Design");
    EXPECT_EQ(listed(), QStringList{"Design"});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(rowsAfter(0), QStringList{"|Design|" + kKickoff});
}

TEST_P(MaintenanceTest, TheTypeSelectionRefillsPhasesAndList)
{
    openLevel(Level::Task);
    types()->setCurrentText("TP");
    EXPECT_EQ(phases()->itemText(0), "Requirements analysis");
    EXPECT_EQ(phases()->count(), 3);
    phases()->setCurrentText("Test execution");
    EXPECT_EQ(listed(), QStringList({kKickoff, "Run the tests", "Report defects",
                                     "Prepare the test summary report"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, MaintenanceTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
