/*
 * Registers the defect and change manager screens: each gets a factory under its key, a tool
 * button and an entry in the Tracking menu, and the report templates and guide pages of both
 * registers are added alongside.
 */
#include "tracking/registers_feature.h"
#include "kit/screen_registry.h"
#include "tracking/changes_screen.h"
#include "tracking/defects_screen.h"

#include <QStyle>

// Where the two registers appear: on the tool bar and in the Tracking menu.
namespace tracking {

void registerFeature(kit::ScreenRegistry& registry)
{
    // Each call of the factory makes a new screen from the context; the same key ties the tool
    // button and menu entry below to this screen.
    registry.add(kDefects, [](base::AppContext& context) { return new DefectsScreen(context); });
    registry.addToolButton(kDefects,
                           {40, QStringLiteral("bugmgr"), QStringLiteral("Defect Manager"),
                            QStyle::SP_MessageBoxWarning, QStringLiteral("Defects"),
                            QStringLiteral("defects")});
    registry.addMenuEntry(kDefects, {QStringLiteral("Tracking"), 30, QStringLiteral("mnuDefects"),
                                     QStringLiteral("&Defect Manager")});
    registry.add(kChanges, [](base::AppContext& context) { return new ChangesScreen(context); });
    registry.addToolButton(kChanges, {60, QStringLiteral("chmgr"), QStringLiteral("Change Manager"),
                                      QStyle::SP_BrowserReload, QStringLiteral("Changes"),
                                      QStringLiteral("changes")});
    registry.addMenuEntry(kChanges, {QStringLiteral("Tracking"), 40, QStringLiteral("mnuChanges"),
                                     QStringLiteral("&Change Manager")});
    // One report template and one guide page per register, defects first.
    registry.addTemplates({QStringLiteral("rpt_def_all.rpt"), QStringLiteral("rpt_chm_all.rpt")});
    registry.addGuidePages({QStringLiteral("defects.html"), QStringLiteral("changes.html")});
}

} // namespace tracking
