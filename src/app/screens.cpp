/*
 * Fills a ScreenRegistry with one factory for each screen the main window can open, keyed by
 * screen identifier. Most factories come from make<S>, which builds a lambda that constructs S
 * from the AppContext alone. maintenance() does the same for the reference-data maintenance screen
 * but also binds a level, and the tracking-reports entry uses its own lambda. Each entry also
 * records how its child window is placed; entries that don't name a placement open maximized.
 */
#include "app/screens.h"
#include "estimation/cocomo/cocomo_technique.h"
#include "estimation/fpa/fpa_technique.h"
#include "estimation/loc/loc_technique.h"
#include "estimation/mk2/mk2_technique.h"
#include "estimation/objpoints/objpoints_technique.h"
#include "estimation/ssu/ssu_technique.h"
#include "estimation/taskbased/taskbased_technique.h"
#include "estimation/ucp/ucp_technique.h"

#include "app/tracking_reports.h"

#include "estimation/cocomo/cocomo_screen.h"
#include "estimation/cost/cost_items_screen.h"
#include "estimation/cost/cost_screen.h"
#include "estimation/effdist/effdist_screen.h"
#include "estimation/fpa/fpa_screen.h"
#include "estimation/isbsg/isbsg_screen.h"
#include "estimation/loc/loc_screen.h"
#include "estimation/mk2/mk2_screen.h"
#include "estimation/objpoints/objpoints_screen.h"
#include "estimation/ssu/ssu_screen.h"
#include "estimation/taskbased/taskbased_screen.h"
#include "estimation/testunits/testunits_screen.h"
#include "estimation/ucp/ucp_screen.h"
#include "refdata/maintenance_screen.h"
#include "refdata/use_case_factors_screen.h"
#include "register/administration.h"
#include "register/company_details.h"
#include "register/copy_estimate.h"
#include "register/estimation_dialog.h"
#include "reports/estimation_reports.h"
#include "reports/report_viewer.h"
#include "schedule/holidays_screen.h"
#include "schedule/schedule_screen.h"
#include "tracking/changes_screen.h"
#include "tracking/defects_screen.h"
#include "tracking/orgmetrics/org_metrics_screen.h"
#include "tracking/timesheet/timesheet_screen.h"
#include "tracking/wbs/wbs_screen.h"

namespace app {

// Builds a factory for any screen class that S can be constructed from an AppContext& alone. Each
// call of the returned lambda makes a new widget, so every opening of a screen builds a fresh
// instance.
template <class S> static ScreenRegistry::Factory make()
{
    return [](base::AppContext& context) { return new S(context); };
}

// Captures the level by value, so one MaintenanceScreen class serves several registry identifiers
// that differ only in the level they edit.
static ScreenRegistry::Factory maintenance(refdata::Level level)
{
    return [level](base::AppContext& context) {
        return new refdata::MaintenanceScreen(context, level);
    };
}

// add() inserts into a hash, so the order of these calls doesn't matter and registering an
// identifier twice keeps only the last factory. Identifiers never added here make has() false,
// which leaves their menu entries disabled.
void registerScreens(ScreenRegistry& registry)
{
    using P = ScreenRegistry::Placement;
    registry.add(screen::administration, make<reg::Administration>());
    // The open-estimate dialog opens at its own size instead of maximized.
    registry.add(screen::openEstimate, make<reg::EstimationDialog>(), P::Normal);
    registry.add(screen::copyEstimate, make<reg::CopyEstimate>());
    // Company details open in a window that can't be resized, minimized or maximized.
    registry.add(screen::companyDetails, make<reg::CompanyDetails>(), P::Fixed);
    // The technique screens register under identifiers exported by their own modules (kScreenId),
    // not under the screen namespace.
    registry.add(fpa::kScreenId, make<fpa::FpaScreen>());
    registry.add(mk2::kScreenId, make<mk2::Mk2Screen>());
    registry.add(ssu::kScreenId, make<ssu::SsuScreen>());
    registry.add(loc::kScreenId, make<loc::LocScreen>());
    registry.add(cocomo::kScreenId, make<cocomo::CocomoScreen>());
    registry.add(taskbased::kScreenId, make<taskbased::TaskBasedScreen>());
    registry.add(objpoints::kScreenId, make<objpoints::ObjPointsScreen>());
    registry.add(ucp::kScreenId, make<ucp::UcpScreen>());
    registry.add(screen::isbsg, make<isbsg::IsbsgScreen>());
    registry.add(screen::effortDistribution, make<effdist::EffDistScreen>());
    registry.add(screen::estimationReports, make<reports::EstimationReports>());
    registry.add(screen::reportViewer, make<reports::ReportViewer>());
    // Reuses the report viewer class in its tracking kind; make<> can't be used because it passes
    // only the context to the constructor.
    registry.add(screen::trackingReports, [](base::AppContext& context) {
        return new reports::ReportViewer(context, reports::ReportViewer::Kind::Tracking);
    });
    registry.add(screen::defects, make<tracking::DefectsScreen>());
    registry.add(screen::changes, make<tracking::ChangesScreen>());
    // These three identifiers share the maintenance screen, which differs only by level.
    registry.add(screen::projectTypes, maintenance(refdata::Level::Type));
    registry.add(screen::projectPhases, maintenance(refdata::Level::Phase));
    registry.add(screen::tasks, maintenance(refdata::Level::Task));
    registry.add(screen::useCaseFactors, make<refdata::UseCaseFactorsScreen>());
    registry.add(screen::costEstimation, make<cost::CostScreen>());
    registry.add(screen::costItems, make<cost::CostItemsScreen>());
    registry.add(screen::testUnits, make<testunits::TestUnitsScreen>());
    registry.add(screen::schedule, make<schedule::ScheduleScreen>());
    registry.add(screen::holidays, make<schedule::HolidaysScreen>());
    registry.add(screen::workBreakdown, make<wbs::WbsScreen>());
    registry.add(screen::timesheet, make<timesheet::TimesheetScreen>());
    registry.add(screen::orgMetrics, make<orgmetrics::OrgMetricsScreen>());
}

} // namespace app
