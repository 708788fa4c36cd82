#pragma once

#include "estimation/technique.h"

namespace objpoints {

const estimation::Technique& technique();

} // namespace objpoints
