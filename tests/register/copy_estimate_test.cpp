/*
 * Tests the copy-an-estimate screen. The user picks a target project that has no estimate and a
 * source project of the same technique whose estimate is copied into it. Targets are listed as
 * soon as the screen opens, while sources are read only once the event loop has run after the
 * screen shows. Changing the target rebuilds the source list and empties the source fields. Save
 * checks that a target is chosen, copies through the store, records the target's name for
 * hand-over, then confirms and closes. If the store refuses or the database fails, it shows that
 * and stays open.
 */
#include "register/copy_estimate.h"
#include "register_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using Icon = base::MessageService::Icon;

class CopyEstimateTest : public RegisterTest
{
protected:
    reg::CopyEstimate* screen = nullptr;

    QComboBox* combo(const char* name) { return child<QComboBox>(name); }
    QString text(const char* name) { return child<QLineEdit>(name)->text(); }
    QDate date(const char* name) { return child<QDateEdit>(name)->date(); }
    QString shownDate(const char* name) { return child<QDateEdit>(name)->text(); }
    static QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Closing defers the subwindow's deletion; flushing deferred deletes first means an empty
    // subwindow list really shows the screen closed.
    bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_area.subWindowList().isEmpty();
    }
    // Sets a project's leader, project manager and group leader, which the read-only people combos
    // show.
    void setPeople(const QString& id, const QString& leader, const QString& pm, const QString& gl)
    {
        data::exec(db(),
                   "UPDATE project SET foc_sz_project_incharge = ?, foc_et_pm = ?, foc_et_gl = ? "
                   "WHERE foc_sz_project_id = ?",
                   {leader, pm, gl, id});
    }
    void addEmployee(const QString& name, const QString& group, const QString& status)
    {
        data::exec(db(), "INSERT INTO emptable (ename, empgroup, status) VALUES (?, ?, ?)",
                   {name, group, status});
    }
    // Rows in the effort-comparison table for one project; a save writes one even when the store
    // refuses the copy.
    int comparisons(const QString& id)
    {
        return value("SELECT count(*) FROM tocet_rp_effcmp WHERE focet_prjid = ?", {id}).toInt();
    }
    // Opens the screen and lets it read what it reads once it shows (the sources).
    reg::CopyEstimate* openShown()
    {
        auto* opened = open<reg::CopyEstimate>();
        // One pass of the event loop lets the screen run what it queued on showing, which fills
        // the sources.
        QCoreApplication::processEvents();
        return opened;
    }
    // The estimate column, which the copy fills from the source.
    double estime(const QString& id)
    {
        return value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = ?", {id})
            .toDouble();
    }
};

TEST_F(CopyEstimateTest, OpensWithTheFirstTargetItsPeopleAndItsSortedSources)
{
    // Targets are the projects whose estimate is 0 or Null (P1 and P5), listed in insertion order,
    // not sorted. P2, P3 and P4 carry estimates.
    addProject("P1", "Zulu 'Z'", "LOC", 0, "2026-12-31");
    addProject("P2", "src b", "LOC", 5);
    addProject("P3", "Src A", "LOC", 7, "2027-06-30");
    addProject("P4", "Other", "SSU", 3);
    addProject("P5", "Yankee", "SSU", QVariant());
    setPeople("P1", "Ann", "Max", "Gil");
    addEmployee("Ann", "Project Leader", "A");
    addEmployee("Bob", "Project Leader", "D");
    addEmployee("Max", "Project Manager", "A");
    addEmployee("Gil", "Group Leader", "I");
    screen = open<reg::CopyEstimate>();

    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Copy from an existing Estimate"));
    EXPECT_EQ(child<QTabWidget>("SSTab1")->tabText(0),
              QStringLiteral("Copy From Existing Project"));
    // Zulu before Yankee: the target list keeps the order the projects were added.
    EXPECT_EQ(items(combo("cmb_newproj")), QStringList({"Zulu 'Z'", "Yankee"}));
    EXPECT_EQ(combo("cmb_newproj")->currentText(), QStringLiteral("Zulu 'Z'"));
    EXPECT_EQ(text("txt_esttech"), QStringLiteral("LOC"));
    EXPECT_EQ(date("dtp_newstart"), QDate(2026, 1, 1));
    EXPECT_EQ(date("dtp_newend"), QDate(2026, 12, 31));
    // Bob is a project leader too, but his status D keeps him off the list.
    EXPECT_EQ(items(combo("cmb_leader")), QStringList({"Ann"}));
    for (const char* name : {"cmb_leader", "cmb_pm", "cmb_gl"})
        EXPECT_FALSE(combo(name)->isEnabled()) << name;
    // The people combos show the target's own people, Gil included though his status is I.
    EXPECT_EQ(combo("cmb_leader")->currentText(), QStringLiteral("Ann"));
    EXPECT_EQ(combo("cmb_pm")->currentText(), QStringLiteral("Max"));
    EXPECT_EQ(combo("cmb_gl")->currentText(), QStringLiteral("Gil"));

    // The sources are read once the screen shows.
    EXPECT_TRUE(items(combo("cmb_existproj")).isEmpty());
    QCoreApplication::processEvents();
    // Sources are sorted without regard to case, so "Src A" comes before "src b". The first entry
    // fills the source fields.
    EXPECT_EQ(items(combo("cmb_existproj")), QStringList({"Src A", "src b"}));
    EXPECT_EQ(text("txt_projid"), QStringLiteral("P3"));
    EXPECT_EQ(text("txt_projtype"), QStringLiteral("SDP"));
    EXPECT_EQ(date("dtp_existend"), QDate(2027, 6, 30));

    combo("cmb_existproj")->setCurrentIndex(1);
    EXPECT_EQ(text("txt_projid"), QStringLiteral("P2"));
    combo("cmb_newproj")->setCurrentIndex(1); // Yankee: the other SSU project is the source
    EXPECT_EQ(text("txt_esttech"), QStringLiteral("SSU"));
    // The source list is rebuilt for the new target's technique: P4 is the only other SSU project
    // with a name.
    EXPECT_EQ(items(combo("cmb_existproj")), QStringList({"Other"}));
    EXPECT_EQ(text("txt_projid"), QStringLiteral("P4"));
}

TEST_F(CopyEstimateTest, WithoutTargetsTheDatesStartTodayAndSaveAsksForAName)
{
    // P1 has an estimate, so no target exists, and the date pickers start from their default day.
    addProject("P1", "Done", "LOC", 12);
    screen = open<reg::CopyEstimate>();
    EXPECT_EQ(combo("cmb_newproj")->count(), 0);
    EXPECT_EQ(date("dtp_newstart"), QDate(2026, 3, 15));
    // The default end date lies thirty days after the default start date.
    EXPECT_EQ(date("dtp_newend"), QDate(2026, 4, 14));
    // Saving with no target shows an information box, writes no comparison row, focuses the target
    // list and stays open.
    click("cmd_save");
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(m_t.recorder().messages[0].text, QStringLiteral("Enter the New Project Name"));
    EXPECT_EQ(m_t.recorder().messages[0].title, QStringLiteral("Information"));
    EXPECT_EQ(count("tocet_rp_effcmp"), 0);
    EXPECT_TRUE(combo("cmb_newproj")->hasFocus());
    EXPECT_FALSE(closed());
}

// A source chosen for an earlier target is never copied into a target of another
// technique: the source fields are emptied with the source list.
TEST_F(CopyEstimateTest, ASourceLeftFromAnEarlierTargetIsNotCopied)
{
    addProject("A1", "Alpha", "LOC", 0);
    addProject("B1", "Bravo", "COCOMO-I", 0);
    addProject("S1", "Source", "LOC", 40);
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name) VALUES ('S1', 'M')");
    screen = openShown();
    EXPECT_EQ(text("txt_projid"), QStringLiteral("S1"));
    // Bravo is the only COCOMO-I project, so it has no sources. The list and every source field,
    // the start date included, must be emptied so that S1 cannot be copied across techniques.
    combo("cmb_newproj")->setCurrentIndex(1);
    EXPECT_EQ(combo("cmb_existproj")->count(), 0);
    EXPECT_TRUE(text("txt_projid").isEmpty());
    EXPECT_TRUE(text("txt_projtype").isEmpty());
    EXPECT_EQ(shownDate("dtp_existstart").trimmed(), QString());

    // With no source, the store refuses the copy. The hand-over still names the target, nothing is
    // copied and one comparison row is written.
    click("cmd_save");
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(m_t.recorder().messages[0].text,
              QStringLiteral("Project not copied - either the selected existing project is "
                             "empty or not existing"));
    EXPECT_TRUE(m_t.recorder().messages[0].title.isEmpty()) << "the application's title";
    EXPECT_EQ(m_t.context().handOver.nameproject, QStringLiteral("Bravo"));
    EXPECT_EQ(estime("B1"), 0);
    EXPECT_EQ(count("tocsz_loc"), 1);
    EXPECT_EQ(comparisons("B1"), 1) << "a refused save keeps its comparison row";
    EXPECT_FALSE(closed());
}

TEST_F(CopyEstimateTest, SaveCopiesTellsAndCloses)
{
    // Quotes of both kinds in the target's name and in the source rows must survive the copy
    // unchanged.
    addProject("A1", "O'Neil's \"app\"", "LOC", 0);
    addProject("S1", "Source", "LOC", 40);
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name, foc_sz_cmp_name, "
                     "foc_sz_exp_loc) VALUES ('S1', 'Mod ''1''', 'Comp \"2\"', 120)");
    screen = open<reg::CopyEstimate>();
    click("cmd_save");
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(m_t.recorder().messages[0].text, QStringLiteral("Project saved"));
    EXPECT_EQ(m_t.recorder().messages[0].title, QStringLiteral("Information"));
    EXPECT_EQ(m_t.recorder().messages[0].icon, Icon::Information);
    // A successful save closes the screen after the information box.
    EXPECT_TRUE(closed());
    EXPECT_EQ(m_t.context().handOver.nameproject, QStringLiteral("O'Neil's \"app\""));
    // The target takes the source's estimate of 40, and the quoted LOC row is copied under A1.
    EXPECT_EQ(estime("A1"), 40);
    EXPECT_EQ(value("SELECT foc_sz_cmp_name FROM tocsz_loc WHERE projid = 'A1' AND "
                    "foc_sz_mod_name = ?",
                    {"Mod '1'"})
                  .toString(),
              QStringLiteral("Comp \"2\""));
    EXPECT_EQ(comparisons("A1"), 1);
}

TEST_F(CopyEstimateTest, ADatabaseFailureIsShownAndNothingIsWritten)
{
    addProject("A1", "Alpha", "LOC", 0);
    addProject("S1", "Source", "LOC", 40);
    data::exec(db(), "INSERT INTO tocsz_loc (projid, foc_sz_mod_name) VALUES ('S1', 'M')");
    // The copy's first insert into tocsz_loc aborts, so the whole save must roll back.
    data::exec(db(), "CREATE TRIGGER refuse_loc BEFORE INSERT ON tocsz_loc "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    screen = open<reg::CopyEstimate>();
    click("cmd_save");
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains("disk full"));
    // The database error is shown with the critical icon, the screen stays open, and neither the
    // estimate nor the comparison row is written.
    EXPECT_EQ(m_t.recorder().messages[0].icon, Icon::Critical);
    EXPECT_FALSE(closed());
    EXPECT_EQ(estime("A1"), 0);
    EXPECT_EQ(count("tocet_rp_effcmp"), 0);
}

TEST_F(CopyEstimateTest, ActivationRebuildsBothListsFromTheirFirstEntries)
{
    addProject("A1", "Alpha", "LOC", 0);
    addProject("B1", "Bravo", "LOC", 0);
    addProject("S1", "Source", "LOC", 40);
    screen = open<reg::CopyEstimate>();
    // Bravo is chosen. Alpha is unestimated but still a LOC source, because sources are not
    // limited to estimated projects.
    combo("cmb_newproj")->setCurrentIndex(1);
    EXPECT_EQ(items(combo("cmb_existproj")), QStringList({"Alpha", "Source"}));
    data::exec(db(), "UPDATE project SET foc_sz_estime = 9 WHERE foc_sz_project_id = 'A1'");
    addProject("C1", "Charlie", "LOC", QVariant());

    // Activation re-reads both lists and selects the first entry of each, dropping the earlier
    // choice of Bravo. A1 now has an estimate and C1 is new.
    screen->windowActivated();

    EXPECT_EQ(items(combo("cmb_newproj")), QStringList({"Bravo", "Charlie"}));
    EXPECT_EQ(combo("cmb_newproj")->currentText(), QStringLiteral("Bravo"));
    EXPECT_EQ(items(combo("cmb_existproj")), QStringList({"Alpha", "Charlie", "Source"}));
    // The source fields follow the first source entry, Alpha, so they show A1.
    EXPECT_EQ(text("txt_projid"), QStringLiteral("A1"));
}

TEST_F(CopyEstimateTest, WhenNoTargetIsLeftNothingOfTheEarlierOneStaysOnShow)
{
    addProject("A1", "Alpha", "LOC", 0);
    addProject("S1", "Source", "LOC", 40);
    screen = openShown();
    EXPECT_EQ(text("txt_projid"), QStringLiteral("S1"));
    // A1 gains an estimate, so no target is left once the lists are re-read.
    data::exec(db(), "UPDATE project SET foc_sz_estime = 9 WHERE foc_sz_project_id = 'A1'");
    screen->windowActivated();
    EXPECT_EQ(combo("cmb_newproj")->count(), 0);
    EXPECT_TRUE(text("txt_esttech").isEmpty());
    EXPECT_EQ(combo("cmb_existproj")->count(), 0);
    EXPECT_TRUE(text("txt_projid").isEmpty());
    // With the lists empty, save must refuse as though no target had ever been chosen.
    click("cmd_save");
    EXPECT_EQ(messages(), QStringList({"Enter the New Project Name"}));
    EXPECT_EQ(count("tocet_rp_effcmp"), 0);
}

TEST_F(CopyEstimateTest, TypingJumpsToATargetAndKeysOutsideNamesAreIgnored)
{
    addProject("P1", "Alpha", "LOC", 0);
    addProject("P2", "*Star", "LOC", 0);
    addProject("P3", "Bravo", "SSU", 0);
    screen = open<reg::CopyEstimate>();
    QComboBox* targets = combo("cmb_newproj");
    targets->setFocus();
    // A letter key jumps to the first target beginning with it, and the technique field follows
    // that target.
    QTest::keyClick(targets, Qt::Key_B);
    EXPECT_EQ(targets->currentText(), QStringLiteral("Bravo"));
    EXPECT_EQ(text("txt_esttech"), QStringLiteral("SSU"));
    // An asterisk keeps the selection on Bravo, even though "*Star" begins with one.
    QTest::keyClick(targets, Qt::Key_Asterisk);
    EXPECT_EQ(targets->currentText(), QStringLiteral("Bravo"));
}

// Two projects of one name are never taken for each other: each list entry copies
// into, or from, the project it stands for.
TEST_F(CopyEstimateTest, AnEntryStandsForItsOwnProjectWhenNamesRepeat)
{
    addProject("A1", "Twin", "LOC", 30); // estimated: must not be copied into
    addProject("C1", "Dup", "COCOMO-I", 7);
    addProject("B1", "Twin", "LOC", 0);
    addProject("D1", "Dup", "LOC", 50);
    screen = openShown();
    // Only B1 "Twin" is a target because A1 has an estimate. The Dup names are listed once and
    // resolve to D1, the LOC project, since C1 is COCOMO-I.
    EXPECT_EQ(items(combo("cmb_newproj")), QStringList({"Twin"}));
    EXPECT_EQ(items(combo("cmb_existproj")), QStringList({"Dup"}));
    EXPECT_EQ(text("txt_projid"), QStringLiteral("D1"));
    click("cmd_save");
    EXPECT_EQ(messages(), QStringList({"Project saved"}));
    // B1 receives D1's estimate; A1, which has the same name, keeps its own 30.
    EXPECT_EQ(estime("B1"), 50);
    EXPECT_EQ(estime("A1"), 30);
}

} // namespace
