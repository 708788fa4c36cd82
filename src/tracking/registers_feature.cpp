#include "tracking/registers_feature.h"
#include "kit/screen_registry.h"
#include "tracking/changes_screen.h"
#include "tracking/defects_screen.h"

#include <QStyle>

// Where the two registers appear.
namespace tracking {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kDefects, [](base::AppContext& context) { return new DefectsScreen(context); });
    registry.addToolButton(kDefects,
                           {40, QStringLiteral("bugmgr"), QStringLiteral("Defect Manager"),
                            QStyle::SP_MessageBoxWarning});
    registry.add(kChanges, [](base::AppContext& context) { return new ChangesScreen(context); });
    registry.addToolButton(kChanges, {60, QStringLiteral("chmgr"), QStringLiteral("Change Manager"),
                                      QStyle::SP_BrowserReload});
    registry.addTemplates({QStringLiteral("rpt_def_all.rpt"), QStringLiteral("rpt_chm_all.rpt")});
    registry.addGuidePages({QStringLiteral("defects.html"), QStringLiteral("changes.html")});
}

} // namespace tracking
