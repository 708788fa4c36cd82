#include "calibration/calibration_feature.h"

#include "calibration/calibration_screen.h"
#include "kit/screen_registry.h"

// Where the screen appears: in the Reports menu.
namespace calibration {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId,
                 [](base::AppContext& context) { return new CalibrationScreen(context); });
    registry.addMenuEntry(kScreenId,
                          {QStringLiteral("Reports"), 20, QStringLiteral("mnuCalibration"),
                           QStringLiteral("&Calibration")});
    registry.addGuidePages({QStringLiteral("calibration.html")});
}

} // namespace calibration
