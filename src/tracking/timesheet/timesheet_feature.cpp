/*
 * Registers the timesheet screen with the screen registry: a factory that builds a TimesheetScreen
 * on the application context, a tool button, an entry in the Tracking menu and its guide page. The
 * factory, the button and the menu entry share kScreenId, which ties them to the one screen.
 */
#include "tracking/timesheet/timesheet_feature.h"
#include "kit/screen_registry.h"
#include "tracking/timesheet/timesheet_screen.h"

#include <QStyle>

// Where the screen appears: on the tool bar and in the Tracking menu.
namespace timesheet {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new TimesheetScreen(context); });
    registry.addToolButton(kScreenId, {30, QStringLiteral("timesheet"), QStringLiteral("Timesheet"),
                                       QStyle::SP_FileDialogDetailedView,
                                       QStringLiteral("Timesheet"), QStringLiteral("timesheet")});
    registry.addMenuEntry(kScreenId,
                          {QStringLiteral("Tracking"), 10, QStringLiteral("mnuTimesheet"),
                           QStringLiteral("&Timesheet")});
    registry.addGuidePages({QStringLiteral("timesheets.html")});
}

} // namespace timesheet
