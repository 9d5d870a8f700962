// The program that the registry associates with an extension, in the form of
// an entry of WIN.INI's [extensions] section ("PROGRAM ^.EXT"), for a system
// whose WIN.INI has none: current Windows (and Wine) keep associations in the
// registry, and the run reads only WIN.INI's form.
#pragma once

#include <optional>
#include <string>

namespace qorvex {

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
