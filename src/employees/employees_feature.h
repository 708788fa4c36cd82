#pragma once

#include <QString>

namespace kit {
class ScreenRegistry;
}

// The employees: who signs in, in which group.
namespace employees {

inline const QString kEmployees = QStringLiteral("employees");

// Adds the screen to the Tools menu and its guide page.
void registerFeature(kit::ScreenRegistry& registry);

} // namespace employees
