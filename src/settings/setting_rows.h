// The four settings, one row each: where a setting lives in the settings
// file, how its stored values are shown, how a box's text is stored, and what
// its box in the dialog offers. Adding a setting is adding its row (with its
// member of Settings and its SettingId).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/message.h"
#include "settings/settings.h"

namespace qorvex {

// In the order of the rows, which is also the order of reading at start and
// of the dialog's boxes (Combo1 to Combo4).
enum class SettingId { kExtensions, kAutoOpen, kString, kSettei };
inline constexpr int kSettingCount = 4;

// The sections, in the letter cases each access spells them with.
inline constexpr char kSection[] = "QORVEX";         // the settings, as the dialog writes them
inline constexpr char kSectionAtStart[] = "qorvex";  // the settings, as read at start
inline constexpr char kRememberSection[] =
    "option";  // remembered entries (the string's written "OPTION")

// A fixed entry of a box's list: the text it shows (in the run's language)
// and the value stored for it, the same in every language. An entry without a
// value is stored as its text, as if typed; its text reads alike in every
// language.
struct Choice {
  MessageId shown;
  const char* stored;
};

struct SettingRow {
  SettingId id;
  std::string Settings::*member;
  const char* keyAtStart;                  // in kSectionAtStart
  const char* key;                         // in kSection
  const char* rememberSection;             // as the dialog writes it; null: no remembered entry
  const char* rememberKey;                 // as the dialog writes it
  const char* rememberReadKey;             // as the dialog reads it, in kRememberSection
  MessageId label;                         // beside the box
  std::vector<Choice> choices;             // in the order the box's list shows them
  bool typedIsNumber;                      // typed text is stored as the number it begins with
  std::optional<MessageId> shownForOther;  // none: a value that is no choice shows as itself
};

const SettingRow& RowOf(SettingId id);

}  // namespace qorvex
