// What a stop by Ctrl-C, Ctrl-Break or the console window's closing does
// part-way: the new files of replacements still being written are removed,
// so that the files they were to replace stay whole, and the program then
// ends as Windows ends it for that event. Windows runs a console control
// handler on a thread of its own, which may lock as any code does.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

namespace qorvex {

// Installs the console control handler. Called by main.
void RemoveNewFilesOnStop();

// The new files of unfinished replacements, by path, with the handle each is
// being written through. Creating, putting in place and removing a new file
// happen under Lock(), so that a stop finds each new file either listed or
// not there.
class NewFiles {
 public:
  static std::unique_lock<std::mutex> Lock();
  // With the lock held. A file listed with a handle is open without
  // FILE_SHARE_DELETE, so no path can remove it: the handle, opened with
  // DELETE access, marks it for deletion instead.
  static void Add(const std::wstring& path, HANDLE handle);
  // Its handle is closed; the path alone removes it now.
  static void Closed(const std::wstring& path);
  static void Forget(const std::wstring& path);
  // With the lock held: removes every listed file.
  static void RemoveAll();
  // Takes the lock and removes (or marks for deletion when the process ends)
  // every listed file; the lock stays taken, so no new file is made before
  // the program ends.
  static void RemoveAllBeforeTheEnd();
};

}  // namespace qorvex
