#include "posix/config_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qorvex {
namespace {

bool Set(const char* v) { return v != nullptr && *v != '\0'; }

}  // namespace

std::string ChooseQorvexConfigDirectory(const char* xdgConfigHome, const char* home) {
  if (Set(xdgConfigHome) && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/qorvex";
  if (Set(home)) return std::string(home) + "/.config/qorvex";
  return std::string();
}

std::string QorvexConfigDirectory() {
  const char* home = std::getenv("HOME");
  if (!Set(home)) {
    // No HOME (a service or a stripped environment): the password database
    // still knows the user's home directory.
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return ChooseQorvexConfigDirectory(std::getenv("XDG_CONFIG_HOME"), home);
}

}  // namespace qorvex
