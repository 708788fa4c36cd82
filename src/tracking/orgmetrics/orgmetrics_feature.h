#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// Organisational metrics.
namespace orgmetrics {

inline const QString kScreenId = QStringLiteral("org_metrics");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace orgmetrics
