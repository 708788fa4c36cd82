// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/common/technique_screen.h"
#include "estimation/loc/loc_screen.h"
#include "estimation/loc/loc_technique.h"

namespace loc {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<LocScreen>(registry, technique(),
                                                   QStringLiteral("loc.html"));
}

} // namespace loc
