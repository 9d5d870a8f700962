// DOS wildcards: `*` any run of bytes, `?` one byte, ASCII letter case ignored.
#pragma once

#include <string>

namespace qorvex {

bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace qorvex
