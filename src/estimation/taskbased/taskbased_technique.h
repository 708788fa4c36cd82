#pragma once

#include "estimation/technique.h"

namespace taskbased {

const estimation::Technique& technique();

} // namespace taskbased
