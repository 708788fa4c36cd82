#pragma once

#include "estimation/technique.h"

namespace fpa {

const estimation::Technique& technique();

} // namespace fpa
