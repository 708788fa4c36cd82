/*
 * Tests app::MainWindow by building a kit::ScreenRegistry, constructing the window over a
 * TestContext, sometimes calling load(), and then driving it through its QActions, its QMdiArea
 * and emitted signals. The checks cover the menus, the tool bar, the status bar labels, sub-window
 * handling, failure logging and help. Objects are found by objectName through the child helper, so
 * the names asserted here are part of what the window must keep stable. The fixture registers
 * every feature plus two extra screens before loading the window; other tests build their own
 * window when they need a different registry, a shown window or a sized one.
 */
#include "app/features.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "data/query.h"
#include "estimation/cost/cost_feature.h"
#include "kit/icons.h"
#include "kit/screen.h"
#include "register/register_feature.h"
#include "support/log_capture.h"
#include "support/screen_test.h"
#include "tracking/registers_feature.h"
#include "tracking/timesheet/timesheet_feature.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

using testing_support::child;
using testing_support::TestContext;

namespace {

// Flattens a menu's actions into their texts, writing "-" for each separator so that expected
// lists show where separators fall; a menu holding Open, a separator and Exit gives {"Open", "-",
// "Exit"}.
QStringList actionTexts(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Finds a QMenu under the window by its object name, such as "mnuFile", given as Latin-1 text.
QMenu* menu(const QMainWindow& w, const char* name)
{
    return child<QMenu>(&w, QString::fromLatin1(name));
}

// Each test gets a fresh context, registry and window. Every registration happens before the
// window is constructed, so the window sees the full registry when it builds its menus and
// buttons.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        // Every feature, with two stand-in screens that show what the window does.
        app::registerFeatures(m_registry);
        // The object name lets AScreenOpenedTwiceExistsOnce tell this screen's sub-window apart by
        // its widget's objectName.
        m_registry.add(reg::kCompanyDetails, [](base::AppContext&) {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("Frm_CompanyDetails"));
            w->setWindowTitle(QStringLiteral("Company Details"));
            return w;
        });
        // The "&" in this title is what WindowMenuListsChildWindowsWithAmpersandsAsTyped expects
        // to see doubled as "R&&D" in the Window menu.
        m_registry.add(
            reg::kAdministration,
            [](base::AppContext&) {
                auto* w = new QWidget;
                w->setWindowTitle(QStringLiteral("R&D Administration"));
                return w;
            },
            kit::ScreenRegistry::Placement::Normal);
        m_window = std::make_unique<app::MainWindow>(m_t.context(), m_registry);
        // load() is what applies the label table (see TheCaptionFollowsTheLabelTable); with no
        // rows inserted here, the caption stays "Veltrano".
        m_window->load();
    }

    // Members are destroyed in reverse order, so the window goes first, before the registry and
    // the context it was built over.
    TestContext m_t;
    kit::ScreenRegistry m_registry;
    std::unique_ptr<app::MainWindow> m_window;
};

// A screen that counts its activations.
class CountingScreen : public kit::Screen
{
public:
    // The caption becomes the window title, which is the text the sub-window shows.
    CountingScreen(base::AppContext& context, const QString& caption) : kit::Screen(context)
    {
        setWindowTitle(caption);
    }
    // Counts each call the main window makes, so the activation test can tell which events reach
    // the screen.
    void windowActivated() override { ++activations; }
    int activations = 0;
};

// Opening does not activate a screen. An explicit switch activates it once. A focus loss (null)
// followed by a return to the same sub-window does not count again, so the window must remember
// the last sub-window it activated across the null. Reopening an already open screen brings it
// forward and counts once.
TEST(MainWindowActivation, RunsOnlyWhenTheUserSwitchesBetweenChildWindows)
{
    TestContext t;
    kit::ScreenRegistry registry;
    CountingScreen* first = nullptr;
    CountingScreen* second = nullptr;
    registry.add("first",
                 [&](base::AppContext& c) { return first = new CountingScreen(c, "First"); });
    registry.add("second",
                 [&](base::AppContext& c) { return second = new CountingScreen(c, "Second"); });
    app::MainWindow window(t.context(), registry);
    window.show();
    // openScreen returns the QMdiSubWindow that holds the screen, which the test later compares
    // against the active one.
    QMdiSubWindow* one = window.openScreen("first");
    QMdiSubWindow* two = window.openScreen("second");
    EXPECT_EQ(first->activations, 0) << "opening is not an activation";
    EXPECT_EQ(second->activations, 0);
    window.mdiArea()->setActiveSubWindow(one);
    EXPECT_EQ(first->activations, 1);
    // This pair of signals is what Qt's MDI area emits when the application loses and regains
    // focus; no user switch happens in between.
    Q_EMIT window.mdiArea()->subWindowActivated(nullptr); // the application lost the focus
    Q_EMIT window.mdiArea()->subWindowActivated(one);     // and regained it
    EXPECT_EQ(first->activations, 1);
    // "second" is already open, so openScreen reuses sub-window two instead of creating a third.
    window.openScreen("second"); // brought to the front again from the menu
    EXPECT_EQ(second->activations, 1);
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), two);
}

TEST(MainWindowLabels, TheCaptionFollowsTheLabelTable)
{
    // The label rows go in through a scoped connection before the window exists. Each row maps a
    // default text to its replacement: "Veltrano" becomes "Estimator" and "&Tools" becomes
    // "&Extras".
    TestContext t;
    {
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        data::exec(cn.cn(), "INSERT INTO drk_labels VALUES ('Veltrano', 'Estimator'), "
                            "('&Tools', '&Extras')");
    }
    kit::ScreenRegistry registry;
    app::MainWindow window(t.context(), registry);
    // The caption and menu titles are checked only after load(), which is where the label table is
    // read.
    window.load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Estimator"));
    EXPECT_EQ(child<QMenu>(&window, "mnuTools")->title(), QStringLiteral("&Extras"));
}

TEST_F(MainWindowTest, HasTheCaptionAndTheMenuTree)
{
    // With all features registered, these lists name every entry; "&&" in an expected text is Qt's
    // escape for a literal "&". F1 is bound to the User Guide action.
    EXPECT_EQ(m_window->objectName(), QStringLiteral("MDI_TimeSheet"));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Veltrano"));
    QStringList top;
    for (QAction* a : m_window->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, QStringList({"&File", "&Tools", "&Reports", "Trac&king", "&Window", "&Help"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuFile")),
              QStringList({"&Adminstration", "&Estimation", "&Import Completed Projects…", "-",
                           "Connect to a &Team Database…", "Use &Local Files", "-", "E&xit"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuEstimation")),
              QStringList({"Size && Effort Estimation", "Copy an Existing Estimate",
                           "Software Test Units Estimation", "Cost Estimation",
                           "Schedule a project", "ISBSG Metrics", "Effort Distribution"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuTools")),
              QStringList({"Company &Details", "Maintain Cost Items", "Maintain Project Types",
                           "Maintain Project Phases", "Maintain Tasks", "Maintain Use Case Factors",
                           "Maintain Holidays", "Maintain Employees"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuReports")),
              QStringList({"Estimation Reports", "&Calibration"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuTracking")),
              QStringList({"&Timesheet", "&Work Breakdown Structure", "&Defect Manager",
                           "&Change Manager", "Organisational &Metrics"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuHelp")), QStringList({"&User Guide"}));
    auto* guide = child<QAction>(m_window.get(), QStringLiteral("mnuUserGuide"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
}

// A feature's entries go where it places them: into the main window's own menus or a
// menu of its own (before "Window"), in the order of their positions whatever the
// order of registration; tool bar buttons likewise, before "stop" and "help". An
// entry whose screen has no factory shows disabled.
TEST(MainWindowRegistrations, EntriesAndButtonsGoWhereTheFeaturesPlaceThem)
{
    // Registrations are deliberately out of position order: "second" (20) is added before "first"
    // (10), yet the Estimation submenu lists First before Second. A menu entry gives its path,
    // position, object name and text.
    TestContext t;
    kit::ScreenRegistry registry;
    const auto blank = [](base::AppContext&) { return new QWidget; };
    registry.add("second", blank);
    registry.addMenuEntry("second", {"File/Estimation", 20, "mnuSecond", "Second"});
    registry.add("first", blank);
    registry.addMenuEntry("first", {"File/Estimation", 10, "mnuFirst", "First"});
    registry.addMenuEntry("first", {"File", 10, "mnuFirstAgain", "First again"});
    registry.add("ledger", blank);
    registry.addMenuEntry("ledger", {"Tracking", 10, "mnuLedger", "Ledger"});
    // No factory is ever added for "missing", so its entry is created but disabled.
    registry.addMenuEntry("missing", {"Tools", 5, "mnuMissing", "Not built"});
    // Tool buttons give position, object name, tool tip and a standard style icon. Position 10
    // sorts before 20, and the window's own "stop" and "help" come after both.
    registry.addToolButton("ledger", {20, "ledger", "Open the ledger", QStyle::SP_FileIcon});
    registry.addToolButton("first", {10, "first", "First screen", QStyle::SP_DirIcon});
    app::MainWindow window(t.context(), registry);

    QStringList top;
    for (QAction* a : window.menuBar()->actions())
        top << a->text();
    // The window's own top-level menus exist even when no feature fills Tools or Reports.
    EXPECT_EQ(top, QStringList({"&File", "&Tools", "&Reports", "Trac&king", "&Window", "&Help"}));
    // File holds only the registered entry plus the window's own connect, local-files and exit
    // commands, so its other entries seen in HasTheCaptionAndTheMenuTree come from features.
    EXPECT_EQ(actionTexts(menu(window, "mnuFile")),
              QStringList({"First again", "&Estimation", "-", "Connect to a &Team Database…",
                           "Use &Local Files", "-", "E&xit"}));
    EXPECT_EQ(actionTexts(menu(window, "mnuEstimation")), QStringList({"First", "Second"}));
    EXPECT_EQ(actionTexts(menu(window, "mnuTracking")), QStringList({"Ledger"}));
    EXPECT_FALSE(child<QAction>(&window, QStringLiteral("mnuMissing"))->isEnabled());
    EXPECT_TRUE(child<QAction>(&window, QStringLiteral("mnuLedger"))->isEnabled());

    QStringList keys;
    for (QAction* a : child<QToolBar>(&window, QStringLiteral("Toolbar1"))->actions())
        keys << a->objectName();
    EXPECT_EQ(keys, QStringList({"first", "ledger", "stop", "help"}));
    EXPECT_EQ(child<QAction>(&window, QStringLiteral("ledger"))->toolTip(),
              QStringLiteral("Open the ledger"));

    // Both a menu entry and a tool button open their screens; each opens a distinct screen, so the
    // count goes from one to two.
    child<QAction>(&window, QStringLiteral("mnuLedger"))->trigger();
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    child<QAction>(&window, QStringLiteral("first"))->trigger();
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 2);
}

// The ten buttons are eight from features, followed by the window's own stop and help.
TEST_F(MainWindowTest, ToolBarHasTenButtonsWithKeysAndToolTipsInOrder)
{
    auto* bar = child<QToolBar>(m_window.get(), QStringLiteral("Toolbar1"));
    ASSERT_NE(bar, nullptr);
    // Every button says what it opens under its icon; the screens' icons are drawn for
    // them, each its own.
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QStringList keys;
    QStringList tips;
    QStringList labels;
    for (QAction* a : bar->actions()) {
        keys << a->objectName();
        tips << a->toolTip();
        labels << a->text();
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    }
    EXPECT_EQ(labels, QStringList({"Copy", "Open", "Timesheet", "Defects", "Work Breakdown",
                                   "Changes", "Metrics", "Projects", "Exit", "Help"}));
    const QStringList names = kit::iconNames();
    QList<QImage> drawings;
    for (const QString& name : names) {
        // Rendering each named icon at 24 px and comparing the images checks that the drawings
        // really differ, not just their names. A non-zero alpha summed at two points near the
        // middle shows that something is drawn there.
        const QImage drawing = kit::icon(name).pixmap(24).toImage();
        EXPECT_FALSE(drawings.contains(drawing)) << name.toStdString() << " looks like another";
        EXPECT_GT(drawing.pixelColor(12, 12).alpha() + drawing.pixelColor(12, 20).alpha(), 0)
            << name.toStdString() << " is drawn";
        drawings << drawing;
    }
    // An unknown icon name yields a null QIcon rather than a fallback drawing.
    EXPECT_TRUE(kit::icon("no such icon").isNull());
    EXPECT_EQ(names.size(), 8);
    EXPECT_EQ(keys, QStringList({"estimation", "open", "timesheet", "bugmgr", "wrkbkstrct", "chmgr",
                                 "reports", "admin", "stop", "help"}));
    EXPECT_EQ(tips, QStringList({"Copy an Estimate from an Existing Estimate", "Open an Estimation",
                                 "Timesheet", "Defect Manager", "Work Breakdown Structure",
                                 "Change Manager", "Metrics", "Administration", "Exit", "Help"}));
}

// A confirmation stands in the status bar, where "Status" stood.
TEST_F(MainWindowTest, ConfirmationsShowInTheStatusBar)
{
    // confirm() replaces the status label text instead of opening a message box, so the recorder
    // stays empty. The label uses plain text format, so markup characters in the message are shown
    // literally.
    auto* status = child<QLabel>(m_window.get(), QStringLiteral("sbStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Status"));
    m_t.context().messages().confirm(QStringLiteral("Saved: the company details"));
    EXPECT_EQ(status->text(), QStringLiteral("Saved: the company details"));
    EXPECT_TRUE(m_t.recorder().messages.isEmpty()) << "no box to dismiss";
    // A project identifier is shown as typed, not read as markup.
    m_t.context().messages().confirm(QStringLiteral("Saved: project Q'\"<i>9"));
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_EQ(status->text(), QStringLiteral("Saved: project Q'\"<i>9"));
    // Destroying the window while the context lives on means any later confirm() must not reach
    // the destroyed label.
    m_window.reset();
    m_t.context().messages().confirm(QStringLiteral("Saved: after the window")); // no crash
}

// A small window opened over a maximized one keeps its own size and leaves the
// maximized one as it was; the Window menu lists each window once and arranges them.
TEST(MainWindowWindows, SmallWindowsKeepTheirSizeAndTheWindowMenuArrangesThem)
{
    // The window is sized and shown so that sub-window sizes and the maximized state are real.
    // processEvents lets pending layout settle before the sizes are read. The copy-estimate screen
    // opens maximized; company details and open-estimate open at their own sizes, and neither of
    // them takes the maximized state away from big.
    TestContext t;
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(t.context(), registry);
    window.resize(1280, 900);
    window.show();
    QMdiArea* area = window.mdiArea();
    QMdiSubWindow* big = window.openScreen(reg::kCopyEstimate);
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(big->isMaximized());
    QMdiSubWindow* small = window.openScreen(reg::kCompanyDetails);
    ASSERT_NE(small, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(small->isMaximized());
    EXPECT_TRUE(big->isMaximized()) << "the maximized window stays maximized";
    EXPECT_LT(small->width(), area->viewport()->width() / 2) << "the dialog keeps its size";
    QMdiSubWindow* admin = window.openScreen(reg::kOpenEstimate);
    QCoreApplication::processEvents();
    EXPECT_FALSE(admin->isMaximized()) << "a dialog of its own size";
    EXPECT_TRUE(big->isMaximized());
    // Back to the maximized one from the Window menu: it shows maximized.

    QMenu* menu = child<QMenu>(&window, QStringLiteral("mnuWindow"));
    // The Window menu is filled on aboutToShow. Emitting it twice checks that the entries are
    // rebuilt rather than appended, so each title still appears once. Titles are escaped with "&&"
    // as the menu shows them.
    Q_EMIT menu->aboutToShow();
    QStringList texts = actionTexts(menu);
    const auto entry = [](QMdiSubWindow* w) { return w->windowTitle().replace("&", "&&"); };
    for (QMdiSubWindow* w : {big, small, admin})
        EXPECT_EQ(texts.count(entry(w)), 1) << entry(w).toStdString();
    Q_EMIT menu->aboutToShow(); // shown again: still once each
    texts = actionTexts(menu);
    EXPECT_EQ(texts.count(entry(big)), 1);
    EXPECT_TRUE(texts.contains("&Cascade"));
    EXPECT_TRUE(texts.contains("&Tile"));
    // Tiling un-maximizes big. After Close All, deferred deletions are flushed before the list is
    // checked, since closed sub-windows may only leave the area then.
    child<QAction>(&window, QStringLiteral("mnuTile"))->trigger();
    EXPECT_FALSE(big->isMaximized()) << "tiled windows share the area";
    child<QAction>(&window, QStringLiteral("mnuCloseAll"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// Triggering the company-details entry a second time keeps two sub-windows and activates the
// existing one. An unknown screen id makes openScreen return nullptr.
TEST_F(MainWindowTest, AScreenOpenedTwiceExistsOnce)
{
    child<QAction>(m_window.get(), QStringLiteral("mnuCompanyDetails"))->trigger();
    child<QAction>(m_window.get(), QStringLiteral("admin"))->trigger();
    ASSERT_EQ(m_window->mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(m_window->mdiArea()->activeSubWindow()->windowTitle(),
              QStringLiteral("R&D Administration"));
    child<QAction>(m_window.get(), QStringLiteral("mnuCompanyDetails"))->trigger();
    EXPECT_EQ(m_window->mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(m_window->mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("Frm_CompanyDetails"));
    EXPECT_EQ(m_window->openScreen(QStringLiteral("no_such_screen")), nullptr);
}

// A tool bar button or a menu entry whose screen fails to open leaves the click
// without effect, as the user sees it, and the log says what went wrong.
TEST(MainWindowCommands, AFailureOpeningAScreenIsLoggedAndShowsNothing)
{
    // Registering after registerFeatures replaces the three factories with ones that throw: two
    // throw data::DbError and one throws a plain int. The window is neither shown nor loaded.
    TestContext t;
    kit::ScreenRegistry registry;
    app::registerFeatures(registry); // the entries, with three screens that fail below
    registry.add(timesheet::kScreenId, [](base::AppContext&) -> QWidget* {
        throw data::DbError("no such table: tocsz_timesheet");
    });
    registry.add(tracking::kDefects, [](base::AppContext&) -> QWidget* { throw 42; });
    registry.add(cost::kItemsScreenId, [](base::AppContext&) -> QWidget* {
        throw data::DbError("no such table: tocsz_cost_items");
    });
    app::MainWindow window(t.context(), registry);
    // The log capture starts after construction, so it holds only what the three triggers log.
    // Each line names the screen id and the error text, and a non-standard exception reads as "an
    // exception of unknown type". No sub-window opens and no message box is shown.
    testing_support::LogCapture log("veltrano.failure");
    window.findChild<QAction*>(QStringLiteral("timesheet"))->trigger();
    window.findChild<QAction*>(QStringLiteral("bugmgr"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mnuCostItems"))->trigger();
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(t.recorder().messages.isEmpty());
    EXPECT_EQ(log.lines(),
              QStringList({"Opening the screen \"timesheet\" failed: no such table: "
                           "tocsz_timesheet",
                           "Opening the screen \"defects\" failed: an exception of unknown type",
                           "Opening the screen \"cost_items\" failed: no such table: "
                           "tocsz_cost_items"}));
}

// The Window menu always starts with Cascade, Tile, Close All and a separator, then one entry per
// sub-window in opening order. Index 5 is the last opened, active window and is checked;
// triggering index 4 activates Company Details.
TEST_F(MainWindowTest, WindowMenuListsChildWindowsWithAmpersandsAsTyped)
{
    m_window->openScreen(reg::kCompanyDetails);
    m_window->openScreen(reg::kAdministration);
    QMenu* windows = menu(*m_window, "mnuWindow");
    Q_EMIT windows->aboutToShow();
    EXPECT_EQ(actionTexts(windows), QStringList({"&Cascade", "&Tile", "Close &All", "-",
                                                 "Company Details", "R&&D Administration"}));
    EXPECT_TRUE(windows->actions().at(5)->isChecked());
    windows->actions().at(4)->trigger();
    EXPECT_EQ(m_window->mdiArea()->activeSubWindow()->windowTitle(),
              QStringLiteral("Company Details"));
}

TEST_F(MainWindowTest, StatusBarShowsStatusDateAndTime)
{
    EXPECT_EQ(child<QLabel>(m_window.get(), QStringLiteral("sbStatus"))->text(),
              QStringLiteral("Status"));
    // The context clock is set to a fixed moment and read by refreshStatusBar. The expected texts
    // use the system locale's short formats, so the test passes in any locale.
    m_t.clock().value = QDateTime(QDate(2009, 3, 15), QTime(10, 24));
    m_window->refreshStatusBar();
    EXPECT_EQ(child<QLabel>(m_window.get(), QStringLiteral("sbDate"))->text(),
              QLocale::system().toString(QDate(2009, 3, 15), QLocale::ShortFormat));
    EXPECT_EQ(child<QLabel>(m_window.get(), QStringLiteral("sbTime"))->text(),
              QLocale::system().toString(QTime(10, 24), QLocale::ShortFormat));
}

// Exit and stop both ask the context to end the program, with status 0 from Exit. Neither asks
// anything first, even with a screen open, as the empty recorder shows.
TEST_F(MainWindowTest, ExitAndStopEndTheProgramAtOnce)
{
    m_window->openScreen(reg::kCompanyDetails);
    child<QAction>(m_window.get(), QStringLiteral("mnuExit"))->trigger();
    EXPECT_EQ(m_t.endRequests, 1);
    EXPECT_EQ(m_t.lastEndStatus, 0);
    child<QAction>(m_window.get(), QStringLiteral("stop"))->trigger();
    EXPECT_EQ(m_t.endRequests, 2);
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesEveryChildFirst)
{
    m_window->openScreen(reg::kCompanyDetails);
    m_window->openScreen(reg::kAdministration);
    m_window->show();
    // close() succeeds and empties the MDI area at once, without flushing deferred deletions.
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_window->mdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, HelpOpensTheUserGuideOrSaysItIsMissing)
{
    // Before any help file exists, the help button shows one message naming helpPath. Once the
    // page is written there, the User Guide entry opens a visible help window showing it and adds
    // no message.
    child<QAction>(m_window.get(), QStringLiteral("help"))->trigger();
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains(m_t.context().helpPath()));

    // The "help" folder is created first so that the page can be written at helpPath.
    QDir(m_t.dir()).mkdir(QStringLiteral("help"));
    QFile page(m_t.context().helpPath());
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Contents</h1></body></html>");
    page.close();
    child<QAction>(m_window.get(), QStringLiteral("mnuUserGuide"))->trigger();
    ASSERT_NE(m_window->helpWindow(), nullptr);
    EXPECT_TRUE(m_window->helpWindow()->isVisible());
    EXPECT_TRUE(
        m_window->helpWindow()->browser()->toPlainText().contains(QStringLiteral("Contents")));
    EXPECT_EQ(m_t.recorder().messages.size(), 1);
}

} // namespace
