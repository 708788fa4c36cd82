#pragma once

#include "estimation/technique.h"

namespace mk2 {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("mk2");

const estimation::Technique& technique();

} // namespace mk2
