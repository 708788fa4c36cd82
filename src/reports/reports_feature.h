#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// The estimation reports and the two report viewers.
namespace reports {

inline const QString kEstimationReports = QStringLiteral("estimation_reports");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace reports
