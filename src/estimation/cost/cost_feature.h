#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// Project costing and the cost item master.
namespace cost {

inline const QString kScreenId = QStringLiteral("cost_estimation");
inline const QString kItemsScreenId = QStringLiteral("cost_items");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace cost
