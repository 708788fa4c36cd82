#pragma once

#include "estimation/technique.h"

namespace ucp {

const estimation::Technique& technique();

} // namespace ucp
