#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// Software test units estimation.
namespace testunits {

inline const QString kScreenId = QStringLiteral("test_units");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace testunits
