#include "settings/settings_values.h"

#include "messages/catalogue.h"
#include "platform/file_system.h"
#include "settings/number_text.h"
#include "settings/profile_helpers.h"
#include "settings/settings_location.h"
#include "text/cp932_bytes.h"

namespace qorvex {
std::string ToDisplayText(const Catalogue& catalogue, SettingId id,
                          const std::string& storedValue) {
  const SettingRow& row = RowOf(id);
  for (const Choice& choice : row.choices) {
    if (choice.stored != nullptr && storedValue == choice.stored) {
      return catalogue.Text(choice.shown);
    }
  }
  return row.shownForOther ? catalogue.Text(*row.shownForOther) : storedValue;
}

StoredValue ToStoredValue(const Catalogue& catalogue, SettingId id, const std::string& text) {
  const SettingRow& row = RowOf(id);
  for (const Choice& choice : row.choices) {
    if (choice.stored != nullptr && text == catalogue.Text(choice.shown)) {
      return {choice.stored, false};
    }
  }
  return {row.typedIsNumber ? ReadNumber(text) : text, row.rememberSection != nullptr};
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

bool SettingsFile::ReadAtStart() {
  settings_ = Settings{};
  const std::string path = SettingsDirectory(fs_) + "\\qorvex.ini";
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = RowOf(static_cast<SettingId>(i));
    GetIniString(profile_, path, kSectionAtStart, row.keyAtStart, settings_.*row.member);
  }
  // The file the reads addressed, that is after the repair of a root
  // directory's doubled backslash.
  const bool noFile = !fs_.Exists(RepairProfileName(path));
  return noFile || settings_.settei == "1";
}

const std::string& SettingsFile::Get(SettingId id) const { return settings_.*RowOf(id).member; }

void SettingsFile::StoreSetting(SettingId id, const std::string& value) {
  const SettingRow& row = RowOf(id);
  settings_.*row.member = value;
  PutIniString(profile_, FileForStoring(), kSection, row.key, value);
}

void SettingsFile::RememberEntry(SettingId id, const std::string& text) {
  const SettingRow& row = RowOf(id);
  if (row.rememberSection == nullptr) return;  // settei has no remembered entry
  PutIniString(profile_, FileForStoring(), row.rememberSection, row.rememberKey, text);
}

std::string SettingsFile::ReadRememberedEntry(SettingId id) const {
  const SettingRow& row = RowOf(id);
  std::string entry;
  if (row.rememberReadKey == nullptr) return entry;
  GetIniString(profile_, SettingsFilePath(), kRememberSection, row.rememberReadKey, entry);
  return entry;
}

void SettingsFile::StoreBoxText(const Catalogue& catalogue, SettingId id, const std::string& text) {
  StoredValue stored = ToStoredValue(catalogue, id, text);
  if (stored.remembered) RememberEntry(id, text);
  StoreSetting(id, stored.value);
}

}  // namespace qorvex
