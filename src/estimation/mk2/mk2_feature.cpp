// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/mk2/mk2_screen.h"
#include "estimation/mk2/mk2_technique.h"
#include "kit/screen_registry.h"

namespace mk2 {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new Mk2Screen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("mk2.html")});
}

} // namespace mk2
