/*
 * Registers the project costing screen under File/Estimation and the cost item master under Tools,
 * each built from the application context when opened, together with the costing report template
 * and the guide page.
 */
#include "estimation/cost/cost_feature.h"
#include "estimation/cost/cost_items_screen.h"
#include "estimation/cost/cost_screen.h"
#include "kit/screen_registry.h"

#include <QStyle>

// Where the costing screens appear.
namespace cost {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kScreenId, [](base::AppContext& context) { return new CostScreen(context); });
    registry.addMenuEntry(kScreenId,
                          {QStringLiteral("File/Estimation"), 40,
                           QStringLiteral("mnuCostEstimation"), QStringLiteral("Cost Estimation")});
    registry.add(kItemsScreenId,
                 [](base::AppContext& context) { return new CostItemsScreen(context); });
    registry.addMenuEntry(kItemsScreenId,
                          {QStringLiteral("Tools"), 20, QStringLiteral("mnuCostItems"),
                           QStringLiteral("Maintain Cost Items")});
    registry.addTemplates({QStringLiteral("rpt_costing.rpt")});
    registry.addGuidePages({QStringLiteral("cost.html")});
}

} // namespace cost
