// Conversion between the core's CP932 texts and the system's UTF-8, through
// iconv. A text that cannot be converted comes back as its raw bytes.
#pragma once

#include <string>

namespace qorvex {

std::string Cp932ToUtf8(const std::string& text);
std::string Utf8ToCp932(const std::string& text);

// Whether the conversion succeeds; used where raw bytes would mislead.
bool ConvertText(const char* from, const char* to, const std::string& text, std::string* out);

}  // namespace qorvex
