#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// ISBSG benchmark metrics.
namespace isbsg {

inline const QString kScreenId = QStringLiteral("isbsg");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace isbsg
