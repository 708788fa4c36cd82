// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/cocomo/cocomo_screen.h"
#include "estimation/cocomo/cocomo_technique.h"
#include "kit/screen_registry.h"

namespace cocomo {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new CocomoScreen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("cocomo.html")});
}

} // namespace cocomo
