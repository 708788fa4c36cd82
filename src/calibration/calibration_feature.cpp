/*
 * Registers the calibration screen and the completed-project import with the screen registry. Each
 * gets a factory that builds it from the application context and an entry in a menu. The
 * calibration guide page is added for both.
 */
#include "calibration/calibration_feature.h"

#include "calibration/calibration_screen.h"
#include "calibration/import_screen.h"
#include "kit/screen_registry.h"

// Where the screens appear: Calibration in the Reports menu, the import in File.
namespace calibration {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId,
                 [](base::AppContext& context) { return new CalibrationScreen(context); });
    registry.addMenuEntry(kScreenId,
                          {QStringLiteral("Reports"), 20, QStringLiteral("mnuCalibration"),
                           QStringLiteral("&Calibration")});
    // The import screen is given the Normal placement explicitly; the calibration screen is added
    // without a placement argument.
    registry.add(
        kImportScreenId, [](base::AppContext& context) { return new ImportScreen(context); },
        kit::ScreenRegistry::Placement::Normal);
    registry.addMenuEntry(kImportScreenId,
                          {QStringLiteral("File"), 20, QStringLiteral("mnuImportHistory"),
                           QStringLiteral("&Import Completed Projects…")});
    registry.addGuidePages({QStringLiteral("calibration.html")});
}

} // namespace calibration
