#pragma once

#include "estimation/technique.h"

namespace ssu {

// The screen that estimates with the technique.
inline const QString kScreenId = QStringLiteral("ssu");

const estimation::Technique& technique();

} // namespace ssu
