#include "tracking/orgmetrics/orgmetrics_feature.h"
#include "kit/screen_registry.h"
#include "tracking/orgmetrics/org_metrics_screen.h"

#include <QStyle>

// Where the screen appears: on the tool bar.
namespace orgmetrics {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId,
                 [](base::AppContext& context) { return new OrgMetricsScreen(context); });
    registry.addToolButton(kScreenId, {70, QStringLiteral("reports"), QStringLiteral("Metrics "),
                                       QStyle::SP_FileDialogInfoView});
    registry.addTemplates({QStringLiteral("rpt_org_metrics.rpt")});
    registry.addGuidePages({QStringLiteral("metrics.html")});
}

} // namespace orgmetrics
