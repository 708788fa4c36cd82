#pragma once

#include "estimation/technique.h"

namespace loc {

const estimation::Technique& technique();

} // namespace loc
