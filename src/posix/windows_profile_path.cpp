#include "posix/windows_profile_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qorvex {
namespace {

bool Set(const char* v) { return v != nullptr && *v != '\0'; }

}  // namespace

std::string ChooseWindowsProfilePath(const char* qorvexWinIni, const char* xdgConfigHome,
                                     const char* home) {
  if (Set(qorvexWinIni)) return qorvexWinIni;
  if (Set(xdgConfigHome) && xdgConfigHome[0] == '/') {
    return std::string(xdgConfigHome) + "/qorvex/win.ini";
  }
  if (Set(home)) return std::string(home) + "/.config/qorvex/win.ini";
  return std::string();
}

std::string WindowsProfilePath() {
  const char* home = std::getenv("HOME");
  if (!Set(home)) {
    // No HOME (a service or a stripped environment): the password database
    // still knows the user's home directory.
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return ChooseWindowsProfilePath(std::getenv("QORVEX_WININI"), std::getenv("XDG_CONFIG_HOME"),
                                  home);
}

}  // namespace qorvex
