#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// The defect manager and the change manager.
namespace tracking {

inline const QString kDefects = QStringLiteral("defects");
inline const QString kChanges = QStringLiteral("changes");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace tracking
