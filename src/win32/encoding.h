// Conversion between the core's CP932 texts and the UTF-16 of the wide Win32
// calls, always through code page 932 and never the process's code page: the
// "A" calls follow that one, and under code page 1252 they fold different
// double-byte characters together.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

// Empty when `cp932` holds bytes that CP932 cannot read (a lone lead byte).
std::optional<std::wstring> Cp932ToWide(std::string_view cp932);

// As Cp932ToWide, each byte CP932 cannot read becoming the code page's
// default character: for texts that are only shown.
std::wstring Cp932ToWideShown(std::string_view cp932);

// Empty when `wide` holds a character that CP932 cannot write; no character
// is ever replaced by a look-alike ("best fit"), so a name that converts
// leads back to the same file.
std::optional<std::string> WideToCp932(std::wstring_view wide);

// As WideToCp932, each character CP932 cannot write becoming '?': for texts
// that are only shown (the system's reasons), never for names.
std::string WideToCp932Shown(std::wstring_view wide);

// A text of the system in UTF-8 (an argument) for showing: each character
// that CP932 cannot write becomes '?'.
std::string Utf8ToCp932(const std::string& utf8);

// UTF-16 in UTF-8 and back, exactly; empty when the text is no Unicode (a
// lone surrogate, a broken sequence).
std::optional<std::string> WideToUtf8(std::wstring_view wide);
std::optional<std::wstring> Utf8ToWide(std::string_view utf8);

// A name of the core (CP932) as the wide calls take it. Windows passes a
// "\\?\" name to the file system as it is, without the rewriting it does to
// other names, so that is done here: '/' becomes '\', and "." and ".." parts
// are resolved by their text, as Windows resolves them elsewhere (never above
// the root). A path too long for the calls' limit is given as LongPath
// gives it. Empty when CP932 cannot read the name.
std::optional<std::wstring> SystemPath(const std::string& cp932);

// `path` in the "\\?\" form (a share's as "\\?\UNC\server\share") once it
// is long enough to pass MAX_PATH, with a file name added for a directory;
// that form takes no limit but the system's own. A shorter path, and one in
// the "\\?\" or "\\.\" form already, is returned as it is.
std::wstring LongPath(std::wstring path);

// A path of the system in CP932: its own form where CP932 can write it, else
// its short (8.3) form, which Windows gives for this; "" when it has neither
// (no such file, or no short names on its volume). Never a look-alike.
std::string PathInCp932(const std::wstring& path);

// A path given on the command line, in UTF-8 (the option parser's), as a name
// of the file system: PathInCp932 of it; "" when it has no such form.
std::string NameFromArgument(const std::string& utf8);

// The text that stands for a name in a listing or a message. Every name the
// Win32 layer gives is CP932 text (one with no CP932 form goes by its short
// name), so a name stands for itself.
inline std::string ShownText(const std::string& cp932) { return cp932; }

// The text in code set `to`; false when a character cannot be converted.
// The code sets are "CP932" and "UTF-8", spelt as iconv spells them, so that
// callers and tests are the same on every system.
bool ConvertText(const char* from, const char* to, const std::string& text, std::string* out);

}  // namespace qorvex
