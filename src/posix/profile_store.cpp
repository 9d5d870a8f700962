/*
 * Works out the Windows profile's path from the environment once, as the store is constructed, and
 * hands it to the INI engine as a converted name.
 */
#include "posix/profile_store.h"

#include <cstdlib>

#include "posix/config_directory.h"
#include "posix/encoding.h"

namespace qorvex {

std::string ChooseWindowsProfilePath(const char* qorvexWinIni, const std::string& configDirectory) {
  if (qorvexWinIni != nullptr && *qorvexWinIni != '\0') return qorvexWinIni;
  // Without the check, an empty directory would give "/win.ini", a file in the root directory.
  return configDirectory.empty() ? std::string() : configDirectory + "/win.ini";
}

std::string WindowsProfilePath() {
  return ChooseWindowsProfilePath(std::getenv("QORVEX_WININI"), QorvexConfigDirectory());
}

PosixProfileStore::PosixProfileStore(FileSystem& fs)
    : IniProfileStore(fs, NameFromNative(WindowsProfilePath())) {}

}  // namespace qorvex
