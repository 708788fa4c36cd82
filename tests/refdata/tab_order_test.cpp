#include "app/features.h"
#include "app/main_window.h"
#include "refdata/refdata_feature.h"
#include "support/test_context.h"

#include <QAccessible>
#include <QAction>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

} // namespace

namespace {

// The controls that take the focus, in the order Tab visits them from the first one.
QStringList tabOrder(QWidget* screen)
{
    QStringList out;
    QWidget* first = nullptr;
    for (QWidget* w = screen->nextInFocusChain(); w != screen && w != first;
         w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible())
            continue;
        if (!first)
            first = w;
        // A combo box reports its current entry as its name on this platform; its own
        // accessible name is what a screen reader announces for it.
        const QString name = w->accessibleName().isEmpty()
                                 ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name)
                                 : w->accessibleName();
        out << w->objectName() + "=" + name;
    }
    return out;
}

// Every control that takes the focus has a name for screen readers, and Tab visits
// them from top to bottom, left to right.
TEST(RefdataScreens, ControlsAreNamedAndVisitedInLayoutOrder)
{
    testing_support::TestContext t;
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(t.context(), registry);
    window.show();
    window.load();
    const struct
    {
        const QString& screen;
        QStringList order;
    } cases[] = {
        {refdata::kProjectTypes,
         {"txt_desc=Project Type", "cmd_save=Save", "lvw_list=List of Existing Project Types"}},
        {refdata::kProjectPhases,
         {"cmb_prjtype=Project Type", "txt_desc=Development Phase", "cmd_save=Save",
          "lvw_list=List of Existing Phases"}},
        {refdata::kTasks,
         {"cmb_prjtype=Project Type", "cmb_phase=Development Phase", "txt_desc=Development Task",
          "cmd_save=Save", "lvw_list=List of ExistingTasks"}},
        {refdata::kUseCaseFactors,
         {"txt_factor=Factor Description", "txt_wt=Factor Weight", "cmd_save=Save",
          "factlist=Use case factors"}},
    };
    for (const auto& c : cases) {
        QMdiSubWindow* sub = window.openScreen(c.screen);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(tabOrder(sub->widget()), c.order) << c.screen.toStdString();
    }
}

} // namespace
