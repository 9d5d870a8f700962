// Settings given for one run (--ext, --string, --auto-open, --no-dialog):
// they take the place of what the settings file holds, for this run only,
// and are never stored. Any of them skips the settings dialog, which stores
// what it shows, so a script's run depends on no hidden settings file and
// leaves it as it was.
#pragma once

#include <optional>
#include <string>

#include "settings/settings.h"

namespace qorvex {

struct SettingsForRun {
  // CP932, as the settings hold them; nothing: as the settings file says.
  std::optional<std::string> extensions = std::nullopt;
  std::optional<std::string> auto_open = std::nullopt;
  std::optional<std::string> string = std::nullopt;
  bool noDialog = false;

  // Whether any is given, and so the dialog skipped.
  bool Any() const;
  // The given ones put in place of the settings read at start.
  void ApplyTo(Settings& settings) const;
};

// What each setting holds for a text given for one run (CP932); nothing when
// the setting does not take the text.
//
// The extension: as the extension box stores the text (its ＴＸＴ is TXT),
// but never empty, nor holding "/" or "\": the listing must be a file beside
// its project, and Windows would take "TXT\..\..\x" for a path out of the
// project's directory.
std::optional<std::string> ExtensionForRun(const std::string& text);
// How many listings are opened: a whole number in decimal digits, held as the
// setting holds numbers typed in its box ("007" is 7); no sign, fraction,
// exponent or blank, and no more than 15 digits, the most the setting keeps
// as plain digits.
std::optional<std::string> AutoOpenForRun(const std::string& text);
// The extraction string: the text itself; the empty text is none, "0".
std::string StringForRun(const std::string& text);

}  // namespace qorvex
