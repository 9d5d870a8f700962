// The settings file: where it is, its keys, and the translation between the
// stored values and the texts that the dialog's boxes show.
#pragma once

#include <string>

#include "settings/setting_rows.h"
#include "settings/settings.h"

namespace qorvex {

class Catalogue;
class FileSystem;
class ProfileStore;

struct StoredValue {
  std::string value;
  bool remembered = false;  // the text also becomes the setting's remembered entry
};

// The text shown for a stored value, and the value stored for a box's text:
// the fixed choices read as `catalogue` renders them, and what is stored for
// one is the same whatever the language.
std::string ToDisplayText(const Catalogue& catalogue, SettingId id, const std::string& storedValue);
StoredValue ToStoredValue(const Catalogue& catalogue, SettingId id, const std::string& text);

// Reads and writes the settings file, which lies beside the program unless the
// user cannot write there (settings/settings_location.h).
class SettingsFile {
 public:
  SettingsFile(FileSystem& fs, ProfileStore& profile, Settings& settings);

  // The settings directory followed by "\QORVEX.INI".
  std::string SettingsFilePath() const;

  // Built-in values, then the four keys of section "qorvex" of the file
  // spelled "\qorvex.ini" in the settings directory. Answers whether the settings dialog is to be
  // shown (no settings file, or settei "1").
  bool ReadAtStart();

  const std::string& Get(SettingId id) const;
  void StoreSetting(SettingId id, const std::string& value);
  void RememberEntry(SettingId id, const std::string& text);
  std::string ReadRememberedEntry(SettingId id) const;

  // What a box does when it loses the focus: ToStoredValue, RememberEntry
  // when remembered, StoreSetting.
  void StoreBoxText(const Catalogue& catalogue, SettingId id, const std::string& text);

 private:
  // SettingsFilePath, its directory created when missing.
  std::string FileForStoring() const;

  FileSystem& fs_;
  ProfileStore& profile_;
  Settings& settings_;
};

}  // namespace qorvex
