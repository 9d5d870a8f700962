// In-band commands and results of the line channels, matched byte for byte.
#pragma once

#include <string_view>

namespace qorvex {

inline constexpr std::string_view kReset = "[/*reset]";
inline constexpr std::string_view kEof = "[/*eof]";
inline constexpr std::string_view kErrorPrefix = "[/*error]";

}  // namespace qorvex
