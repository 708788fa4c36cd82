#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// Scheduling and the holidays it works around.
namespace schedule {

inline const QString kScreenId = QStringLiteral("schedule");
inline const QString kHolidaysScreenId = QStringLiteral("holidays");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace schedule
