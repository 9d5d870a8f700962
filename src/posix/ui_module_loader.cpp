#include "posix/ui_module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>

#include "posix/executable_directory.h"

namespace qorvex {
namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string LastDlError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown reason";
}

// The module at `path`, which exists: its entry point, or why there is none.
UiModule Open(const std::string& path, const std::string& version) {
  UiModule module;
  module.found = true;
  // Bound at once, so that a missing Qt library or symbol shows here and not
  // part-way through the run; local, so that its symbols stay its own.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    module.failure = LastDlError();
    return module;
  }
  const auto* built = static_cast<const char*>(dlsym(handle, kUiModuleVersion));
  void* entry = built != nullptr ? dlsym(handle, kUiModuleEntry) : nullptr;
  if (built == nullptr || entry == nullptr) {
    module.failure = LastDlError();
  } else if (version != built) {
    module.failure = path + ": built for qorvex " + built + ", not " + version;
  } else {
    module.create = reinterpret_cast<UiModuleEntry>(entry);
    return module;  // never closed: the interface's code lives in it
  }
  dlclose(handle);
  return module;
}

}  // namespace

std::vector<std::string> UiModuleDirectories(const std::string& installDir) {
  const std::string program = ExecutableDirectory();
  return {program, program + "/" + installDir};
}

UiModule LoadUiModule(const std::vector<std::string>& directories, const std::string& version) {
  UiModule missing;
  missing.failure = "not found in";
  for (const std::string& directory : directories) {
    const std::string path = directory + "/" + kUiModuleFile;
    if (IsFile(path)) return Open(path, version);
    missing.failure += (&directory == &directories.front() ? " " : " nor in ") + directory;
  }
  return missing;
}

}  // namespace qorvex
