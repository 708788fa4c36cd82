/*
 * Two-decimal half-even rounding, then plain text without trailing zeros.
 */
#include "base/format_up_to_two.h"

#include "base/numbers.h"

namespace base {

QString formatUpToTwoDecimals(double value)
{
    return plainText(roundHalfEven(value, 2));
}

} // namespace base
