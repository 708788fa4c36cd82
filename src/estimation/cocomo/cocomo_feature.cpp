// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/cocomo/cocomo_screen.h"
#include "estimation/cocomo/cocomo_technique.h"
#include "estimation/common/technique_screen.h"

namespace cocomo {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<CocomoScreen>(registry, technique(),
                                                      QStringLiteral("cocomo.html"));
}

} // namespace cocomo
