// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/ucp/ucp_screen.h"
#include "estimation/ucp/ucp_technique.h"
#include "kit/screen_registry.h"

namespace ucp {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new UcpScreen(context); });
    registry.addTemplates({technique().report.file});
    registry.addGuidePages({QStringLiteral("use_case_points.html")});
}

} // namespace ucp
