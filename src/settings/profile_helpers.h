// The three ways the program reaches a profile file, with the two rules of
// the system's profile functions that the store leaves out: values come back
// through an 81-byte receive buffer, and "[/*null]" turns a write into a
// removal. They keep no state and report nothing: a read that finds nothing
// leaves the fallback, and a write that fails is silent.
#pragma once

#include <string>
#include <string_view>

namespace qorvex {

class ProfileStore;

// As the key of PutIniString it removes the section, as the value the key.
// Only this exact text counts.
inline constexpr std::string_view kNullSentinel = "[/*null]";

// A program directory that is a root ("C:\") gives "C:\\QORVEX.INI": from the
// first pair of backslashes on, the name starts at the second of them, which
// names the file in the root of the current drive ("\QORVEX.INI"). The pair is
// looked for character by character, so the second byte of a double-byte
// character such as 表 (\x95\x5c) followed by a separator is not a pair.
std::string RepairProfileName(const std::string& file);

// `value` holds the fallback on entry and the stored text (or the fallback)
// on return, at most 80 bytes of either, never half a double-byte character,
// and only what comes before a NUL.
void GetIniString(ProfileStore& profile, const std::string& file, const std::string& section,
                  const std::string& key, std::string& value);

// Stores `value`; the null sentinel as `key` removes the section (whatever
// `value` is), as `value` it removes the key.
void PutIniString(ProfileStore& profile, const std::string& file, const std::string& section,
                  const std::string& key, const std::string& value);

// As GetIniString, on the Windows profile.
void GetWinIniString(ProfileStore& profile, const std::string& section, const std::string& key,
                     std::string& value);

}  // namespace qorvex
