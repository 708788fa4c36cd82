#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// Reference data: project types, phases and tasks; use case factors.
namespace refdata {

inline const QString kProjectTypes = QStringLiteral("project_types");
inline const QString kProjectPhases = QStringLiteral("project_phases");
inline const QString kTasks = QStringLiteral("tasks");
inline const QString kUseCaseFactors = QStringLiteral("use_case_factors");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace refdata
