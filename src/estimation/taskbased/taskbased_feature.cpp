// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/taskbased/taskbased_screen.h"
#include "estimation/taskbased/taskbased_technique.h"
#include "kit/screen_registry.h"

namespace taskbased {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new TaskBasedScreen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("task_based.html")});
}

} // namespace taskbased
