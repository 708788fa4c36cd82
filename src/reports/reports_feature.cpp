/*
 * Registers the reports feature with the screen registry: the estimation reports screen and its
 * Reports menu entry, two viewer screens built from the one ReportViewer class, the report
 * template and the guide pages. The viewers get no menu entry here.
 */
#include "reports/reports_feature.h"
#include "kit/screen_registry.h"
#include "kit/tracking_reports.h"
#include "reports/estimation_reports.h"
#include "reports/report_viewer.h"

#include <QStyle>

// Where the report screens appear; the viewers open on a report handed to them.
namespace reports {

void registerFeature(kit::ScreenRegistry& registry)
{
    // Each factory builds a fresh screen on the context it is handed.
    registry.add(kEstimationReports,
                 [](base::AppContext& context) { return new EstimationReports(context); });
    registry.addMenuEntry(kEstimationReports,
                          {QStringLiteral("Reports"), 10, QStringLiteral("mnuEstimationReports"),
                           QStringLiteral("Estimation Reports")});
    // The plain viewer takes the default kind, Estimation, from the constructor.
    registry.add(kit::screen::reportViewer,
                 [](base::AppContext& context) { return new ReportViewer(context); });
    // Only the kind differs from the viewer above, and it sets the window title and the label key
    // the screen loads.
    registry.add(kit::screen::trackingReports, [](base::AppContext& context) {
        return new ReportViewer(context, ReportViewer::Kind::Tracking);
    });
    // The template named here is the estimation summary file the registry is told about.
    registry.addTemplates({QStringLiteral("rpt_est_summary.rpt")});
    registry.addGuidePages(
        {QStringLiteral("reports.html"), QStringLiteral("report_templates.html")});
}

} // namespace reports
