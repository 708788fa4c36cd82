// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/common/technique_screen.h"
#include "estimation/objpoints/objpoints_screen.h"
#include "estimation/objpoints/objpoints_technique.h"

namespace objpoints {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<ObjPointsScreen>(registry, technique(),
                                                         QStringLiteral("object_points.html"));
}

} // namespace objpoints
