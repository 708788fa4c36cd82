#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// Effort distribution across project phases.
namespace effdist {

inline const QString kScreenId = QStringLiteral("eff_dist");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace effdist
