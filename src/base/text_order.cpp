/*
 * Sorts the positions of a list of texts by their case-folded forms, so the texts themselves are
 * never reordered or copied back.
 */
#include "base/text_order.h"

#include <algorithm>
#include <numeric>

namespace base {

std::vector<int> caseInsensitiveOrder(const QStringList& texts)
{
    std::vector<QString> folded;
    folded.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        folded.push_back(text.toCaseFolded());
    std::vector<int> order(folded.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal folded texts compare by index, which keeps them stable under std::sort: "b", "A", "a"
    // gives 1, 2, 0.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = folded[size_t(a)].compare(folded[size_t(b)]);
        return c < 0 || (c == 0 && a < b);
    });
    return order;
}

} // namespace base
