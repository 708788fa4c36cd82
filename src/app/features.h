#pragma once

#include "kit/screen_registry.h"

namespace app {

// Adds every feature of the application: its screens, where they appear, its report
// templates and guide pages. The build makes its body from the feature folders, in
// the order they are added.
void registerFeatures(kit::ScreenRegistry& registry);

} // namespace app
