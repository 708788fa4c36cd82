#pragma once

#include <QString>

#include <optional>

namespace estimation {

// The value among `values` whose display name (as given by `nameOf`) is `name`; none when
// no value carries that name. Used to read back the names stored for a technique's types
// and complexities.
template <typename Values, typename NameOf>
auto valueFromName(const Values& values, NameOf nameOf, const QString& name)
    -> std::optional<typename Values::value_type>
{
    for (const auto& v : values)
        if (nameOf(v) == name)
            return v;
    return std::nullopt;
}

} // namespace estimation
