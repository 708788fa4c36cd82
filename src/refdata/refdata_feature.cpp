/*
 * Registers the four reference-data screens with the screen registry, each with a factory and an
 * entry in the Tools menu, plus two guide pages. The three maintenance screens share one class and
 * differ only by the Level passed to it; positions 30 to 60 keep the four entries in this order
 * within Tools.
 */
#include "refdata/refdata_feature.h"
#include "kit/screen_registry.h"
#include "refdata/maintenance_screen.h"
#include "refdata/use_case_factors_screen.h"

#include <QStyle>

// The maintenance screens, in the Tools menu.
namespace refdata {

void registerFeature(kit::ScreenRegistry& registry)
{
    // No placement is given, so each screen here opens maximized.
    registry.add(kProjectTypes, [](base::AppContext& context) {
        return new MaintenanceScreen(context, Level::Type);
    });
    registry.addMenuEntry(kProjectTypes,
                          {QStringLiteral("Tools"), 30, QStringLiteral("mnuProjectTypes"),
                           QStringLiteral("Maintain Project Types")});
    registry.add(kProjectPhases, [](base::AppContext& context) {
        return new MaintenanceScreen(context, Level::Phase);
    });
    registry.addMenuEntry(kProjectPhases,
                          {QStringLiteral("Tools"), 40, QStringLiteral("mnuProjectPhases"),
                           QStringLiteral("Maintain Project Phases")});
    registry.add(kTasks, [](base::AppContext& context) {
        return new MaintenanceScreen(context, Level::Task);
    });
    registry.addMenuEntry(kTasks, {QStringLiteral("Tools"), 50, QStringLiteral("mnuTasks"),
                                   QStringLiteral("Maintain Tasks")});
    registry.add(kUseCaseFactors,
                 [](base::AppContext& context) { return new UseCaseFactorsScreen(context); });
    registry.addMenuEntry(kUseCaseFactors,
                          {QStringLiteral("Tools"), 60, QStringLiteral("mnuUseCaseFactors"),
                           QStringLiteral("Maintain Use Case Factors")});
    // No report templates are added; these are file names in the guide's folder.
    registry.addGuidePages(
        {QStringLiteral("project_types.html"), QStringLiteral("use_case_factors.html")});
}

} // namespace refdata
