#include "app/screens.h"

#include "estimation/fpa/fpa_screen.h"
#include "estimation/objpoints/objpoints_screen.h"
#include "register/administration.h"
#include "register/company_details.h"
#include "register/estimation_dialog.h"
#include "reports/estimation_reports.h"
#include "reports/report_viewer.h"

namespace app {

template <class S>
static ScreenRegistry::Factory make()
{
    return [](base::AppContext& context) { return new S(context); };
}

void registerScreens(ScreenRegistry& registry)
{
    using P = ScreenRegistry::Placement;
    registry.add(screen::administration, make<reg::Administration>());
    registry.add(screen::openEstimate, make<reg::EstimationDialog>(), P::Normal);
    registry.add(screen::companyDetails, make<reg::CompanyDetails>(), P::Fixed);
    registry.add(screen::fpa, make<fpa::FpaScreen>());
    registry.add(screen::objectPoints, make<objpoints::ObjPointsScreen>());
    registry.add(screen::estimationReports, make<reports::EstimationReports>());
    registry.add(screen::reportViewer, make<reports::ReportViewer>());
}

} // namespace app
