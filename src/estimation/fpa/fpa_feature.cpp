// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/common/technique_screen.h"
#include "estimation/fpa/fpa_screen.h"
#include "estimation/fpa/fpa_technique.h"

namespace fpa {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<FpaScreen>(registry, technique(),
                                                   QStringLiteral("function_points.html"));
}

} // namespace fpa
