/*
 * Registers the test units screen with the registry: its factory, a menu entry under
 * File/Estimation, the rpt_tstpts.rpt report template and its guide page.
 */
#include "estimation/testunits/testunits_feature.h"
#include "estimation/testunits/testunits_screen.h"
#include "kit/screen_registry.h"

#include <QStyle>

// Where the test units screen appears.
namespace testunits {

void registerFeature(kit::ScreenRegistry& registry)
{
    // Each call builds a new TestUnitsScreen on the given application context.
    registry.add(kScreenId, [](base::AppContext& context) { return new TestUnitsScreen(context); });
    registry.addMenuEntry(kScreenId,
                          {QStringLiteral("File/Estimation"), 30, QStringLiteral("mnuTestUnits"),
                           QStringLiteral("Software Test Units Estimation")});
    registry.addTemplates({QStringLiteral("rpt_tstpts.rpt")});
    registry.addGuidePages({QStringLiteral("test_units.html")});
}

} // namespace testunits
