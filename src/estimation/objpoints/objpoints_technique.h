#pragma once

#include "estimation/technique.h"

namespace objpoints {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("objpoints");

const estimation::Technique& technique();

} // namespace objpoints
