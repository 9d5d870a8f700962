// The profile store of the Windows build. The settings file goes through the
// program's own INI engine, which keeps every other byte of the file as it
// was; Windows' profile functions rewrite the whole file (dropping blank
// lines, and under Wine turning byte 0xFF into other bytes). The Windows
// profile is the system's own: GetProfileStringW reads WIN.INI's sections,
// and for an [extensions] entry that it lacks, the registry's association
// of the extension stands in (registry_association.h).
#pragma once

#include "settings/ini_profile_store.h"

namespace qorvex {

class Win32ProfileStore : public IniProfileStore {
 public:
  explicit Win32ProfileStore(FileSystem& fs);

  // Nothing when neither has an entry, or when the entry has no CP932 form.
  std::optional<std::string> ReadWindowsProfile(const std::string& section,
                                                const std::string& key) override;
};

}  // namespace qorvex
