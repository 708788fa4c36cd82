#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// Timesheets.
namespace timesheet {

inline const QString kScreenId = QStringLiteral("timesheet");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace timesheet
