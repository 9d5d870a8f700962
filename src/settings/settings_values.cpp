#include "settings/settings_values.h"

#include <cstddef>
#include <string_view>

#include "platform/file_system.h"
#include "settings/display_texts.h"
#include "settings/number_text.h"
#include "settings/profile_helpers.h"
#include "settings/settings_location.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

constexpr char kSection[] = "QORVEX";         // as the dialog writes it
constexpr char kSectionAtStart[] = "qorvex";  // as the reading at start spells it
constexpr char kRememberSection[] = "option";
constexpr char kRememberSectionOfString[] = "OPTION";  // the dialog's own spelling for `string`

}  // namespace

std::string ToDisplayText(SettingId id, const std::string& storedValue) {
  switch (id) {
    case SettingId::kExtensions:
      if (storedValue == "TXT") return std::string(kTextTxt);
      if (storedValue == "SUB") return std::string(kTextSub);
      return storedValue;
    case SettingId::kAutoOpen:
      if (storedValue == "0") return std::string(kTextNone);
      if (storedValue == "999") return std::string(kTextAll);
      if (storedValue == "1") return std::string(kTextOne);
      return storedValue;
    case SettingId::kString:
      if (storedValue == "0") return std::string(kTextNone);
      return storedValue;
    case SettingId::kSettei:
      if (storedValue == "0") return std::string(kTextNone);
      return std::string(kTextEveryStart);
  }
  return storedValue;
}

StoredValue ToStoredValue(SettingId id, const std::string& text) {
  switch (id) {
    case SettingId::kExtensions:
      if (text == kTextTxt) return {"TXT", false};
      if (text == kTextSub) return {"SUB", false};
      return {text, true};
    case SettingId::kAutoOpen:
      if (text == kTextNone) return {"0", false};
      if (text == kTextOne) return {"1", false};
      if (text == kTextAll) return {"999", false};
      return {ReadNumber(text), true};
    case SettingId::kString:
      if (text == kTextNone) return {"0", false};
      return {text, true};
    case SettingId::kSettei:
      if (text == kTextNone) return {"0", false};
      if (text == kTextEveryStart) return {"1", false};
      return {ReadNumber(text), false};
  }
  return {text, false};
}

SettingsFile::SettingsFile(FileSystem& fs, ProfileStore& profile, Settings& settings)
    : fs_(fs), profile_(profile), settings_(settings) {}

// Built anew for every access, from the directory as the system gives it; a
// root directory's doubled backslash is the profile helpers' to repair.
std::string SettingsFile::SettingsFilePath() const {
  return SettingsFileIn(SettingsDirectory(fs_));
}

// The user's settings directory may not exist yet; a failure to create it is
// as silent as the failed write that follows.
std::string SettingsFile::FileForStoring() const {
  const std::string directory = SettingsDirectory(fs_);
  fs_.CreateDirectories(directory);
  return SettingsFileIn(directory);
}

namespace {

// Where each setting lives, in the letter cases each access spells it with.
struct SettingPlace {
  std::string Settings::*member;
  const char* keyAtStart;       // read at start, section "qorvex"
  const char* key;              // written by the dialog, section "QORVEX"
  const char* rememberSection;  // null: the setting has no remembered entry
  const char* rememberKey;      // as the dialog writes it
  const char* rememberReadKey;  // as the dialog reads it, section "option"
};

// Indexed by SettingId, in its order.
const SettingPlace& PlaceOf(SettingId id) {
  static const SettingPlace kPlaces[] = {
      {&Settings::extensions, "extensions", "EXTENSIONS", kRememberSection, "EXTENSIONS1",
       "EXTENSIONS1"},
      {&Settings::auto_open, "auto_open", "AUTO_OPEN", kRememberSection, "AUTO_OPEN1",
       "auto_open1"},
      {&Settings::string, "string", "STRING", kRememberSectionOfString, "STRING1", "STRING1"},
      {&Settings::settei, "settei", "SETTEI", nullptr, nullptr, nullptr},
  };
  return kPlaces[static_cast<int>(id)];
}

constexpr SettingId kReadOrder[] = {SettingId::kExtensions, SettingId::kAutoOpen,
                                    SettingId::kString, SettingId::kSettei};

}  // namespace

bool SettingsFile::ReadAtStart() {
  settings_ = Settings{};
  const std::string path = SettingsDirectory(fs_) + "\\qorvex.ini";
  for (SettingId id : kReadOrder) {
    const SettingPlace& place = PlaceOf(id);
    GetIniString(profile_, path, kSectionAtStart, place.keyAtStart, settings_.*place.member);
  }
  // The file the reads addressed, that is after the repair of a root
  // directory's doubled backslash.
  const bool noFile = !fs_.Exists(RepairProfileName(path));
  return noFile || settings_.settei == "1";
}

const std::string& SettingsFile::Get(SettingId id) const { return settings_.*PlaceOf(id).member; }

void SettingsFile::StoreSetting(SettingId id, const std::string& value) {
  const SettingPlace& place = PlaceOf(id);
  settings_.*place.member = value;
  PutIniString(profile_, FileForStoring(), kSection, place.key, value);
}

void SettingsFile::RememberEntry(SettingId id, const std::string& text) {
  const SettingPlace& place = PlaceOf(id);
  if (place.rememberSection == nullptr) return;  // settei has no remembered entry
  PutIniString(profile_, FileForStoring(), place.rememberSection, place.rememberKey, text);
}

std::string SettingsFile::ReadRememberedEntry(SettingId id) const {
  const SettingPlace& place = PlaceOf(id);
  std::string entry;
  if (place.rememberReadKey == nullptr) return entry;
  GetIniString(profile_, SettingsFilePath(), kRememberSection, place.rememberReadKey, entry);
  return entry;
}

void SettingsFile::StoreBoxText(SettingId id, const std::string& text) {
  StoredValue stored = ToStoredValue(id, text);
  if (stored.remembered) RememberEntry(id, text);
  StoreSetting(id, stored.value);
}

}  // namespace qorvex
