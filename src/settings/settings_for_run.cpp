#include "settings/settings_for_run.h"

#include <algorithm>

#include "messages/catalogue.h"
#include "settings/number_text.h"
#include "settings/settings_values.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

bool HoldsPathSeparator(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size(); pos += Cp932CharLength(text, pos)) {
    // A double-byte character's second byte may be 0x5C: stepped over.
    if (Cp932CharLength(text, pos) == 1 && (text[pos] == '/' || text[pos] == '\\')) return true;
  }
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool SettingsForRun::Any() const { return extensions || auto_open || string || noDialog; }

void SettingsForRun::ApplyTo(Settings& settings) const {
  if (extensions) settings.extensions = *extensions;
  if (auto_open) settings.auto_open = *auto_open;
  if (string) settings.string = *string;
}

// The box's fixed choices as the design shows them, whatever the language of
// the run, so that a script's command line means the same everywhere (the
// English choices, TXT and SUB, store themselves anyway).
std::optional<std::string> ExtensionForRun(const std::string& text) {
  const Catalogue design(Language::kJapanese);
  const std::string stored = ToStoredValue(design, SettingId::kExtensions, text).value;
  if (stored.empty() || HoldsPathSeparator(stored)) return std::nullopt;
  return stored;
}

std::optional<std::string> AutoOpenForRun(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  const std::string held = ReadNumber(text);
  if (!std::all_of(held.begin(), held.end(), IsDigit)) return std::nullopt;  // "1E+15" and up
  return held;
}

std::string StringForRun(const std::string& text) { return text.empty() ? "0" : text; }

}  // namespace qorvex
