// The technique's screen, opened from the open-estimate dialog, its report and guide page.
#include "estimation/common/technique_screen.h"
#include "estimation/ucp/ucp_screen.h"
#include "estimation/ucp/ucp_technique.h"

namespace ucp {

void registerFeature(kit::ScreenRegistry& registry)
{
    estimation::registerTechniqueScreen<UcpScreen>(registry, technique(),
                                                   QStringLiteral("use_case_points.html"));
}

} // namespace ucp
