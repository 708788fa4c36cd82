// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/ssu/ssu_screen.h"
#include "estimation/ssu/ssu_technique.h"
#include "kit/screen_registry.h"

namespace ssu {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new SsuScreen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("ssu.html")});
}

} // namespace ssu
