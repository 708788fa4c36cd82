// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/objpoints/objpoints_screen.h"
#include "estimation/objpoints/objpoints_technique.h"
#include "kit/screen_registry.h"

namespace objpoints {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new ObjPointsScreen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("object_points.html")});
}

} // namespace objpoints
