#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// The work breakdown.
namespace wbs {

inline const QString kScreenId = QStringLiteral("work_breakdown");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace wbs
