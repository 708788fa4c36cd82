#pragma once

#include "estimation/technique.h"

namespace ssu {

const estimation::Technique& technique();

} // namespace ssu
