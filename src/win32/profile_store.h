// The profile store of the Windows build. The settings file goes through the
// program's own INI engine, which keeps every other byte of the file as it
// was; Windows' profile functions rewrite the whole file (dropping blank
// lines, and under Wine turning byte 0xFF into other bytes). The Windows
// profile is the system's own: GetProfileStringW reads WIN.INI's sections,
// and for an [extensions] entry that it lacks, the registry's association
// of the extension stands in.
#pragma once

#include <optional>
#include <string>

#include "settings/ini_profile_store.h"

namespace qorvex {

class Win32ProfileStore : public IniProfileStore {
 public:
  explicit Win32ProfileStore(FileSystem& fs);

  // Nothing when neither has an entry, or when the entry has no CP932 form.
  std::optional<std::string> ReadWindowsProfile(const std::string& section,
                                                const std::string& key) override;
};

// The program that the registry associates with an extension, in the form of
// an entry of WIN.INI's [extensions] section ("PROGRAM ^.EXT"), for a system
// whose WIN.INI has none: current Windows (and Wine) keep associations in the
// registry, and the run reads only WIN.INI's form.
// `extension` without its dot, CP932. The program part of the association's
// open command (AssocQueryStringW, ASSOCSTR_COMMAND) with environment variables
// expanded; a path with blanks, or with no CP932 form, is given as its short
// (8.3) path, since the run takes the program to end at the first blank.
// Nothing when there is no association, or no such form of its program.
std::optional<std::string> RegistryAssociation(const std::string& extension);

// The program part of an open command: the quoted first word, or the text up
// to the first blank.
std::wstring ProgramOfCommand(const std::wstring& command);

}  // namespace qorvex
