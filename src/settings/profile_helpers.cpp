#include "settings/profile_helpers.h"

#include "text/cp932_bytes.h"
#include "platform/profile_store.h"

namespace qorvex {
namespace {

// The receive buffer starts as blanks; the store ends its text with a NUL and
// the caller gets what lies before the first NUL (a NUL stored inside a value
// cuts it there, as it would in the system's buffer).
template <typename ReadInto>
void ReadThroughBuffer(std::string& value, ReadInto read) {
  const std::string fallback = value;
  std::string buffer(kReceiveBufferSize, ' ');
  read(fallback, buffer.data(), kReceiveBufferSize);
  value = buffer.substr(0, buffer.find('\0'));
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
  const std::string name = RepairProfileName(file);
  ReadThroughBuffer(value, [&](const std::string& fallback, char* buffer, int size) {
    profile.ReadString(name, section, key, fallback, buffer, size);
  });
}

void PutIniString(ProfileStore& profile, const std::string& file, const std::string& section,
                  const std::string& key, const std::string& value) {
  const std::string name = RepairProfileName(file);
  if (key == kNullSentinel) {
    profile.WriteString(name, section, nullptr, &value);
  } else if (value == kNullSentinel) {
    profile.WriteString(name, section, &key, nullptr);
  } else {
    profile.WriteString(name, section, &key, &value);
  }
}

void GetWinIniString(ProfileStore& profile, const std::string& section, const std::string& key,
                     std::string& value) {
  ReadThroughBuffer(value, [&](const std::string& fallback, char* buffer, int size) {
    profile.ReadWindowsString(section, key, fallback, buffer, size);
  });
}

}  // namespace qorvex
