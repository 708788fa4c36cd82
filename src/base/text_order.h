#pragma once

#include <QStringList>

#include <vector>

namespace base {

// The positions of `texts` in the order of the texts without regard to letter case
// (each folded once), texts equal that way keeping their given order.
std::vector<int> caseInsensitiveOrder(const QStringList& texts);

} // namespace base
