#pragma once

#include <QString>

namespace base {

// The "0.##" number format: rounded to two decimals (halves to even, as the plain
// text reads), at least one digit before the point, no trailing zeros and no point
// without decimals: 0.2 -> "0.2", 0.155 -> "0.16", 1 -> "1", -0.05 -> "-0.05".
QString formatUpToTwoDecimals(double value);

} // namespace base
