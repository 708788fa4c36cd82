/*
 * Registers the work breakdown with the application: a factory that builds a new WbsScreen on the
 * given context, and a tool-bar button and a Tracking menu entry, both bound to kScreenId. It also
 * registers the register's report template and its guide page.
 */
#include "tracking/wbs/wbs_feature.h"
#include "kit/screen_registry.h"
#include "tracking/wbs/wbs_screen.h"

#include <QStyle>

// Where the screen appears: on the tool bar and in the Tracking menu.
namespace wbs {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new WbsScreen(context); });
    registry.addToolButton(kScreenId, {50, QStringLiteral("wrkbkstrct"),
                                       QStringLiteral("Work Breakdown Structure"),
                                       QStyle::SP_FileDialogListView,
                                       QStringLiteral("Work Breakdown"), QStringLiteral("wbs")});
    registry.addMenuEntry(kScreenId, {QStringLiteral("Tracking"), 20, QStringLiteral("mnuWbs"),
                                      QStringLiteral("&Work Breakdown Structure")});
    // Same file name as kTemplate in wbs_screen.cpp, which printRegister passes to the viewer.
    registry.addTemplates({QStringLiteral("rpt_wbs_all.rpt")});
    registry.addGuidePages({QStringLiteral("wbs.html")});
}

} // namespace wbs
