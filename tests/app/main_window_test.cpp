#include "app/help_window.h"
#include "app/main_window.h"
#include "app/screen.h"
#include "app/screens.h"
#include "data/query.h"
#include "support/log_capture.h"
#include "support/screen_test.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

using testing_support::child;
using testing_support::TestContext;

namespace {

QStringList actionTexts(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

QMenu* menu(const QMainWindow& w, const char* name)
{
    return child<QMenu>(&w, QString::fromLatin1(name));
}

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        m_registry.add(app::screen::companyDetails, [](base::AppContext&) {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("Frm_CompanyDetails"));
            w->setWindowTitle(QStringLiteral("Company Details"));
            return w;
        });
        m_registry.add(
            app::screen::administration,
            [](base::AppContext&) {
                auto* w = new QWidget;
                w->setWindowTitle(QStringLiteral("R&D Administration"));
                return w;
            },
            app::ScreenRegistry::Placement::Normal);
        m_window = std::make_unique<app::MainWindow>(m_t.context(), m_registry);
        m_window->load();
    }

    TestContext m_t;
    app::ScreenRegistry m_registry;
    std::unique_ptr<app::MainWindow> m_window;
};

// A screen that counts its activations.
class CountingScreen : public app::Screen
{
public:
    CountingScreen(base::AppContext& context, const QString& caption) : app::Screen(context)
    {
        setWindowTitle(caption);
    }
    void windowActivated() override { ++activations; }
    int activations = 0;
};

TEST(MainWindowActivation, RunsOnlyWhenTheUserSwitchesBetweenChildWindows)
{
    TestContext t;
    app::ScreenRegistry registry;
    CountingScreen* first = nullptr;
    CountingScreen* second = nullptr;
    registry.add("first",
                 [&](base::AppContext& c) { return first = new CountingScreen(c, "First"); });
    registry.add("second",
                 [&](base::AppContext& c) { return second = new CountingScreen(c, "Second"); });
    app::MainWindow window(t.context(), registry);
    window.show();
    QMdiSubWindow* one = window.openScreen("first");
    QMdiSubWindow* two = window.openScreen("second");
    EXPECT_EQ(first->activations, 0) << "opening is not an activation";
    EXPECT_EQ(second->activations, 0);
    window.mdiArea()->setActiveSubWindow(one);
    EXPECT_EQ(first->activations, 1);
    Q_EMIT window.mdiArea()->subWindowActivated(nullptr); // the application lost the focus
    Q_EMIT window.mdiArea()->subWindowActivated(one);     // and regained it
    EXPECT_EQ(first->activations, 1);
    window.openScreen("second"); // brought to the front again from the menu
    EXPECT_EQ(second->activations, 1);
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), two);
}

TEST(MainWindowLabels, TheCaptionFollowsTheLabelTable)
{
    TestContext t;
    {
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        data::exec(cn.cn(), "INSERT INTO drk_labels VALUES ('Veltrano', 'Estimator'), "
                            "('&Tools', '&Extras')");
    }
    app::ScreenRegistry registry;
    app::MainWindow window(t.context(), registry);
    window.load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Estimator"));
    EXPECT_EQ(child<QMenu>(&window, "mnuTools")->title(), QStringLiteral("&Extras"));
}

TEST_F(MainWindowTest, HasTheCaptionAndTheMenuTree)
{
    EXPECT_EQ(m_window->objectName(), QStringLiteral("MDI_TimeSheet"));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Veltrano"));
    QStringList top;
    for (QAction* a : m_window->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, QStringList({"&File", "&Tools", "&Reports", "&Window", "&Help"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuFile")),
              QStringList({"&Adminstration", "&Estimation", "-", "E&xit"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuEstimation")),
              QStringList({"Size && Effort Estimation", "Copy an Existing Estimate",
                           "Software Test Units Estimation", "Cost Estimation",
                           "Schedule a project", "ISBSG Metrics", "Effort Distribution"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuTools")),
              QStringList({"Company &Details", "Maintain Cost Items", "Maintain Project Types",
                           "Maintain Project Phases", "Maintain Tasks", "Maintain Use Case Factors",
                           "Maintain Holidays"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuReports")), QStringList({"Estimation Reports"}));
    EXPECT_EQ(actionTexts(menu(*m_window, "mnuHelp")), QStringList({"&User Guide"}));
    auto* guide = child<QAction>(m_window.get(), QStringLiteral("mnuUserGuide"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MainWindowTest, EntriesOfScreensNotBuiltAreDisabled)
{
    EXPECT_TRUE(child<QAction>(m_window.get(), QStringLiteral("mnuCompanyDetails"))->isEnabled());
    EXPECT_TRUE(child<QAction>(m_window.get(), QStringLiteral("mnuAdminstration"))->isEnabled());
    EXPECT_FALSE(child<QAction>(m_window.get(), QStringLiteral("mnuCostItems"))->isEnabled());
    EXPECT_FALSE(child<QAction>(m_window.get(), QStringLiteral("timesheet"))->isEnabled());
    EXPECT_TRUE(child<QAction>(m_window.get(), QStringLiteral("admin"))->isEnabled());
    EXPECT_TRUE(child<QAction>(m_window.get(), QStringLiteral("help"))->isEnabled());
    EXPECT_TRUE(child<QAction>(m_window.get(), QStringLiteral("mnuExit"))->isEnabled());
}

TEST_F(MainWindowTest, ToolBarHasTenButtonsWithKeysAndToolTipsInOrder)
{
    auto* bar = child<QToolBar>(m_window.get(), QStringLiteral("Toolbar1"));
    ASSERT_NE(bar, nullptr);
    QStringList keys;
    QStringList tips;
    for (QAction* a : bar->actions()) {
        keys << a->objectName();
        tips << a->toolTip();
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    }
    EXPECT_EQ(keys, QStringList({"estimation", "open", "timesheet", "bugmgr", "wrkbkstrct", "chmgr",
                                 "reports", "admin", "stop", "help"}));
    EXPECT_EQ(tips, QStringList({"Copy an Estimate from an Existing Estimate", "Open an Estimation",
                                 "Timesheet", "Defect Manager", "Work Breakdown Structure",
                                 "Change Manager", "Metrics ", "Administration", "Exit", "Help"}));
}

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
    EXPECT_EQ(m_window->openScreen(app::screen::costItems), nullptr);
}

// A tool bar button or a menu entry whose screen fails to open leaves the click
// without effect, as the user sees it, and the log says what went wrong.
TEST(MainWindowCommands, AFailureOpeningAScreenIsLoggedAndShowsNothing)
{
    TestContext t;
    app::ScreenRegistry registry;
    registry.add(app::screen::timesheet, [](base::AppContext&) -> QWidget* {
        throw data::DbError("no such table: tocsz_timesheet");
    });
    registry.add(app::screen::defects, [](base::AppContext&) -> QWidget* { throw 42; });
    registry.add(app::screen::costItems, [](base::AppContext&) -> QWidget* {
        throw data::DbError("no such table: tocsz_cost_items");
    });
    app::MainWindow window(t.context(), registry);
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

TEST_F(MainWindowTest, WindowMenuListsChildWindowsWithAmpersandsAsTyped)
{
    m_window->openScreen(app::screen::companyDetails);
    m_window->openScreen(app::screen::administration);
    QMenu* windows = menu(*m_window, "mnuWindow");
    Q_EMIT windows->aboutToShow();
    EXPECT_EQ(actionTexts(windows), QStringList({"Company Details", "R&&D Administration"}));
    EXPECT_TRUE(windows->actions().at(1)->isChecked());
    windows->actions().at(0)->trigger();
    EXPECT_EQ(m_window->mdiArea()->activeSubWindow()->windowTitle(),
              QStringLiteral("Company Details"));
}

TEST_F(MainWindowTest, StatusBarShowsStatusDateAndTime)
{
    EXPECT_EQ(child<QLabel>(m_window.get(), QStringLiteral("sbStatus"))->text(),
              QStringLiteral("Status"));
    m_t.clock().value = QDateTime(QDate(2009, 3, 15), QTime(10, 24));
    m_window->refreshStatusBar();
    EXPECT_EQ(child<QLabel>(m_window.get(), QStringLiteral("sbDate"))->text(),
              QLocale::system().toString(QDate(2009, 3, 15), QLocale::ShortFormat));
    EXPECT_EQ(child<QLabel>(m_window.get(), QStringLiteral("sbTime"))->text(),
              QLocale::system().toString(QTime(10, 24), QLocale::ShortFormat));
}

TEST_F(MainWindowTest, ExitAndStopEndTheProgramAtOnce)
{
    m_window->openScreen(app::screen::companyDetails);
    child<QAction>(m_window.get(), QStringLiteral("mnuExit"))->trigger();
    EXPECT_EQ(m_t.endRequests, 1);
    EXPECT_EQ(m_t.lastEndStatus, 0);
    child<QAction>(m_window.get(), QStringLiteral("stop"))->trigger();
    EXPECT_EQ(m_t.endRequests, 2);
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesEveryChildFirst)
{
    m_window->openScreen(app::screen::companyDetails);
    m_window->openScreen(app::screen::administration);
    m_window->show();
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_window->mdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, HelpOpensTheUserGuideOrSaysItIsMissing)
{
    child<QAction>(m_window.get(), QStringLiteral("help"))->trigger();
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains(m_t.context().helpPath()));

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

// The tool bar button "estimation" and the menu entry both open the one copy screen,
// maximized.
TEST(MainWindowCopyEntries, OpenTheCopyScreenMaximizedOnce)
{
    TestContext t;
    app::ScreenRegistry registry;
    app::registerScreens(registry);
    app::MainWindow window(t.context(), registry);
    window.show();
    window.load();
    QMdiArea* area = window.findChild<QMdiArea*>();
    for (const char* entry : {"estimation", "mnuCopyEstimate"}) {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        EXPECT_TRUE(action->isEnabled()) << entry;
        action->trigger();
        ASSERT_NE(area->activeSubWindow(), nullptr) << entry;
        EXPECT_EQ(area->activeSubWindow()->widget()->objectName(),
                  QStringLiteral("Frm_AddNew_Project"));
        EXPECT_TRUE(area->activeSubWindow()->isMaximized()) << entry;
    }
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(t.recorder().messages.isEmpty());
}

} // namespace
