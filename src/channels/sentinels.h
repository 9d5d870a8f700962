// In-band commands and results of the line channels, matched byte for byte.
// The reader gives its results in these forms only through ReadLineFrom;
// NextLine gives a ReadResult, whose kind tells them from the lines.
#pragma once

#include <string_view>

namespace qorvex {

inline constexpr std::string_view kReset = "[/*reset]";
inline constexpr std::string_view kEof = "[/*eof]";
inline constexpr std::string_view kErrorPrefix = "[/*error]";

}  // namespace qorvex
