#include "posix/ui_module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>

#include "posix/encoding.h"
#include "posix/executable_directory.h"

namespace qorvex {
namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Message LastDlError() {
  const char* error = dlerror();
  if (error == nullptr) return MessageId::kUnknownReason;
  return Message(MessageId::kSystemWords, {Utf8ToCp932(error)});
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
    module.failure = Message(MessageId::kModuleOtherBuild, {Utf8ToCp932(path), built, version});
  } else {
    module.create = reinterpret_cast<UiModuleEntry>(entry);
    return module;  // never closed: the interface's code lives in it
  }
  dlclose(handle);
  return module;
}

}  // namespace

UiModule LoadUiModule(const std::string& installDir, const std::string& version) {
  const std::string program = ExecutableDirectory();
  const std::string installed = program + "/" + installDir;
  for (const std::string& directory : {program, installed}) {
    const std::string path = directory + "/" + kUiModuleFile;
    if (IsFile(path)) return Open(path, version);
  }
  UiModule missing;
  missing.failure =
      Message(MessageId::kModuleNotFound, {Utf8ToCp932(program), Utf8ToCp932(installed)});
  return missing;
}

}  // namespace qorvex
