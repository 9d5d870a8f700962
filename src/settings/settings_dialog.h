// The settings dialog's logic, shared by every way of showing it.
#pragma once

#include "settings/settings_values.h"

namespace qorvex {

class SettingsDialog {
 public:
  explicit SettingsDialog(SettingsFile& file) : file_(file) {}
  SettingsFile& file() { return file_; }

 private:
  SettingsFile& file_;
};

}  // namespace qorvex
