#include "app/features.h"
#include "app/main_window.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/server.h"
#include "support/screen_test.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// Every menu entry and tool bar button that a feature registers is enabled and opens
// its own screen: the form named below (maximized where marked), once, however often
// it is chosen. The table names every entry and button,
// so one that opens the wrong screen, or a new one that nobody looked at, fails here.
TEST(Menus, EveryEntryAndButtonOpensItsScreenOnce)
{
    testing_support::TestContext t;
    // The user who runs the tests is registered (the main window signs them in), so the
    // tracking screens open without telling whom to ask.
    {
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        data::exec(cn.cn(), "INSERT INTO emptable (empid, ename, userid) VALUES (1, 'Tess', ?)",
                   {data::signedInUser(cn.cn())});
    }
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(t.context(), registry);
    window.show();
    window.load();
    const struct
    {
        const char* action;
        const char* form;
        bool maximized;
    } cases[] = {
        {"mnuAdminstration", "MainForm", false},
        {"admin", "MainForm", false},
        {"mnuSizeEffort", "Frm_estimationdialog", false},
        {"open", "Frm_estimationdialog", false},
        {"mnuCopyEstimate", "Frm_AddNew_Project", true},
        {"estimation", "Frm_AddNew_Project", true},
        {"mnuTestUnits", "frm_tstpts", true},
        {"mnuCostEstimation", "frm_cost_estimation", true},
        {"mnuSchedule", "Schedule", true},
        {"mnuIsbsg", "frm_isbsg", true},
        {"mnuEffDist", "frm_eff_dist", true},
        {"mnuCompanyDetails", "Frm_CompanyDetails", false},
        {"mnuCostItems", "matls", true},
        {"mnuProjectTypes", "frm_prjtypes", true},
        {"mnuProjectPhases", "frm_phases", true},
        {"mnuTasks", "frm_tasks", true},
        {"mnuUseCaseFactors", "frm_ucwts", true},
        {"mnuHolidays", "holidays", true},
        {"mnuEmployees", "frm_employees", true},
        {"mnuEstimationReports", "frm_estimation_reps", true},
        {"mnuCalibration", "frm_calibration", true},
        {"mnuImportHistory", "frm_import_history", false},
        {"timesheet", "frm_timesheet", true},
        {"bugmgr", "frm_def_summary", true},
        {"wrkbkstrct", "frm_wbs_summary", true},
        {"chmgr", "frm_chm_summary", true},
        {"reports", "frm_org_metrics", true},
        {"mnuTimesheet", "frm_timesheet", true},
        {"mnuWbs", "frm_wbs_summary", true},
        {"mnuDefects", "frm_def_summary", true},
        {"mnuChanges", "frm_chm_summary", true},
        {"mnuMetrics", "frm_org_metrics", true},
    };
    QStringList registered;
    for (const auto& command : registry.menuEntries())
        registered << command.entry.objectName;
    for (const auto& button : registry.toolButtons())
        registered << button.button.objectName;
    QStringList tested;
    auto* area = window.findChild<QMdiArea*>();
    for (const auto& c : cases) {
        tested << QString::fromLatin1(c.action);
        auto* action = window.findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_TRUE(action->isEnabled()) << c.action;
        action->trigger();
        QMdiSubWindow* sub = area->activeSubWindow();
        ASSERT_NE(sub, nullptr) << c.action;
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(c.form)) << c.action;
        if (c.maximized) {
            EXPECT_TRUE(sub->isMaximized()) << c.action;
        }
        const auto open = area->subWindowList().size();
        action->trigger();
        EXPECT_EQ(area->subWindowList().size(), open) << c.action;
        EXPECT_EQ(area->activeSubWindow(), sub) << c.action;
    }
    registered.sort();
    tested.sort();
    EXPECT_EQ(tested, registered);
    for (const auto& m : t.recorder().messages)
        ADD_FAILURE() << m.text.toStdString();
}

} // namespace
