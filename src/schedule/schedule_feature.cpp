/*
 * Registers the two scheduling screens with the screen registry. Each screen gets a factory that
 * builds it for an application context, and a menu entry: the schedule under File/Estimation, the
 * holidays under Tools. The report template and the guide page are added after them.
 */
#include "schedule/schedule_feature.h"
#include "kit/screen_registry.h"
#include "schedule/holidays_screen.h"
#include "schedule/schedule_screen.h"

#include <QStyle>

// Where the scheduling screens appear.
namespace schedule {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new ScheduleScreen(context); });
    registry.addMenuEntry(kScreenId,
                          {QStringLiteral("File/Estimation"), 50, QStringLiteral("mnuSchedule"),
                           QStringLiteral("Schedule a project")});
    registry.add(kHolidaysScreenId,
                 [](base::AppContext& context) { return new HolidaysScreen(context); });
    registry.addMenuEntry(kHolidaysScreenId,
                          {QStringLiteral("Tools"), 70, QStringLiteral("mnuHolidays"),
                           QStringLiteral("Maintain Holidays")});
    registry.addTemplates({QStringLiteral("rpt_schedule.rpt")});
    registry.addGuidePages({QStringLiteral("schedule.html")});
}

} // namespace schedule
