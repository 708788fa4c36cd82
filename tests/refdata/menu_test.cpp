/*
 * Builds the main window over a registry filled with the application's screens. For each of the
 * four Tools maintenance actions it checks that triggering opens the named screen maximized as the
 * active MDI subwindow, and that a second trigger adds no subwindow.
 */
#include "app/main_window.h"
#include "app/screens.h"
#include "support/test_context.h"

#include <QAction>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// The four maintenance entries of the Tools menu are enabled and open their screens
// maximized; opening one again brings the same window to the front.
TEST(RefdataMenu, TheToolsEntriesOpenTheirScreens)
{
    testing_support::TestContext t;
    app::ScreenRegistry registry;
    app::registerScreens(registry);
    app::MainWindow window(t.context(), registry);
    window.show();
    window.load();
    const struct
    {
        const char* action;
        const char* screen;
    } cases[] = {{"mnuProjectTypes", "frm_prjtypes"},
                 {"mnuProjectPhases", "frm_phases"},
                 {"mnuTasks", "frm_tasks"},
                 {"mnuUseCaseFactors", "frm_ucwts"}};
    for (const auto& c : cases) {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_TRUE(action->isEnabled()) << c.action;
        action->trigger();
        QMdiSubWindow* sub = window.findChild<QMdiArea*>()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << c.action;
        EXPECT_EQ(sub->widget()->objectName(), c.screen);
        EXPECT_TRUE(sub->isMaximized()) << c.action;
        // Counting subwindows after the first open lets the second trigger show reuse rather than
        // a new window.
        const auto count = window.findChild<QMdiArea*>()->subWindowList().size();
        action->trigger();
        EXPECT_EQ(window.findChild<QMdiArea*>()->subWindowList().size(), count);
    }
    // No message may be recorded across all four opens.
    EXPECT_TRUE(t.recorder().messages.isEmpty());
}

} // namespace
