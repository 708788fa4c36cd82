/*
 * Registers the employees screen under kEmployees with a factory that builds it from the app
 * context, then adds its Tools menu entry and its guide page to the registry.
 */
#include "employees/employees_feature.h"

#include "employees/employees_screen.h"
#include "kit/screen_registry.h"

namespace employees {

void registerFeature(kit::ScreenRegistry& registry)
{
    registry.add(kEmployees,
                 [](base::AppContext& context) { return new EmployeesScreen(context); });
    registry.addMenuEntry(kEmployees, {QStringLiteral("Tools"), 80, QStringLiteral("mnuEmployees"),
                                       QStringLiteral("Maintain Employees")});
    registry.addGuidePages({QStringLiteral("employees.html")});
}

} // namespace employees
