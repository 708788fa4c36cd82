#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// How sure the estimates are: the accuracy of each technique against the actual effort
// of completed projects.
namespace calibration {

inline const QString kScreenId = QStringLiteral("calibration");
inline const QString kImportScreenId = QStringLiteral("import_history");

// Adds the screens, where they appear and their guide page.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace calibration
