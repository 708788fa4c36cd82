// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/loc/loc_screen.h"
#include "estimation/loc/loc_technique.h"
#include "kit/screen_registry.h"

namespace loc {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new LocScreen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("loc.html")});
}

} // namespace loc
