#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// The project register: Administration, the open-estimate dialog, copies of estimates and Company
// Details.
namespace reg {

inline const QString kAdministration = QStringLiteral("administration");
inline const QString kOpenEstimate = QStringLiteral("open_estimate");
inline const QString kCopyEstimate = QStringLiteral("copy_estimate");
inline const QString kCompanyDetails = QStringLiteral("company_details");

// Adds the screens, where they appear, the report templates and the guide pages.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace reg
