/*
 * Tests app::Startup and its splash screen. The splash shows first with a 2000 ms timer, and when
 * the timer fires, a maximized main window appears and the splash is released. A missing main
 * database ends the program with status 1 and one message before any main window exists; a missing
 * report database does not.
 */
#include "app/main_window.h"
#include "app/startup.h"
#include "support/test_context.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

TEST(Startup, SplashComesFirstAndTheMainWindowAfterItsTimer)
{
    TestContext t;
    kit::ScreenRegistry registry;
    app::Startup startup(t.context(), registry);
    ASSERT_TRUE(startup.begin());
    ASSERT_NE(startup.splash(), nullptr);
    EXPECT_TRUE(startup.splash()->isVisible());
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_EQ(startup.splash()->timer()->interval(), 2000);
    EXPECT_TRUE(startup.splash()->timer()->isActive());
    EXPECT_TRUE(startup.splash()->windowFlags().testFlag(Qt::SplashScreen));

    // timerFired is called directly instead of waiting the 2000 ms. A deferred-delete flush is
    // then needed before splash() returns null.
    startup.splash()->timerFired();
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    EXPECT_TRUE(startup.mainWindow()->isMaximized());
    EXPECT_FALSE(startup.splash()->isVisible());
    EXPECT_TRUE(t.recorder().messages.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup.splash(), nullptr) << "the splash window is released";
}

TEST(Startup, MissingMainDatabaseEndsBeforeAnyMainWindow)
{
    TestContext t(TestContext::Databases::None);
    kit::ScreenRegistry registry;
    app::Startup startup(t.context(), registry);
    EXPECT_FALSE(startup.begin());
    EXPECT_EQ(t.endRequests, 1);
    EXPECT_EQ(t.lastEndStatus, 1);
    ASSERT_EQ(t.recorder().messages.size(), 1);
    EXPECT_EQ(t.recorder().messages[0].title, QStringLiteral("Information"));
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_FALSE(startup.splash()->isVisible());
    EXPECT_FALSE(startup.splash()->timer()->isActive());
}

// With a zero interval, and events processed while the message is open, finished would fire if the
// timer were running. A count of zero shows that load() keeps the timer stopped while the
// missing-database message is open.
TEST(Startup, TheSplashTimerCannotFireWhileTheMissingDatabaseMessageIsOpen)
{
    TestContext t(TestContext::Databases::None);
    app::SplashScreen splash(t.context());
    splash.timer()->setInterval(0);
    int finished = 0;
    QObject::connect(&splash, &app::SplashScreen::finished, [&] { ++finished; });
    t.recorder().whileShown = [] { QCoreApplication::processEvents(); };
    EXPECT_FALSE(splash.load());
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(t.recorder().messages.size(), 1);
}

TEST(Startup, MissingReportDatabaseDoesNotStopStartUp)
{
    // MainOnly leaves out only the report database; start-up still completes, and no message is
    // shown.
    TestContext t(TestContext::Databases::MainOnly);
    kit::ScreenRegistry registry;
    app::Startup startup(t.context(), registry);
    ASSERT_TRUE(startup.begin());
    startup.splash()->timerFired();
    EXPECT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(t.recorder().messages.isEmpty());
}

} // namespace
