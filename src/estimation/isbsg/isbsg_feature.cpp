/*
 * Registers the benchmark screen under kScreenId, with a factory that builds it from the
 * application context, its menu entry under File/Estimation, its report template and its guide
 * page.
 */
#include "estimation/isbsg/isbsg_feature.h"
#include "estimation/isbsg/isbsg_screen.h"
#include "kit/screen_registry.h"

#include <QStyle>

// Where the benchmark screen appears.
namespace isbsg {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new IsbsgScreen(context); });
    registry.addMenuEntry(kScreenId, {QStringLiteral("File/Estimation"), 60,
                                      QStringLiteral("mnuIsbsg"), QStringLiteral("ISBSG Metrics")});
    registry.addTemplates({QStringLiteral("rpt_isbsg.rpt")});
    registry.addGuidePages({QStringLiteral("isbsg.html")});
}

} // namespace isbsg
