#pragma once

#include <cstddef>
#include <cstdint>

namespace testing_support {

// One run of the report engine on bytes taken as a template and as HTML: the template
// is read and rendered (without databases: its queries fail as they would without
// their files), the resulting page and the raw bytes are read as HTML and laid out in
// pages. Whatever the bytes, it must return without a crash, a leak or undefined
// behaviour. The libFuzzer entry point calls it (see template_fuzz.cpp).
int fuzzTemplate(const uint8_t* data, size_t size);

} // namespace testing_support
