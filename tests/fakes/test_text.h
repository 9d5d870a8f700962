// Test texts are written in UTF-8 for the reader and turned into the CP932
// bytes that the program handles.
#pragma once

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "messages/catalogue.h"
#include "text/dos_names.h"

#ifdef _WIN32
#include "win32/encoding.h"
#else
#include "posix/encoding.h"
#endif

namespace qorvex {

inline std::string Sjis(const std::string& utf8) {
  std::string out;
  return ConvertText("UTF-8", "CP932", utf8, &out) ? out : "<not CP932: " + utf8 + ">";
}

// The catalogue of a run in Japanese, the default.
inline const Catalogue& Japanese() {
  static const Catalogue japanese(Language::kJapanese);
  return japanese;
}

// Messages as a run in Japanese shows them: lines and messages one after the
// other, joined by LF.
inline std::string Japanese(const std::vector<Message>& messages) {
  std::string text;
  for (const Message& message : messages) {
    text += (text.empty() ? "" : "\n") + Japanese().Text(message);
  }
  return text;
}
inline std::string Japanese(const Message& message) { return Japanese(std::vector{message}); }

// A path written with '/' as JoinPath joins it on this system.
inline std::string Joined(std::string path) {
  for (char& c : path) {
    if (c == '/') c = kPathSeparator;
  }
  return path;
}

// The bytes of a file whose lines (UTF-8) each end with CR LF.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += Sjis(line) + "\r\n";
  return bytes;
}

// Bytes that look like a program file: `first`, then random bytes with NULs,
// stray CRs and LFs; the same seed gives the same bytes.
inline std::string RandomBytes(std::size_t size, unsigned seed, char first) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  bytes[0] = first;
  return bytes;
}

// How many lines the reader finds in `bytes`: LF ends a line, a last line
// without one counts too.
inline long long LineCount(const std::string& bytes) {
  long long lf = 0;
  for (char c : bytes) lf += c == '\n';
  return lf + (!bytes.empty() && bytes.back() != '\n');
}

}  // namespace qorvex
