#include "settings/settings_location.h"

#include "platform/file_system.h"
#include "settings/profile_helpers.h"

namespace qorvex {

std::string SettingsDirectory(FileSystem& fs) {
  const std::string programDirectory = fs.ProgramDirectory();
  // The name the profile helpers would open, a root's doubled backslash repaired.
  if (!fs.IsSystemLocation(programDirectory) &&
      (fs.Exists(RepairProfileName(SettingsFileIn(programDirectory))) ||
       fs.CanCreateFilesIn(programDirectory))) {
    return programDirectory;
  }
  std::string userDirectory = fs.UserSettingsDirectory();
  return userDirectory.empty() ? programDirectory : userDirectory;
}

std::string SettingsFileIn(const std::string& directory) { return directory + "\\QORVEX.INI"; }

}  // namespace qorvex
