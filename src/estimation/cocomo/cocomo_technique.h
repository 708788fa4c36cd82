#pragma once

#include "estimation/technique.h"

namespace cocomo {

const estimation::Technique& technique();

} // namespace cocomo
