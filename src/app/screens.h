#pragma once

#include "app/screen_registry.h"

namespace app {

// Registers every screen that has been built; menu entries of the others stay disabled.
void registerScreens(ScreenRegistry& registry);

} // namespace app
