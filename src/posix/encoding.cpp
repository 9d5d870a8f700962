#include "posix/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace qorvex {

bool ConvertText(const char* from, const char* to, const std::string& text, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string result;
  result.resize(text.size() * 4 + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* outPtr = result.data();
  std::size_t outLeft = result.size();
  bool ok = true;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) continue;
    if (errno != E2BIG) {
      ok = false;
      break;
    }
    const std::size_t used = outPtr - result.data();
    result.resize(result.size() * 2);
    outPtr = result.data() + used;
    outLeft = result.size() - used;
  }
  if (ok) ok = iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return false;
  result.resize(outPtr - result.data());
  *out = std::move(result);
  return true;
}

std::string Cp932ToUtf8(const std::string& text) {
  std::string out;
  return ConvertText("CP932", "UTF-8", text, &out) ? out : text;
}

std::string Utf8ToCp932(const std::string& text) {
  std::string out;
  return ConvertText("UTF-8", "CP932", text, &out) ? out : text;
}

}  // namespace qorvex
