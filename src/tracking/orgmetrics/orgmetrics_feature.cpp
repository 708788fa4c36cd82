/*
 * Registers the organisational metrics screen under kScreenId: a factory that builds
 * OrgMetricsScreen from the application context, its tool button, its Tracking menu entry, its
 * report template and its guide page.
 */
#include "tracking/orgmetrics/orgmetrics_feature.h"
#include "kit/screen_registry.h"
#include "tracking/orgmetrics/org_metrics_screen.h"

#include <QStyle>

// Where the screen appears: on the tool bar and in the Tracking menu.
namespace orgmetrics {

void registerFeature(kit::ScreenRegistry& registry)
{
    // The factory builds a new screen on each call; the later registrations name it by the same
    // kScreenId.
    registry.add(kScreenId,
                 [](base::AppContext& context) { return new OrgMetricsScreen(context); });
    registry.addToolButton(kScreenId, {70, QStringLiteral("reports"), QStringLiteral("Metrics "),
                                       QStyle::SP_FileDialogInfoView, QStringLiteral("Metrics"),
                                       QStringLiteral("metrics")});
    registry.addMenuEntry(kScreenId, {QStringLiteral("Tracking"), 50, QStringLiteral("mnuMetrics"),
                                      QStringLiteral("Organisational &Metrics")});
    registry.addTemplates({QStringLiteral("rpt_org_metrics.rpt")});
    registry.addGuidePages({QStringLiteral("metrics.html")});
}

} // namespace orgmetrics
