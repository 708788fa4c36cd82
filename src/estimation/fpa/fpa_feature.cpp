// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/fpa/fpa_screen.h"
#include "estimation/fpa/fpa_technique.h"
#include "kit/screen_registry.h"

namespace fpa {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new FpaScreen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("function_points.html")});
}

} // namespace fpa
