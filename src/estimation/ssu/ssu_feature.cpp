// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/common/technique_screen.h"
#include "estimation/ssu/ssu_screen.h"
#include "estimation/ssu/ssu_technique.h"

namespace ssu {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<SsuScreen>(registry, technique(),
                                                   QStringLiteral("ssu.html"));
}

} // namespace ssu
