/*
 * Registers the effort distribution screen under kScreenId, with a factory that builds an
 * EffDistScreen from the application context. It also places the screen's menu entry under
 * File/Estimation and adds its guide page.
 */
#include "estimation/effdist/effdist_feature.h"
#include "estimation/effdist/effdist_screen.h"
#include "kit/screen_registry.h"

#include <QStyle>

// Where the effort distribution screen appears.
namespace effdist {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new EffDistScreen(context); });
    registry.addMenuEntry(kScreenId,
                          {QStringLiteral("File/Estimation"), 70, QStringLiteral("mnuEffDist"),
                           QStringLiteral("Effort Distribution")});
    registry.addGuidePages({QStringLiteral("effort_distribution.html")});
}

} // namespace effdist
