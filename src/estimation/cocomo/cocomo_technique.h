#pragma once

#include "estimation/technique.h"

namespace cocomo {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("cocomo");

const estimation::Technique& technique();

} // namespace cocomo
