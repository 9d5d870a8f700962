// The settings as a run sees them, over an in-memory file system: the
// settings file beside the program, read through the profile store, and
// the four settings in memory. For tests of everything that shows the
// settings dialog.
#pragma once

#include <optional>
#include <string>

#include "fakes/fake_file_system.h"
#include "messages/catalogue.h"
#include "settings/ini_profile_store.h"
#include "settings/settings.h"
#include "settings/settings_values.h"

namespace qorvex {

struct SettingsWorld {
  static constexpr char kPath[] = "C:\\QORVEX\\QORVEX.INI";

  // A settings file with these bytes.
  void Preset(std::string bytes) { fs.AddFile(kPath, std::move(bytes)); }
  bool HasSettingsFile() const { return fs.HasFile(kPath); }

  // What the program does at start: built-in values, then the file. Answers
  // whether the dialog is due.
  bool Start() { return file.ReadAtStart(); }

  // The value under section/key of the settings file; nothing when the file,
  // the section or the key is missing.
  std::optional<std::string> Stored(const std::string& section, const std::string& key) {
    return profile.Read(kPath, section, key);
  }

  FakeFileSystem fs;
  IniProfileStore profile{fs, ""};
  Settings settings;
  SettingsFile file{fs, profile, settings};
  Catalogue catalogue{Language::kJapanese};  // the dialog's texts, the default's
};

}  // namespace qorvex
