/*
 * Converts names and shown texts between UTF-8 and CP932, names one character at a time so that
 * one that does not survive the trip can be treated alone. NameFromNative writes the bytes of such
 * a character as marked pairs, NativeFromName turns the pairs back into bytes, and ShownText
 * decodes them for display. Each of these calls makes its own converters, so no state passes from
 * one call to the next. Cp932ToUtf8 and ConvertText take a text whole, and it succeeds or fails
 * whole.
 */
#include "posix/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// One conversion descriptor, closed when done.
class Iconv {
 public:
  Iconv(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (usable()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole of `text` converted, or false and `out` untouched.
  bool Convert(std::string_view text, std::string* out) {
    if (!usable()) return false;
    // Back to the initial state: the descriptor is used again and again, and a conversion that
    // failed may have left it midway.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string result(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = result.data();
    std::size_t outLeft = result.size();
    while (inLeft > 0) {
      if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) continue;
      // Only a full buffer is worth another round; a byte sequence that is invalid or cut off ends
      // the conversion.
      if (errno != E2BIG) return false;
      // The offset is kept because resize may move the buffer and leave outPtr dangling.
      const std::size_t used = outPtr - result.data();
      result.resize(result.size() * 2);
      outPtr = result.data() + used;
      outLeft = result.size() - used;
    }
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return false;
    }
    result.resize(outPtr - result.data());
    *out = std::move(result);
    return true;
  }

 private:
  iconv_t cd_;
};

// Opened at the first character that needs them, so that ASCII names, the
// common case of a directory listing, cost no descriptor.
class Cp932Converters {
 public:
  bool ToCp932(std::string_view utf8, std::string* out) {
    // A descriptor that could not be opened stays here unusable: it is not tried again, and each
    // Convert returns false.
    if (!toCp932_) toCp932_.emplace("UTF-8", "CP932");
    return toCp932_->Convert(utf8, out);
  }
  bool ToUtf8(std::string_view cp932, std::string* out) {
    if (!toUtf8_) toUtf8_.emplace("CP932", "UTF-8");
    return toUtf8_->Convert(cp932, out);
  }

 private:
  std::optional<Iconv> toCp932_;
  std::optional<Iconv> toUtf8_;
};

// Indexed by the two high bits of the carried byte.
constexpr unsigned char kMarkers[4] = {0x80, 0xFF, 0xFD, 0xFE};
constexpr unsigned char kPayloadBase = 0xA0;

// The two bytes of é, 0xC3 0xA9, become 0xFE 0xA3 and 0xFD 0xC9: 0xC3 has high bits 11 and low
// bits 0x03, 0xA9 has 10 and 0x29.
void Carry(unsigned char byte, std::string* out) {
  out->push_back(static_cast<char>(kMarkers[byte >> 6]));
  out->push_back(static_cast<char>(kPayloadBase + (byte & 0x3F)));
}

// The byte carried at `pos`, if a carried pair starts there.
std::optional<unsigned char> CarriedAt(std::string_view name, std::size_t pos) {
  if (pos + 1 >= name.size()) return std::nullopt;
  const auto payload = static_cast<unsigned char>(name[pos + 1]);
  // The range 0xA0 to 0xDF also covers the half-width katakana of CP932, so a fitting payload
  // proves nothing until the marker before it matches.
  if (payload < kPayloadBase || payload > kPayloadBase + 0x3F) return std::nullopt;
  const auto marker = static_cast<unsigned char>(name[pos]);
  for (unsigned char high = 0; high < 4; ++high) {
    if (kMarkers[high] == marker)
      return static_cast<unsigned char>((high << 6) | (payload - kPayloadBase));
  }
  return std::nullopt;
}

bool InRange(std::string_view s, std::size_t i, unsigned char low, unsigned char high) {
  // Past the end counts as out of range, so a character cut off by the end of the text is
  // rejected.
  if (i >= s.size()) return false;
  const auto c = static_cast<unsigned char>(s[i]);
  return c >= low && c <= high;
}

// The length of the UTF-8 character at `pos` (2 to 4), or 0 when the bytes
// there are not one: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8CharLength(std::string_view s, std::size_t pos) {
  const auto c = static_cast<unsigned char>(s[pos]);
  // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF only continue a character;
  // they fall through to 0.
  if (c >= 0xC2 && c <= 0xDF) return InRange(s, pos + 1, 0x80, 0xBF) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would spell
    // a surrogate.
    const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    return InRange(s, pos + 1, low, high) && InRange(s, pos + 2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    return InRange(s, pos + 1, low, high) && InRange(s, pos + 2, 0x80, 0xBF) &&
                   InRange(s, pos + 3, 0x80, 0xBF)
               ? 4
               : 0;
  }
  return 0;
}

// ASCII is the same in CP932 and UTF-8.
bool IsAscii(std::string_view character) {
  return character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80;
}

// Calls `each(bytes, isCharacter)` for every UTF-8 character of `utf8` and for
// every byte that does not begin one.
template <typename Each>
void ForEachUtf8(std::string_view utf8, Each each) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t length =
        static_cast<unsigned char>(utf8[pos]) < 0x80 ? 1 : Utf8CharLength(utf8, pos);
    // A length of 0 still hands over one byte and moves on by one, so the loop ends on any input.
    each(utf8.substr(pos, length == 0 ? 1 : length), length != 0);
    pos += length == 0 ? 1 : length;
  }
}

// The CP932 text of UTF-8 text that is only shown: "?" for each character
// CP932 cannot write and each byte that is not UTF-8.
std::string ShownCp932(std::string_view utf8, Cp932Converters& convert) {
  std::string out;
  std::string one;
  ForEachUtf8(utf8, [&](std::string_view bytes, bool isCharacter) {
    if (IsAscii(bytes)) {
      out += bytes;
    } else {
      out += isCharacter && convert.ToCp932(bytes, &one) ? one : "?";
    }
  });
  return out;
}

}  // namespace

std::string NameFromNative(const std::string& native) {
  Cp932Converters convert;
  std::string name;
  std::string cp932;
  std::string back;
  ForEachUtf8(native, [&](std::string_view bytes, bool isCharacter) {
    // Tested before the ASCII case, which would let both through as they are.
    if (bytes == "\\" || bytes == ":") {
      Carry(static_cast<unsigned char>(bytes[0]), &name);
    } else if (IsAscii(bytes)) {
      name += bytes;
    } else if (isCharacter && convert.ToCp932(bytes, &cp932) && convert.ToUtf8(cp932, &back) &&
               back == bytes) {
      name += cp932;
    } else {
      // Every byte of the character is carried, not just the first, so that the pairs give back
      // the whole sequence.
      for (char byte : bytes) Carry(static_cast<unsigned char>(byte), &name);
    }
  });
  return name;
}

std::string NativeFromName(const std::string& name) {
  Cp932Converters convert;
  std::string native;
  std::string utf8;
  for (std::size_t pos = 0; pos < name.size();) {
    // Looked for before the character length is taken, so that marker and payload are consumed
    // together.
    if (const auto carried = CarriedAt(name, pos)) {
      native.push_back(static_cast<char>(*carried));
      pos += 2;
      continue;
    }
    const std::size_t length = Cp932CharLength(name, pos);
    const std::string_view character = std::string_view(name).substr(pos, length);
    if (IsAscii(character)) {
      native += character;
    } else {
      native += convert.ToUtf8(character, &utf8) ? std::string_view(utf8) : character;
    }
    pos += length;
  }
  return native;
}

std::string ShownText(const std::string& cp932) {
  Cp932Converters convert;
  std::string shown;
  for (std::size_t pos = 0; pos < cp932.size();) {
    std::string carried;
    // Neighbouring pairs are gathered first, because one UTF-8 character is spread over several of
    // them: é, carried as two pairs, is shown as one "?", not two.
    while (const auto byte = CarriedAt(cp932, pos)) {
      carried.push_back(static_cast<char>(*byte));
      pos += 2;
    }
    if (!carried.empty()) {
      shown += ShownCp932(carried, convert);
      continue;
    }
    const std::size_t length = Cp932CharLength(cp932, pos);
    shown.append(cp932, pos, length);
    pos += length;
  }
  return shown;
}

std::string Utf8ToCp932(const std::string& text) {
  Cp932Converters convert;
  return ShownCp932(text, convert);
}

std::string Cp932ToUtf8(const std::string& text) {
  std::string out;
  // One bad sequence is enough to bring back the whole text unconverted.
  return ConvertText("CP932", "UTF-8", text, &out) ? out : text;
}

bool ConvertText(const char* from, const char* to, const std::string& text, std::string* out) {
  return Iconv(from, to).Convert(text, out);
}

}  // namespace qorvex
