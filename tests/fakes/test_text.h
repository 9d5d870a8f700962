// Test texts are written in UTF-8 for the reader and turned into the CP932
// bytes that the program handles.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/posix/encoding.h"

namespace qorvex {

inline std::string Sjis(const std::string& utf8) {
  std::string out;
  return ConvertText("UTF-8", "CP932", utf8, &out) ? out : "<not CP932: " + utf8 + ">";
}

// The bytes of a file whose lines (UTF-8) each end with CR LF.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += Sjis(line) + "\r\n";
  return bytes;
}

}  // namespace qorvex
