#pragma once

#include "estimation/technique.h"

namespace loc {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("loc");

const estimation::Technique& technique();

} // namespace loc
