#include "settings/profile_helpers.h"

#include "platform/profile_store.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// The program reads through a receive buffer of 81 bytes, as the system's
// profile functions fill it: at most 80 bytes, then a NUL.
constexpr std::size_t kReceiveBufferSize = 81;

// What the caller finds in that buffer: a double-byte character that would
// straddle the limit is left out whole rather than cut in two, and a NUL
// stored inside the text cuts it there, as it would in the system's buffer.
std::string ThroughReceiveBuffer(const std::string& text) {
  const std::size_t limit = kReceiveBufferSize - 1;
  std::size_t n = 0;
  while (n < text.size()) {
    const std::size_t next = n + Cp932CharLength(text, n);
    if (next > limit) break;
    n = next;
  }
  const std::string received = text.substr(0, n);
  return received.substr(0, received.find('\0'));
}

}  // namespace

std::string RepairProfileName(const std::string& file) {
  for (std::size_t i = 0; i < file.size(); i += Cp932CharLength(file, i)) {
    if (file[i] == '\\' && i + 1 < file.size() && file[i + 1] == '\\') return file.substr(i + 1);
  }
  return file;
}

void GetIniString(ProfileStore& profile, const std::string& file, const std::string& section,
                  const std::string& key, std::string& value) {
  value = ThroughReceiveBuffer(profile.Read(RepairProfileName(file), section, key).value_or(value));
}

void PutIniString(ProfileStore& profile, const std::string& file, const std::string& section,
                  const std::string& key, const std::string& value) {
  const std::string name = RepairProfileName(file);
  if (key == kNullSentinel) {
    profile.RemoveSection(name, section);
  } else if (value == kNullSentinel) {
    profile.RemoveKey(name, section, key);
  } else {
    profile.Write(name, section, key, value);
  }
}

void GetWinIniString(ProfileStore& profile, const std::string& section, const std::string& key,
                     std::string& value) {
  value = ThroughReceiveBuffer(profile.ReadWindowsProfile(section, key).value_or(value));
}

}  // namespace qorvex
