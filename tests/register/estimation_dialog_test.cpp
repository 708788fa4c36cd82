/*
 * Tests the dialog that lists the stored projects and either opens the chosen one in its
 * technique's screen or opens the copy screen. Each test stores projects with addProject, opens
 * the dialog and drives it through widgets found by object name. It then checks three things: the
 * hand-over values in the shared context, the screen keys recorded in opened, and the messages the
 * recorder caught. The helpers read the list's rows as shown, select a row by index or by its
 * text, and treat the dialog as closed once the MDI area holds no subwindow.
 */
#include "register/estimation_dialog.h"
#include "register_fixture.h"

#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class EstimationDialogTest : public RegisterTest
{
protected:
    // Set by each test to the window open returns; the OK/Enter test reassigns it on every pass.
    reg::EstimationDialog* dialog = nullptr;
    // Looked up by object name on every call, so after the dialog is reopened it finds the new
    // dialog's list rather than a deleted one.
    QListView* list() { return child<QListView>("lst_projects"); }
    // The names the list shows, in order.
    QStringList rows()
    {
        QStringList out;
        // The model is checked on every pass, so a list with no model yields an empty list instead
        // of a null dereference.
        for (int r = 0; list()->model() && r < list()->model()->rowCount(); ++r)
            out << list()->model()->index(r, 0).data().toString();
        return out;
    }
    // Only the current index is set, which is what OK and Enter act on in these tests.
    void selectRow(int row) { list()->setCurrentIndex(list()->model()->index(row, 0)); }
    void ok() { click("cmd_ok"); }
    void select(const QString& name)
    {
        // With duplicate names indexOf gives the first matching row; an absent name gives -1 and
        // the assertion ends the test there.
        const qsizetype row = rows().indexOf(name);
        ASSERT_GE(row, 0);
        selectRow(int(row));
    }
    // Holds only while the dialog is the area's one subwindow.
    bool closed() { return m_area.subWindowList().isEmpty(); }
};

// The lookup is exact: a lower-case name or a trailing blank maps to the empty string, not to a
// screen.
TEST(TechniqueScreen, DispatchesTheEightTechniquesExactly)
{
    EXPECT_EQ(reg::techniqueScreen("Function Points"), "fpa");
    EXPECT_EQ(reg::techniqueScreen("FPAII"), "mk2");
    EXPECT_EQ(reg::techniqueScreen("Object Points"), "objpoints");
    EXPECT_EQ(reg::techniqueScreen("SSU"), "ssu");
    EXPECT_EQ(reg::techniqueScreen("Use Case Points"), "ucp");
    EXPECT_EQ(reg::techniqueScreen("LOC"), "loc");
    EXPECT_EQ(reg::techniqueScreen("Task Based Estimation"), "taskbased");
    EXPECT_EQ(reg::techniqueScreen("COCOMO-I"), "cocomo");
    EXPECT_TRUE(reg::techniqueScreen("function points").isEmpty());
    EXPECT_TRUE(reg::techniqueScreen("LOC ").isEmpty());
}

// Rows keep the order they were stored in, not sorted by name, and the name with an apostrophe, an
// accent and a percent sign shows unchanged.
TEST_F(EstimationDialogTest, ListsProjectsInStorageOrderWithTheCaption)
{
    addProject("Z1", "Zeta", "LOC");
    addProject("A1", "O'Brien's Café 50%", "SSU");
    dialog = open<reg::EstimationDialog>();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open / Copy a Project Estimation"));
    EXPECT_EQ(rows(), QStringList({"Zeta", "O'Brien's Café 50%"}));
    EXPECT_TRUE(list()->uniformItemSizes()) << "a long list is laid out without measuring rows";
    EXPECT_TRUE(child<QRadioButton>("opt_open")->isChecked());
}

// With nothing selected, OK shows one message and puts the focus back on the list; the dialog
// stays open and no screen is opened.
TEST_F(EstimationDialogTest, OkWithoutASelectionAsksForAProject)
{
    dialog = open<reg::EstimationDialog>();
    EXPECT_TRUE(rows().isEmpty());
    ok();
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(m_t.recorder().messages[0].text, QStringLiteral("Please Select/Create a Project"));
    EXPECT_EQ(m_t.recorder().messages[0].title, QStringLiteral("Project"));
    EXPECT_TRUE(list()->hasFocus());
    EXPECT_FALSE(closed());
    EXPECT_TRUE(opened.isEmpty());
}

// OK, or Enter on the chosen project in the list, hands the project over and opens
// its technique's screen; Escape closes the dialog and opens nothing.
TEST_F(EstimationDialogTest, OkOrEnterHandsTheProjectOverAndEscapeCancels)
{
    addProject("P1", "O'Brien's Café 50%", "Function Points");
    // The same steps run once by OK and once by Enter; clearing opened and the hand-over first
    // keeps the second pass from passing on the first pass's values.
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "OK");
        opened.clear();
        m_t.context().handOver = {};
        dialog = open<reg::EstimationDialog>();
        select("O'Brien's Café 50%");
        if (byEnter) {
            list()->setFocus();
            QTest::keyClick(list(), Qt::Key_Return);
        } else {
            ok();
        }
        // Posted deferred deletions are run so that a window closed with deleteLater is really
        // gone before closed() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed());
        EXPECT_EQ(opened, QStringList{"fpa"});
        const base::HandOver& h = m_t.context().handOver;
        EXPECT_EQ(h.nameproject, QStringLiteral("O'Brien's Café 50%"));
        EXPECT_EQ(h.Project_Id, QStringLiteral("P1"));
        EXPECT_EQ(h.tech, QStringLiteral("Function Points"));
    }

    opened.clear();
    dialog = open<reg::EstimationDialog>();
    select("O'Brien's Café 50%");
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(opened.isEmpty());
}

// P2 and P1 share the name Twin; selecting the second row still hands over P2 with LOC, the first
// stored row of that name, so the project is found by its name.
TEST_F(EstimationDialogTest, TwoProjectsWithOneNameGiveTheFirstStoredRow)
{
    addProject("P2", "Twin", "LOC");
    addProject("P1", "Twin", "SSU");
    dialog = open<reg::EstimationDialog>();
    selectRow(1);
    ok();
    EXPECT_EQ(m_t.context().handOver.Project_Id, QStringLiteral("P2"));
    EXPECT_EQ(opened, QStringList{"loc"});
}

// A technique name that matches no screen still closes the dialog, with no message and no screen,
// yet its text is handed over as it stands.
TEST_F(EstimationDialogTest, AnUnknownTechniqueClosesAndOpensNothing)
{
    addProject("P1", "Odd", "function points");
    dialog = open<reg::EstimationDialog>();
    select("Odd");
    ok();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());
    EXPECT_EQ(m_t.context().handOver.tech, QStringLiteral("function points"));
}

// The copy option disables the list and opens copy_estimate without touching the three hand-over
// values; choosing open again re-enables the list.
TEST_F(EstimationDialogTest, CopyOptionOpensTheCopyScreenAndSetsNoHandOverValue)
{
    addProject("P1", "One", "LOC");
    // Brace order is name, identifier, technique, as the checks below read them.
    m_t.context().handOver = {"kept name", "kept id", "kept tech"};
    dialog = open<reg::EstimationDialog>();
    select("One");
    click("opt_copy");
    EXPECT_FALSE(list()->isEnabled());
    ok();
    EXPECT_EQ(opened, QStringList{"copy_estimate"});
    EXPECT_EQ(m_t.context().handOver.nameproject, QStringLiteral("kept name"));
    EXPECT_EQ(m_t.context().handOver.Project_Id, QStringLiteral("kept id"));
    click("opt_open");
    EXPECT_TRUE(list()->isEnabled());
}

// Cancel closes the dialog and leaves the values set before it opened.
TEST_F(EstimationDialogTest, CancelClosesAndKeepsTheValues)
{
    m_t.context().handOver = {"n", "i", "t"};
    dialog = open<reg::EstimationDialog>();
    click("cmd_cancel");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed());
    EXPECT_EQ(m_t.context().handOver.nameproject, QStringLiteral("n"));
}

} // namespace
