#pragma once

#include "estimation/technique.h"

namespace fpa {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("fpa");

const estimation::Technique& technique();

} // namespace fpa
