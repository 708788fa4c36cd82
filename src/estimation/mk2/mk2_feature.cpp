// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/common/technique_screen.h"
#include "estimation/mk2/mk2_screen.h"
#include "estimation/mk2/mk2_technique.h"

namespace mk2 {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<Mk2Screen>(registry, technique(),
                                                   QStringLiteral("mk2.html"));
}

} // namespace mk2
