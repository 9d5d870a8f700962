#include "console/utf8_text.h"

#ifdef _WIN32
#include "win32/encoding.h"
#else
#include "posix/encoding.h"
#endif
#include "text/cp932_bytes.h"

namespace qorvex {

std::string Utf8Text::operator()(const std::string& cp932) const {
  const std::string shown = ShownText(cp932);
  std::string out;
  if (ConvertText("CP932", "UTF-8", shown, &out)) return out;
  // Character by character, so that one without a Unicode form spoils only
  // itself.
  std::string all;
  for (std::size_t pos = 0; pos < shown.size();) {
    const std::size_t length = Cp932CharLength(shown, pos);
    if (ConvertText("CP932", "UTF-8", shown.substr(pos, length), &out)) {
      all += out;
      pos += length;
      continue;
    }
    // The lead byte alone is the broken character: the byte after it may be
    // one of its own ('"', a control).
    all += "\xEF\xBF\xBD";
    ++pos;
  }
  return all;
}

}  // namespace qorvex
