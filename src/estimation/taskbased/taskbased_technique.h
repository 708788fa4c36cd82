#pragma once

#include "estimation/technique.h"

namespace taskbased {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("taskbased");

const estimation::Technique& technique();

} // namespace taskbased
