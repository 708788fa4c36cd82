#pragma once

#include "estimation/technique.h"

namespace mk2 {

const estimation::Technique& technique();

} // namespace mk2
