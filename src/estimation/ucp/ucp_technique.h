#pragma once

#include "estimation/technique.h"

namespace ucp {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("ucp");

const estimation::Technique& technique();

} // namespace ucp
