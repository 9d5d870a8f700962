// Conversion between the core's CP932 texts and the system's UTF-8, through
// iconv: names, which must come back as the very bytes they were, and texts
// that are only shown.
#pragma once

#include <string>

namespace qorvex {

// A name the system gives (a directory entry, the program's own path) as a
// CP932 name that NativeFromName turns back into exactly the same bytes, also
// after the core has folded its ASCII letters, split it at backslashes,
// appended an extension or compared it.
//
// What cannot cross as CP932 is carried byte by byte: the bytes of a character
// without a CP932 form that reads back as that character (é; a wave dash,
// whose CP932 form reads back as a full-width tilde), a byte that is not
// UTF-8, and '\' and ':', which the core would read as a directory separator
// or a drive. A carried byte B is two bytes: a marker for B's two high bits
// (0x80, 0xFF, 0xFD, 0xFE for 00, 01, 10, 11), then 0xA0 + B's six low bits.
// No CP932 text holds a marker, so no name of a project is taken for a carried
// byte, and neither byte is ASCII, a lead byte or a backslash, so every
// operation of the core leaves the pair as it is.
std::string NameFromNative(const std::string& native);

// The native name: carried bytes as themselves, CP932 characters in UTF-8 and
// bytes that are not CP932 (a project file's name in UTF-8) as they are.
std::string NativeFromName(const std::string& name);

// The text that stands for a name in a listing or a message: each character
// spelled by carried bytes becomes its CP932 text where it has one (the wave
// dash, '\', ':'), else "?"; a byte that is not UTF-8 is one "?". A name
// without carried bytes is shown as it is.
std::string ShownText(const std::string& cp932);

// Texts that are only shown, such as a system's reason: a character that
// CP932 cannot write becomes "?".
std::string Utf8ToCp932(const std::string& text);

// A CP932 text that does not convert comes back as its raw bytes.
std::string Cp932ToUtf8(const std::string& text);

// Whether the conversion succeeds; used where raw bytes would mislead.
bool ConvertText(const char* from, const char* to, const std::string& text, std::string* out);

}  // namespace qorvex
