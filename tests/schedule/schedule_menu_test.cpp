// The menu entries of scheduling are enabled and open their screens maximized, once.
#include "app/features.h"
#include "app/main_window.h"
#include "support/test_context.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

TEST(ScheduleMenu, TheEntriesOpenTheirScreens)
{
    testing_support::TestContext t;
    kit::ScreenRegistry registry;
    // Every feature is registered before the window is built, so its menu can create the screens.
    app::registerFeatures(registry);
    app::MainWindow window(t.context(), registry);
    window.show();
    window.load();
    const struct
    {
        const char* action;
        const char* screen;
        const char* caption;
    } cases[] = {{"mnuSchedule", "Schedule", "Schedule a Project"},
                 {"mnuHolidays", "holidays", "Maintain Holidays"}};
    auto* area = window.findChild<QMdiArea*>();
    for (const auto& c : cases) {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_TRUE(action->isEnabled()) << c.action;
        // Triggering must open the screen as the active sub-window, maximized.
        action->trigger();
        QMdiSubWindow* sub = area->activeSubWindow();
        ASSERT_NE(sub, nullptr) << c.action;
        EXPECT_EQ(sub->widget()->objectName(), c.screen);
        EXPECT_EQ(sub->widget()->windowTitle(), c.caption);
        EXPECT_TRUE(sub->isMaximized()) << c.action;
        const auto open = area->subWindowList().size();
        // A second trigger must not add a sub-window; the open screen is reused.
        action->trigger();
        EXPECT_EQ(area->subWindowList().size(), open) << c.action;
    }
    // No message may be raised while opening either screen.
    EXPECT_TRUE(t.recorder().messages.isEmpty());
}

} // namespace
