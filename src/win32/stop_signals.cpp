#include "win32/stop_signals.h"

#include <map>

namespace qorvex {
namespace {

// Process-wide as the console's events are, and never destroyed: the handler
// may run while the program is ending.
std::mutex& NewFilesMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::multimap<std::wstring, HANDLE>& Listed() {
  static std::multimap<std::wstring, HANDLE>* files = new std::multimap<std::wstring, HANDLE>;
  return *files;
}

// Returning FALSE hands the event on to Windows' own handler, which ends the
// process (status STATUS_CONTROL_C_EXIT); the marked files go with their
// handles.
BOOL WINAPI OnStop(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      NewFiles::RemoveAllBeforeTheEnd();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void RemoveNewFilesOnStop() { SetConsoleCtrlHandler(OnStop, TRUE); }

std::unique_lock<std::mutex> NewFiles::Lock() { return std::unique_lock(NewFilesMutex()); }

void NewFiles::Add(const std::wstring& path, HANDLE handle) { Listed().emplace(path, handle); }

void NewFiles::Closed(const std::wstring& path) {
  auto it = Listed().find(path);
  if (it != Listed().end()) it->second = INVALID_HANDLE_VALUE;
}

void NewFiles::Forget(const std::wstring& path) {
  auto it = Listed().find(path);
  if (it != Listed().end()) Listed().erase(it);
}

void NewFiles::RemoveAllBeforeTheEnd() {
  Lock().release();
  RemoveAll();
}

void NewFiles::RemoveAll() {
  for (const auto& [path, handle] : Listed()) {
    FILE_DISPOSITION_INFO dispose = {TRUE};
    if (handle == INVALID_HANDLE_VALUE ||
        !SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose)) {
      DeleteFileW(path.c_str());
    }
  }
}

}  // namespace qorvex
