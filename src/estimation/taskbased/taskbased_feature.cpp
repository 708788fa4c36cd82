// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/common/technique_screen.h"
#include "estimation/taskbased/taskbased_screen.h"
#include "estimation/taskbased/taskbased_technique.h"

namespace taskbased {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<TaskBasedScreen>(registry, technique(),
                                                         QStringLiteral("task_based.html"));
}

} // namespace taskbased
