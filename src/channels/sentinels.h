// In-band commands and results of the line channels, matched byte for byte.
#pragma once

#include <string_view>

namespace qorvex {

inline constexpr std::string_view kReset = "[/*reset]";
inline constexpr std::string_view kEof = "[/*eof]";
inline constexpr std::string_view kErrorPrefix = "[/*error]";
// The reader's answer for a file that does not exist (error 53).
inline constexpr std::string_view kFileNotFound = "[/*error] 53";

}  // namespace qorvex
